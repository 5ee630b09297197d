/*
 * Moves, sizes, restacks, shows and enables windows, and finds where they are and which one lies
 * under a point. MoveWindow, BringWindowToTop and a ShowWindow that changes visibility go through
 * SetWindowPos, which lets the procedure adjust the request, works out the client area, updates
 * the record, marks what to repaint and reports the result. A top-level rect is in screen
 * coordinates, a child's in its parent's client area, and a client rect is relative to its own
 * window's corner. A sent message may destroy the window, so a record is looked up again before it
 * is used after one.
 */
#include "qeledit/framework/win/WindowPos.h"

#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/InputFocus_p.h"
#include "qeledit/framework/win/Paint_p.h"
#include "qeledit/framework/win/WindowPos_p.h"
#include "qeledit/framework/win/WindowSystem_p.h"

#include <algorithm>
#include <iterator>

namespace fw {

using namespace detail;

namespace {

// Right and bottom are outside: a rect from 0 to 10 holds 9 but not 10. Windows that touch
// therefore never share a point, and an empty rect holds none.
bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Where hwnd is in list, searched from the bottom: a window just made sits there, and the
// sibling it is placed under is near it, so that placing each new child costs what lies below
// it, not the whole list.
std::vector<HWND>::iterator FindFromBottom(std::vector<HWND>& list, HWND hwnd) {
    const auto found = std::find(list.rbegin(), list.rend(), hwnd);
    // The base of a reverse iterator is one past the element it refers to, hence the step back:
    // for the last element, base is end().
    return found == list.rend() ? list.end() : std::prev(found.base());
}

// Moves hwnd in list to just before at (an iterator into list); returns whether it moved.
bool MoveBefore(std::vector<HWND>& list, HWND hwnd, std::vector<HWND>::iterator at) {
    const auto from = FindFromBottom(list, hwnd);
    // The second and third tests catch a window that is already in place, so the caller does not
    // repaint for nothing.
    if (from == list.end() || from == at || from + 1 == at)
        return false;
    // Rotating shifts only the windows in between and keeps their order. In A B C D, moving B to
    // the end gives A C D B; moving D to the front gives D A B C.
    if (from < at)
        std::rotate(from, from + 1, at);
    else
        std::rotate(at, from, from + 1);
    return true;
}

// Returns whether the window's place among its siblings changed.
bool ApplyZOrder(WindowRecord& w, HWND insertAfter) {
    auto& list = SiblingList(w);
    const bool top = !w.parent;
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST ||
        (top && insertAfter == HWND_TOP)) {
        // The topmost band is for top-level windows only; a child asked to join or leave it stays
        // where it is.
        if (!top)
            return false;
        // RaiseTopLevel does the placing here, so a copy of the order is the way to tell whether
        // anything moved. A change of WS_EX_TOPMOST alone does not count.
        const std::vector<HWND> before = list;
        if (insertAfter == HWND_TOPMOST)
            w.exStyle |= WS_EX_TOPMOST;
        else if (insertAfter == HWND_NOTOPMOST)
            w.exStyle &= ~WS_EX_TOPMOST;
        RaiseTopLevel(w.handle);
        return list != before;
    }
    if (insertAfter == HWND_TOP)
        return MoveBefore(list, w.handle, list.begin());
    if (insertAfter == HWND_BOTTOM)
        return MoveBefore(list, w.handle, list.end());
    if (insertAfter == w.handle)
        return false;
    // An insertAfter that is not a sibling leaves the order as it was.
    const auto after = FindFromBottom(list, insertAfter);
    if (after == list.end())
        return false;
    return MoveBefore(list, w.handle, after + 1);
}

// Expects a point in w's client area. At each level it takes off the child's corner, then the
// child's client inset: with a child at (10,20) and an inset of (2,2), the point (15,30) becomes
// (5,10) in the window and (3,8) in its client area.
HWND DeepestChild(const WindowRecord& w, POINT client) {
    for (HWND child : w.children) {
        const WindowRecord* c = Find(child);
        if (!c || !(c->style & WS_VISIBLE) || c->destroying || !Inside(c->rect, client))
            continue;
        // A disabled child gives the point to its parent, and siblings beneath it are not tried.
        if (c->style & WS_DISABLED)
            return w.handle;
        const POINT inWindow{client.x - c->rect.left, client.y - c->rect.top};
        if (!Inside(c->client, inWindow))
            return child; // on its frame, where no grandchild reaches
        return DeepestChild(*c, POINT{inWindow.x - c->client.left, inWindow.y - c->client.top});
    }
    return w.handle;
}

} // namespace

