#pragma once
// The screen the top-level windows live on, and the system metrics (user32).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

namespace fw {

inline constexpr UINT INFINITE = 0xFFFFFFFF;

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;

// 1024 x 768 until set; raises EInvalidOperation for a side below 1 or above Surface::kMaxSide.
QEL_API void SetScreenSize(int width, int height);
QEL_API int GetSystemMetrics(int index);
// Whether a person sees the windows: a live presenter says so while it shows them. Rendered
// headless, nobody could answer a message box, so errors go to standard error instead.
QEL_API void SetScreenShown(bool shown);
QEL_API bool ScreenShown();
// 500 ms.
QEL_API UINT GetDoubleClickTime();
// How long the caret stays on, then off: 530 ms until set; INFINITE keeps it on.
QEL_API UINT GetCaretBlinkTime();
// 0 is refused (FALSE), as in Win32.
QEL_API BOOL SetCaretBlinkTime(UINT ms);

} // namespace fw
