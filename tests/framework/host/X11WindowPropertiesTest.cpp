// What a live form tells the window manager, read back from X the way a window manager reads it.

#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/Panel.h"

#include "tests/framework/host/LiveX11Fixture.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace fw;
using namespace live;

namespace {

// Shows a form through the presenter, then reads its X window's properties over the separate
// connection user_. ShowForm builds the form and keeps it in form_, the test calls Show and pumps
// until X has the window viewable, and XOf then gives the X window to query. Class name, title,
// icon and constraints are set before Show. The title and icon belong to the global Application,
// so the tests that set them also clear them.
class LiveWindowProperties : public LiveX11 {
protected:
    void TearDown() override {
        // The form goes first, while the presenter and the server its window depends on are still
        // there.
        form_.reset();
        LiveX11::TearDown();
    }

    // A shown form of 300x200 with an edit row anchored across and a status panel at the bottom.
    TForm& ShowForm() {
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetBorderStyle(bsSizeable);
        form_->SetBounds(60, 50, 300, 200);
        form_->SetCaption("Properties");
        auto* row = new TPanel(form_.get());
        row->SetParent(form_.get());
        // The right edge is 100 + 180 = 280 and the bottom edge 120 + 24 = 144; the size hint test
        // computes with both numbers.
        row->SetBounds(100, 120, 180, 24);
        row->SetAnchors(TAnchors{akLeft, akTop, akRight});
        auto* status = new TPanel(form_.get());
        status->SetParent(form_.get());
        status->SetHeight(30);
        status->SetAlign(alBottom);
        // Not visible yet: the caller can still set constraints and has to call Show itself.
        return *form_;
    }

    Window XOf(TForm& form) { return presenter_.XWindowOf(form.Handle()); }

    std::unique_ptr<TForm> form_;
};

TEST_F(LiveWindowProperties, TheFormNamesItsProgramAndMachine) {
    const std::string program = program_invocation_short_name;
    // The class comes from the presenter's class name if set, else from the application's title,
    // else from the program's name. The resource name is the program's in each case.
    const struct {
        const char* presenterClass;
        const char* title;
        std::string wantClass;
    } cases[] = {
        {"", "", program},
        {"", "Fruit Shop", "Fruit Shop"},
        {"Greengrocer", "Fruit Shop", "Greengrocer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wantClass);
        presenter_.SetClassName(c.presenterClass);
        Application->SetTitle(c.title);
        TForm& form = ShowForm();
        form.Show();
        ASSERT_TRUE(PumpUntil([&] { return Viewable(form.Handle()); }));
        XClassHint hint{};
        ASSERT_NE(XGetClassHint(user_, XOf(form), &hint), 0);
        EXPECT_EQ(hint.res_name, program);
        EXPECT_EQ(hint.res_class, c.wantClass);
        // Xlib allocates both strings separately, and the caller has to free each.
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    Application->SetTitle("");
    // The form of the last case is still shown, and the remaining checks read its window.
    const Window xwin = XOf(*form_);

    EXPECT_EQ(Property32(xwin, "_NET_WM_PID", XA_CARDINAL), std::vector<long>{getpid()});
    XTextProperty machine{};
    ASSERT_NE(XGetWMClientMachine(user_, xwin, &machine), 0);
    char host[HOST_NAME_MAX + 1] = {};
    // One byte less than the buffer leaves the final zero in place even if the name is cut short.
    gethostname(host, sizeof host - 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(machine.value), machine.nitems), host);
    XFree(machine.value);

    Atom* protocols = nullptr;
    int count = 0;
    ASSERT_NE(XGetWMProtocols(user_, xwin, &protocols, &count), 0);
    const std::vector<Atom> answered(protocols, protocols + count);
    XFree(protocols);
    // The vectors compare in order too: WM_DELETE_WINDOW has to come before _NET_WM_PING.
    EXPECT_EQ(answered, (std::vector<Atom>{XInternAtom(user_, "WM_DELETE_WINDOW", False),
                                           XInternAtom(user_, "_NET_WM_PING", False)}));
    EXPECT_EQ(Property32(xwin, "_NET_WM_WINDOW_TYPE", XA_ATOM),
              std::vector<long>{
                  static_cast<long>(XInternAtom(user_, "_NET_WM_WINDOW_TYPE_NORMAL", False))});
}

TEST_F(LiveWindowProperties, APingIsAnsweredOnTheRootWindow) {
    TForm& form = ShowForm();
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form.Handle()); }));
    const Window root = DefaultRootWindow(user_.Get());
    // The answer is an event sent to the root window, and this connection receives it only if it
    // has selected for it there.
    XSelectInput(user_, root, SubstructureNotifyMask);
    XEvent ping{};
    ping.xclient.type = ClientMessage;
    ping.xclient.window = XOf(form);
    ping.xclient.message_type = XInternAtom(user_, "WM_PROTOCOLS", False);
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = static_cast<long>(XInternAtom(user_, "_NET_WM_PING", False));
    ping.xclient.data.l[1] = 4242; // the time stamp the answer must carry
    ping.xclient.data.l[2] = static_cast<long>(XOf(form));
    // With an empty event mask X delivers the event to the client that created the window, here
    // the presenter.
    XSendEvent(user_, XOf(form), False, NoEventMask, &ping);
    bool answered = false;
    // Other client messages may reach the root window as well, so the loop drains them and
    // remembers whether one matched in all three values.
    ASSERT_TRUE(PumpUntil([&] {
        XEvent e;
        while (XCheckTypedWindowEvent(user_, root, ClientMessage, &e))
            answered = answered || (e.xclient.data.l[0] == ping.xclient.data.l[0] &&
                                    e.xclient.data.l[1] == 4242 &&
                                    e.xclient.data.l[2] == static_cast<long>(XOf(form)));
        return answered;
    }));
}

