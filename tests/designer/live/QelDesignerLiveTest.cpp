// qeldesigner live on a private Xvfb, driven by real input through XTest: a component chosen on
// the palette with the keys, placed with a click on the form, the form saved with Ctrl+S; the
// saved file and the screen's pixels (the new component's grab handle) are checked.
//
// usage: test_qeldesigner_live QELDESIGNER [--gtest options] [--screenshot FILE.png]
// Fails when Xvfb is not installed: a run without it would not have tested the designer.

// gtest before Xlib, whose macro None clashes with a gtest name.
#include <gtest/gtest.h>

#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/graphics/Png.h"
#include "tests/live/ChildProcess.h"
#include "tests/live/LiveWait.h"
#include "tests/live/XConnection.h"
#include "tests/live/XScreen.h"
#include "tests/live/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string g_qeldesigner;
std::string g_screenshot;

std::string ReadText(const fs::path& Path) {
    std::ifstream file(Path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class QelDesignerLiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qeldesigner-live-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        form_ = dir_ / "live.dfm";
        std::ofstream(form_) << "object Form1: TForm\n  Left = 320\n  Top = 160\n"
                                "  Width = 360\n  Height = 220\n  Caption = 'Live'\nend\n";
        ASSERT_TRUE(server_.Start()) << server_.Error();
        ASSERT_TRUE(display_.Open(server_.DisplayName()))
            << "cannot open " << server_.DisplayName();
        setenv("DISPLAY", server_.DisplayName().c_str(), 1);
        log_ = (dir_ / "designer.log").string();
        ASSERT_TRUE(app_.Start({g_qeldesigner, form_.string()}, log_)) << app_.Error();
        ASSERT_TRUE(Wait([&] {
            main_ =
                FindTitled(display_, DefaultRootWindow(display_.Get()), "live.dfm - qeldesigner");
            designed_ = FindTitled(display_, DefaultRootWindow(display_.Get()), "Live");
            return main_ != 0 && designed_ != 0 && Viewable(main_) && Viewable(designed_);
        })) << "the designer's windows did not appear; its output:\n"
            << Log();
    }

    void TearDown() override {
        app_.Stop();
        display_.Close();
        server_.Stop();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    bool Viewable(Window W) {
        XWindowAttributes a{};
        return XGetWindowAttributes(display_, W, &a) != 0 && a.map_state == IsViewable;
    }
    template <class Predicate> bool Wait(Predicate&& Done) {
        return WaitUntil([&] {
                   if (display_.Broken() || !app_.Running())
                       return true;
                   XSync(display_, False);
                   return Done();
               }) &&
               !display_.Broken() && Done();
    }
    std::string Log() const { return ReadText(log_); }
    bool FocusOn(Window W) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        return focus == W;
    }

    // The screen point of (X, Y) in W.
    void Origin(Window W, int& X, int& Y) {
        Window child = 0;
        XTranslateCoordinates(display_, W, DefaultRootWindow(display_.Get()), 0, 0, &X, &Y, &child);
    }
    void Click(Window W, int X, int Y) {
        int x = 0, y = 0;
        Origin(W, x, y);
        XTestFakeMotionEvent(display_, -1, x + X, y + Y, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XSync(display_, False);
    }
    unsigned long Pixel(Window W, int X, int Y) {
        int x = 0, y = 0;
        Origin(W, x, y);
        return ScreenPixel(display_, x + X, y + Y);
    }

    fs::path dir_;
    fs::path form_;
    std::string log_;
    // Declared in the order they start; each one's destructor ends it, should TearDown not run.
    XvfbServer server_;
    XConnection display_;
    ChildProcess app_;
    Window main_ = 0;
    Window designed_ = 0;
};

TEST_F(QelDesignerLiveTest, APaletteChoiceAndAClickPlaceAnEditThatCtrlSSaves) {
    // A click on the palette's empty right end gives it the focus: Ctrl+Tab to the package's
    // page, Space chooses its first class.
    Click(main_, 740, 50);
    ASSERT_TRUE(Wait([&] { return FocusOn(main_); })) << Log();
    for (int page = 0; page < 4; ++page)
        FakeChord(display_, XK_Control_L, XK_Tab);
    FakeTap(display_, XK_space);
    Click(designed_, 43, 43);
    // Placed on the grid, selected: a filled handle on its top left corner.
    EXPECT_TRUE(Wait([&] { return Pixel(designed_, 40, 40) == 0x000000; }))
        << std::hex << Pixel(designed_, 40, 40) << "\n"
        << Log();
    EXPECT_TRUE(Wait([&] {
        return FindTitled(display_, DefaultRootWindow(display_.Get()), "*live.dfm - qeldesigner") !=
               0;
    })) << Log();
    if (!g_screenshot.empty()) {
        fw::Surface screen;
        ASSERT_TRUE(CaptureWindow(display_, DefaultRootWindow(display_.Get()), screen));
        fw::WritePng(screen, g_screenshot);
    }

    FakeChord(display_, XK_Control_L, XK_s);
    ASSERT_TRUE(Wait([&] { return ReadText(form_).find("QelEdit1") != std::string::npos; }))
        << ReadText(form_) << Log();
    const std::string saved = ReadText(form_);
    EXPECT_NE(saved.find("  object QelEdit1: TQelEdit\n    Left = 40\n    Top = 40\n"),
              std::string::npos)
        << saved;
    EXPECT_TRUE(Wait([&] {
        return FindTitled(display_, DefaultRootWindow(display_.Get()), "live.dfm - qeldesigner") !=
               0;
    })) << Log();
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--screenshot" && i + 1 < argc)
            g_screenshot = argv[++i];
        else
            g_qeldesigner = arg;
    }
    if (g_qeldesigner.empty()) {
        std::fprintf(stderr, "usage: test_qeldesigner_live QELDESIGNER [--screenshot FILE.png]\n");
        return 2;
    }
    if (XvfbServer::FindBinary().empty()) {
        std::fprintf(stderr, "Xvfb is not installed (scripts/install-deps.sh installs it)\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
