#pragma once
// System colours (user32) with their Win32 indices; the current style (Style.h) gives them.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/draw/SysColorIndex.h"

namespace fw {

// 0 for an index outside the table, as Win32 does.
QEL_API COLORREF GetSysColor(int index);
// A stock brush of that colour (never freed); 0 for an unknown index.
QEL_API HBRUSH GetSysColorBrush(int index);

} // namespace fw
