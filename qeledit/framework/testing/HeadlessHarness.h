#pragma once
// A headless session for testing forms the way the framework tests its own controls: a fresh
// application on a manual clock, forms shown without a display, mouse and keys injected through
// the window system and pumped as real input arrives, and the form's pixels read back or saved
// as PNG. It needs no test framework; use it from GoogleTest or any other.
//
//   fw::THeadlessHarness harness;
//   auto* form = harness.MakeForm(320, 120);
//   auto* edit = new TQelEdit(form);
//   edit->SetParent(form);
//   harness.Click(edit, 10, 10);
//   harness.TypeChars("hello");
//   harness.Advance(500);                  // timers due on the way fire, in order
//   harness.SavePng(form, "edit.png");

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/win/ClockManual.h"
#include "qeledit/framework/win/Input.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace fw {

class QEL_API THeadlessHarness {
public:
    // Replaces the global Application and Screen with fresh ones whose clock is a manual clock
    // reading StartMs. Only one harness may be alive at a time.
    explicit THeadlessHarness(std::uint64_t StartMs = 1000);
    // Stop()s.
    ~THeadlessHarness();
    THeadlessHarness(const THeadlessHarness&) = delete;
    THeadlessHarness& operator=(const THeadlessHarness&) = delete;

    // Frees the application with every form it owns and leaves a fresh one behind. Safe to call
    // more than once.
    void Stop();

    // A form owned by the application at (FormLeft, FormTop) on the screen, Width x Height,
    // shown and pumped unless Show is false. Without a border the client area is the whole form.
    TForm* MakeForm(int Width = 320, int Height = 240, TFormBorderStyle Border = bsNone,
                    bool Show = true);

    // Delivers everything pending: messages, paints and the timers due now.
    void Pump();
    // Moves the manual clock on by Ms, delivering the timers due on the way in order.
    void Advance(std::uint64_t Ms);
    ManualClock& Clock() { return *clock_; }

    // Mouse input at (X, Y) in Control's client coordinates; each call pumps.
    POINT ScreenPoint(const TControl* Control, int X, int Y) const;
    void MouseMove(const TControl* Control, int X, int Y);
    void MouseDown(const TControl* Control, int X, int Y, MouseButton Button = MouseButton::Left);
    void MouseUp(const TControl* Control, int X, int Y, MouseButton Button = MouseButton::Left);
    void Click(const TControl* Control, int X, int Y, MouseButton Button = MouseButton::Left);
    void DoubleClick(const TControl* Control, int X, int Y);

    // Keys go to the focused window. Press: down and up; Chord: the modifiers held around it.
    void Press(TVirtualKey Key);
    void Chord(std::initializer_list<TVirtualKey> Modifiers, TVirtualKey Key);
    // UTF-8 text as WM_CHAR only, a character each (no key messages), e.g. text the keyboard
    // cannot type.
    void TypeChars(const std::string& Text);

    // Paints every window that needs it and returns the form's backing store. Raises
    // fw::Exception when the form has no surface (it was never shown).
    const Surface& Paint(TCustomForm* Form);
    // The painted colour at (X, Y) of the form's backing store, as 0xRRGGBB.
    std::uint32_t Pixel(TCustomForm* Form, int X, int Y);
    // Writes the form's painted pixels to Path as PNG; returns Path.
    std::string SavePng(TCustomForm* Form, const std::string& Path);

    static constexpr int FormLeft = 40;
    static constexpr int FormTop = 30;

private:
    ManualClock* clock_ = nullptr;
};

} // namespace fw
