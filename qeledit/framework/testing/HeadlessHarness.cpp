/*
 * Runs forms without a display, on an application whose time moves only when told to. Input
 * helpers turn client coordinates into screen ones where needed, inject the events and pump, so
 * their effects are in place on return. Pixel and SavePng both read through Paint, which first
 * brings the windows up to date. A non-null clock_ marks the session as live; Advance and Clock
 * need it, so they must not be called after Stop.
 */
#include "qeledit/framework/testing/HeadlessHarness.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Paint.h"

#include <iterator>

namespace fw {

THeadlessHarness::THeadlessHarness(std::uint64_t StartMs) {
    // The reset comes first because the manual clock has to be set on the application it leaves
    // behind.
    ResetApplication();
    clock_ = &Application->UseManualClock(StartMs);
}

THeadlessHarness::~THeadlessHarness() {
    Stop();
}

void THeadlessHarness::Stop() {
    if (clock_ == nullptr)
        return;
    // Cleared before the reset, so a later Stop, including the destructor's, returns early and
    // leaves the application then in place alone.
    clock_ = nullptr;
    ResetApplication();
}

TForm* THeadlessHarness::MakeForm(int Width, int Height, TFormBorderStyle Border, bool Show) {
    // Owned by the application, so the pointer is valid only until Stop at the latest.
    auto* form = new TForm(Application);
    form->SetBorderStyle(Border);
    form->SetBounds(FormLeft, FormTop, Width, Height);
    if (Show) {
        form->Show();
        Pump();
    }
    return form;
}

void THeadlessHarness::Pump() {
    ProcessPendingMessages();
}

void THeadlessHarness::Advance(std::uint64_t Ms) {
    clock_->Advance(Ms);
}

POINT THeadlessHarness::ScreenPoint(const TControl* Control, int X, int Y) const {
    return Control->ClientToScreen(POINT{X, Y});
}

void THeadlessHarness::MouseMove(const TControl* Control, int X, int Y) {
    const POINT p = ScreenPoint(Control, X, Y);
    InjectMouseMove(p.x, p.y);
    Pump();
}

void THeadlessHarness::MouseDown(const TControl* Control, int X, int Y, MouseButton Button) {
    const POINT p = ScreenPoint(Control, X, Y);
    // The pointer arrives before the button goes down, as with a real mouse.
    InjectMouseMove(p.x, p.y);
    InjectMouseDown(Button, p.x, p.y);
    Pump();
}

void THeadlessHarness::MouseUp(const TControl* Control, int X, int Y, MouseButton Button) {
    const POINT p = ScreenPoint(Control, X, Y);
    InjectMouseMove(p.x, p.y);
    InjectMouseUp(Button, p.x, p.y);
    Pump();
}

void THeadlessHarness::Click(const TControl* Control, int X, int Y, MouseButton Button) {
    // The press is fully handled before the release is injected, and MouseUp converts the point
    // anew, so the control must survive its own press.
    MouseDown(Control, X, Y, Button);
    MouseUp(Control, X, Y, Button);
}

void THeadlessHarness::DoubleClick(const TControl* Control, int X, int Y) {
    const POINT p = ScreenPoint(Control, X, Y);
    InjectMouseMove(p.x, p.y);
    InjectDoubleClick(MouseButton::Left, p.x, p.y);
    Pump();
}

void THeadlessHarness::Press(TVirtualKey Key) {
    InjectKeyPress(Key);
    Pump();
}

void THeadlessHarness::Chord(std::initializer_list<TVirtualKey> Modifiers, TVirtualKey Key) {
    // Ctrl and Shift around a key give Ctrl down, Shift down, the key, Shift up, Ctrl up, all
    // before a single Pump.
    for (TVirtualKey m : Modifiers)
        InjectKeyDown(m);
    InjectKeyPress(Key);
    for (auto it = std::rbegin(Modifiers); it != std::rend(Modifiers); ++it)
        InjectKeyUp(*it);
    Pump();
}

void THeadlessHarness::TypeChars(const std::string& Text) {
    InjectText(Text);
    Pump();
}

const Surface& THeadlessHarness::Paint(TCustomForm* Form) {
    UpdateAllWindows();
    const Surface* surface = GetWindowSurface(Form->Handle());
    if (surface == nullptr)
        throw Exception("The form has no surface");
    // A reference to the window's own surface, not a copy, so later painting can change what it
    // shows.
    return *surface;
}

std::uint32_t THeadlessHarness::Pixel(TCustomForm* Form, int X, int Y) {
    // Drops the alpha byte: 0xFF336699 is returned as 0x336699.
    return Paint(Form).Pixel(X, Y) & 0xFFFFFFu;
}

std::string THeadlessHarness::SavePng(TCustomForm* Form, const std::string& Path) {
    WritePng(Paint(Form), Path);
    return Path;
}

} // namespace fw
