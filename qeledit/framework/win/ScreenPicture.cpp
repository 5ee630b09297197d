/*
 * Builds one picture from the surfaces of the visible top-level windows. Pending paints run first,
 * then the windows are gathered top first, their rectangles are joined, and each surface is copied
 * in at its offset from the joined corner.
 */
#include "qeledit/framework/win/ScreenPicture.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/Window.h"
#include "qeledit/framework/win/WindowPos.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fw {

Surface ComposeScreen(int Margin) {
    UpdateAllWindows();
    std::vector<HWND> shown; // top first
    for (HWND wnd = GetTopWindow(nullptr); wnd != nullptr; wnd = GetWindow(wnd, GW_HWNDNEXT))
        if (IsWindowVisible(wnd) && GetWindowSurface(wnd) != nullptr)
            shown.push_back(wnd);
    if (shown.empty())
        throw EInvalidOperation("No window is shown on the screen");
    RECT bounds;
    GetWindowRect(shown.front(), &bounds);
    for (HWND wnd : shown) {
        RECT r;
        GetWindowRect(wnd, &r);
        bounds = RECT{std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                      std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
    }
    // The margin moves the origin too: with a leftmost window at 100 and Margin 10, bounds.left is
    // 90 and that window lands at x = 10.
    InflateRect(&bounds, Margin, Margin);
    constexpr std::uint32_t desktop = 0xFF3A6EA5;
    Surface picture(bounds.right - bounds.left, bounds.bottom - bounds.top, desktop);
    // Walks from the bottom up so that higher windows cover lower ones.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        const Surface* s = GetWindowSurface(*it);
        RECT r;
        GetWindowRect(*it, &r);
        picture.Blit(*s, RECT{0, 0, s->Width(), s->Height()}, r.left - bounds.left,
                     r.top - bounds.top);
    }
    return picture;
}

} // namespace fw
