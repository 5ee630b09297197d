// The edits' clipboard and primary selection under the X11 presenter, against another program:
// xclip reads what the edit copied and selected, and offers what the edit pastes.

#include "qeledit/framework/host/X11Presenter.h"
#include "qeledit/framework/win/EditClipboard.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/Window.h"

#include "tests/framework/host/LiveX11Fixture.h"
#include "tests/live/ChildProcess.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using namespace fw;
using namespace live;

namespace {

namespace fs = std::filesystem;

// Exchanges text between the framework's edits or process clipboard and a second X client, which
// is xclip in a child process or the test's own connection user_. Bytes for xclip travel through
// files in dir_: XclipOut reads what it printed, and XclipOffers writes what it is to offer. A
// selection has one owner at a time, so the tests depend on the order of copy, offer and paste.
// While xclip asks for a selection, the test must keep pumping, because the presenter answers in
// this process.
bool HaveXclip() {
    return std::system("command -v xclip >/dev/null 2>&1") == 0;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// About that many bytes of text: one line repeated, non-ASCII included.
std::string LargeText(std::size_t bytes) {
    // The literal is split after \x9F because a hex escape takes every hex digit that follows, and
    // the letter e is one. The line is 45 bytes long.
    const std::string line = "Gr\xC3\xBC\xC3\x9F"
                             "e, line of a large copy \xE2\x82\xAC 0123456789;";
    std::string text;
    // Whole lines only, so the result can exceed the request by up to 44 bytes: asking for 100
    // gives 135.
    while (text.size() < bytes)
        text += line;
    return text;
}

class LiveSelections : public LiveX11 {
protected:
    void SetUp() override {
        // FAIL returns from SetUp before the live server is set up, and GoogleTest then skips the
        // test body but still calls TearDown.
        if (!HaveXclip())
            FAIL() << "xclip is not installed (scripts/install-deps.sh installs it)";
        LiveX11::SetUp();
        // The process id keeps test programs that run at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("qel-selections-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        LiveX11::TearDown();
        // With an error code, a directory that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::vector<std::string> XclipArgs(std::vector<std::string> args) const {
        args.insert(args.begin(), {"xclip", "-display", server_->DisplayName()});
        return args;
    }

    // Runs xclip -o while the presenter answers; what it printed, or "<failed>".
    std::string XclipOut(const std::vector<std::string>& args) {
        const fs::path out = dir_ / "out";
        ChildProcess xclip;
        if (!xclip.Start(XclipArgs(args), out.string()))
            return "<failed>";
        // Waiting without pumping would leave xclip's request unanswered. The file is read only
        // after xclip has ended with status 0, so the output is complete.
        if (!PumpUntil([&] { return !xclip.Running(); }) || xclip.Poll() != 0)
            return "<failed>";
        return ReadAll(out);
    }

    // Starts xclip offering the file's bytes as the selection, and waits until it owns it.
    void XclipOffers(ChildProcess& xclip, const char* selection, const std::string& data,
                     const std::vector<std::string>& more = {}) {
        const fs::path in = dir_ / (std::string("in-") + selection);
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before xclip opens it.
        std::ofstream(in, std::ios::binary) << data;
        // Without -quiet xclip moves to the background, and the child watched here would end while
        // another process owned the selection.
        std::vector<std::string> args = {"-quiet", "-selection", selection};
        args.insert(args.end(), more.begin(), more.end());
        args.insert(args.end(), {"-i", in.string()});
        const Atom atom = XInternAtom(
            user_, selection == std::string("primary") ? "PRIMARY" : "CLIPBOARD", False);
        // The selection may already have an owner, such as the presenter after a copy, so a
        // nonzero owner proves nothing; it has to differ from this one.
        const Window before = XGetSelectionOwner(user_, atom);
        ASSERT_TRUE(xclip.Start(XclipArgs(args)));
        ASSERT_TRUE(PumpUntil([&] {
            const Window owner = XGetSelectionOwner(user_, atom);
            return owner != 0 && owner != before && xclip.Running();
        }));
    }

    HWND MakeEdit(const char* text) {
        form_ = MakeForm("Clipboard", 100, 80, 360, 120);
        HWND edit = CreateWindowExA(0, WC_EDITA, text, WS_CHILD | WS_VISIBLE, 20, 30, 300, 24,
                                    form_, reinterpret_cast<HMENU>(1), nullptr, nullptr);
        EXPECT_TRUE(PumpUntil([&] { return Viewable(form_); }));
        return edit;
    }

    // Control must be down before the key and up after it. XSync returns once the server has
    // handled the input, but the edit sees it only when the test pumps.
    void Chord(KeySym key) {
        Key(XK_Control_L, true);
        Tap(key);
        Key(XK_Control_L, false);
        XSync(user_, False);
    }

    fs::path dir_;
    HWND form_ = nullptr;
};

TEST_F(LiveSelections, CopyAndPasteGoThroughTheClipboardBothWays) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"ASCII", "plain words"},
        {"UTF-8 passes through", "Gr\xC3\xBC\xC3\x9F"
                                 "e \xE2\x82\xAC \xE4\xB8\xAD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND edit = MakeEdit(c.text.c_str());
        RECT e;
        GetWindowRect(edit, &e);
        ClickAt(form_, POINT{e.left + 10, e.top + 12});
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == edit; }));
        // This selection also serves the paste below, which replaces it: "plain words" becomes
        // "[plain words]" rather than being followed by it.
        Chord(XK_a);
        Chord(XK_c);
        ASSERT_TRUE(PumpUntil([&] {
            return XGetSelectionOwner(user_, XInternAtom(user_, "CLIPBOARD", False)) != 0;
        }));
        EXPECT_EQ(XclipOut({"-o", "-selection", "clipboard"}), c.text);

        ChildProcess xclip;
        // The brackets make the offered text differ from the edit's own, so the wait below cannot
        // succeed before the paste.
        XclipOffers(xclip, "clipboard", "[" + c.text + "]");
        Chord(XK_v);
        EXPECT_TRUE(PumpUntil([&] { return GetWindowTextString(edit) == "[" + c.text + "]"; }))
            << GetWindowTextString(edit);
        DestroyWindow(form_);
    }
}