// Asks the procedure for the client area and stores it relative to the window's corner. Returns
// false only when the window is gone. With pos it sends the TRUE form, with the old window and
// client rects; w->rect still holds the old place meanwhile.
bool detail::CalcClientRect(HWND hwnd, const RECT& windowRect, const WINDOWPOS* pos) {
    WindowRecord* w = Find(hwnd);
    if (!w)
        return false;
    RECT result = windowRect;
    if (pos) {
        const RECT oldWindow = w->rect;
        const RECT oldClient{oldWindow.left + w->client.left, oldWindow.top + w->client.top,
                             oldWindow.left + w->client.right, oldWindow.top + w->client.bottom};
        // The procedure gets a copy, so its changes to the WINDOWPOS do not reach the caller's.
        WINDOWPOS copy = *pos;
        NCCALCSIZE_PARAMS params{{windowRect, oldWindow, oldClient}, &copy};
        Send(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        result = params.rgrc[0];
    } else {
        Send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&result));
    }
    if (!(w = Find(hwnd)))
        return false;
    // A procedure's answer is kept inside the window, however odd.
    const int width = windowRect.right - windowRect.left;
    const int height = windowRect.bottom - windowRect.top;
    RECT c{result.left - windowRect.left, result.top - windowRect.top,
           result.right - windowRect.left, result.bottom - windowRect.top};
    // Left and top go first because they are the lower limits for right and bottom. In a window
    // 100 wide, an answer of -5 to 120 becomes 0 to 100, and 30 to 10 becomes the empty 30 to 30.
    c.left = std::clamp(c.left, 0, width);
    c.top = std::clamp(c.top, 0, height);
    c.right = std::clamp(c.right, c.left, width);
    c.bottom = std::clamp(c.bottom, c.top, height);
    w->client = c;
    LayoutChanged();
    return true;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WindowSystem& s = Sys();
    WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return FALSE;
    WINDOWPOS pos{hwnd, insertAfter, x, y, std::max(cx, 0), std::max(cy, 0), flags};
    // Parts that are not to change are filled in with the current values, so that
    // WM_WINDOWPOSCHANGING shows the real place and size.
    if (flags & SWP_NOMOVE) {
        pos.x = w->rect.left;
        pos.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = w->Width();
        pos.cy = w->Height();
    }
    Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = Find(hwnd)))
        return FALSE;
    // From here on the procedure's version of the request counts, flags included. The two client
    // bits are dropped because they are results, worked out again for WM_WINDOWPOSCHANGED.
    flags = pos.flags & ~(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE);

    // Taken after the message, since its handler may itself have moved or restyled the window.
    const RECT old = w->rect;
    const RECT oldClient = w->client;
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    RECT now = old;
    if (!(flags & SWP_NOMOVE)) {
        now = RECT{pos.x, pos.y, pos.x + (old.right - old.left), pos.y + (old.bottom - old.top)};
    }
    if (!(flags & SWP_NOSIZE)) {
        now.right = now.left + std::max(pos.cx, 0);
        now.bottom = now.top + std::max(pos.cy, 0);
    }
    const bool moved = now.left != old.left || now.top != old.top;
    const bool sized = (now.right - now.left) != (old.right - old.left) ||
                       (now.bottom - now.top) != (old.bottom - old.top);
    // A plain move needs no new client area, as that is kept relative to the window's corner.
    if (sized || (flags & SWP_FRAMECHANGED)) {
        if (!CalcClientRect(hwnd, now, &pos))
            return FALSE;
        w = Find(hwnd);
    }
    w->rect = now;
    // A frame change can shift the client area inside a window that stays put.
    const bool insetMoved = w->client.left != oldClient.left || w->client.top != oldClient.top;
    const bool clientMoved = moved || insetMoved;
    const bool clientSized = w->ClientWidth() != oldClient.right - oldClient.left ||
                             w->ClientHeight() != oldClient.bottom - oldClient.top;
    const bool restacked = !(flags & SWP_NOZORDER) && ApplyZOrder(*w, pos.hwndInsertAfter);
    const bool shown = (flags & SWP_SHOWWINDOW) && !wasVisible;
    const bool hidden = (flags & SWP_HIDEWINDOW) && wasVisible;
    if (shown)
        w->style |= WS_VISIBLE;
    if (hidden)
        w->style &= ~WS_VISIBLE;
    if (moved || sized || shown || restacked)
        ChildrenChanged(w->parent);
    else
        LayoutChanged();

    if (!(flags & SWP_NOREDRAW)) {
        // The old rect is what the window uncovers in its parent; a window that was hidden had
        // nothing there.
        if (w->parent && wasVisible && (moved || sized || hidden || restacked))
            InvalidateParentArea(*w, old);
        // A top-level window keeps its pixels when it only moves; a child is drawn afresh.
        const bool redrawSelf =
            shown || sized || clientSized || insetMoved || (w->parent && (moved || restacked));
        // A window that has just appeared shows its whole subtree for the first time, so its
        // children need painting too, clipped or not.
        if (redrawSelf && (w->style & WS_VISIBLE))
            InvalidateInternal(hwnd, nullptr, true, true, shown);
        if (redrawSelf || (flags & SWP_FRAMECHANGED))
            InvalidateFrame(*w);
    }
    StepRunner steps;
    if (hidden) {
        ClearUpdate(*w);
        steps.Run([hwnd] { FocusLeavingSubtree(hwnd, true); });
        if (s.active == hwnd)
            steps.Run([hwnd] { ActivateNextAfter(hwnd); });
    }
    steps.Finish();
    // The new place had been applied, so a window destroyed during these steps still counts as
    // success.
    if (!(w = Find(hwnd)))
        return TRUE;

    WINDOWPOS done = pos;
    done.x = now.left;
    done.y = now.top;
    done.cx = now.right - now.left;
    done.cy = now.bottom - now.top;
    // Flags are added for whatever did not change. A window at (10,10) sized 100 by 50 and set to
    // (10,10), 120 by 50, reports SWP_NOMOVE but not SWP_NOSIZE.
    done.flags = flags | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE) |
                 (clientMoved ? 0 : SWP_NOCLIENTMOVE) | (clientSized ? 0 : SWP_NOCLIENTSIZE);
    Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));

    w = Find(hwnd);
    // Activation comes last, once the window has heard of its new place. Without SWP_NOACTIVATE
    // even a plain move activates a visible, enabled top-level window.
    if (w && !(flags & SWP_NOACTIVATE) && !w->parent && (w->style & WS_VISIBLE) &&
        !(w->style & WS_DISABLED) && s.active != hwnd)
        SetActiveWindow(hwnd);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
    // SWP_NOACTIVATE is left out, so a visible, enabled top-level window also becomes active.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Returns whether the window was visible before, not whether the call worked. Every command but
