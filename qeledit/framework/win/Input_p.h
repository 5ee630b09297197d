#pragma once
// What input routing (Input.cpp) offers the message queue. Not for use outside framework/win.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/win/WindowSystem_p.h"

#include <cstddef>

namespace fw::detail {

// Resolves an input entry into a message (target, client coordinates, flags); false when it
// goes nowhere. With commit, applies its key state and double-click bookkeeping.
QEL_API bool ResolveInput(const QueueEntry& entry, MSG* msg, bool commit);
// WM_MOUSEACTIVATE for a press; false when the press is eaten.
QEL_API bool MouseActivate(const MSG& press);
QEL_API bool IsMousePress(UINT message);
// WM_SETCURSOR for a move about to be dispatched; false when the window went away.
QEL_API bool MouseSetCursor(const MSG& move);
// For a mouse entry about to be taken: when it leaves the tracked window, posts WM_MOUSELEAVE
// just before it and returns true (the queue changed).
QEL_API bool PostLeaveBefore(std::size_t index);

} // namespace fw::detail