TEST_F(LiveSelections, TargetsAndLatin1StringAreAnsweredAndTaken) {
    HWND edit = MakeEdit("caf\xC3\xA9 \xE2\x82\xAC");
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_COPY, 0, 0);
    const std::string targets = XclipOut({"-o", "-selection", "clipboard", "-t", "TARGETS"});
    for (const char* target : {"TARGETS", "UTF8_STRING", "STRING", "TIMESTAMP"})
        EXPECT_NE(targets.find(target), std::string::npos) << target << " in " << targets;
    // STRING is Latin-1: the euro sign has no place there.
    EXPECT_EQ(XclipOut({"-o", "-selection", "clipboard", "-t", "STRING"}), "caf\xE9 ?");

    // An owner that offers STRING only: the paste asks for UTF8_STRING, then converts STRING.
    ChildProcess xclip;
    XclipOffers(xclip, "clipboard", "na\xEFve", {"-t", "STRING"});
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // The paste runs inside SendMessageA, so the text can be checked at once. xclip can answer
    // meanwhile because it is a process of its own. Latin-1 byte EF becomes the UTF-8 pair C3 AF.
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(GetWindowTextString(edit), "na\xC3\xAFve");
}

TEST_F(LiveSelections, ATransferLargerThanOneRequestGoesByIncr) {
    MakeEdit("");
    // XMaxRequestSize counts units of four bytes. With 65535 units the limit is 262140 bytes, and
    // LargeText is asked for 525057 and returns 525060, more than two full requests.
    const long limit = XMaxRequestSize(user_) * 4;
    const std::string ours = LargeText(static_cast<std::size_t>(limit) * 2 + 777);
    ProcessClipboard().SetText(ours);
    const std::string read = XclipOut({"-o", "-selection", "clipboard"});
    EXPECT_EQ(read.size(), ours.size());
    // Compared as a bool so that a failure does not print both large texts.
    EXPECT_TRUE(read == ours);

    // Beyond what xclip itself sends in one piece (a quarter of the extended request limit).
    const long extended = std::max(XExtendedMaxRequestSize(user_), XMaxRequestSize(user_));
    // The extended size is 0 on a server without big requests, hence the maximum above. It counts
    // units of four bytes, so the same number taken as bytes is a quarter of the limit.
    const std::string theirs = LargeText(static_cast<std::size_t>(extended) + 12345);
    ChildProcess xclip;
    XclipOffers(xclip, "clipboard", theirs);
    const std::string pasted = ProcessClipboard().GetText();
    EXPECT_EQ(pasted.size(), theirs.size());
    EXPECT_TRUE(pasted == theirs);
}

