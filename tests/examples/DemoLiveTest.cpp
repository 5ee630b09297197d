// The demo live on a private Xvfb, driven by real input through XTest: the outcome is read
// from the window's pixels (XGetImage), from the demo's action log and from its database file.
//
// usage: test_demo_live QELDEMO [--gtest options] [--screenshot FILE.png]
// Fails when Xvfb is not installed: a run without it would not have tested the demo.

// gtest before Xlib, whose macro None clashes with a gtest name.
#include <gtest/gtest.h>

#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/graphics/Png.h"
#include "tests/live/ChildProcess.h"
#include "tests/live/LiveWait.h"
#include "tests/live/XConnection.h"
#include "tests/live/XScreen.h"
#include "tests/live/XvfbServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string g_qeldemo;
std::string g_screenshot;

constexpr const char* kDirPrefix = "qeldemo-live-";

bool OnPath(const std::string& Program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / Program).c_str(), X_OK) == 0)
            return true;
    return false;
}

// The folders of earlier runs whose process died before it could remove them.
void RemoveAbandonedFolders() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kDirPrefix, 0) != 0)
            continue;
        const long pid = std::atol(name.c_str() + std::strlen(kDirPrefix));
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove_all(entry.path(), ec);
    }
}

// One value of the demo's database, "" when there is none.
std::string QueryOne(const std::string& File, const std::string& Sql) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(File.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, Sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

// Where the demo form puts its controls (demo.dfm), in client coordinates; the menu bar lies
// above them, at negative y.
constexpr int kEditX = 164;
constexpr int kButtonEditY = 12, kChoiceY = 44, kFileY = 76, kLevelY = 106, kNameY = 204;
constexpr int kRipenessY = 236, kNavigatorY = 272;
constexpr int kPriorX = 164, kNextX = 238, kButtonWidth = 70;
constexpr int kMenuBarHeight = 19;
constexpr unsigned long kBtnFace = 0xC0C0C0, kWindow = 0xFFFFFF, kHighlight = 0x000080;

// Every step waits for what it expects to see (a log line, a pixel, a row) and never for a
// fixed time; the server and the demo are ended by their owners on every path.
class DemoLiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveAbandonedFolders();
        dir_ = fs::temp_directory_path() / (kDirPrefix + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        picked_ = (dir_ / "picked-notes.txt").string();
        std::ofstream(dir_ / "dialog.txt") << "confirm " << picked_ << "\n";

        ASSERT_TRUE(server_.Start()) << server_.Error();
        ASSERT_TRUE(display_.Open(server_.DisplayName()))
            << "cannot open " << server_.DisplayName();
        setenv("DISPLAY", server_.DisplayName().c_str(), 1);
        log_ = (dir_ / "demo.log").string();
        ASSERT_TRUE(app_.Start({g_qeldemo, "--data", (dir_ / "data").string(), "--scripted-dialog",
                                (dir_ / "dialog.txt").string(), "--log"},
                               log_))
            << app_.Error();
        ASSERT_TRUE(Wait([&] {
            window_ =
                FindTitled(display_, DefaultRootWindow(display_.Get()), "QelEdit components demo");
            return window_ != 0;
        })) << "the demo's window did not appear; its output:\n"
            << Log();
        // Input goes where it should once the window is mapped and has the keyboard focus.
        ASSERT_TRUE(Wait([&] {
            XWindowAttributes a{};
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(display_, &focus, &revert);
            return XGetWindowAttributes(display_, window_, &a) != 0 && a.map_state == IsViewable &&
                   focus == window_;
        })) << Log();
        Window child = 0;
        XTranslateCoordinates(display_, window_, DefaultRootWindow(display_.Get()), 0, 0, &originX_,
                              &originY_, &child);
        originY_ += kMenuBarHeight;
    }

    void TearDown() override {
        app_.Stop();
        display_.Close();
        server_.Stop();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Waits until Done holds; false after the deadline, or at once when the demo ended or the
    // connection broke.
    template <class Predicate> bool Wait(Predicate&& Done) {
        return WaitUntil([&] {
                   if (display_.Broken() || !app_.Running())
                       return true;
                   XSync(display_, False);
                   return Done();
               }) &&
               !display_.Broken() && Done();
    }

    std::string Log() const {
        std::ifstream in(log_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool LogHas(const std::string& Line) const {
        return Log().find(Line + "\n") != std::string::npos;
    }
    bool WaitLog(const std::string& Line) {
        return Wait([&] { return LogHas(Line); });
    }
    int LogCount(const std::string& Part) const {
        const std::string log = Log();
        int count = 0;
        for (auto at = log.find(Part); at != std::string::npos; at = log.find(Part, at + 1))
            ++count;
        return count;
    }

    // The focus lines of the log, each change once.
    std::vector<std::string> FocusLog() const {
        std::istringstream lines(Log());
        std::vector<std::string> focus;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Focus: ", 0) == 0 && (focus.empty() || focus.back() != line.substr(7)))
                focus.push_back(line.substr(7));
        return focus;
    }

    // Input at (X, Y) in the form's client coordinates. X delivers it in order, so a step
    // needs no pause before the next; only what is read back waits.
    void MoveTo(int X, int Y) {
        XTestFakeMotionEvent(display_, -1, originX_ + X, originY_ + Y, CurrentTime);
        XSync(display_, False);
    }
    void Button(bool Down) {
        XTestFakeButtonEvent(display_, 1, Down ? True : False, CurrentTime);
        XSync(display_, False);
    }
    void Click(int X, int Y) {
        MoveTo(X, Y);
        Button(true);
        Button(false);
    }
    void Key(KeySym Sym, bool Down) { FakeKey(display_, Sym, Down); }
    void Tap(KeySym Sym) { FakeTap(display_, Sym); }
    void Chord(KeySym Modifier, KeySym Sym) { FakeChord(display_, Modifier, Sym); }
    void Type(const std::string& Text) {
        for (char c : Text)
            Tap(c == ' ' ? XK_space : static_cast<KeySym>(c));
    }

    // What the screen shows at (X, Y) of the form, as RRGGBB: popups above it included.
    unsigned long Pixel(int X, int Y) { return ScreenPixel(display_, originX_ + X, originY_ + Y); }
    bool WaitPixel(int X, int Y, unsigned long Expected) {
        return Wait([&] { return Pixel(X, Y) == Expected; });
    }
    // How many pixels of the rectangle are dark (text), in the form's coordinates.
    int DarkPixels(int X, int Y, int W, int H) {
        XImage* image = XGetImage(display_, DefaultRootWindow(display_.Get()), originX_ + X,
                                  originY_ + Y, W, H, AllPlanes, ZPixmap);
        if (image == nullptr)
            return -1;
        int dark = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 200)
                    ++dark;
            }
        XDestroyImage(image);
        return dark;
    }
    // Sends WM_DELETE_WINDOW; the demo's exit status, or -1 when it does not end.
    int CloseAndWait() {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window_;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window_, False, NoEventMask, &event);
        XSync(display_, False);
        WaitUntil([&] { return !app_.Running(); });
        return app_.Poll();
    }
    void SaveScreenshot(const std::string& Path) {
        fw::Surface surface;
        ASSERT_TRUE(CaptureWindow(display_, window_, surface));
        fw::WritePng(surface, Path);
    }

    fs::path dir_;
    std::string picked_;
    std::string log_;
    // Declared in the order they start; each one's destructor ends it, should TearDown not run.
    XvfbServer server_;
    XConnection display_;
    ChildProcess app_;
    Window window_ = 0;
    int originX_ = 0;
    int originY_ = 0;
};

