// The demo live on a private Xvfb, driven by real input through XTest: the outcome is read
// from the window's pixels (XGetImage), from the demo's action log and from its database file.
//
// usage: test_demo_live QELDEMO [--gtest options] [--screenshot FILE.png]
// Exits 77 (skipped) when Xvfb is not installed.

// gtest before Xlib, whose macro None clashes with a gtest name.
#include <gtest/gtest.h>

#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/win/Surface.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string g_qeldemo;
std::string g_screenshot;

void Sleep(int Ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(Ms));
}

bool OnPath(const std::string& Program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / Program).c_str(), X_OK) == 0)
            return true;
    return false;
}

pid_t Spawn(const std::vector<std::string>& Args, const std::string& Output) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!Output.empty()) {
            const int fd = ::open(Output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
            dup2(fd, 2);
        }
        std::vector<char*> argv;
        for (const std::string& a : Args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

std::string WindowName(Display* D, Window W) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(D, W, XA_WM_NAME, 0, 1024, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 8)
            name.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return name;
}

Window FindTitled(Display* D, Window W, const std::string& Title) {
    if (WindowName(D, W) == Title)
        return W;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(D, W, &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && found == 0; ++i)
            found = FindTitled(D, children[i], Title);
        if (children != nullptr)
            XFree(children);
    }
    return found;
}

// One value of the demo's database, "" when there is none.
std::string QueryOne(const std::string& File, const std::string& Sql) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(File.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, Sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

class DemoLiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qeldemo-live-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        picked_ = (dir_ / "picked-notes.txt").string();
        std::ofstream(dir_ / "dialog.txt") << "confirm " << picked_ << "\n";

        int number = 0;
        for (int n = 70; n < 100 && number == 0; ++n)
            if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
                !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                number = n;
        ASSERT_NE(number, 0) << "no free display number";
        const std::string display = ":" + std::to_string(number);
        server_ = Spawn({"Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                        (dir_ / "xvfb.log").string());
        for (int i = 0; i < 100 && display_ == nullptr; ++i) {
            Sleep(100);
            display_ = XOpenDisplay(display.c_str());
        }
        ASSERT_NE(display_, nullptr) << "Xvfb did not start";
        setenv("DISPLAY", display.c_str(), 1);
        log_ = (dir_ / "demo.log").string();
        app_ = Spawn({g_qeldemo, "--data", (dir_ / "data").string(), "--scripted-dialog",
                      (dir_ / "dialog.txt").string(), "--log"},
                     log_);
        for (int i = 0; i < 100 && window_ == 0; ++i) {
            Sleep(100);
            window_ = FindTitled(display_, DefaultRootWindow(display_), "QelEdit components demo");
        }
        ASSERT_NE(window_, 0u) << "the demo's window did not appear; its output:\n" << Log();
        Sleep(500);
        Window child = 0;
        XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &originX_,
                              &originY_, &child);
    }

    void TearDown() override {
        if (app_ > 0) {
            kill(app_, SIGTERM);
            waitpid(app_, nullptr, 0);
        }
        if (display_ != nullptr)
            XCloseDisplay(display_);
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
        fs::remove_all(dir_);
    }

    std::string Log() const {
        std::ifstream in(log_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool LogHas(const std::string& Line) const {
        return Log().find(Line + "\n") != std::string::npos;
    }
    int LogCount(const std::string& Part) const {
        const std::string log = Log();
        int count = 0;
        for (auto at = log.find(Part); at != std::string::npos; at = log.find(Part, at + 1))
            ++count;
        return count;
    }

    // Input at (X, Y) in the form's client coordinates.
    void MoveTo(int X, int Y) {
        XTestFakeMotionEvent(display_, -1, originX_ + X, originY_ + Y, CurrentTime);
        Settle(60);
    }
    void Button(bool Down) {
        XTestFakeButtonEvent(display_, 1, Down ? True : False, CurrentTime);
        Settle(100);
    }
    void Click(int X, int Y) {
        MoveTo(X, Y);
        Button(true);
        Button(false);
        Settle(200);
    }
    void Key(KeySym Sym, bool Down) {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, Sym), Down ? True : False,
                          CurrentTime);
        Settle(30);
    }
    void Tap(KeySym Sym) {
        Key(Sym, true);
        Key(Sym, false);
    }
    void Chord(KeySym Modifier, KeySym Sym) {
        Key(Modifier, true);
        Tap(Sym);
        Key(Modifier, false);
    }
    void Type(const std::string& Text) {
        for (char c : Text)
            Tap(c == ' ' ? XK_space : static_cast<KeySym>(c));
        Settle(200);
    }
    void Settle(int Ms) {
        XSync(display_, False);
        Sleep(Ms);
    }

    // What the screen shows at (X, Y) of the form, as RRGGBB: popups above it included.
    unsigned long Pixel(int X, int Y) {
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), originX_ + X, originY_ + Y,
                                  1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return 0xFFFFFFFF;
        const unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return p;
    }
    // How many pixels of the rectangle are dark (text), in the form's coordinates.
    int DarkPixels(int X, int Y, int W, int H) {
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), originX_ + X, originY_ + Y,
                                  W, H, AllPlanes, ZPixmap);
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
    // Sends WM_DELETE_WINDOW; the demo's exit status, or -1 when it is still running after
    // ten seconds.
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
        for (int i = 0; i < 100; ++i) {
            int status = 0;
            if (waitpid(app_, &status, WNOHANG) == app_) {
                app_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            Sleep(100);
        }
        return -1;
    }
    void SaveScreenshot(const std::string& Path) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display_, window_, &attributes);
        XImage* image = XGetImage(display_, window_, 0, 0, attributes.width, attributes.height,
                                  AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        fw::Surface surface(attributes.width, attributes.height);
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x)
                surface.SetPixel(x, y, 0xFF000000 | (XGetPixel(image, x, y) & 0xFFFFFF));
        XDestroyImage(image);
        fw::WritePng(surface, Path);
    }

    fs::path dir_;
    std::string picked_;
    std::string log_;
    pid_t server_ = -1;
    pid_t app_ = -1;
    Display* display_ = nullptr;
    Window window_ = 0;
    int originX_ = 0;
    int originY_ = 0;
};

