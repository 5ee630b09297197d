#pragma once
// The windows that need painting, in the order painting visits them: top-level windows in Z
// order, each parent before its children, the bottom sibling first. Invalidation enters a
// window, so that finding the next one to paint costs what needs painting, not what the tree
// holds. The order is numbered again, and the windows that need painting gathered again, once
// the layout changed (layoutSerial). Not for use outside framework/win.

#include "qeledit/framework/win/WindowSystem_p.h"

namespace fw::detail {

bool NeedsPaint(const WindowRecord& w);
// Called whenever w comes to need painting (an update region, internal paint or its frame).
void EnterPaintQueue(WindowRecord& w);
// The first window of the queue that needs painting, within that window's subtree (all windows
// when within is 0); nullptr when none does.
HWND NextWindowToPaint(HWND within);

} // namespace fw::detail
