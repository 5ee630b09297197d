// Sections: update regions; clipping and surfaces; paint delivery; the public functions.

#include "qeledit/framework/win/Paint.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/draw/DeviceContext.h"
#include "qeledit/framework/draw/DeviceContextState.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/Style.h"
#include "qeledit/framework/draw/SysColors.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/PaintClipIndex.h"
#include "qeledit/framework/win/Paint_p.h"
#include "qeledit/framework/win/WindowErrors.h"
#include "qeledit/framework/win/WindowSystem_p.h"

#include <algorithm>
#include <array>
#include <utility>

namespace fw {

using namespace detail;

namespace {

RECT ClientRect(const WindowRecord& w) {
    return RECT{0, 0, w.ClientWidth(), w.ClientHeight()};
}

RECT RectOnSurface(const WindowRecord& w) {
    const POINT o = SurfaceOrigin(w);
    return RECT{o.x, o.y, o.x + w.ClientWidth(), o.y + w.ClientHeight()};
}

RECT WindowRectOnSurface(const WindowRecord& w) {
    const POINT o = WindowSurfaceOrigin(w);
    return RECT{o.x, o.y, o.x + w.Width(), o.y + w.Height()};
}

// Takes from region (surface coordinates) the visible children of parent above below (all
// when below is 0). Only those overlapping the region change it, so only those are looked at.
void SubtractChildren(PaintRegion& region, const WindowRecord& parent, HWND below) {
    if (region.Empty())
        return;
    const POINT o = SurfaceOrigin(parent);
    RECT within = region.Bounds();
    OffsetRect(&within, -o.x, -o.y);
    for (HWND child : VisibleChildrenOver(parent, below, within, true)) {
        RECT r = Find(child)->rect;
        OffsetRect(&r, o.x, o.y);
        region.Subtract(r);
    }
}

// The client area, or with whole the window with its frame; always within the parents' client
// areas. The region is reused by the next call.
const PaintRegion& ComputeClip(const WindowRecord& w, bool whole = false) {
    thread_local PaintRegion region;
    region.Clear();
    if (!IsVisibleChain(w) || w.destroying)
        return region;
    region.Add(whole ? WindowRectOnSurface(w) : RectOnSurface(w));
    for (const WindowRecord* p = Find(w.parent); p; p = Find(p->parent))
        region.Intersect(RectOnSurface(*p));
    if (w.style & WS_CLIPCHILDREN)
        SubtractChildren(region, w, nullptr);
    // Siblings above the window, or above an ancestor, cover it where the lower one clips.
    for (const WindowRecord* cur = &w; cur->parent; cur = Find(cur->parent)) {
        if (cur->style & WS_CLIPSIBLINGS)
            SubtractChildren(region, *Find(cur->parent), cur->handle);
    }
    return region;
}

// Notes r (surface coordinates) as drawn on. Few rectangles are kept: a paint's DCs mostly lie
// within the first one (the form's), and past the limit their bounds serve.
void NoteDrawn(WindowRecord& top, const RECT& r) {
    constexpr std::size_t kMostRects = 16;
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    const auto holds = [](const RECT& outer, const RECT& inner) {
        return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
               outer.bottom >= inner.bottom;
    };
    std::vector<RECT>& drawn = Sys().drawn[top.handle];
    for (const RECT& d : drawn)
        if (holds(d, r))
            return;
    std::erase_if(drawn, [&](const RECT& d) { return holds(r, d); });
    if (drawn.size() < kMostRects) {
        drawn.push_back(r);
        return;
    }
    RECT bounds = r;
    for (const RECT& d : drawn)
        UnionRect(&bounds, &bounds, &d);
    drawn.assign(1, bounds);
}

std::shared_ptr<Surface> EnsureSurface(WindowRecord& top) {
    const int width = std::clamp(top.Width(), 0, Surface::kMaxSide);
    const int height = std::clamp(top.Height(), 0, Surface::kMaxSide);
    if (!top.surface || top.surface->Width() != width || top.surface->Height() != height) {
        auto fresh = std::make_shared<Surface>(width, height);
        if (top.surface)
            fresh->Blit(*top.surface, RECT{0, 0, top.surface->Width(), top.surface->Height()}, 0,
                        0);
        top.surface = std::move(fresh);
        Sys().drawn[top.handle].clear();
        NoteDrawn(top, RECT{0, 0, width, height});
    }
    return top.surface;
}

// A window DC handed out by the window system; it keeps surface alive until it is given back.
HDC IssueDc(std::shared_ptr<Surface> surface, POINT origin, const PaintRegion& clip, bool paint) {
    HDC dc = CreateWindowDC(surface.get(), origin, clip);
    if (DeviceContextState* state = DeviceContextState::Find(dc)) {
        state->issuedSurface = std::move(surface);
        state->issued = true;
        state->issuedForPaint = paint;
    }
    return dc;
}

HDC MakeDc(WindowRecord& w, const PaintRegion& clip, bool paint, bool whole = false) {
    WindowRecord* top = Find(RootOf(w.handle));
    std::shared_ptr<Surface> surface = EnsureSurface(*top);
    NoteDrawn(*top, clip.Bounds());
    const POINT origin = whole ? WindowSurfaceOrigin(w) : SurfaceOrigin(w);
    return IssueDc(std::move(surface), origin, clip, paint);
}

// The DC the window system handed out, or nullptr.
const DeviceContextState* IssuedDc(HDC dc) {
    const DeviceContextState* state = DeviceContextState::Find(dc);
    return state && state->issued ? state : nullptr;
}

void FreeDc(HDC dc) {
    if (IssuedDc(dc))
        DeleteWindowDC(dc);
}

// The visible part of w's update region on the surface; reused by the next call.
const PaintRegion& UpdateOnSurface(const WindowRecord& w, const PaintRegion& update) {
    thread_local PaintRegion clip;
    clip = ComputeClip(w);
    thread_local PaintRegion moved;
    moved = update;
    const POINT o = SurfaceOrigin(w);
    moved.Offset(o.x, o.y);
    clip.Intersect(moved);
    return clip;
}

// WM_ERASEBKGND now with a DC over the update region; returns the procedure's answer.
LRESULT EraseNow(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    if (!w || !w->erase)
        return 0;
    const PaintRegion& clip = UpdateOnSurface(*w, w->update);
    w->erase = false;
    HDC dc = MakeDc(*w, clip, false);
    const TScopeGuard free([dc] { FreeDc(dc); });
    return Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
}

void ValidateInternal(HWND hwnd, const RECT* rect, bool children, bool allChildren) {
    WindowRecord* w = Find(hwnd);
    if (!w)
        return;
    if (rect) {
        w->update.Subtract(*rect);
        if (w->update.Empty())
            w->erase = false;
    } else {
        w->update.Clear();
        w->erase = false;
    }
    if (!children || ((w->style & WS_CLIPCHILDREN) && !allChildren))
        return;
    for (HWND child : std::vector<HWND>(w->children)) {
        const WindowRecord* c = Find(child);
        if (!c)
            continue;
        if (rect) {
            const int dx = c->rect.left + c->client.left;
            const int dy = c->rect.top + c->client.top;
            RECT r{rect->left - dx, rect->top - dy, rect->right - dx, rect->bottom - dy};
            ValidateInternal(child, &r, true, allChildren);
        } else {
            ValidateInternal(child, nullptr, true, allChildren);
        }
    }
}

// Paints the windows of a subtree (0: everything) until none needs it, guarding against a
// window that invalidates itself each time it paints.
void PaintUntilDone(HWND within) {
    const std::size_t limit = 1000 + 16 * Sys().windows.size();
    std::size_t painted = 0;
    while (HWND target = NextWindowToPaint(within)) {
        if (++painted > limit)
            throw EInvalidOperation("Windows keep invalidating themselves while they paint; "
                                    "painting was stopped");
        PaintWindowNow(target);
    }
}

} // namespace

namespace detail {

void ClearUpdate(WindowRecord& w) {
    w.update.Clear();
    w.erase = false;
    w.internalPaint = false;
    w.framePending = false;
}

void InvalidateFrame(WindowRecord& w) {
    if (w.HasFrame() && !w.destroying && IsVisibleChain(w)) {
        w.framePending = true;
        EnterPaintQueue(w);
    }
}

void PaintFrameNow(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    if (!w || !w->framePending)
        return;
    w->framePending = false;
    if (w->HasFrame() && IsVisibleChain(*w))
        Send(hwnd, WM_NCPAINT, 1, 0); // 1: the whole frame
}

void DrawDefaultFrame(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    if (!w || !w->HasFrame())
        return;
    const int width = w->Width();
    const int height = w->Height();
    // Rings from the outside in, never reaching into the client area the window has now (its
    // style may have changed without SWP_FRAMECHANGED).
    const int room = std::min(
        {w->client.left, w->client.top, width - w->client.right, height - w->client.bottom});
    const TFrameParts parts{(w->style & WS_CAPTION) == WS_BORDER,
                            (w->exStyle & WS_EX_CLIENTEDGE) != 0,
                            (w->exStyle & WS_EX_STATICEDGE) != 0};
    const TStyle& style = CurrentStyle();
    const TFrameRings rings =
        style.FrameRings(parts, style.FrameFollowsFocus() && Sys().focus == hwnd);
    const int count = rings.Count;
    if (count == 0 || room <= 0)
        return;
    HDC dc = GetWindowDC(hwnd);
    DeviceContextState* state = DeviceContextState::Find(dc);
    if (!state)
        return;
    // Straight into the DC's clip, as FillRect with the system colour's brush would draw: every
    // framed window paints eight of these small fills.
    const GdiRegion& clip = state->Clip();
    const auto fill = [state, &clip](const RECT& r, std::uint32_t argb) {
        state->Fill(clip, state->SurfaceX(r.left), state->SurfaceY(r.top), state->SurfaceX(r.right),
                    state->SurfaceY(r.bottom), argb);
    };
    for (int k = 0; k < count && k < room; ++k) {
        const std::uint32_t light = state->DeviceColor(GetSysColor(rings.Ring[k].TopLeft));
        const std::uint32_t dark = state->DeviceColor(GetSysColor(rings.Ring[k].BottomRight));
        // Top and left stop a pixel short, so the bottom-right colour takes both far corners.
        fill(RECT{k, k, width - k - 1, k + 1}, light);
        fill(RECT{k, k, k + 1, height - k - 1}, light);
        fill(RECT{k, height - k - 1, width - k, height - k}, dark);
        fill(RECT{width - k - 1, k, width - k, height - k}, dark);
    }
    if (style.CornerRadius() > 0 && room > 1 && width > 3 && height > 3) {
        // Rounded: the outer corners take the face the window usually stands on, and the outer
        // ring's colour steps one pixel inside.
        const std::uint32_t outside = state->DeviceColor(GetSysColor(COLOR_BTNFACE));
        const std::uint32_t ring = state->DeviceColor(GetSysColor(rings.Ring[0].TopLeft));
        for (const auto& [x, y, dx, dy] :
             {std::array{0, 0, 1, 1}, std::array{width - 1, 0, -1, 1},
              std::array{0, height - 1, 1, -1}, std::array{width - 1, height - 1, -1, -1}}) {
            fill(RECT{x, y, x + 1, y + 1}, outside);
            fill(RECT{x + dx, y + dy, x + dx + 1, y + dy + 1}, ring);
        }
    }
    ReleaseDC(hwnd, dc);
}

void InvalidateInternal(HWND hwnd, const RECT* rect, bool erase, bool children, bool allChildren) {
    WindowRecord* w = Find(hwnd);
    if (!w || w->destroying || !IsVisibleChain(*w))
        return;
    PaintRegion area(ClientRect(*w));
    if (rect)
        area.Intersect(*rect);
    if (area.Empty())
        return;
    const RECT r = area.Bounds();
    w->update.Add(r);
    EnterPaintQueue(*w);
    w->erase = w->erase || erase;
    ++w->invalidations;
    if (!children || ((w->style & WS_CLIPCHILDREN) && !allChildren))
        return;
    // Only the children the rectangle overlaps take part. They wait on one stack shared by
    // the nested calls, which push theirs above this call's and take them off again.
    thread_local std::vector<HWND> pending;
    const std::size_t base = pending.size();
    const std::vector<HWND>& reached = VisibleChildrenOver(*w, nullptr, r);
    pending.insert(pending.end(), reached.begin(), reached.end());
    const TScopeGuard drop([base] { pending.resize(base); });
    for (std::size_t i = base; i < pending.size(); ++i) {
        const HWND child = pending[i];
        WindowRecord* c = Find(child);
        if (!c || !(c->style & WS_VISIBLE))
            continue;
        // The parent's painting may cover the child's frame too.
        const int dx = c->rect.left + c->client.left;
        const int dy = c->rect.top + c->client.top;
        if (c->HasFrame()) {
            // The part of r on the child reaches past its client area.
            const RECT client{dx, dy, dx + c->ClientWidth(), dy + c->ClientHeight()};
            RECT on;
            if (IntersectRect(&on, &c->rect, &r) &&
                (on.left < client.left || on.top < client.top || on.right > client.right ||
                 on.bottom > client.bottom))
                InvalidateFrame(*c);
        }
        RECT inChild{r.left - dx, r.top - dy, r.right - dx, r.bottom - dy};
        InvalidateInternal(child, &inChild, erase, true, allChildren);
    }
}

void InvalidateParentArea(const WindowRecord& w, const RECT& rectInParent) {
    // Siblings under the old place show again, so they repaint even below WS_CLIPCHILDREN.
    InvalidateInternal(w.parent, &rectInParent, true, true, true);
}

LRESULT DispatchPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    WindowRecord* w = Find(hwnd);
    if (!w)
        return 0;
    PaintFrameNow(hwnd);
    if (!(w = Find(hwnd)))
        return 0;
    // A procedure that neither painted nor asked for more would get WM_PAINT for ever.
    const std::uint64_t before = w->invalidations;
    const TScopeGuard settle([&] {
        if (WindowRecord* still = Find(hwnd); still && still->invalidations == before)
            ClearUpdate(*still);
    });
    return Send(hwnd, WM_PAINT, wParam, lParam);
}

void PaintWindowNow(HWND hwnd) {
    DispatchPaint(hwnd, 0, 0);
}

} // namespace detail

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
        for (HWND top : std::vector<HWND>(Sys().topLevels))
            InvalidateInternal(top, nullptr, erase != FALSE, true, false);
        return TRUE;
    }
    if (!FindOrFail(hwnd))
        return FALSE;
    InvalidateInternal(hwnd, rect, erase != FALSE, true, false);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    if (!FindOrFail(hwnd))
        return FALSE;
    ValidateInternal(hwnd, rect, false, false);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return FALSE;
    const bool pending = !w->update.Empty();
    if (rect)
        *rect = w->update.Bounds();
    if (erase && pending)
        EraseNow(hwnd);
    return pending ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
    if (!FindOrFail(hwnd))
        return FALSE;
    PaintUntilDone(hwnd);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    if (region) {
        Sys().lastError = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    if (!hwnd) {
        for (HWND top : std::vector<HWND>(Sys().topLevels))
            RedrawWindow(top, rect, nullptr, flags);
        return TRUE;
    }
    WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return FALSE;
    const bool children = !(flags & RDW_NOCHILDREN);
    const bool all = (flags & RDW_ALLCHILDREN) != 0;
    if (flags & RDW_INVALIDATE) {
        InvalidateInternal(hwnd, rect, (flags & RDW_ERASE) != 0, children, all);
        if (flags & RDW_INTERNALPAINT) {
            w->internalPaint = IsVisibleChain(*w);
            EnterPaintQueue(*w);
        }
        if (flags & RDW_FRAME)
            InvalidateFrame(*w);
    }
    if (flags & RDW_VALIDATE) {
        ValidateInternal(hwnd, rect, children, all);
        if (flags & RDW_NOINTERNALPAINT)
            w->internalPaint = false;
        if (flags & RDW_NOFRAME)
            w->framePending = false;
    }
    if (flags & RDW_NOERASE)
        w->erase = false;
    if (flags & RDW_ERASENOW) {
        PaintFrameNow(hwnd);
        EraseNow(hwnd);
    }
    if (flags & RDW_UPDATENOW) {
        if (children) {
            PaintUntilDone(hwnd);
        } else if (NeedsPaint(*w) && IsVisibleChain(*w)) {
            PaintWindowNow(hwnd);
        }
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    if (!paint)
        return nullptr;
    *paint = PAINTSTRUCT{};
    if (!FindOrFail(hwnd))
        return nullptr;
    PaintFrameNow(hwnd);
    WindowRecord* w = Find(hwnd);
    if (!w)
        return nullptr;
    const bool erase = w->erase;
    paint->rcPaint = w->update.Bounds();
    const PaintRegion& clip = UpdateOnSurface(*w, w->update);
    ClearUpdate(*w);
    HDC dc = MakeDc(*w, clip, true);
    paint->hdc = dc;
    if (erase && dc) {
        const TScopeGuard undo(
            [dc, paint] {
                FreeDc(dc);
                paint->hdc = nullptr;
            },
            TGuardRun::OnFailure);
        paint->fErase = Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    }
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint || !paint->hdc)
        return FALSE;
    const DeviceContextState* state = IssuedDc(paint->hdc);
    if (!state || !state->issuedForPaint)
        return FALSE;
    FreeDc(paint->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    WindowSystem& s = Sys();
    if (!hwnd) {
        if (!s.screenSurface)
            s.screenSurface = std::make_shared<Surface>(1, 1);
        return IssueDc(s.screenSurface, POINT{}, PaintRegion{}, false);
    }
    WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return nullptr;
    return MakeDc(*w, ComputeClip(*w), false);
}

HDC GetWindowDC(HWND hwnd) {
    if (!hwnd)
        return GetDC(hwnd);
    WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return nullptr;
    return MakeDc(*w, ComputeClip(*w, true), false, true);
}

int ReleaseDC(HWND, HDC dc) {
    const DeviceContextState* state = IssuedDc(dc);
    if (!state || state->issuedForPaint)
        return 0;
    FreeDc(dc);
    return 1;
}

std::vector<RECT> GetWindowClipRects(HWND hwnd) {
    const WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return {};
    const std::span<const RECT> rects = ComputeClip(*w).Rects();
    return std::vector<RECT>(rects.begin(), rects.end());
}

std::vector<RECT> GetUpdateRects(HWND hwnd) {
    const WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return {};
    const std::span<const RECT> rects = w->update.Rects();
    return std::vector<RECT>(rects.begin(), rects.end());
}

const Surface* GetWindowSurface(HWND topLevel) {
    WindowRecord* w = FindOrFail(topLevel);
    if (!w || w->parent)
        return nullptr;
    return EnsureSurface(*w).get();
}

std::vector<RECT> TakeDrawnRects(HWND topLevel) {
    WindowRecord* w = FindOrFail(topLevel);
    if (!w || w->parent || !w->surface)
        return {};
    return std::exchange(Sys().drawn[topLevel], {});
}

void UpdateAllWindows() {
    PaintUntilDone(nullptr);
}

} // namespace fw
