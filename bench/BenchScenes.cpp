/*
 * Builds forms for the benchmarks by two routes, component by component in code or as form text
 * that ReadForm turns into components, and measures heap use around both. Fresh comes first,
 * because every form made here is constructed or read with the global Application that it resets.
 * A form then gets its edits, and ShowAndPaint drives it through show, messages and painting to a
 * surface. The caller deletes the forms it is handed, while the heap measurements delete their
 * own.
 */
#include "bench/BenchScenes.h"

#include "qeledit/components/QELButton.h"
#include "qeledit/components/QelEditButtons.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/graphics/GraphicsClasses.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/SystemMetrics.h"

#include <malloc.h>

#include <stdexcept>

using namespace fw;

namespace bench {

namespace {

constexpr int kCellWidth = 190;
constexpr int kCellHeight = 28;
constexpr int kMargin = 5;

// Cells fill left to right, then down. Edit 12 is in column 2 of row 1, so it sits at x = 5 + 2 *
// 190 = 385 and y = 5 + 1 * 28 = 33.
int CellX(int i) {
    return kMargin + (i % kColumns) * kCellWidth;
}
int CellY(int i) {
    return kMargin + (i / kColumns) * kCellHeight;
}
std::string EditText(int i) {
    return "Item " + std::to_string(i);
}

} // namespace

int LoadFormWidth() {
    return kColumns * kCellWidth + 2 * kMargin;
}

int LoadFormHeight(int edits) {
    // Rounds up to whole rows: 11 edits give 20 / 10 = 2 rows and a height of 2 * 28 + 10 = 66.
    return (edits + kColumns - 1) / kColumns * kCellHeight + 2 * kMargin;
}

void Fresh() {
    // The initializer of a function-local static runs once per process, so later calls skip
    // registration and only reset the application.
    static const bool registered = [] {
        RegisterControlsClasses();
        RegisterGraphicsClasses();
        RegisterQELButtonClasses();
        RegisterQelEditClasses();
        return true;
    }();
    (void)registered;
    ResetApplication();
    // Set after the reset, so that the clock belongs to the application the scene will use.
    Application->UseManualClock(1000);
    SetScreenSize(4096, 16384);
}

TForm* NewForm(int width, int height) {
    auto* form = new TForm(Application);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, width, height);
    return form;
}

void AddButtons(TQelEdit* edit, int count) {
    for (int b = 0; b < count; ++b)
        edit->QelButtons()->Add()->SetQelResBmpName(kGlyph);
}

void BuildEdits(TForm* form, int edits) {
    for (int i = 0; i < edits; ++i) {
        auto* e = new TQelEdit(form);
        e->SetBounds(CellX(i), CellY(i), kEditWidth, kEditHeight);
        e->SetText(EditText(i));
        AddButtons(e, 3);
        e->SetParent(form);
    }
}

std::string EditsFormText(int edits) {
    std::string t = "object BenchForm: TForm\n  Left = 0\n  Top = 0\n  Width = " +
                    std::to_string(LoadFormWidth()) +
                    "\n  Height = " + std::to_string(LoadFormHeight(edits)) +
                    "\n  BorderStyle = bsNone\n";
    for (int i = 0; i < edits; ++i) {
        t += "  object Edit" + std::to_string(i) +
             ": TQelEdit\n    Left = " + std::to_string(CellX(i)) +
             "\n    Top = " + std::to_string(CellY(i)) +
             "\n    Width = " + std::to_string(kEditWidth) +
             "\n    Height = " + std::to_string(kEditHeight) + "\n    Text = '" + EditText(i) +
             "'\n    QelButtons = <";
        for (int b = 0; b < 3; ++b)
            t += std::string(b ? "\n" : "") + "\n      item\n        QelResBmpName = '" + kGlyph +
                 "'\n      end";
        t += ">\n  end\n";
    }
    return t + "end\n";
}

// Throws if the form's window has no surface. The result refers to the window's own surface, so
// read it before deleting the form.
const Surface& ShowAndPaint(TForm* form) {
    form->Show();
    ProcessPendingMessages();
    UpdateAllWindows();
    const Surface* s = GetWindowSurface(form->Handle());
    if (s == nullptr)
        throw std::runtime_error("the form has no surface");
    return *s;
}

TForm* ReadForm(const std::string& text) {
    // The cast gives null when the text's root component is not a form, and that becomes an
    // exception.
    auto* form = dynamic_cast<TForm*>(ReadComponent(text, Application));
    if (form == nullptr)
        throw std::runtime_error("the text holds no form");
    return form;
}

