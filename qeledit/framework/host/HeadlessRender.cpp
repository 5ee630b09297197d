/*
 * Saves pixels as PNG files, either one top-level window's own surface or the picture that
 * ComposeScreen builds. The window path runs in a fixed order: check the handle, check the size,
 * paint, then fetch the surface and write it.
 */
#include "qeledit/framework/host/HeadlessRender.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/ScreenPicture.h"
#include "qeledit/framework/win/Window.h"
#include "qeledit/framework/win/WindowPos.h"

namespace fw {

std::string RenderWindowToPng(HWND topLevel, const std::string& path) {
    if (!IsWindow(topLevel))
        throw EInvalidOperation("Cannot render a window that does not exist");
    // Both tests are needed: in Win32 terms GetParent also gives the owner of a popup, and the
    // WS_CHILD style is what marks a real child.
    if (GetParent(topLevel) && (GetWindowLongA(topLevel, GWL_STYLE) & WS_CHILD))
        throw EInvalidOperation("Cannot render a child window on its own; render its form");
    // Refused before painting makes the surface: a clamped picture is not the window.
    RECT bounds{};
    GetWindowRect(topLevel, &bounds);
    // Widened before subtracting: a left of -2000000000 and a right of 2000000000 give 4000000000,
    // which would overflow 32 bits.
    const long long width = static_cast<long long>(bounds.right) - bounds.left;
    const long long height = static_cast<long long>(bounds.bottom) - bounds.top;
    if (!Surface::FitsBudget(width, height))
        throw EInvalidOperation("Cannot render a window of " + IntToStr(width) + " by " +
                                IntToStr(height) + " pixels; a window to render is 1 to " +
                                IntToStr(Surface::kMaxSide) + " pixels a side");
    UpdateAllWindows();
    // Asked for after the update, since painting is what makes the surface; it can still be null.
    const Surface* pixels = GetWindowSurface(topLevel);
    if (!pixels)
        throw EInvalidOperation("The window has no pixels to render");
    WritePng(*pixels, path);
    return path;
}

std::string RenderScreenToPng(const std::string& path, int Margin) {
    WritePng(ComposeScreen(Margin), path);
    return path;
}

} // namespace fw
