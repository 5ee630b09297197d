// What a hostile X client can make a paste or a copy cost: a selection owner that sends INCR
// chunks forever or more than the paste takes, and a requestor that asks again and again for a
// large clipboard and never reads it.

#include "qeledit/framework/host/X11Presenter.h"
#include "qeledit/framework/host/X11Selections.h"
#include "qeledit/framework/win/ClockManual.h"
#include "qeledit/framework/win/EditClipboard.h"
#include "qeledit/framework/win/Window.h"

#include "tests/framework/host/LiveX11Fixture.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using namespace fw;
using namespace live;

namespace {

using Limits = X11Selections;

// A client of its own in a child process, so that it answers while a paste blocks the test.
class ForkedClient {
public:
    ForkedClient() = default;
    ~ForkedClient() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (ready_ >= 0)
            close(ready_);
    }
    ForkedClient(const ForkedClient&) = delete;
    ForkedClient& operator=(const ForkedClient&) = delete;

    // Runs Body(readyFd) in the child; true once it wrote to readyFd.
    template <class Body> bool Start(Body body) {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(fds[0]);
            _exit(body(fds[1]));
        }
        close(fds[1]);
        ready_ = fds[0];
        pollfd fd{ready_, POLLIN, 0};
        char byte = 0;
        return pid_ > 0 && poll(&fd, 1, kLiveDeadlineMs) == 1 && read(ready_, &byte, 1) == 1;
    }

private:
    pid_t pid_ = -1;
    int ready_ = -1;
};

// An owner of CLIPBOARD that answers by INCR, announcing Announced bytes, and sends a chunk of
// ChunkBytes each time the requestor deletes the property, never the empty end; it goes silent
// after MaxBytes, so that a paste without limits ends too, if late.
int IncrOwner(const std::string& name, int ready, long announced, std::size_t chunkBytes,
              std::size_t maxBytes) {
    Display* d = XOpenDisplay(name.c_str());
    if (!d)
        return 1;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom incr = XInternAtom(d, "INCR", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    XSetSelectionOwner(d, clipboard, w, CurrentTime);
    if (XGetSelectionOwner(d, clipboard) != w || write(ready, "!", 1) != 1)
        return 1;
    const std::string chunk(chunkBytes, 'x');
    std::size_t sent = 0;
    Window requestor = 0;
    Atom property = 0;
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < stop) {
        if (XPending(d) == 0) {
            pollfd fd{ConnectionNumber(d), POLLIN, 0};
            poll(&fd, 1, 100);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == SelectionRequest) {
            const XSelectionRequestEvent& r = e.xselectionrequest;
            requestor = r.requestor;
            property = r.property;
            XSelectInput(d, requestor, PropertyChangeMask);
            XChangeProperty(d, requestor, property, incr, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&announced), 1);
            XSelectionEvent reply{};
            reply.type = SelectionNotify;
            reply.requestor = requestor;
            reply.selection = r.selection;
            reply.target = r.target;
            reply.property = property;
            reply.time = r.time;
            XSendEvent(d, requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
            XFlush(d);
        } else if (e.type == PropertyNotify && e.xproperty.window == requestor &&
                   e.xproperty.atom == property && e.xproperty.state == PropertyDelete &&
                   sent < maxBytes) {
            XChangeProperty(d, requestor, property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(chunk.data()),
                            static_cast<int>(chunk.size()));
            sent += chunk.size();
            XFlush(d);
        }
    }
    return 0;
}

// Moves on by Step at every reading: a paste that keeps reading the clock sees time pass
// however fast its owner sends, with no real waiting.
class TickingClock : public IClock {
public:
    explicit TickingClock(std::uint64_t step) : step_(step) {}
    std::uint64_t NowMs() const override { return now_ += step_; }
    void SleepMs(std::uint64_t ms) override { now_ += ms; }

private:
    std::uint64_t step_;
    mutable std::uint64_t now_ = 0;
};

class ClockInUse {
public:
    explicit ClockInUse(IClock& clock) : before_(GetClock()) { SetClock(&clock); }
    ~ClockInUse() { SetClock(&before_); }
    ClockInUse(const ClockInUse&) = delete;
    ClockInUse& operator=(const ClockInUse&) = delete;

private:
    IClock& before_;
};

class LiveSelectionLimits : public LiveX11 {
protected:
    void SetUp() override {
        LiveX11::SetUp();
        presenter_.SetSelectionNotice(
            [this](const std::string& text) { notices_.push_back(text); });
    }

    HWND MakeEdit(const char* text) {
        HWND form = MakeForm("Limits", 100, 80, 360, 120);
        HWND edit = CreateWindowExA(0, WC_EDITA, text, WS_CHILD | WS_VISIBLE, 20, 30, 300, 24, form,
                                    reinterpret_cast<HMENU>(1), nullptr, nullptr);
        EXPECT_TRUE(PumpUntil([&] { return Viewable(form); }));
        return edit;
    }

    void PasteAll(HWND edit) {
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SendMessageA(edit, WM_PASTE, 0, 0);
    }

    std::vector<std::string> notices_;
};

