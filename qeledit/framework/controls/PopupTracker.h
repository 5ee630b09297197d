#pragma once
// Popups that close as on every desktop. While a popup is open, a press anywhere outside it (on
// another control, the form, another window of the program, a window frame), the focus moving
// to a window outside it, Esc, or the program losing activation close it without taking its
// value. Every windowed control passes its messages through Observe before handling them.
//
// A press or a focus change is first offered to the popup's owner as CM_CANCELMODE (LParam: the
// control pressed or focused), so that an owner may keep the popup open for its own parts (an
// edit and its drop button); without an owner the popup is cancelled at once. Esc, the loss of
// activation and a form moving or changing its size cancel it at once. While a popup is open, the
// mouse wheel scrolls the popup rather than the control with the focus.
//
// A press that closes a popup is used up with its release, as on the desktop: what lies beneath
// is not pressed (a control that takes the focus on a press still takes it).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/Control.h"

#include <functional>

namespace fw {

class TWinControl;

class QEL_API TPopupTracker {
public:
    // Popup is open; Cancel closes it without its value. Opening it again replaces the entry.
    // A popup that OwnsEscape is left to handle Esc itself (a menu closes one level at a time).
    static void Open(TWinControl* Popup, TControl* Owner, std::function<void()> Cancel,
                     bool OwnsEscape = false);
    // Popup closed (or goes away): it is forgotten.
    static void Close(const TWinControl* Popup);
    static bool IsOpen(const TWinControl* Popup);
    // Called with every message to Target before Target handles it; true when the message is
    // used up and goes no further.
    static bool Observe(TWinControl* Target, TMessage& Message);
    // Called after Target handled Message (unless Target went away).
    static void Handled(TWinControl* Target, const TMessage& Message);
    // Any popup listed (possibly one gone meanwhile), or the release of a press that closed one
    // still to come: without either, Observe and Handled do nothing.
    static bool AnyOpen();
};

} // namespace fw
