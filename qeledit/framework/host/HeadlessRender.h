#pragma once
// Rendering a top-level window without a display: paint what is pending, then save the
// window's backing store as a PNG file.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <string>

namespace fw {

// Paints every window that needs it (UpdateAllWindows) and writes the top-level window's
// pixels to path. Returns path. Raises EInvalidOperation for a stale handle, a child window or
// a window outside the surface budget (Surface::FitsBudget), before anything is painted, and
// EGraphicIOError when the file cannot be written.
QEL_API std::string RenderWindowToPng(HWND topLevel, const std::string& path);

// ComposeScreen (ScreenPicture.h) written to path. Returns path.
QEL_API std::string RenderScreenToPng(const std::string& path, int Margin = 0);

} // namespace fw