TEST_F(LiveSelectionLimits, AnOwnerThatNeverEndsItsIncrTransferIsCutOffByTheTotalTime) {
    HWND edit = MakeEdit("kept");
    ForkedClient owner;
    ASSERT_TRUE(owner.Start([&](int ready) {
        return IncrOwner(server_->DisplayName(), ready, 64, 64, std::size_t{64} << 20);
    }));
    {
        // Small chunks: within the time limit they stay far below the size limit.
        TickingClock clock(5);
        ClockInUse use(clock);
        PasteAll(edit);
    }
    EXPECT_EQ(GetWindowTextString(edit), "kept");
    // Chunks kept coming: what ended the paste is its total time, not a silent owner.
    EXPECT_GT(presenter_.SelectionUsage().lastPasteBytes, 0u);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], "The paste from the clipboard was refused: the program that offers it "
                           "took longer than 10 seconds to send it.");
}

TEST_F(LiveSelectionLimits, AnOwnerThatSendsMoreThanThePasteTakesIsRefused) {
    const std::size_t chunk = std::size_t{256} << 10;
    const struct {
        const char* what;
        long announced;
        std::size_t atMostHeld;
    } cases[] = {
        {"announcing little, sending on", 1000, Limits::kPasteByteLimit},
        {"announcing more than the limit: refused before any chunk", Limits::kPasteByteLimit + 1,
         0},
    };
    HWND edit = MakeEdit("kept");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        notices_.clear();
        ForkedClient owner;
        ASSERT_TRUE(owner.Start([&](int ready) {
            return IncrOwner(server_->DisplayName(), ready, c.announced, chunk,
                             Limits::kPasteByteLimit * 4);
        }));
        PasteAll(edit);
        EXPECT_EQ(GetWindowTextString(edit), "kept");
        EXPECT_LE(presenter_.SelectionUsage().lastPasteBytes, c.atMostHeld);
        ASSERT_EQ(notices_.size(), 1u);
        EXPECT_EQ(notices_[0], "The paste from the clipboard was refused: the program that "
                               "offers it sends more than 16 MiB of text, the most one paste "
                               "takes.");
    }
}

// A requestor that asks again and again into properties it never deletes.
TEST_F(LiveSelectionLimits, RequestsBeyondTheOpenTransfersAreRefusedAndStaleOnesEndOnTheTimer) {
    const struct {
        const char* what;
        int windows;
        int requestsEach;
        std::size_t open;
    } cases[] = {
        {"one window asking 1000 times", 1, 1000, Limits::kMaxTransfersPerRequestor},
        {"20 windows asking 4 times each", 20, 4, Limits::kMaxTransfers},
    };
    presenter_.SetSelectionTimeout(1000); // transfers go stale after 5 s
    const std::string text(std::size_t{2} << 20, 'c');
    const Atom clipboard = XInternAtom(user_, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(user_, "UTF8_STRING", False);
    const Atom incr = XInternAtom(user_, "INCR", False);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock clock(1000);
        ProcessClipboard().SetText(text);
        std::vector<Atom> properties;
        for (int i = 0; i < c.requestsEach; ++i)
            properties.push_back(
                XInternAtom(user_, ("QEL_TEST_INTO_" + std::to_string(i)).c_str(), False));
        std::vector<Window> windows;
        for (int w = 0; w < c.windows; ++w) {
            windows.push_back(
                XCreateSimpleWindow(user_, DefaultRootWindow(user_.Get()), 0, 0, 1, 1, 0, 0, 0));
            for (const Atom into : properties)
                XConvertSelection(user_, clipboard, utf8, into, windows.back(), CurrentTime);
        }
        int given = 0;
        int refused = 0;
        const int asked = c.windows * c.requestsEach;
        ASSERT_TRUE(PumpUntil([&] {
            XEvent e;
            while (XCheckTypedEvent(user_, SelectionNotify, &e))
                ++(e.xselection.property != 0 ? given : refused);
            return given + refused == asked;
        }));
        EXPECT_EQ(static_cast<std::size_t>(given), c.open);
        X11Selections::Usage usage = presenter_.SelectionUsage();
        EXPECT_EQ(usage.openTransfers, c.open);
        // One copy of the text, whatever the number of transfers.
        EXPECT_EQ(usage.transferBytes, text.size());
        // What was given is the start of an INCR transfer.
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* bytes = nullptr;
        XGetWindowProperty(user_, windows[0], properties[0], 0, 1, False, AnyPropertyType, &type,
                           &format, &count, &after, &bytes);
        if (bytes)
            XFree(bytes);
        EXPECT_EQ(type, incr);

        // No event comes; the clock alone ends them.
        clock.Advance(4999);
        EXPECT_EQ(presenter_.SelectionUsage().openTransfers, c.open);
        clock.Advance(1);
        usage = presenter_.SelectionUsage();
        EXPECT_EQ(usage.openTransfers, 0u);
        EXPECT_EQ(usage.transferBytes, 0u);
        for (const Window w : windows)
            XDestroyWindow(user_, w);
        XSync(user_, False);
    }
}

} // namespace