// The size limits: Constraints where set, else the least size at which the layout fits.
TEST_F(LiveWindowProperties, SizeHintsFollowConstraintsOrTheLayout) {
    const struct {
        const char* name;
        int minWidth, minHeight, maxWidth, maxHeight;
        long wantMinWidth, wantMinHeight, wantMaxWidth, wantMaxHeight; // 0: no such hint
    } cases[] = {
        // The row keeps its left edge, its right margin and a square of its height; the rows
        // end at 144, above the 30 pixels of the status panel.
        {"from the layout", 0, 0, 0, 0, 0, 0, 0, 0},
        {"from Constraints", 200, 150, 640, 480, 200, 150, 640, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TForm& form = ShowForm();
        form.Constraints()->SetMinWidth(c.minWidth);
        form.Constraints()->SetMinHeight(c.minHeight);
        form.Constraints()->SetMaxWidth(c.maxWidth);
        form.Constraints()->SetMaxHeight(c.maxHeight);
        form.Show();
        ASSERT_TRUE(PumpUntil([&] { return Viewable(form.Handle()); }));
        // The frame is measured on the live form, so the expected sizes hold whatever its borders
        // take.
        const int frameWidth = form.Width() - form.ClientWidth();
        const int frameHeight = form.Height() - form.ClientHeight();
        const int rightMargin = form.ClientWidth() - 280;
        // For a form 300 wide the frame cancels out: 100 + 24 + (client width - 280) + (300 -
        // client width) = 144.
        const long wantMinWidth =
            c.wantMinWidth ? c.wantMinWidth : 100 + 24 + rightMargin + frameWidth;
        const long wantMinHeight = c.wantMinHeight ? c.wantMinHeight : 144 + 30 + frameHeight;
        XSizeHints hints{};
        long supplied = 0;
        ASSERT_NE(XGetWMNormalHints(user_, XOf(form), &hints, &supplied), 0);
        ASSERT_TRUE(hints.flags & PMinSize);
        EXPECT_EQ(hints.min_width, wantMinWidth);
        EXPECT_EQ(hints.min_height, wantMinHeight);
        // The minimum is always supplied, but a maximum appears only where Constraints set one.
        EXPECT_EQ((hints.flags & PMaxSize) != 0, c.wantMaxWidth != 0);
        if (c.wantMaxWidth != 0) {
            EXPECT_EQ(hints.max_width, c.wantMaxWidth);
            EXPECT_EQ(hints.max_height, c.wantMaxHeight);
        }
        // Static gravity makes a requested position mean the client window itself, not the frame a
        // window manager puts around it.
        EXPECT_EQ(hints.win_gravity, StaticGravity);
        form_.reset();
    }
}

// The application's icon reaches X as _NET_WM_ICON: each picture as width, height and ARGB
// pixels, in the order given, read back as a window manager reads it.
TEST_F(LiveWindowProperties, TheApplicationIconIsEveryPictureInARGB) {
    // Pixels run row by row: opaque red and fully transparent above, half-transparent green and
    // opaque blue below.
    TIconImage small{2, 2, {0xFFFF0000u, 0x00000000u, 0x8000FF00u, 0xFF0000FFu}};
    const TIconImage large = ScaleIconImage(small, 48);
    Application->SetIcon({small, large});
    TForm& form = ShowForm();
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form.Handle()); }));

    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit items, so 1 << 16 leaves ample room for the 2312 expected.
    ASSERT_EQ(XGetWindowProperty(user_, XOf(form), XInternAtom(user_, "_NET_WM_ICON", False), 0,
                                 1 << 16, False, XA_CARDINAL, &actual, &format, &count, &after,
                                 &data),
              Success);
    // Xlib hands 32-bit items over as longs, sign-extended: the low 32 bits are the value.
    std::vector<unsigned long> icon;
    if (data != nullptr) {
        for (unsigned long i = 0; i < count; ++i)
            icon.push_back(reinterpret_cast<unsigned long*>(data)[i] & 0xFFFFFFFFul);
        XFree(data);
    }
    // Cleared before the checks, so that a failed assertion cannot leave the icon set for later
    // tests.
    Application->SetIcon({});
    EXPECT_EQ(actual, XA_CARDINAL);
    EXPECT_EQ(format, 32);
    // Width, height and 4 pixels, then width, height and 2304 pixels: 2312 items.
    ASSERT_EQ(icon.size(), 2u + 4u + 2u + 48u * 48u);
    EXPECT_EQ(
        std::vector<unsigned long>(icon.begin(), icon.begin() + 6),
        (std::vector<unsigned long>{2, 2, 0xFFFF0000u, 0x00000000u, 0x8000FF00u, 0xFF0000FFu}));
    EXPECT_EQ(icon[6], 48u);
    EXPECT_EQ(icon[7], 48u);
    // The large picture's pixels start at 8, after the 6 items of the small one and its own width
    // and height.
    const auto largeAt = [&](int x, int y) {
        return icon[8 + static_cast<std::size_t>(y) * 48 + x];
    };
    // Each quarter of the large picture is one pixel of the small one.
    EXPECT_EQ(largeAt(0, 0), 0xFFFF0000u);
    EXPECT_EQ(largeAt(47, 0), 0x00000000u);
    EXPECT_EQ(largeAt(0, 47), 0x8000FF00u);
    EXPECT_EQ(largeAt(47, 47), 0xFF0000FFu);
    // Just left of the middle and just below it: 23 * 2 / 48 is 0 and 24 * 2 / 48 is 1, so this is
    // the lower left pixel, at index 8 + 24 * 48 + 23 = 1183.
    EXPECT_EQ(largeAt(23, 24), 0x8000FF00u);
}

} // namespace