TEST_F(LiveSelections, SelectedTextIsThePrimaryAndTheMiddleButtonPastesIt) {
    HWND edit = MakeEdit("select me please");
    // Positions 7 to 9 cover the two characters after "select ", which is "me".
    SendMessageA(edit, EM_SETSEL, 7, 9);
    EXPECT_EQ(XclipOut({"-o", "-selection", "primary"}), "me");
    // A password is never offered.
    HWND secret = CreateWindowExA(0, WC_EDITA, "hidden", WS_CHILD | WS_VISIBLE | ES_PASSWORD, 20,
                                  60, 300, 24, form_, reinterpret_cast<HMENU>(2), nullptr, nullptr);
    SendMessageA(secret, EM_SETSEL, 0, -1);
    // Still "me": selecting in the password edit neither replaces nor clears what the first edit
    // offered.
    EXPECT_EQ(XclipOut({"-o", "-selection", "primary"}), "me");

    ChildProcess xclip;
    XclipOffers(xclip, "primary", "+middle+");
    RECT e;
    GetWindowRect(edit, &e);
    // The rectangles are in the framework's coordinates and the pointer moves in those of X, so
    // the target is taken as an offset within the form and added to the X window's position.
    const XWindowAttributes a = Attributes(form_);
    RECT f;
    GetWindowRect(form_, &f);
    // Past the end of the text: the paste goes there.
    XTestFakeMotionEvent(user_, 0, a.x + e.right - 20 - f.left, a.y + e.top + 12 - f.top, 0);
    XTestFakeButtonEvent(user_, 2, True, 0);
    XTestFakeButtonEvent(user_, 2, False, 0);
    EXPECT_TRUE(PumpUntil([&] { return GetWindowTextString(edit) == "select me please+middle+"; }))
        << GetWindowTextString(edit);
}

TEST_F(LiveSelections, AnOwnerThatNeverAnswersDoesNotHangThePaste) {
    HWND edit = MakeEdit("kept");
    // The user's connection takes the clipboard and never answers a request.
    const Window silent =
        XCreateSimpleWindow(user_, DefaultRootWindow(user_.Get()), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(user_, "CLIPBOARD", False);
    XSetSelectionOwner(user_, clipboard, silent, CurrentTime);
    // The presenter uses another connection, so the server must have handled the ownership request
    // before the paste asks for the owner.
    XSync(user_, False);
    ASSERT_EQ(XGetSelectionOwner(user_, clipboard), silent);
    presenter_.SetSelectionTimeout(300);
    // With everything selected, a paste that cleared the selection before it had any text would
    // lose "kept".
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(GetWindowTextString(edit), "kept");
    // The program goes on: typing still reaches the edit.
    SetFocus(edit);
    // The selection survives the failed paste, so the typed letter replaces "kept" and the edit
    // holds just "x".
    Tap(XK_x);
    EXPECT_TRUE(PumpUntil([&] { return GetWindowTextString(edit) == "x"; }))
        << GetWindowTextString(edit);
}

} // namespace