// SW_HIDE shows the window at its present size; the command otherwise only decides on activation.
BOOL ShowWindow(HWND hwnd, int command) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return FALSE;
    const bool was = (w->style & WS_VISIBLE) != 0;
    const bool show = command != SW_HIDE;
    constexpr int kShowMinNoActive = 7;
    const bool activate = show && !w->parent && command != SW_SHOWNA &&
                          command != SW_SHOWNOACTIVATE && command != kShowMinNoActive;
    if (show != was) {
        // Sent only on a real change and before the style bit flips, so the handler still sees the
        // old state.
        Send(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!Find(hwnd))
            return was;
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER |
                         (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) |
                         (activate ? 0 : SWP_NOACTIVATE));
    } else if (activate && GetActiveWindow() != hwnd) {
        SetActiveWindow(hwnd);
    }
    return was ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    return w && IsVisibleChain(*w) ? TRUE : FALSE;
}

// Returns whether the window was disabled before. A call that changes nothing sends nothing.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowSystem& s = Sys();
    WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return FALSE;
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        Send(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        // Sent while the window is still enabled; capture and focus are taken from its subtree
        // only after the bit is set, and WM_ENABLE comes last.
        Send(hwnd, WM_CANCELMODE, 0, 0);
        if (!(w = Find(hwnd)))
            return FALSE;
        w->style |= WS_DISABLED;
        StepRunner steps;
        if (IsSelfOrDescendant(hwnd, s.capture))
            steps.Run([] { ReleaseCapture(); });
        steps.Run([hwnd] { FocusLeavingSubtree(hwnd, false); });
        steps.Finish();
        Send(hwnd, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    // Looks at the window's own bit only; a disabled parent makes no difference.
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w || !rect)
        return FALSE;
    POINT o = WindowScreenOrigin(*w);
    *rect = RECT{o.x, o.y, o.x + w->Width(), o.y + w->Height()};
    return TRUE;
}