TEST_F(DemoLiveTest, RealInputDrivesEveryComponent) {
    const std::string database = (dir_ / "data" / "fruit.sqlite").string();
    ASSERT_EQ(QueryOne(database, "SELECT count(*) FROM fruit"), "4");
    // The form is painted: a label's face and an edit's inside.
    EXPECT_TRUE(WaitPixel(4, 150, kBtnFace));
    EXPECT_TRUE(WaitPixel(kEditX + 150, kFileY + 4, kWindow));

    // Typing: focus shows the clear button, Ctrl+Del presses it, then the typed text counts.
    Click(kEditX + 120, kButtonEditY + 12);
    Chord(XK_Control_L, XK_Delete);
    EXPECT_TRUE(WaitLog("Cleared the text")) << Log();
    EXPECT_TRUE(Wait([&] { return DarkPixels(kEditX + 24, kButtonEditY + 4, 200, 16) == 0; }))
        << "the edit is not empty";
    Type("hello qel");
    Tap(XK_F2);
    EXPECT_TRUE(WaitLog("Go: hello qel")) << Log();
    EXPECT_TRUE(Wait([&] { return DarkPixels(kEditX + 24, kButtonEditY + 4, 200, 16) > 20; }))
        << "no text was drawn";

    // F3 in the file-name edit runs the dialog, which answers from the script.
    Click(kEditX + 100, kFileY + 12);
    Tap(XK_F3);
    EXPECT_TRUE(WaitLog("File: " + picked_)) << Log();
    EXPECT_TRUE(Wait([&] { return DarkPixels(kEditX + 4, kFileY + 4, 200, 16) > 20; }));

    // Held, the level button repeats (its timing is tested on the manual clock); released, it
    // stops: the count stays as it was once a later step has been handled.
    MoveTo(kEditX + 55, kLevelY + 14);
    Button(true);
    EXPECT_TRUE(Wait([&] { return LogCount("Level button: click ") >= 4; })) << Log();
    Button(false);

    // The drop button opens the list below the edit; hovering highlights, a click picks.
    Click(kEditX + 40, kChoiceY + 12);
    const int cherryY = kChoiceY + 24 + 2 * 18 + 9;
    EXPECT_EQ(Pixel(kEditX + 120, cherryY), kBtnFace);
    Click(kEditX + 180 - 10, kChoiceY + 12);
    EXPECT_TRUE(WaitPixel(kEditX + 120, cherryY, kWindow)) << "the list did not open";
    MoveTo(kEditX + 120, cherryY);
    EXPECT_TRUE(WaitPixel(kEditX + 120, cherryY, kHighlight));
    Click(kEditX + 120, cherryY);
    EXPECT_TRUE(WaitLog("Choice: Cherry")) << Log();
    EXPECT_TRUE(WaitPixel(kEditX + 120, cherryY, kBtnFace)) << "the list did not close";
    const int levelClicks = LogCount("Level button: click ");

    // A bound field: edited, then Next posts it; the ripeness button writes on record 2.
    Click(kEditX + 150, kNameY + 12);
    Tap(XK_End);
    for (int i = 0; i < 8; ++i)
        Tap(XK_BackSpace);
    Type("quince");
    Click(kNextX + kButtonWidth / 2, kNavigatorY + 13);
    EXPECT_TRUE(WaitLog("Record 2: Banana, green")) << Log();
    EXPECT_TRUE(Wait(
        [&] { return QueryOne(database, "SELECT name FROM fruit WHERE id = 1") == "quince"; }));
    Click(kEditX + 55, kRipenessY + 14);
    Click(kPriorX + kButtonWidth / 2, kNavigatorY + 13);
    EXPECT_TRUE(WaitLog("Record 1: quince, ripe")) << Log();
    EXPECT_TRUE(Wait(
        [&] { return QueryOne(database, "SELECT ripeness FROM fruit WHERE id = 2") == "ripe"; }));
    EXPECT_EQ(LogCount("Level button: click "), levelClicks) << "the level button still repeats";

    if (!g_screenshot.empty())
        SaveScreenshot(g_screenshot);

    // Closed as a window manager closes it, the demo ends by itself and cleanly.
    EXPECT_EQ(CloseAndWait(), 0) << Log();
}

