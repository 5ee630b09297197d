/*
 * Renders windows to a PNG file and compares the picture with the window's own surface, then
 * checks the cases that must throw instead. The fixture registers a class whose procedure paints
 * in red and creates a 40 by 20 form from it. Nothing here dispatches messages, so red in the file
 * means the render call itself ran the pending paint. An unsuitable window is refused with
 * EInvalidOperation, a path that cannot be written with EGraphicIOError.
 */
#include "qeledit/framework/host/HeadlessRender.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/SysColors.h"
#include "qeledit/framework/graphics/GraphicIOError.h"
#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/Window.h"
#include "qeledit/framework/win/WindowPos.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace fw;

namespace {

// Paints its client area red on the left half, so a render shows whether WM_PAINT ran.
LRESULT HalfRedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        // A client 40 wide gets red on columns 0 to 19, as FillRect leaves out the right edge; the
        // rest is left to the class background.
        client.right /= 2;
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &client, red);
        DeleteObject(red);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class HeadlessRender : public ::testing::Test {
protected:
    void SetUp() override {
        DestroyAllWindows();
        WNDCLASSA wc;
        wc.lpfnWndProc = HalfRedProc;
        // By Win32 convention a system colour index stands in for a brush with 1 added, so that
        // index 0 is not taken for no brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1));
        wc.lpszClassName = "QelHalfRed";
        RegisterClassA(&wc);
        form_ = CreateWindowExA(0, "QelHalfRed", "Form", WS_OVERLAPPED | WS_VISIBLE, 10, 10, 40, 20,
                                nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(form_, nullptr);
    }
    void TearDown() override {
        DestroyAllWindows();
        std::remove(path_.c_str());
    }

    HWND form_ = nullptr;
    const std::string path_ = ::testing::TempDir() + "qel_headless_render.png";
};

TEST_F(HeadlessRender, PaintsPendingWorkAndWritesTheWindowsPixels) {
    EXPECT_EQ(RenderWindowToPng(form_, path_), path_);
    const Surface read = ReadPng(path_);
    // Fetched after the render, so it holds the painted pixels.
    const Surface& shown = *GetWindowSurface(form_);
    ASSERT_EQ(read.Width(), 40);
    ASSERT_EQ(read.Height(), 20);
    EXPECT_EQ(read.Pixels(), shown.Pixels());
    // The red ends before column 20, so 2 lies inside it and 37 outside.
    EXPECT_EQ(read.PixelColor(2, 10), RGB(255, 0, 0));
    EXPECT_NE(read.PixelColor(37, 10), RGB(255, 0, 0));
}

TEST_F(HeadlessRender, RefusesWhatCannotBeRendered) {
    HWND child = CreateWindowExA(0, "QelHalfRed", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, form_,
                                 nullptr, nullptr, nullptr);
    EXPECT_THROW(RenderWindowToPng(child, path_), EInvalidOperation);
    HWND gone = CreateWindowExA(0, "QelHalfRed", "", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr,
                                nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_THROW(RenderWindowToPng(gone, path_), EInvalidOperation);
    // The form itself can be rendered, so this failure comes from the path alone.
    EXPECT_THROW(RenderWindowToPng(form_, "/nonexistent-folder/x.png"), EGraphicIOError);
}

// A window outside the surface budget is refused before anything paints it, so no surface
// (clamped to the largest one, a gigabyte) is made for it.
TEST_F(HeadlessRender, RefusesAWindowOutsideTheBudgetBeforeMakingItsSurface) {
    struct Case {
        int width;
        int height;
        const char* message;
    };
    // The first case is one past the limit in width (16384 + 1 = 16385), the second has the
    // largest int as its height, so each side is checked on its own.
    const Case cases[] = {
        {Surface::kMaxSide + 1, 20,
         "Cannot render a window of 16385 by 20 pixels; a window to render is 1 to 16384 pixels "
         "a side"},
        {40, 2147483647,
         "Cannot render a window of 40 by 2147483647 pixels; a window to render is 1 to 16384 "
         "pixels a side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        HWND big = CreateWindowExA(0, "QelHalfRed", "Big", WS_OVERLAPPED | WS_VISIBLE, 0, 0,
                                   c.width, c.height, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(big, nullptr);
        try {
            RenderWindowToPng(big, path_);
            // Reached only when nothing was thrown; the failure is not fatal, so the window is
            // still destroyed below.
            ADD_FAILURE() << "rendered";
        } catch (const EInvalidOperation& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        // Still waiting for its first paint: nothing drew into a surface.
        EXPECT_FALSE(GetUpdateRects(big).empty());
        DestroyWindow(big);
    }
    // The largest side the budget allows still renders.
    HWND wide = CreateWindowExA(0, "QelHalfRed", "Wide", WS_OVERLAPPED | WS_VISIBLE, 0, 0,
                                Surface::kMaxSide, 2, nullptr, nullptr, nullptr, nullptr);
    // Two rows keep the surface to 16384 * 2 = 32768 pixels, so the limit is tried cheaply.
    EXPECT_EQ(RenderWindowToPng(wide, path_), path_);
    EXPECT_EQ(ReadPng(path_).Width(), Surface::kMaxSide);
}

} // namespace
