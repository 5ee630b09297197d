#include "qeledit/framework/host/X11Selections.h"

// Sections: text encodings; owning a selection and answering requests (INCR included);
// converting another program's selection; the clipboards the edits see.

#include "qeledit/framework/base/Utf8.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <list>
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

} // namespace

struct X11Selections::Impl {
    // One selection we may own.
    struct Owned {
        Atom atom = 0;
        bool owned = false;
        Time since = CurrentTime;
        std::string text;
    };

    // An answer too large for one request, sent a chunk each time the requestor deletes the
    // property.
    struct Transfer {
        Window requestor = 0;
        Atom property = 0;
        Atom type = 0;
        std::string data;
        std::size_t sent = 0;
        bool ended = false; // the zero-length end was written
        SteadyTime touched;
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
    Time eventTime = CurrentTime;
    int timeoutMs = 2000;
    std::size_t chunk;

    Impl(Display* d, const bool& isLost)
        : display(d), lost(isLost), targets(XInternAtom(d, "TARGETS", False)),
          timestamp(XInternAtom(d, "TIMESTAMP", False)),
          utf8String(XInternAtom(d, "UTF8_STRING", False)), text(XInternAtom(d, "TEXT", False)),
          incr(XInternAtom(d, "INCR", False)), property(XInternAtom(d, "QEL_SELECTION", False)),
          // The core request limit, less the request's own header.
          chunk(static_cast<std::size_t>(std::max(XMaxRequestSize(d) * 4 - 64, 4096L))) {
        clipboard.atom = XInternAtom(d, "CLIPBOARD", False);
        primary.atom = XA_PRIMARY;
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        window = XCreateWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, CopyFromParent,
                               InputOnly, CopyFromParent, CWEventMask, &attributes);
    }

    ~Impl() {
        if (!lost)
            XDestroyWindow(display, window);
    }

    Owned* Find(Atom atom) {
        return atom == clipboard.atom ? &clipboard : atom == primary.atom ? &primary : nullptr;
    }

    // --- Owning ---

    void Own(Owned& selection, std::string_view value) {
        selection.text = value;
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
                s->text.clear();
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
        const Owned* s = Find(request.selection);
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
            Send(request.requestor, into, utf8String, s->text);
        else if (request.target == XA_STRING)
            Send(request.requestor, into, XA_STRING, Utf8ToLatin1(s->text));
        else
            return false;
        return true;
    }

    void Send(Window requestor, Atom into, Atom type, std::string data) {
        if (data.size() <= chunk) {
            XChangeProperty(display, requestor, into, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(data.data()),
                            static_cast<int>(data.size()));
            return;
        }
        // The requestor deleting the INCR property asks for the first chunk.
        XSelectInput(display, requestor, PropertyChangeMask);
        const long size = static_cast<long>(data.size());
        XChangeProperty(display, requestor, into, incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        transfers.push_back(Transfer{requestor, into, type, std::move(data), 0, false, Now()});
    }

    bool Continue(const XPropertyEvent& e) {
        DropStaleTransfers();
        auto it = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& t) {
            return t.requestor == e.window && t.property == e.atom;
        });
        if (it == transfers.end())
            return false;
        if (e.state != PropertyDelete)
            return true;
        Transfer& t = *it;
        t.touched = Now();
        if (t.ended) {
            Finish(it);
            return true;
        }
        const std::size_t n = std::min(chunk, t.data.size() - t.sent);
        XChangeProperty(display, t.requestor, t.property, t.type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(t.data.data() + t.sent),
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
        if (!more)
            XSelectInput(display, requestor, NoEventMask);
    }

    // A requestor that went away or stopped reading.
    void DropStaleTransfers() {
        const auto limit = Now() - std::chrono::milliseconds(std::max(timeoutMs, 1000) * 5);
        for (auto it = transfers.begin(); it != transfers.end();) {
            auto next = std::next(it);
            if (it->touched < limit)
                Finish(it);
            it = next;
        }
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

    // Waits for an event on our window that Match accepts, answering requests meanwhile.
    template <class Match> bool WaitFor(XEvent& event, SteadyTime deadline, Match&& match) {
        while (!lost) {
            if (XCheckIfEvent(display, &event, &Impl::IsSelectionEvent,
                              reinterpret_cast<XPointer>(this))) {
                if (HandleEvent(event))
                    continue;
                if (match(event))
                    return true;
                continue;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Now()).count();
            if (left <= 0)
                return false;
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::min<long long>(left, 100)));
        }
        return false;
    }

    // Reads and deletes our property: its type and bytes.
    bool Take(Atom& type, std::string& data) {
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* bytes = nullptr;
        if (XGetWindowProperty(display, window, property, 0, LONG_MAX / 4, True, AnyPropertyType,
                               &type, &format, &count, &after, &bytes) != Success)
            return false;
        const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
        data.assign(reinterpret_cast<const char*>(bytes), bytes ? count * unit : 0);
        if (bytes)
            XFree(bytes);
        return true;
    }

    enum class Reply { Given, Refused, Silent };

    // The selection converted to Target: its type and bytes when given.
    Reply Convert(Atom selection, Atom target, Atom& type, std::string& data) {
        auto deadline = Now() + std::chrono::milliseconds(timeoutMs);
        XDeleteProperty(display, window, property);
        // Not the last input's time: a paste the program makes on its own (WM_PASTE) may come
        // after another program took the selection, and the server refuses older times.
        XConvertSelection(display, selection, target, property, window, CurrentTime);
        XEvent event;
        if (!WaitFor(event, deadline, [&](const XEvent& e) {
                return e.type == SelectionNotify && e.xselection.selection == selection &&
                       e.xselection.target == target;
            }))
            return Reply::Silent;
        if (event.xselection.property == 0 || !Take(type, data))
            return Reply::Refused;
        if (type != incr)
            return Reply::Given;
        // INCR: each new value of the property is a chunk; an empty one ends the transfer.
        std::string whole;
        for (;;) {
            deadline = Now() + std::chrono::milliseconds(timeoutMs);
            if (!WaitFor(event, deadline, [&](const XEvent& e) {
                    return e.type == PropertyNotify && e.xproperty.window == window &&
                           e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
                }))
                return Reply::Silent;
            std::string part;
            if (!Take(type, part))
                return Reply::Refused;
            if (part.empty())
                break;
            whole += part;
        }
        data = std::move(whole);
        return Reply::Given;
    }

    std::string Fetch(Owned& selection) {
        if (lost)
            return selection.text;
        // Another program may have taken the selection before we heard of it.
        if (selection.owned && XGetSelectionOwner(display, selection.atom) == window)
            return selection.text;
        selection.owned = false;
        for (const Atom target : {utf8String, Atom{XA_STRING}}) {
            Atom type = 0;
            std::string data;
            const Reply answer = Convert(selection.atom, target, type, data);
            // One wait for an owner that does not answer is enough.
            if (answer == Reply::Silent)
                return {};
            if (answer == Reply::Given && type == utf8String)
                return data;
            if (answer == Reply::Given && type == XA_STRING)
                return Latin1ToUtf8(data);
        }
        return {};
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

unsigned long X11Selections::XWindow() const {
    return impl_->window;
}

} // namespace fw
