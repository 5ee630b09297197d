#pragma once
// The X selections behind the edits' clipboards, for the X11 presenter: CLIPBOARD for cut, copy
// and paste, PRIMARY for selected text and the middle button.
//
// Owning: SetText takes the selection (with the time of the last input event) and answers other
// programs' requests for TARGETS, TIMESTAMP, UTF8_STRING, TEXT and STRING (Latin-1, '?' for what
// it lacks), by INCR in chunks when the text is larger than the server takes in one request.
// All answers share one copy of the text per ownership. A requestor window has at most
// kMaxTransfersPerRequestor INCR transfers open, all requestors together kMaxTransfers; a request
// beyond that is refused (property None). A transfer whose requestor does not delete the
// property for five times the paste timeout (at least 5 s) ends on a timer of the window
// system's clock, without waiting for another event.
// Pasting: GetText returns the text at once while we own the selection; otherwise it converts
// the selection to UTF8_STRING (then STRING, converted from Latin-1), receiving INCR transfers
// too, and gives up after the timeout so that an owner that never answers cannot hang the
// program. The timeout is for each answer and chunk; one paste also ends after
// kPasteTimeLimitMs in all and refuses more than kPasteByteLimit bytes. A paste that passes a
// limit is refused whole (nothing is pasted), beeps and sends the notice. While it waits it
// still answers requests for our own selections; every other event stays queued for the
// presenter, in order.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/win/EditClipboard.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

struct _XDisplay;
union _XEvent;

namespace fw {

class QEL_API X11Selections {
public:
    // What a paste takes: far beyond what anyone types or reads in an edit, yet a bound on what
    // another program can make us hold (the text arrives in memory whole before it is pasted).
    static constexpr std::size_t kPasteByteLimit = std::size_t{16} << 20;
    // How long one paste may keep the program waiting, however often its owner sends a chunk:
    // 16 MiB take well under a second on a local display, and the program stands still meanwhile.
    static constexpr int kPasteTimeLimitMs = 10000;
    // Open INCR transfers of our text: each holds the text until its requestor has read it all.
    static constexpr std::size_t kMaxTransfersPerRequestor = 4;
    static constexpr std::size_t kMaxTransfers = 64;

    // For tests and diagnostics: what the selections hold now, and what the last paste received.
    struct Usage {
        std::size_t openTransfers = 0;
        std::size_t transferBytes = 0; // of the texts the open transfers hold, each counted once
        std::size_t lastPasteBytes = 0;
    };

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
    // Told why a paste was refused, in words for the user; empty: the message goes to stderr.
    void SetNotice(std::function<void(const std::string&)> notice);
    Usage CurrentUsage() const;
    // The window that owns our selections and receives converted ones.
    unsigned long XWindow() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
