#include "qeledit/framework/host/X11Selections.h"

// Sections: text encodings; owning a selection and answering requests (INCR included);
// converting another program's selection; the clipboards the edits see.

#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/win/Clock.h"
#include "qeledit/framework/win/MessageBeep.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/WindowTimers.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace fw {

namespace {

// ICCCM's STRING is Latin-1: each byte is the code point of that number.
std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

// Characters Latin-1 lacks, and bytes that are not UTF-8, become '?'.
std::string Utf8ToLatin1(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachUtf8(text, [&](const Utf8Char& c, std::size_t) {
        out += c.valid && c.codePoint < 0x100 ? static_cast<char>(c.codePoint) : '?';
    });
    return out;
}

using SteadyTime = std::chrono::steady_clock::time_point;

SteadyTime Now() {
    return std::chrono::steady_clock::now();
}

// Limits and stale transfers go by the window system's clock, which tests can drive.
std::uint64_t ClockMs() {
    return GetClock().NowMs();
}

} // namespace

struct X11Selections::Impl {
    // Immutable, so that every answer while we own the selection shares it.
    using Text = std::shared_ptr<const std::string>;

    // One selection we may own.
    struct Owned {
        Atom atom = 0;
        const char* name = ""; // as a notice calls it
        bool owned = false;
        Time since = CurrentTime;
        Text text;
        Text latin1; // made on the first request for STRING
    };

    // An answer too large for one request, sent a chunk each time the requestor deletes the
    // property.
    struct Transfer {
        Window requestor = 0;
        Atom property = 0;
        Atom type = 0;
        Text data;
        std::size_t sent = 0;
        bool ended = false;        // the zero-length end was written
        std::uint64_t touched = 0; // clock milliseconds of the last step
    };

    class Clipboard : public EditClipboard {
    public:
        Clipboard(Impl& impl, Owned& selection) : impl_(impl), selection_(selection) {}
        void SetText(std::string_view text) override { impl_.Own(selection_, text); }
        // Pasting may find that the selection went to another program.
        std::string GetText() const override { return impl_.Fetch(selection_); }

    private:
        Impl& impl_;
        Owned& selection_;
    };

    Display* display;
    const bool& lost;
    Window window = 0;
    Atom targets, timestamp, utf8String, text, incr, property;
    Owned clipboard, primary;
    Clipboard clipboardView{*this, clipboard};
    Clipboard primaryView{*this, primary};
    std::list<Transfer> transfers;
    UINT_PTR staleTimer = 0; // a thread timer while transfers are open
    Time eventTime = CurrentTime;
    int timeoutMs = 2000;
    std::size_t chunk;
    std::size_t lastPasteBytes = 0;
    std::function<void(const std::string&)> notice;

    // A timer procedure has no context of its own: its id leads to the selections.
    static inline std::map<UINT_PTR, Impl*> byTimer;

