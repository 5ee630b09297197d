#pragma once
// The X selections behind the edits' clipboards, for the X11 presenter: CLIPBOARD for cut, copy
// and paste, PRIMARY for selected text and the middle button.
//
// Owning: SetText takes the selection (with the time of the last input event) and answers other
// programs' requests for TARGETS, TIMESTAMP, UTF8_STRING, TEXT and STRING (Latin-1, '?' for what
// it lacks), by INCR in chunks when the text is larger than the server takes in one request.
// Pasting: GetText returns the text at once while we own the selection; otherwise it converts
// the selection to UTF8_STRING (then STRING, converted from Latin-1), receiving INCR transfers
// too, and gives up after the timeout so that an owner that never answers cannot hang the
// program. While it waits it still answers requests for our own selections; every other event
// stays queued for the presenter, in order.

#include "qeledit/framework/win/EditClipboard.h"

#include <memory>

struct _XDisplay;
union _XEvent;

namespace fw {

class X11Selections {
public:
    // Lost: the presenter's flag for a broken connection; no wait continues past it.
    X11Selections(_XDisplay* display, const bool& lost);
    ~X11Selections();
    X11Selections(const X11Selections&) = delete;
    X11Selections& operator=(const X11Selections&) = delete;

    EditClipboard& Clipboard();
    EditClipboard& Primary();

    // Handles a selection event (a request, a lost ownership, a step of an INCR transfer);
    // false when the event is not about selections.
    bool Handle(const _XEvent& event);
    // The server time of the last input event: what taking a selection is stamped with.
    void SetEventTime(unsigned long time);
    // How long GetText waits for another program's answer (2000 ms unless set).
    void SetTimeout(int milliseconds);
    // The window that owns our selections and receives converted ones.
    unsigned long XWindow() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
