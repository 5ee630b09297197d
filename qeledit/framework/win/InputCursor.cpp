/*
 * Records the current cursor shape and hands out handles for the built-in cursor ids. LoadCursorA
 * turns an id into the address of its table entry and SystemCursorId turns that address back into
 * the id. SetCursor stores whatever handle it gets in the shared window system record.
 */
#include "qeledit/framework/win/InputCursor.h"

#include "qeledit/framework/win/WindowErrors.h"
#include "qeledit/framework/win/WindowSystem_p.h"

#include <iterator>

namespace fw {

using namespace detail;

namespace {

// A built-in cursor's handle is the address of its id here: stable, and never a GDI handle.
const int kSystemCursors[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643, 32644,
                              32645, 32646, 32648, 32649, 32650, 32651, 32767};

HCURSOR HandleOf(const int& id) {
    return reinterpret_cast<HCURSOR>(const_cast<int*>(&id));
}

} // namespace

HCURSOR LoadCursorA(HINSTANCE instance, const char* name) {
    // The id travels in the pointer itself, so name is compared as a number and not read as text.
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    if (!instance)
        for (const int& known : kSystemCursors)
            if (static_cast<std::uintptr_t>(known) == id)
                return HandleOf(known);
    Sys().lastError = ERROR_RESOURCE_NAME_NOT_FOUND;
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    WindowSystem& s = Sys();
    const HCURSOR old = s.cursorShape;
    s.cursorShape = cursor;
    // The new shape is already stored here, so GetCursor called from the hook returns it.
    if (cursor != old && s.cursorHook)
        s.cursorHook(cursor);
    return old;
}

HCURSOR GetCursor() {
    return Sys().cursorShape;
}

int SystemCursorId(HCURSOR cursor) {
    for (const int& known : kSystemCursors)
        if (HandleOf(known) == cursor)
            return known;
    return 0;
}

void SetCursorChangeHook(std::function<void(HCURSOR)> hook) {
    Sys().cursorHook = std::move(hook);
}

} // namespace fw