// A child with a parent gets its stored rect. The rest get screen coordinates, except that a
// window with both WS_CHILD and WS_POPUP and an owner is mapped into the owner's client area, its
// rect passed as two points.
BOOL GetWindowRectInParent(HWND hwnd, RECT* rect) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w || !rect)
        return FALSE;
    if ((w->style & WS_CHILD) && w->parent) {
        *rect = w->rect;
        return TRUE;
    }
    GetWindowRect(hwnd, rect);
    // Without a parent, GetParent's answer is the owner of a popup.
    if (w->style & WS_CHILD)
        if (const HWND parent = (w->style & WS_POPUP) ? w->owner : nullptr)
            MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(rect), 2);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->ClientWidth(), w->ClientHeight()};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w || !point)
        return FALSE;
    POINT o = ScreenOrigin(*w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w || !point)
        return FALSE;
    POINT o = ScreenOrigin(*w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT a, b;
    if (from) {
        WindowRecord* w = FindOrFail(from);
        if (!w)
            return 0;
        a = ScreenOrigin(*w);
    }
    if (to) {
        WindowRecord* w = FindOrFail(to);
        if (!w)
            return 0;
        b = ScreenOrigin(*w);
    }
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The shift is packed with x in the low word and y in the high word. A shift of (0,0) returns
    // 0, just as a stale handle does.
    return static_cast<int>(MAKELPARAM(dx, dy));
}

HWND WindowFromPoint(POINT screenPoint) {
    for (HWND top : Sys().topLevels) {
        const WindowRecord* t = Find(top);
        if (!t || !(t->style & WS_VISIBLE) || t->destroying || !Inside(t->rect, screenPoint))
            continue;
        // A disabled top-level window hides those beneath it from the search, so the answer is
        // none at all.
        if (t->style & WS_DISABLED)
            return nullptr;
        const POINT inWindow{screenPoint.x - t->rect.left, screenPoint.y - t->rect.top};
        if (!Inside(t->client, inWindow))
            return top;
        return DeepestChild(*t, POINT{inWindow.x - t->client.left, inWindow.y - t->client.top});
    }
    return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

// Looks at direct children only, the topmost match first. A point outside the parent's client area
// gives null, and one that no accepted child covers gives the parent.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
    WindowRecord* p = FindOrFail(parent);
    if (!p || !Inside(RECT{0, 0, p->ClientWidth(), p->ClientHeight()}, point))
        return nullptr;
    for (HWND child : p->children) {
        const WindowRecord* c = Find(child);
        if (!c || ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) ||
            ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)))
            continue;
        if (Inside(c->rect, point))
            return child;
    }
    return parent;
}

} // namespace fw