double HeapBytes() {
    const struct mallinfo2 mi = mallinfo2();
    // Blocks that malloc maps separately are counted in hblkhd, not uordblks, so large allocations
    // would be missed without the sum.
    return static_cast<double>(mi.uordblks) + static_cast<double>(mi.hblkhd);
}

double HeapHeldByForm(const std::string& text) {
    const double before = HeapBytes();
    TForm* form = ReadForm(text);
    // Taken before the delete, while the form still holds its memory.
    const double held = HeapBytes() - before;
    delete form;
    return held;
}

double HeapPerBuiltEdit(int edits) {
    Fresh();
    TForm* form = NewForm(LoadFormWidth(), LoadFormHeight(edits));
    // Showing the empty form first puts the cost of its window and surface into the starting
    // figure, leaving only what the edits add.
    ShowAndPaint(form);
    const double before = HeapBytes();
    BuildEdits(form, edits);
    ProcessPendingMessages();
    UpdateAllWindows();
    // The edit count must be above zero, since it is the divisor.
    const double perEdit = (HeapBytes() - before) / edits;
    delete form;
    return perEdit;
}

RepaintScene BuildRepaintScene(int edits) {
    Fresh();
    return MakeRepaintScene(edits);
}

RepaintScene MakeRepaintScene(int edits) {
    RepaintScene scene;
    scene.Form = NewForm(1920, 1080);
    for (int i = 0; i < edits; ++i) {
        auto* e = new TQelEdit(scene.Form);
        // Row 25 is the typing edit's; the rows after it lie below the form.
        const int row = i / 8 < 25 ? i / 8 : i / 8 + 2;
        // The typing edit covers y 1030 to 1054, which would cut into both row 25 (from 1010) and
        // row 26 (from 1050). So edit 199 is in row 24 at y = 970, and edit 200 jumps to row 27 at
        // y = 1090, past the 1080 bottom edge.
        e->SetBounds(10 + (i % 8) * 238, 10 + row * 40, 220, kEditHeight);
        e->SetText(std::to_string(1000 + i * 37) + ".50");
        e->SetQelAlignment(taRightJustify);
        AddButtons(e, 2);
        e->SetParent(scene.Form);
    }
    scene.Focus = new TQelEdit(scene.Form);
    scene.Focus->SetBounds(10, 1030, 600, kEditHeight);
    AddButtons(scene.Focus, 3);
    scene.Focus->SetParent(scene.Form);
    ShowAndPaint(scene.Form);
    scene.Focus->SetFocus();
    // The focus change may leave messages and painting behind, so both are run again before the
    // scene is handed over.
    ProcessPendingMessages();
    UpdateAllWindows();
    if (!scene.Focus->Focused())
        throw std::runtime_error("the typing edit has no focus");
    return scene;
}

std::string ButtonsFormText(int buttons) {
    std::string t = "object F: TForm\n  Width = 640\n  Height = 60\n  BorderStyle = bsNone\n"
                    "  object E: TQelEdit\n    Left = 5\n    Top = 5\n    Width = 600\n"
                    "    QelButtons = <";
    t.reserve(t.size() + static_cast<std::size_t>(buttons) * 60);
    for (int b = 0; b < buttons; ++b)
        t += std::string("\n      item\n        QelResBmpName = '") + kGlyph + "'\n      end";
    return t + ">\n  end\nend\n";
}

std::string PanelsFormText(int panels) {
    return ControlsFormText("TPanel", panels);
}

std::string ControlsFormText(const std::string& className, int count) {
    const int columns = 100;
    // Cells are 20 pixels square, 100 to a row, with rows rounded up: 250 controls take 3 rows, a
    // height of 60. Control 205 lands at Left 100, Top 40.
    std::string t = "object F: TForm\n  Width = " + std::to_string(columns * 20) +
                    "\n  Height = " + std::to_string((count + columns - 1) / columns * 20) +
                    "\n  BorderStyle = bsNone\n";
    for (int i = 0; i < count; ++i)
        t += "  object P" + std::to_string(i) + ": " + className +
             "\n    Left = " + std::to_string(i % columns * 20) +
             "\n    Top = " + std::to_string(i / columns * 20) +
             "\n    Width = 18\n    Height = 18\n  end\n";
    return t + "end\n";
}

} // namespace bench
