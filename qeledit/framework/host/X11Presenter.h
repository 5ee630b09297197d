#pragma once
// The live presenter: shows the window system's top-level windows as real X11 windows and
// turns X input into the window system's input.
//
// Every visible top-level window gets an X window at its screen position and size. Forms are
// managed windows (the window text is the title; the window manager's close button sends
// WM_CLOSE). Popups (WS_POPUP or WS_EX_TOOLWINDOW without WS_CAPTION) are override-redirect
// windows, which show without decoration and without taking the focus. The presenter follows
// the window list after each pump and sends the rectangles the window system drew since the last
// time (TakeDrawnRects), through MIT-SHM shared memory when the server offers it (a local one)
// and with XPutImage otherwise; QEL_X11_NO_MITSHM=1 in the environment turns shared memory off.
// An Expose is answered from the pixels sent last, without painting.
//
// Input: keys through the X input method when one opens (X11InputMethod.h: dead keys, compose,
// any layout; see X11Keys.h for who types the characters), buttons 1..3 and motion in screen
// coordinates, the pointer leaving the program's windows (InjectMouseLeave), focus changes as
// activation, a managed window resized or moved by the window manager as SetWindowPos (the
// wheel is not passed on yet). MessageBeep rings the X bell, and timers run on the steady clock:
// the wait hook sleeps on the X connection until the next one is due. Clipboard and primary
// selection: X11Selections.h, with the limits on what one paste takes. When a form is closed from X
// or destroyed and no visible form remains, WM_QUIT is posted.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/host/X11Selections.h"
#include "qeledit/framework/win/Clock.h"

#include <functional>
#include <memory>
#include <string>

struct _XDisplay;

namespace fw {

class QEL_API X11Presenter {
public:
    X11Presenter();
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // displayName nullptr: $DISPLAY. Raises EDisplayError when no display can be opened or its
    // default visual is not 24- or 32-bit TrueColor, and EInvalidOperation when already open.
    // Sets the screen size from the X screen, the steady clock, the beep hook and the message
    // wait hook; Close (or the destructor) takes them back.
    void Open(const char* displayName = nullptr);
    void Close();
    bool IsOpen() const;

    // The message loop: GetMessage, TranslateMessage, DispatchMessage until WM_QUIT; returns
    // its exit code.
    int Run();
    // For a loop of one's own: takes the X events that arrive within waitMs (0: only those
    // already there), dispatches everything pending and brings the X windows up to date.
    // Returns false once WM_QUIT came (it stays pending for the main loop).
    bool Pump(int waitMs = 0);
    // Brings the X windows up to date with the window system and sends what was painted.
    void Sync();
    // How long a paste waits for the program that owns the selection (2000 ms unless set).
    void SetSelectionTimeout(int milliseconds);
    // While open: told, in words for the user, why a paste was refused (X11Selections.h has the
    // limits); the program shows it as it likes. Unset, the message goes to stderr.
    void SetSelectionNotice(std::function<void(const std::string&)> notice);
    // While open: the selections' open transfers and what they hold, for tests and diagnostics.
    X11Selections::Usage SelectionUsage() const;

    // The class part of WM_CLASS for the windows made from now on; empty: Application->Title(),
    // else the program name, which is always the instance part.
    void SetClassName(const std::string& className);

    // The X window that shows a top-level window; 0 when it has none (yet).
    unsigned long XWindowOf(HWND topLevel) const;
    _XDisplay* XDisplay() const;
    // Whether pixels reach the server through shared memory (MIT-SHM) rather than XPutImage.
    bool UsesSharedMemory() const;
    // Whether keys are read through an X input method (else as keysyms alone).
    bool HasInputMethod() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    SteadyClock clock_;
    std::string className_;
};

} // namespace fw
