#pragma once
// Which children of a window lie where, for clipping: a window that clips its siblings loses
// the visible ones above it that overlap it, one with WS_CLIPCHILDREN its visible children, and
// invalidating a window reaches the children it overlaps. Looking them up by place costs what
// overlaps, not what the parent holds. The index of a parent is made on first use and made
// again once a child was added, placed, shown or restacked; a child that hides or goes is
// passed over when it is looked up.
// Not for use outside framework/win.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <vector>

namespace fw::detail {

struct WindowRecord;

// The visible children of parent that lie above below in Z order (every child when below is
// 0) and whose window rectangles (parent's client coordinates) overlap within, topmost first.
// With untilCovered the list ends at the first child that covers within: clipping takes
// nothing more from what that child has emptied, so a deep stack costs what is above it.
// The vector is reused by the next call.
QEL_API const std::vector<HWND>& VisibleChildrenOver(const WindowRecord& parent, HWND below,
                                                     const RECT& within, bool untilCovered = false);

} // namespace fw::detail
