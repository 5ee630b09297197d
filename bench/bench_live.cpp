// Live: the time from a key sent to the X server until the server holds the new pixels, and the
// time to answer an Expose of the whole window, in a real 1920x1080 window of 200 edits with
// buttons, shown by the X11 presenter on $DISPLAY (scripts/bench.sh starts a private Xvfb).
//
// A second connection plays the user: it types through XTest and watches the window through
// DAMAGE. The presenter's loop runs in this thread between the two; each wait sleeps on both
// connections, so the figure is the latency of the whole path (X event, message, paint,
// present), not of a polling interval. The caret does not blink, so only the key makes damage.
// With BENCH_PNG_DIR set, what the server shows after the keys is saved there (live_key.png).

#include "bench/BenchScenes.h"

#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/host/X11Presenter.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/Window.h"

#include <benchmark/benchmark.h>

// Xlib's macros (None, Bool, Status...) must come after the framework's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace fw;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kKeysPerLine = 50; // then the line is emptied again, untimed

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

// The presenter with the scene on the screen, and the user's connection watching it.
class LiveScene {
public:
    LiveScene() {
        bench::Fresh();
        presenter_.Open(); // the steady clock and the X screen's size from here on
        SetCaretBlinkTime(INFINITE);
        if (GetSystemMetrics(SM_CXSCREEN) < kWidth || GetSystemMetrics(SM_CYSCREEN) < kHeight)
            throw std::runtime_error("the X screen is smaller than 1920x1080");
        scene_ = bench::MakeRepaintScene();
        user_ = XOpenDisplay(nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        if (!user_ || !XTestQueryExtension(user_, &event, &error, &major, &minor) ||
            !XDamageQueryExtension(user_, &damageEvent_, &error))
            throw std::runtime_error("the X server lacks XTest or DAMAGE");
        window_ = presenter_.XWindowOf(scene_.Form->Handle());
        WaitFor([&] {
            window_ = presenter_.XWindowOf(scene_.Form->Handle());
            XWindowAttributes a{};
            return window_ != 0 && XGetWindowAttributes(user_, window_, &a) &&
                   a.map_state == IsViewable;
        });
        damage_ = XDamageCreate(user_, window_, XDamageReportRawRectangles);
        // The window manager's part: the X focus to the form.
        XSetInputFocus(user_, window_, RevertToParent, CurrentTime);
        XSync(user_, False);
        Settle();
    }

    ~LiveScene() {
        if (user_) {
            if (damage_)
                XDamageDestroy(user_, damage_);
            XCloseDisplay(user_);
        }
        delete scene_.Form;
        presenter_.Close();
    }

    LiveScene(const LiveScene&) = delete;
    LiveScene& operator=(const LiveScene&) = delete;

    const bench::RepaintScene& Scene() const { return scene_; }
    bool UsesSharedMemory() const { return presenter_.UsesSharedMemory(); }

    // A key press and release of the letter; returns when the server reports damage on the
    // focused edit.
    void Type(KeySym letter) {
        const KeyCode code = XKeysymToKeycode(user_, letter);
        XTestFakeKeyEvent(user_, code, True, 0);
        XTestFakeKeyEvent(user_, code, False, 0);
        XFlush(user_);
        WaitForDamage([&](const XRectangle& r) { return OnFocus(r); });
    }

    // The whole window exposed without the server clearing it: only the presenter's answer
    // makes damage. Returns when that damage covers the window.
    void ExposeAll() {
        Region covered = XCreateRegion();
        XClearArea(user_, window_, 0, 0, 0, 0, True);
        XFlush(user_);
        WaitForDamage([&](const XRectangle& r) {
            XRectangle copy = r;
            XUnionRectWithRegion(&copy, covered, covered);
            return XRectInRegion(covered, 0, 0, kWidth, kHeight) == RectangleIn;
        });
        XDestroyRegion(covered);
    }

    // What the server shows of the window, for BENCH_PNG_DIR.
    void SaveShown(const std::string& path) {
        XImage* image = XGetImage(user_, window_, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        if (!image)
            throw std::runtime_error("the window's pixels could not be read");
        Surface shown(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                shown.SetPixel(x, y, 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFF));
        XDestroyImage(image);
        WritePng(shown, path);
    }

    void NoBackground() {
        XSetWindowBackgroundPixmap(user_, window_, 0);
        XSync(user_, False);
    }

    // Pumps until nothing more comes from the presenter and drops the damage seen.
    void Settle() {
        for (int quiet = 0; quiet < 3;) {
            presenter_.Pump(20);
            XSync(presenter_.XDisplay(), False);
            XSync(user_, False);
            bool any = false;
            while (XPending(user_) > 0) {
                XEvent e;
                XNextEvent(user_, &e);
                any = true;
            }
            quiet = any ? 0 : quiet + 1;
        }
    }

private:
    bool OnFocus(const XRectangle& r) const {
        const TQelEdit* f = scene_.Focus;
        return r.x < f->Left() + f->Width() && r.x + r.width > f->Left() &&
               r.y < f->Top() + f->Height() && r.y + r.height > f->Top();
    }

    void WaitFor(const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (Clock::now() > deadline)
                throw std::runtime_error("the X window did not show within 10 s");
            presenter_.Pump(10);
        }
    }

    void WaitForDamage(const std::function<bool(const XRectangle&)>& enough) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        for (;;) {
            presenter_.Pump(0);
            while (XPending(user_) > 0) {
                XEvent e;
                XNextEvent(user_, &e);
                if (e.type != damageEvent_ + XDamageNotify)
                    continue;
                if (enough(reinterpret_cast<const XDamageNotifyEvent&>(e).area))
                    return;
            }
            if (Clock::now() > deadline)
                throw std::runtime_error("no damage came within 10 s");
            pollfd fds[2] = {{ConnectionNumber(presenter_.XDisplay()), POLLIN, 0},
                             {ConnectionNumber(user_), POLLIN, 0}};
            poll(fds, 2, 50);
        }
    }

    X11Presenter presenter_; // first: it outlives the form
    bench::RepaintScene scene_;
    ::Display* user_ = nullptr;
    int damageEvent_ = 0;
    Damage damage_ = 0;
    Window window_ = 0;
};

void Report(benchmark::State& state, const std::vector<double>& us) {
    state.counters["median_us"] = Percentile(us, 0.5);
    state.counters["p95_us"] = Percentile(us, 0.95);
}

// Key to screen in an edit whose line stays short.
void LiveKey(benchmark::State& state) {
    LiveScene live;
    state.counters["shared_memory"] = live.UsesSharedMemory() ? 1 : 0;
    std::vector<double> us;
    int typed = 0;
    for (auto _ : state) {
        if (typed == kKeysPerLine) {
            live.Scene().Focus->SetText("");
            live.Settle();
            typed = 0;
        }
        const auto start = Clock::now();
        live.Type(static_cast<KeySym>(XK_a + typed % 26));
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        us.push_back(took.count() * 1e6);
        ++typed;
    }
    Report(state, us);
    if (const char* dir = std::getenv("BENCH_PNG_DIR"); dir != nullptr && *dir != '\0')
        live.SaveShown(std::string(dir) + "/live_key.png");
}

// The whole window exposed: answered from the pixels sent last.
void LiveExpose(benchmark::State& state) {
    LiveScene live;
    live.NoBackground();
    std::vector<double> us;
    for (auto _ : state) {
        const auto start = Clock::now();
        live.ExposeAll();
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        us.push_back(took.count() * 1e6);
    }
    Report(state, us);
}

BENCHMARK(LiveKey)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(LiveExpose)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
