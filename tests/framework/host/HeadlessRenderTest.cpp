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
    const Surface& shown = *GetWindowSurface(form_);
    ASSERT_EQ(read.Width(), 40);
    ASSERT_EQ(read.Height(), 20);
    EXPECT_EQ(read.Pixels(), shown.Pixels());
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
    EXPECT_THROW(RenderWindowToPng(form_, "/nonexistent-folder/x.png"), EGraphicIOError);
}

} // namespace
