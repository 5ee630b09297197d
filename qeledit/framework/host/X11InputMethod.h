#pragma once
// The X input method of the live presenter: dead keys, compose sequences and any keyboard
// layout give the text the user typed, as UTF-8 (XOpenIM, Xutf8LookupString). Without an input
// method (none answers, or the locale is one Xlib does not support) keys are looked up as
// keysyms alone.
//
// Xlib's input methods work in the locale's encoding; when the program has left LC_CTYPE at the
// "C" default, Open selects C.UTF-8 for it, the encoding of every string of the framework.

#include "qeledit/framework/base/Export.h"

#include <X11/Xlib.h>

#include <string>

namespace fw {

class QEL_API X11InputMethod {
public:
    X11InputMethod() = default;
    ~X11InputMethod();
    X11InputMethod(const X11InputMethod&) = delete;
    X11InputMethod& operator=(const X11InputMethod&) = delete;

    // False when no input method could be opened; the lookups then use keysyms.
    bool Open(::Display* display);
    void Close();
    bool IsOpen() const { return im_ != nullptr; }

    // A context per top-level window; nullptr without an input method.
    XIC CreateContext(Window window);
    static void DestroyContext(XIC context);
    static void SetFocus(XIC context, bool focused);

    // True when the input method took the event (part of a compose sequence, a dead key).
    static bool Filter(XEvent& event);

    struct Typed {
        KeySym keysym = NoSymbol; // NoSymbol when the input method sent text alone
        std::string text;         // UTF-8, empty when the key types nothing
    };
    // The keysym and text of a key press, through the context when there is one.
    static Typed Lookup(XKeyEvent& event, XIC context);

private:
    XIM im_ = nullptr;
};

} // namespace fw
