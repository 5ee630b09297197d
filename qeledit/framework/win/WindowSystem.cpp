/*
 * Holds the single window system state and the tree walks and coordinate sums built on it. Windows
 * refer to each other by handle, and each step up the tree resolves the parent through Find, so a
 * walk ends at a root or at a handle that no longer resolves. Places are gained by adding the
 * stored rectangles from a window up to its root, and the hit test relies on these sums.
 */
#include "qeledit/framework/win/WindowSystem_p.h"

#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/WindowErrors.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace fw::detail {

thread_local constinit WindowSystem* checkedSystem = nullptr;

// The first thread to get here becomes the GUI thread for the rest of the run.
WindowSystem& CheckedSys() {
    // The window system has no locks: a second thread is a programming error, caught here
    // rather than as a corrupted tree later.
    static const std::thread::id guiThread = std::this_thread::get_id();
    if (std::this_thread::get_id() != guiThread) {
        std::fputs("fw window system: called from a thread other than the GUI thread\n", stderr);
        std::abort();
    }
    static WindowSystem system;
    // Set after the check and per thread: later Sys calls on the GUI thread skip this function,
    // while another thread still finds nullptr and ends up in the abort.
    checkedSystem = &system;
    return system;
}

WindowRecord* Find(HWND hwnd) {
    return Sys().windows.Find(reinterpret_cast<std::uintptr_t>(hwnd));
}

WindowRecord* FindOrFail(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    if (!w)
        Sys().lastError = ERROR_INVALID_WINDOW_HANDLE;
    return w;
}

HWND RootOf(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    while (w && w->parent)
        w = Find(w->parent);
    return w ? w->handle : nullptr;
}

// A window counts as its own descendant; a stale hwnd gives false.
bool IsSelfOrDescendant(HWND ancestor, HWND hwnd) {
    for (WindowRecord* w = Find(hwnd); w; w = Find(w->parent))
        if (w->handle == ancestor)
            return true;
    return false;
}

bool IsVisibleChain(const WindowRecord& w) {
    for (const WindowRecord* p = &w; p; p = Find(p->parent))
        if (!(p->style & WS_VISIBLE))
            return false;
    return true;
}

bool IsEnabledChain(const WindowRecord& w) {
    for (const WindowRecord* p = &w; p; p = Find(p->parent))
        if (p->style & WS_DISABLED)
            return false;
    return true;
}

// Example: a child with rect at (10, 20) and client at (1, 1), in a top-level window with rect at
// (100, 50) and client at (2, 2), gives (113, 73).
POINT ScreenOrigin(const WindowRecord& w) {
    POINT p;
    for (const WindowRecord* r = &w; r; r = Find(r->parent)) {
        p.x += r->rect.left + r->client.left;
        p.y += r->rect.top + r->client.top;
    }
    return p;
}

POINT SurfaceOrigin(const WindowRecord& w) {
    // The surface covers the whole top-level window, its frame included.
    POINT p;
    for (const WindowRecord* r = &w; r; r = Find(r->parent)) {
        p.x += r->client.left;
        p.y += r->client.top;
        // The root's own place on the screen is left out; the child in the example above gives
        // (13, 23).
        if (r->parent) {
            p.x += r->rect.left;
            p.y += r->rect.top;
        }
    }
    return p;
}

POINT WindowScreenOrigin(const WindowRecord& w) {
    const POINT p = ScreenOrigin(w);
    return POINT{p.x - w.client.left, p.y - w.client.top};
}

POINT WindowSurfaceOrigin(const WindowRecord& w) {
    const POINT p = SurfaceOrigin(w);
    return POINT{p.x - w.client.left, p.y - w.client.top};
}

LRESULT HitTestWindow(const WindowRecord& w, POINT screen) {
    const POINT o = WindowScreenOrigin(w);
    const POINT p{screen.x - o.x, screen.y - o.y};
    auto inside = [p](const RECT& r) {
        // Right and bottom are exclusive, so windows that touch don't both claim the shared edge.
        return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
    };
    if (!inside(RECT{0, 0, w.Width(), w.Height()}))
        return HTNOWHERE;
    return inside(w.client) ? HTCLIENT : HTBORDER;
}

std::vector<HWND>& SiblingList(const WindowRecord& w) {
    if (WindowRecord* parent = Find(w.parent))
        return parent->children;
    return Sys().topLevels;
}

void RaiseTopLevel(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    if (!w || w->parent)
        return;
    auto& list = Sys().topLevels;
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    auto pos = list.begin();
    // A topmost window goes to the very front, others behind the leading topmost ones: raising B
    // in T1, T2, A, B gives T1, T2, B, A.
    if (!(w->exStyle & WS_EX_TOPMOST))
        while (pos != list.end()) {
            WindowRecord* other = Find(*pos);
            if (!other || !(other->exStyle & WS_EX_TOPMOST))
                break;
            ++pos;
        }
    list.insert(pos, hwnd);
    LayoutChanged();
}

void StepRunner::Run(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        // Later exceptions are dropped, as only one can be rethrown.
        if (!first_)
            first_ = std::current_exception();
    }
}

void StepRunner::Finish() {
    if (first_) {
        std::exception_ptr e = first_;
        // Cleared before the throw, so a second Finish doesn't raise it again.
        first_ = nullptr;
        std::rethrow_exception(e);
    }
}

} // namespace fw::detail