// Tab walks every control that takes the focus, in the form's order, and comes round again.
TEST_F(DemoLiveTest, TabReachesEveryControl) {
    const std::vector<std::string> order = {
        "ButtonEdit", "ChoiceEdit",  "FileEdit",   "LevelCombo", "ShowHintsCheck",
        "NameEdit",   "PriorButton", "NextButton", "SaveButton", "CancelButton"};
    ASSERT_TRUE(Wait([&] { return FocusLog() == std::vector<std::string>{order.front()}; }))
        << Log();
    for (size_t i = 0; i < order.size(); ++i)
        Tap(XK_Tab);
    std::vector<std::string> expected = order;
    expected.push_back(order.front());
    EXPECT_TRUE(Wait([&] { return FocusLog() == expected; })) << Log();
}

// Alt+E opens the Edit menu; its letters choose Select All, Cut and Paste in the focused edit.
TEST_F(DemoLiveTest, TheKeyboardOpensAMenuAndChoosesItsItems) {
    Click(kEditX + 120, kButtonEditY + 12);
    EXPECT_TRUE(Wait([&] { return DarkPixels(kEditX + 24, kButtonEditY + 4, 200, 16) > 20; }));
    const int barEditX = 34, barY = -kMenuBarHeight / 2; // left of the word Edit
    const struct {
        KeySym item;
        bool textShown;
    } steps[] = {{XK_a, true}, {XK_t, false}, {XK_p, true}};
    for (const auto& step : steps) {
        Chord(XK_Alt_L, XK_e);
        EXPECT_TRUE(WaitPixel(barEditX, barY, kHighlight)) << "the Edit menu did not open";
        Tap(step.item);
        EXPECT_TRUE(Wait([&] {
            const int dark = DarkPixels(kEditX + 24, kButtonEditY + 4, 200, 16);
            return step.textShown ? dark > 20 : dark == 0;
        })) << "after the item "
            << static_cast<char>(step.item);
    }
}

// A click on File opens its menu, hovering highlights Save and a click chooses it.
TEST_F(DemoLiveTest, TheMouseOpensAMenuAndChoosesAnItem) {
    const std::string database = (dir_ / "data" / "fruit.sqlite").string();
    Click(kEditX + 150, kNameY + 12);
    Tap(XK_End);
    Type("s");
    Click(14, -kMenuBarHeight / 2);
    const int saveX = 80, saveY = 2 + 19 + 9;
    MoveTo(saveX, saveY);
    EXPECT_TRUE(WaitPixel(saveX, saveY, kHighlight)) << "the File menu did not open on Save";
    Click(saveX, saveY);
    EXPECT_TRUE(WaitLog("Saved the record")) << Log();
    EXPECT_TRUE(Wait(
        [&] { return QueryOne(database, "SELECT name FROM fruit WHERE id = 1") == "Apples"; }));
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--screenshot" && i + 1 < argc)
            g_screenshot = argv[++i];
        else
            g_qeldemo = arg;
    }
    if (g_qeldemo.empty()) {
        std::fprintf(stderr, "usage: test_demo_live QELDEMO [--screenshot FILE.png]\n");
        return 2;
    }
    if (!OnPath("Xvfb")) {
        std::fprintf(stderr, "Xvfb is not installed (scripts/install-deps.sh installs it)\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