    Impl(Display* d, const bool& isLost)
        : display(d), lost(isLost), targets(XInternAtom(d, "TARGETS", False)),
          timestamp(XInternAtom(d, "TIMESTAMP", False)),
          utf8String(XInternAtom(d, "UTF8_STRING", False)), text(XInternAtom(d, "TEXT", False)),
          incr(XInternAtom(d, "INCR", False)), property(XInternAtom(d, "QEL_SELECTION", False)),
          // The core request limit, less the request's own header.
          chunk(static_cast<std::size_t>(std::max(XMaxRequestSize(d) * 4 - 64, 4096L))) {
        clipboard.atom = XInternAtom(d, "CLIPBOARD", False);
        clipboard.name = "the clipboard";
        primary.atom = XA_PRIMARY;
        primary.name = "the primary selection";
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        window = XCreateWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, CopyFromParent,
                               InputOnly, CopyFromParent, CWEventMask, &attributes);
    }

    ~Impl() {
        StopTimer();
        if (!lost)
            XDestroyWindow(display, window);
    }

    static const std::string& Held(const Owned& selection) {
        static const std::string none;
        return selection.text ? *selection.text : none;
    }

    Owned* Find(Atom atom) {
        return atom == clipboard.atom ? &clipboard : atom == primary.atom ? &primary : nullptr;
    }

    // --- Owning ---

    void Own(Owned& selection, std::string_view value) {
        selection.text = std::make_shared<const std::string>(value);
        selection.latin1.reset();
        if (selection.owned || lost)
            return;
        XSetSelectionOwner(display, selection.atom, window, eventTime);
        selection.owned = XGetSelectionOwner(display, selection.atom) == window;
        selection.since = eventTime;
    }

    bool HandleEvent(const XEvent& event) {
        switch (event.type) {
        case SelectionClear:
            if (event.xselectionclear.window != window)
                return false;
            if (Owned* s = Find(event.xselectionclear.selection)) {
                s->owned = false;
                s->text.reset();
                s->latin1.reset();
            }
            return true;
        case SelectionRequest:
            if (event.xselectionrequest.owner != window)
                return false;
            Answer(event.xselectionrequest);
            return true;
        case PropertyNotify:
            return event.xproperty.window != window && Continue(event.xproperty);
        default:
            return false;
        }
    }

    void Answer(const XSelectionRequestEvent& request) {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = display;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        // Clients of the first protocol version give no property.
        const Atom into = request.property != 0 ? request.property : request.target;
        reply.property = Provide(request, into) ? into : 0;
        XSendEvent(display, request.requestor, False, NoEventMask,
                   reinterpret_cast<XEvent*>(&reply));
        XFlush(display);
    }

    // Writes the answer to the request into the requestor's property; false to refuse it.
    bool Provide(const XSelectionRequestEvent& request, Atom into) {
        Owned* s = Find(request.selection);
        if (!s || !s->owned ||
            (request.time != CurrentTime && s->since != CurrentTime && request.time < s->since))
            return false;
        if (request.target == targets) {
            const Atom list[] = {targets, timestamp, utf8String, text, XA_STRING};
            XChangeProperty(display, request.requestor, into, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list),
                            static_cast<int>(std::size(list)));
            return true;
        }
        if (request.target == timestamp) {
            const long since = static_cast<long>(s->since);
            XChangeProperty(display, request.requestor, into, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&since), 1);
            return true;
        }
        if (request.target == utf8String || request.target == text)
            return Send(request.requestor, into, utf8String, s->text);
        if (request.target == XA_STRING) {
            if (!s->latin1)
                s->latin1 = std::make_shared<const std::string>(Utf8ToLatin1(*s->text));
            return Send(request.requestor, into, XA_STRING, s->latin1);
        }
        return false;
    }

    // False to refuse: too many transfers are open already.
    bool Send(Window requestor, Atom into, Atom type, const Text& data) {
        if (data->size() <= chunk) {
            XChangeProperty(display, requestor, into, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(data->data()),
                            static_cast<int>(data->size()));
            return true;
        }
        // A new request into the same property ends the one before it.
        transfers.remove_if(
            [&](const Transfer& t) { return t.requestor == requestor && t.property == into; });
        const auto open = std::count_if(transfers.begin(), transfers.end(), [&](const Transfer& t) {
            return t.requestor == requestor;
        });
        if (static_cast<std::size_t>(open) >= kMaxTransfersPerRequestor ||
            transfers.size() >= kMaxTransfers) {
            if (open == 0) // the transfer it replaced may have been its last
                XSelectInput(display, requestor, NoEventMask);
            return false;
        }
        // The requestor deleting the INCR property asks for the first chunk.
        XSelectInput(display, requestor, PropertyChangeMask);
        const long size = static_cast<long>(data->size());
        XChangeProperty(display, requestor, into, incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        transfers.push_back(Transfer{requestor, into, type, data, 0, false, ClockMs()});
        if (!staleTimer)
            ArmTimer();
        return true;
    }

    bool Continue(const XPropertyEvent& e) {
        auto it = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& t) {
            return t.requestor == e.window && t.property == e.atom;
        });
        if (it == transfers.end())
            return false;
        if (e.state != PropertyDelete)
            return true;
        Transfer& t = *it;
        t.touched = ClockMs();
        if (t.ended) {
            Finish(it);
            return true;
        }
        const std::size_t n = std::min(chunk, t.data->size() - t.sent);
        XChangeProperty(display, t.requestor, t.property, t.type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(t.data->data() + t.sent),
                        static_cast<int>(n));
        t.sent += n;
        t.ended = n == 0;
        XFlush(display);
        return true;
    }

    void Finish(std::list<Transfer>::iterator it) {
        const Window requestor = it->requestor;
        transfers.erase(it);
        const bool more = std::any_of(transfers.begin(), transfers.end(),
                                      [&](const Transfer& t) { return t.requestor == requestor; });
        if (!more && !lost)
            XSelectInput(display, requestor, NoEventMask);
        if (transfers.empty())
            StopTimer();
    }

    std::uint64_t StaleMs() const {
        return static_cast<std::uint64_t>(std::max(timeoutMs, 1000)) * 5;
    }

    // A requestor that went away or stopped reading: its transfer ends on the timer, so that
    // no event of anyone else's is needed to free the text it holds.
    static void OnStaleTimer(HWND, UINT, UINT_PTR id, DWORD) {
        if (auto it = byTimer.find(id); it != byTimer.end())
            it->second->DropStaleTransfers();
    }

    void DropStaleTransfers() {
        const std::uint64_t now = ClockMs();
        for (auto it = transfers.begin(); it != transfers.end();) {
            auto next = std::next(it);
            if (it->touched + StaleMs() <= now)
                Finish(it);
            it = next;
        }
        if (transfers.empty()) {
            StopTimer();
            return;
        }
        ArmTimer();
        if (!lost)
            XFlush(display);
    }

    // Due when the least recently touched transfer goes stale; a transfer touched since then
    // only makes the timer look again.
    void ArmTimer() {
        std::uint64_t oldest = UINT64_MAX;
        for (const Transfer& t : transfers)
            oldest = std::min(oldest, t.touched);
        const std::uint64_t due = oldest + StaleMs();
        const std::uint64_t now = ClockMs();
        const UINT wait = static_cast<UINT>(
            std::min<std::uint64_t>(due > now ? due - now : 0, USER_TIMER_MAXIMUM));
        const UINT_PTR id = SetTimer(nullptr, staleTimer, wait, &Impl::OnStaleTimer);
        if (id != staleTimer) {
            byTimer.erase(staleTimer);
            staleTimer = id;
            byTimer[id] = this;
        }
    }

    void StopTimer() {
        if (!staleTimer)
            return;
        KillTimer(nullptr, staleTimer);
        byTimer.erase(staleTimer);
        staleTimer = 0;
    }

    // --- Converting another program's selection ---

    // Events that a wait for a conversion takes out of order: ours and the transfers'.
    static Bool IsSelectionEvent(Display*, XEvent* event, XPointer arg) {
        const auto* self = reinterpret_cast<const Impl*>(arg);
        switch (event->type) {
        case SelectionNotify:
            return event->xselection.requestor == self->window;
        case SelectionRequest:
            return event->xselectionrequest.owner == self->window;
        case SelectionClear:
            return event->xselectionclear.window == self->window;
        case PropertyNotify:
            return event->xproperty.window == self->window ||
                   std::any_of(
                       self->transfers.begin(), self->transfers.end(),
                       [&](const Transfer& t) { return t.requestor == event->xproperty.window; });
        default:
            return False;
        }
    }

    enum class Reply { Given, Refused, Silent, TooLarge, TooLong };

    // One paste, over both targets it may try.
    struct Paste {
        std::uint64_t endMs = 0; // on the clock: the total limit
        std::size_t received = 0;
    };

    // Waits for an event on our window that Match accepts, answering requests meanwhile: until
    // Deadline (for this answer or chunk) or the paste's end, whichever comes first.
    template <class Match>
    Reply WaitFor(XEvent& event, SteadyTime deadline, const Paste& paste, Match&& match) {
        while (!lost) {
            // Looked at before each event too: an owner that keeps sending is no reason to wait.
            const std::uint64_t now = ClockMs();
            if (now >= paste.endMs)
                return Reply::TooLong;
            if (XCheckIfEvent(display, &event, &Impl::IsSelectionEvent,
                              reinterpret_cast<XPointer>(this))) {
                if (HandleEvent(event))
                    continue;
                if (match(event))
                    return Reply::Given;
                continue;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Now()).count();
            if (left <= 0)
                return Reply::Silent;
            const auto total = static_cast<long long>(paste.endMs - now);
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::min<long long>({left, total, 100})));
        }
        return Reply::Silent;
    }

    // Reads and deletes our property: its type and bytes; TooLarge, unread, when it holds more
    // than Budget bytes.
    Reply Take(Atom& type, std::string& data, std::size_t budget) {
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* bytes = nullptr;
        // One unit more than the budget: what lies beyond it shows without being sent whole.
        const long units = static_cast<long>(std::min<std::size_t>(budget / 4 + 1, LONG_MAX / 4));
        if (XGetWindowProperty(display, window, property, 0, units, True, AnyPropertyType, &type,
                               &format, &count, &after, &bytes) != Success)
            return Reply::Refused;
        const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
        const std::size_t sent = count * static_cast<std::size_t>(format / 8);
        const bool tooLarge = after > 0 || sent > budget;
        if (!tooLarge)
            data.assign(reinterpret_cast<const char*>(bytes), bytes ? count * unit : 0);
        if (bytes)
            XFree(bytes);
        return tooLarge ? Reply::TooLarge : Reply::Given;
    }

    // The selection converted to Target: its type and bytes when given.
    Reply Convert(Atom selection, Atom target, Atom& type, std::string& data, Paste& paste) {
        auto deadline = Now() + std::chrono::milliseconds(timeoutMs);
        XDeleteProperty(display, window, property);
        // Not the last input's time: a paste the program makes on its own (WM_PASTE) may come
        // after another program took the selection, and the server refuses older times.
        XConvertSelection(display, selection, target, property, window, CurrentTime);
        XEvent event;
        Reply reply = WaitFor(event, deadline, paste, [&](const XEvent& e) {
            return e.type == SelectionNotify && e.xselection.selection == selection &&
                   e.xselection.target == target;
        });
        if (reply != Reply::Given)
            return reply;
        if (event.xselection.property == 0)
            return Reply::Refused;
        if ((reply = Take(type, data, kPasteByteLimit)) != Reply::Given)
            return reply;
        if (type != incr) {
            paste.received = data.size();
            return Reply::Given;
        }
        // The size an INCR owner announces is a lower bound: more than the limit ends it now.
        long announced = 0;
        if (data.size() >= sizeof(long))
            std::memcpy(&announced, data.data(), sizeof(long));
        if (static_cast<unsigned long>(announced) > kPasteByteLimit)
            return Reply::TooLarge;
        // INCR: each new value of the property is a chunk; an empty one ends the transfer.
        std::string whole;
        for (;;) {
            deadline = Now() + std::chrono::milliseconds(timeoutMs);
            reply = WaitFor(event, deadline, paste, [&](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.window == window &&
                       e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
            });
            if (reply != Reply::Given)
                return reply;
            std::string part;
            if ((reply = Take(type, part, kPasteByteLimit - whole.size())) != Reply::Given)
                return reply;
            if (part.empty())
                break;
            whole += part;
            paste.received = whole.size();
        }
        data = std::move(whole);
        return Reply::Given;
    }

    void Refuse(const Owned& selection, Reply why) {
        const std::string what = std::string("The paste from ") + selection.name +
                                 " was refused: the program that offers it ";
        const std::string message =
            why == Reply::TooLarge
                ? what + "sends more than " + std::to_string(kPasteByteLimit >> 20) +
                      " MiB of text, the most one paste takes."
                : what + "took longer than " + std::to_string(kPasteTimeLimitMs / 1000) +
                      " seconds to send it.";
        MessageBeep(MB_OK);
        if (notice)
            notice(message);
        else
            std::fprintf(stderr, "%s\n", message.c_str());
    }

    std::string Fetch(Owned& selection) {
        if (lost)
            return Held(selection);
        // Another program may have taken the selection before we heard of it.
        if (selection.owned && XGetSelectionOwner(display, selection.atom) == window)
            return Held(selection);
        selection.owned = false;
        Paste paste{ClockMs() + kPasteTimeLimitMs, 0};
        for (const Atom target : {utf8String, Atom{XA_STRING}}) {
            Atom type = 0;
            std::string data;
            const Reply answer = Convert(selection.atom, target, type, data, paste);
            lastPasteBytes = paste.received;
            // One wait for an owner that does not answer is enough.
            if (answer == Reply::Silent)
                return {};
            if (answer == Reply::TooLarge || answer == Reply::TooLong) {
                Refuse(selection, answer);
                return {};
            }
            if (answer == Reply::Given && type == utf8String)
                return data;
            if (answer == Reply::Given && type == XA_STRING)
                return Latin1ToUtf8(data);
        }
        return {};
    }

    Usage CurrentUsage() const {
        Usage usage;
        usage.openTransfers = transfers.size();
        std::vector<const std::string*> counted;
        for (const Transfer& t : transfers)
            if (std::find(counted.begin(), counted.end(), t.data.get()) == counted.end()) {
                counted.push_back(t.data.get());
                usage.transferBytes += t.data->size();
            }
        usage.lastPasteBytes = lastPasteBytes;
        return usage;
    }
};

X11Selections::X11Selections(_XDisplay* display, const bool& lost)
    : impl_(std::make_unique<Impl>(display, lost)) {}

X11Selections::~X11Selections() = default;

EditClipboard& X11Selections::Clipboard() {
    return impl_->clipboardView;
}

EditClipboard& X11Selections::Primary() {
    return impl_->primaryView;
}

bool X11Selections::Handle(const _XEvent& event) {
    return impl_->HandleEvent(event);
}

void X11Selections::SetEventTime(unsigned long time) {
    impl_->eventTime = time;
}

void X11Selections::SetTimeout(int milliseconds) {
    impl_->timeoutMs = milliseconds;
}

void X11Selections::SetNotice(std::function<void(const std::string&)> notice) {
    impl_->notice = std::move(notice);
}

X11Selections::Usage X11Selections::CurrentUsage() const {
    return impl_->CurrentUsage();
}

unsigned long X11Selections::XWindow() const {
    return impl_->window;
}

} // namespace fw
