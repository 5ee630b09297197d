#pragma once
// The scenes the benchmarks build: a grid of edits with three buttons each (in code or as form
// text), the 1920x1080 repaint scene, and the forms of many components. The geometry matches
// the side-by-side comparison with Qt, so that figures can be set next to each other.

#include "qeledit/components/QelEdit.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/draw/Surface.h"

#include <string>

namespace bench {

constexpr int kColumns = 10;
constexpr int kEditWidth = 180;
constexpr int kEditHeight = 24;
constexpr const char* kGlyph = "QELBMP_FILEOPEN";

int LoadFormWidth();
int LoadFormHeight(int edits);

// Registers the classes once and starts a fresh application with a manual clock.
void Fresh();
fw::TForm* NewForm(int width, int height);
void AddButtons(TQelEdit* edit, int count);
// N edits in the grid, each with text and three buttons.
void BuildEdits(fw::TForm* form, int edits);
// The same form as form-file text.
std::string EditsFormText(int edits);
// Shows the form, runs what is pending and paints what is left; the form's pixels.
const fw::Surface& ShowAndPaint(fw::TForm* form);
fw::TForm* ReadForm(const std::string& text);

// Bytes in use on the heap.
double HeapBytes();
// The heap a form read from the text holds while it lives (the text itself excluded).
double HeapHeldByForm(const std::string& text);
// The heap the given number of edits with three buttons add, built, shown and painted on a form
// already shown at its size.
double HeapPerBuiltEdit(int edits);

// 200 right-aligned edits with two buttons and one focused edit with three, 1920x1080; with
// more edits, those past the 200th lie below the form's bottom edge.
struct RepaintScene {
    fw::TForm* Form = nullptr;
    TQelEdit* Focus = nullptr;
};
RepaintScene BuildRepaintScene(int edits = 200);
// The same on the application as it stands (no Fresh): for a live scene, after the presenter
// has set the clock and the screen.
RepaintScene MakeRepaintScene(int edits = 200);

// One edit whose button collection holds the given number of buttons.
std::string ButtonsFormText(int buttons);
// A form of empty panels in a grid.
std::string PanelsFormText(int panels);
// A form of the given number of controls of one class, 18x18 each in a grid.
std::string ControlsFormText(const std::string& className, int count);

} // namespace bench