// Where the demo form puts its controls (demo.dfm), in client coordinates.
constexpr int kEditX = 164;
constexpr int kButtonEditY = 12, kChoiceY = 44, kFileY = 76, kLevelY = 106, kNameY = 176;
constexpr int kRipenessY = 208, kNavigatorY = 244;
constexpr unsigned long kBtnFace = 0xC0C0C0, kWindow = 0xFFFFFF, kHighlight = 0x000080;

TEST_F(DemoLiveTest, RealInputDrivesEveryComponent) {
    const std::string database = (dir_ / "data" / "fruit.sqlite").string();
    ASSERT_EQ(QueryOne(database, "SELECT count(*) FROM fruit"), "4");
    // The form is painted: a label's face and an edit's inside.
    EXPECT_EQ(Pixel(4, 150), kBtnFace);
    EXPECT_EQ(Pixel(kEditX + 150, kFileY + 4), kWindow);

    // Typing: focus shows the clear button, Ctrl+Del presses it, then the typed text counts.
    Click(kEditX + 120, kButtonEditY + 12);
    Chord(XK_Control_L, XK_Delete);
    EXPECT_TRUE(LogHas("Cleared the text")) << Log();
    EXPECT_EQ(DarkPixels(kEditX + 24, kButtonEditY + 4, 200, 16), 0) << "the edit is not empty";
    Type("hello qel");
    EXPECT_GT(DarkPixels(kEditX + 24, kButtonEditY + 4, 200, 16), 20) << "no text was drawn";
    Tap(XK_F2);
    EXPECT_TRUE(LogHas("Go: hello qel")) << Log();

    // F3 in the file-name edit runs the dialog, which answers from the script.
    Click(kEditX + 100, kFileY + 12);
    Tap(XK_F3);
    Settle(200);
    EXPECT_TRUE(LogHas("File: " + picked_)) << Log();
    EXPECT_GT(DarkPixels(kEditX + 4, kFileY + 4, 200, 16), 20);

    // Held for a second, the level button repeats: first after 400 ms, then every 100 ms.
    MoveTo(kEditX + 55, kLevelY + 14);
    Button(true);
    Sleep(1000);
    Button(false);
    Settle(200);
    const int clicks = LogCount("Level button: click ");
    EXPECT_GE(clicks, 5) << Log();
    EXPECT_LE(clicks, 12) << Log();

    // The drop button opens the list below the edit; hovering highlights, a click picks.
    Click(kEditX + 40, kChoiceY + 12);
    const int cherryY = kChoiceY + 24 + 2 * 18 + 9;
    EXPECT_EQ(Pixel(kEditX + 120, cherryY), kBtnFace);
    Click(kEditX + 180 - 10, kChoiceY + 12);
    EXPECT_EQ(Pixel(kEditX + 120, cherryY), kWindow) << "the list did not open";
    MoveTo(kEditX + 120, cherryY);
    Settle(100);
    EXPECT_EQ(Pixel(kEditX + 120, cherryY), kHighlight);
    Click(kEditX + 120, cherryY);
    EXPECT_TRUE(LogHas("Choice: Cherry")) << Log();
    EXPECT_EQ(Pixel(kEditX + 120, cherryY), kBtnFace) << "the list did not close";

    // A bound field: edited, then Next posts it; the ripeness button writes on record 2.
    Click(kEditX + 150, kNameY + 12);
    Tap(XK_End);
    for (int i = 0; i < 8; ++i)
        Tap(XK_BackSpace);
    Type("quince");
    Click(kEditX + 74 + 35, kNavigatorY + 13);
    EXPECT_TRUE(LogHas("Record 2: Banana, green")) << Log();
    EXPECT_EQ(QueryOne(database, "SELECT name FROM fruit WHERE id = 1"), "quince");
    Click(kEditX + 55, kRipenessY + 14);
    Click(kEditX + 35, kNavigatorY + 13);
    EXPECT_TRUE(LogHas("Record 1: quince, ripe")) << Log();
    EXPECT_EQ(QueryOne(database, "SELECT ripeness FROM fruit WHERE id = 2"), "ripe");

    if (!g_screenshot.empty())
        SaveScreenshot(g_screenshot);

    // Closed as a window manager closes it, the demo ends by itself and cleanly.
    EXPECT_EQ(CloseAndWait(), 0) << Log();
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
        std::printf("Xvfb is not installed; skipped\n");
        return 77;
    }
    return RUN_ALL_TESTS();
}
