/*
 * Answers questions about the screen and input timing, partly from fixed values and partly from
 * the shared window system state. The screen size and the caret time live in that state, while the
 * flag that says whether the windows are seen is private to this code.
 */
#include "qeledit/framework/win/SystemMetrics.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/win/WindowSystem_p.h"

namespace fw {

void SetScreenSize(int width, int height) {
    // Both sides are checked before either is stored, so a refused size leaves the old one whole.
    if (width < 1 || height < 1 || width > Surface::kMaxSide || height > Surface::kMaxSide)
        throw EInvalidOperation("Screen size " + IntToStr(width) + "x" + IntToStr(height) +
                                " is out of range (1 to " + IntToStr(Surface::kMaxSide) +
                                " pixels a side)");
    detail::WindowSystem& s = detail::Sys();
    s.screenWidth = width;
    s.screenHeight = height;
}

namespace {
bool screenShown = false;
} // namespace

void SetScreenShown(bool shown) {
    screenShown = shown;
}

bool ScreenShown() {
    return screenShown;
}

int GetSystemMetrics(int index) {
    const detail::WindowSystem& s = detail::Sys();
    switch (index) {
    case SM_CXSCREEN:
        return s.screenWidth;
    case SM_CYSCREEN:
        return s.screenHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 17;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    // An index that is not handled yields 0 without raising.
    default:
        return 0;
    }
}

UINT GetDoubleClickTime() {
    return 500;
}

UINT GetCaretBlinkTime() {
    return detail::Sys().caretBlinkMs;
}

BOOL SetCaretBlinkTime(UINT ms) {
    if (ms == 0)
        return FALSE;
    detail::Sys().caretBlinkMs = ms;
    return TRUE;
}

} // namespace fw
