#pragma once
// The procedures the window system calls (a window's, a timer's) and the class description that
// names a window procedure: the types its records hold, apart from the functions that use them.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <cstdint>
#include <functional>

namespace fw {

// A window value at pointer width (GetWindowLongPtrA).
using LONG_PTR = std::intptr_t;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using WindowProc = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

struct QEL_API WNDCLASSA {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr; // a brush, or a system colour index + 1
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

} // namespace fw
