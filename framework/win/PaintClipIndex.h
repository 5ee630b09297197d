#pragma once
// Which children of a window lie where, for clipping: a window that clips its siblings loses
// the visible ones above it that overlap it, and one with WS_CLIPCHILDREN its visible children.
// Looking them up by place costs what overlaps, not what the parent holds. The index of a
// parent is made on first use and dropped whenever the layout of any window changes.
// Not for use outside framework/win.

#include "qeledit/framework/win/WinTypes.h"

#include <vector>

namespace fw::detail {

struct WindowRecord;

// The window rectangles (parent's client coordinates) of the visible children of parent that
// lie above below in Z order (every child when below is 0) and overlap within, topmost first.
// The vector is reused by the next call.
const std::vector<RECT>& VisibleChildrenOver(const WindowRecord& parent, HWND below,
                                             const RECT& within);

} // namespace fw::detail
