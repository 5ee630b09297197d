/*
 * Keeps the list of forms, finds the active one through the window system and applies the
 * application-wide cursor. The form list holds plain pointers it does not own, so a form has to be
 * removed before it goes away. A cursor change is stored and then pushed out by asking the window
 * under the pointer to choose its cursor again.
 */
#include "qeledit/framework/controls/Screen.h"

#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/InputCursor.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/WindowPos.h"

#include <algorithm>

namespace fw {

TScreen* Screen = nullptr;

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

TScreen::~TScreen() {
    // Another TScreen going away leaves the global one in place.
    if (Screen == this)
        Screen = nullptr;
}

void TScreen::SetCursor(TCursor Value) {
    cursor_ = Value;
    // The window under the pointer chooses again, as it would on the next move.
    POINT pointer{};
    GetCursorPos(&pointer);
    if (const HWND under = WindowFromPoint(pointer)) {
        // WM_NCHITTEST takes screen coordinates, and its answer becomes the low word of the
        // WM_SETCURSOR parameter, with the mouse message in the high word, just as a real move
        // would send it. cursor_ is already stored, so the window can read the new value.
        const LRESULT hit = SendMessageA(under, WM_NCHITTEST, 0, MAKELPARAM(pointer.x, pointer.y));
        SendMessageA(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                     MAKELPARAM(static_cast<int>(hit), WM_MOUSEMOVE));
    } else if (Value != crDefault) {
        ::fw::SetCursor(Cursors(Value));
    }
}

// Several values share one system cursor, and a value not listed falls back to the arrow. The
// handles come from LoadCursorA without an instance, so they are shared and must not be destroyed.
HCURSOR TScreen::Cursors(TCursor Cursor) const {
    const char* id = IDC_ARROW;
    switch (Cursor) {
    case crNone:
        return nullptr;
    case crCross:
        id = IDC_CROSS;
        break;
    case crIBeam:
        id = IDC_IBEAM;
        break;
    case crSizeNESW:
        id = IDC_SIZENESW;
        break;
    case crSizeNS:
    case crVSplit:
        id = IDC_SIZENS;
        break;
    case crSizeNWSE:
        id = IDC_SIZENWSE;
        break;
    case crSizeWE:
    case crHSplit:
        id = IDC_SIZEWE;
        break;
    case crUpArrow:
        id = IDC_UPARROW;
        break;
    case crHourGlass:
    case crSQLWait:
        id = IDC_WAIT;
        break;
    case crDrag:
    case crMultiDrag:
        id = IDC_DRAG;
        break;
    case crNoDrop:
    case crNo:
        id = IDC_NO;
        break;
    case crAppStart:
        id = IDC_APPSTARTING;
        break;
    case crHelp:
        id = IDC_HELP;
        break;
    case crHandPoint:
        id = IDC_HAND;
        break;
    case crSizeAll:
        id = IDC_SIZEALL;
        break;
    default: // crDefault, crArrow and values of no cursor
        break;
    }
    return LoadCursorA(nullptr, id);
}

int TScreen::Width() const {
    return GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const {
    return GetSystemMetrics(SM_CYSCREEN);
}

TCustomForm* TScreen::Forms(int Index) const {
    // Tested while still signed: as a size_t, -1 would become a huge index.
    if (Index < 0 || Index >= FormCount())
        throw EListError("Form index out of bounds (" + std::to_string(Index) + ")");
    return forms_[static_cast<std::size_t>(Index)];
}

// An active window that belongs to none of the listed forms also gives nullptr. Handle() is asked
// only of forms that already have a window.
TCustomForm* TScreen::ActiveForm() const {
    HWND active = GetActiveWindow();
    if (active == nullptr)
        return nullptr;
    for (TCustomForm* form : forms_)
        if (form->HandleAllocated() && form->Handle() == active)
            return form;
    return nullptr;
}

TWinControl* TScreen::ActiveControl() const {
    TCustomForm* form = ActiveForm();
    return form != nullptr ? form->ActiveControl() : nullptr;
}

void TScreen::AddForm(TCustomForm* Form) {
    if (std::find(forms_.begin(), forms_.end(), Form) == forms_.end())
        forms_.push_back(Form);
}

// Later forms move down one index, so a loop by index that removes forms should run from the end.
// A form not in the list changes nothing.
void TScreen::RemoveForm(TCustomForm* Form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), Form), forms_.end());
}

} // namespace fw
