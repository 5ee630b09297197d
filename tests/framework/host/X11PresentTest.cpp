// What the presenter sends, both ways it can: through MIT-SHM and, with QEL_X11_NO_MITSHM=1,
// through XPutImage. Read back with XGetImage on the user's connection.

#include "qeledit/framework/draw/SysColors.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/Window.h"
#include "qeledit/framework/win/WindowPos.h"

#include "tests/framework/host/LiveX11Fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

// Xlib's macros (None, Bool...) must come after the headers above.
#include <X11/Xlib.h>

using namespace fw;
using namespace live;

namespace {

constexpr const char* kPatchClass = "QelHostTestPatch";
int patchPaints = 0;

LRESULT PatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT)
        ++patchPaints;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The parameter: whether shared memory is used.
class LiveX11Present : public LiveX11, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        LiveX11::SetUp();
        if (HasFatalFailure())
            return;
        // Opened again with the switch as the way needs it, whatever the environment says.
        const char* outer = std::getenv("QEL_X11_NO_MITSHM");
        const std::optional<std::string> kept =
            outer ? std::optional<std::string>(outer) : std::nullopt;
        presenter_.Close();
        if (GetParam())
            unsetenv("QEL_X11_NO_MITSHM");
        else
            setenv("QEL_X11_NO_MITSHM", "1", 1);
        presenter_.Open(server_->DisplayName().c_str());
        if (kept)
            setenv("QEL_X11_NO_MITSHM", kept->c_str(), 1);
        else
            unsetenv("QEL_X11_NO_MITSHM");
        WNDCLASSA wc;
        wc.lpfnWndProc = PatchProc;
        wc.hbrBackground =
            reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_HIGHLIGHT + 1));
        wc.lpszClassName = kPatchClass;
        RegisterClassA(&wc);
        patchPaints = 0;
    }

    // Black on the X window only, behind the presenter's back.
    void Scribble(HWND form, const RECT& r) {
        GC gc = XCreateGC(user_, presenter_.XWindowOf(form), 0, nullptr);
        XSetForeground(user_, gc,
                       BlackPixel(static_cast<::Display*>(user_),
                                  DefaultScreen(static_cast<::Display*>(user_))));
        XFillRectangle(user_, presenter_.XWindowOf(form), gc, r.left, r.top,
                       static_cast<unsigned>(r.right - r.left),
                       static_cast<unsigned>(r.bottom - r.top));
        XFreeGC(user_, gc);
        XSync(user_, False);
    }
};

// X gets exactly what was drawn: the scribble away from the new child stays until an Expose
// redraws everything from the pixels already sent, which paints nothing.
TEST_P(LiveX11Present, XGetsWhatWasDrawnAndAnExposeRepaintsNothing) {
    // Large enough for the shared way to send the whole window through shared memory.
    HWND form = MakeForm("Present", 100, 100, 400, 300);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form); }));
    ASSERT_TRUE(ShowsItsSurface(form));
    EXPECT_EQ(presenter_.UsesSharedMemory(), GetParam());

    // The Exposes of mapping are answered before the scribble.
    XSync(presenter_.XDisplay(), False);
    presenter_.Pump();
    const RECT scribble{300, 200, 320, 210};
    Scribble(form, scribble);
    HWND patch = CreateWindowExA(0, kPatchClass, "", WS_CHILD, 10, 10, 40, 30, form, nullptr,
                                 nullptr, nullptr);
    ShowWindow(patch, SW_SHOW);
    POINT inPatch{25, 20};
    ClientToScreen(patch, &inPatch);
    RECT formRect;
    GetWindowRect(form, &formRect);
    const int px = inPatch.x - formRect.left;
    const int py = inPatch.y - formRect.top;
    ASSERT_TRUE(PumpUntil([&] {
        return patchPaints > 0 && Grab(form).Pixel(px, py) == GetWindowSurface(form)->Pixel(px, py);
    }));
    EXPECT_EQ(CountDifferences(Grab(form), *GetWindowSurface(form)), 20 * 10);
    EXPECT_EQ(Grab(form).Pixel(scribble.left, scribble.top) & 0xFFFFFF, 0u);

    const int paints = patchPaints;
    XClearArea(user_, presenter_.XWindowOf(form), 0, 0, 0, 0, True);
    XSync(user_, False);
    EXPECT_TRUE(ShowsItsSurface(form));
    EXPECT_EQ(patchPaints, paints);
    DestroyWindow(form);
}

INSTANTIATE_TEST_SUITE_P(Ways, LiveX11Present, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SharedMemory" : "PutImage";
                         });

} // namespace
