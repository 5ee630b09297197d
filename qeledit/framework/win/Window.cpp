// Sections: classes; creation and destruction; procedures; window values; the tree; text;
// the default procedure.

#include "qeledit/framework/win/Window.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/win/InputCursor.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/InputFocus_p.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/Paint_p.h"
#include "qeledit/framework/win/WindowPos.h"
#include "qeledit/framework/win/WindowPos_p.h"
#include "qeledit/framework/win/WindowSystem_p.h"
#include "qeledit/framework/win/WindowTimers_p.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace fw {

using namespace detail;

namespace {

// Atoms count up from 0xC000 and serve as RegisterClassA's non-zero result; FindClass looks
// classes up by name, not by atom.
ATOM nextAtom = 0xC000;

std::shared_ptr<ClassRecord> FindClass(const char* name) {
    if (!name)
        return nullptr;
    auto& classes = Sys().classes;
    auto it = classes.find(std::string_view(name));
    return it == classes.end() ? nullptr : it->second;
}

// Lists a window before its children, and the children in Z order from the top. A handle without a
// record adds nothing.
void PreOrder(HWND hwnd, std::vector<HWND>& out) {
    WindowRecord* w = Find(hwnd);
    if (!w)
        return;
    out.push_back(hwnd);
    for (HWND child : w->children)
        PreOrder(child, out);
}

// Lists the children before their parent, so that whoever walks the list can remove each window
// while its parent still exists.
void PostOrder(HWND hwnd, std::vector<HWND>& out) {
    WindowRecord* w = Find(hwnd);
    if (!w)
        return;
    for (HWND child : std::vector<HWND>(w->children))
        PostOrder(child, out);
    out.push_back(hwnd);
}

// Takes the record out of every table; the last step of destruction.
void RemoveRecord(HWND hwnd) {
    WindowSystem& s = Sys();
    WindowRecord* w = Find(hwnd);
    if (!w)
        return;
    // The list is chosen from the record's place in the tree, so this must happen while the record
    // is still in the table.
    auto& siblings = SiblingList(*w);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    LayoutChanged();
    // Balances the increment in CreateWindowExA; UnregisterClassA refuses a class while this count
    // is above zero.
    if (w->windowClass)
        --w->windowClass->windows;
    RemoveTimersOf(hwnd);
    s.drawn.erase(hwnd);
    // Messages still queued for the handle go with it, so none is delivered to a window that no
    // longer exists.
    std::erase_if(s.queue, [hwnd](const QueueEntry& e) { return e.msg.hwnd == hwnd; });
    // Every slot of the shared state that could still name this window is emptied, or input would
    // go on being directed at a dead handle.
    for (HWND* slot :
         {&s.focus, &s.focusUnannounced, &s.active, &s.capture, &s.lastClick.hwnd, &s.mouseTrack})
        if (*slot == hwnd)
            *slot = nullptr;
    // Children still listed belong to no one now; their records go with their own removal.
    for (HWND child : w->children)
        if (WindowRecord* c = Find(child))
            c->parent = nullptr;
    // The record leaves the table last because the steps above still read w and its children; w
    // must not be used after this.
    s.windows.Take(reinterpret_cast<std::uintptr_t>(hwnd));
}

// The frame that the default WM_NCCALCSIZE leaves around the client area, per side.
RECT FrameWidths(DWORD style, DWORD exStyle) {
    // WS_CAPTION holds WS_BORDER: a captioned window is a form, whose frame, like that of
    // WS_THICKFRAME and WS_DLGFRAME, the host (X11) draws outside the window, so it adds nothing.
    int width = (style & WS_CAPTION) == WS_BORDER ? 1 : 0;
    // The client edge is the deeper of the two sunken edges and takes the static one's place.
    if (exStyle & WS_EX_CLIENTEDGE)
        width += 2;
    else if (exStyle & WS_EX_STATICEDGE)
        width += 1;
    return RECT{width, width, width, width};
}

} // namespace

// ---- classes ----

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    WindowSystem& s = Sys();
    if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
        !*windowClass->lpszClassName) {
        s.lastError = ERROR_INVALID_PARAMETER;
        return 0;
    }
    // A second registration under the same name fails and leaves the first class untouched.
    if (s.classes.count(std::string_view(windowClass->lpszClassName))) {
        s.lastError = ERROR_CLASS_ALREADY_EXISTS;
        return 0;
    }
    auto record = std::make_shared<ClassRecord>();
    record->info = *windowClass;
    // Windows of the class share this one procedure object until SetWindowProc gives one of them
    // its own.
    record->proc = std::make_shared<const WindowProc>(windowClass->lpfnWndProc);
    record->name = windowClass->lpszClassName;
    // The copied info still points at the caller's strings, so its pointers are turned to the
    // record's own copies, which live as long as the class.
    record->info.lpszClassName = record->name.c_str();
    if (windowClass->lpszMenuName) {
        record->menuName = windowClass->lpszMenuName;
        record->info.lpszMenuName = record->menuName.c_str();
    }
    // The key is a copy of its own, so it does not depend on the record pointer that is moved in
    // the same call.
    std::string name = record->name;
    s.classes.emplace(std::move(name), std::move(record));
    return nextAtom++;
}

BOOL UnregisterClassA(const char* className, HINSTANCE) {
    WindowSystem& s = Sys();
    std::shared_ptr<ClassRecord> record = FindClass(className);
    if (!record) {
        s.lastError = ERROR_CLASS_DOES_NOT_EXIST;
        return FALSE;
    }
    // CreateWindowExA raises the count and RemoveRecord lowers it, so a class can go only after
    // its last window's record has.
    if (record->windows > 0) {
        s.lastError = ERROR_CLASS_HAS_WINDOWS;
        return FALSE;
    }
    // The local shared pointer keeps the record, and with it the name used as the key, alive
    // during the erase.
    s.classes.erase(record->name);
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE, const char* className, WNDCLASSA* windowClass) {
    std::shared_ptr<ClassRecord> record = FindClass(className);
    if (!record) {
        Sys().lastError = ERROR_CLASS_DOES_NOT_EXIST;
        return FALSE;
    }
    // A null windowClass turns the call into a plain test of whether the class exists. The strings
    // in the filled structure belong to the class record and are not the caller's to free.
    if (windowClass)
        *windowClass = record->info;
    return TRUE;
}

int GetClassNameA(HWND hwnd, char* buffer, int size) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w || !buffer || size <= 0)
        return 0;
    // One byte is kept for the terminator: a class named "Button" and a size of 4 give "But" and a
    // result of 3.
    int n = std::min<int>(static_cast<int>(w->windowClass->name.size()), size - 1);
    std::memcpy(buffer, w->windowClass->name.data(), n);
    buffer[n] = '\0';
    return n;
}

// ---- creation and destruction ----

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param) {
    WindowSystem& s = Sys();
    std::shared_ptr<ClassRecord> cls = FindClass(className);
    if (!cls) {
        s.lastError = ERROR_CANNOT_FIND_WND_CLASS;
        return nullptr;
    }
    WindowRecord* parentRecord = nullptr;
    if (parent) {
        parentRecord = Find(parent);
        // A parent that is being destroyed takes no new children, since DestroyWindow has already
        // listed the subtree it is going to tear down.
        if (!parentRecord || parentRecord->destroying) {
            s.lastError = ERROR_INVALID_WINDOW_HANDLE;
            return nullptr;
        }
    }
    const bool child = (style & WS_CHILD) != 0;
    if (child && !parentRecord) {
        s.lastError = ERROR_TLW_WITH_WSCHILD;
        return nullptr;
    }

    auto record = std::make_unique<WindowRecord>();
    s.nextHandle += 4;
    HWND hwnd = reinterpret_cast<HWND>(s.nextHandle);
    record->handle = hwnd;
    record->windowClass = cls;
    record->proc = cls->proc;
    // A child hangs below its parent. Any other window is top-level, and the parent argument only
    // names its owner, taken as the root of that window: a popup created with a button as parent
    // is owned by the button's form.
    record->parent = child ? parent : nullptr;
    record->owner = child ? nullptr : RootOf(parent);
    // Negative sizes count as 0: x = 10 with width -5 gives left and right both 10. The client
    // area starts as the whole window until CalcClientRect takes the frame off.
    record->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    record->client = RECT{0, 0, record->Width(), record->Height()};
    // Win32 shows the window after creation, so WS_VISIBLE is not seen during WM_CREATE.
    record->style = style & ~WS_VISIBLE;
    record->exStyle = exStyle;
    // For a child the menu argument carries the control id, as in Win32; GetDlgItem and
    // GetDlgCtrlID read it back.
    record->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
    record->instance = instance;
    ++cls->windows;
    // The record enters the table before the first message, so the procedure can already use the
    // handle during WM_NCCREATE.
    s.windows.Insert(reinterpret_cast<std::uintptr_t>(hwnd), std::move(record));
    if (child)
        parentRecord->children.push_back(hwnd); // new children go to the bottom, as in Win32
    else
        RaiseTopLevel(hwnd);
    ChildrenChanged(child ? parent : nullptr);

    // The procedure sees the caller's arguments as given: sizes are not raised to 0 and the style
    // still holds WS_VISIBLE, unlike the values in the record.
    CREATESTRUCTA cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // A window that fails on its way into being goes again; the first exception is the one
    // the caller needs to see.
    const TScopeGuard undo(
        [hwnd] {
            if (WindowRecord* w = Find(hwnd); w && !w->destroying)
                DestroyWindow(hwnd);
        },
        TGuardRun::OnFailure);
    // A refusal here ends the window with WM_NCDESTROY alone. WM_DESTROY is not sent because the
    // window never got as far as WM_CREATE.
    if (!Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (Find(hwnd)) {
            Send(hwnd, WM_NCDESTROY, 0, 0);
            RemoveRecord(hwnd);
        }
        return nullptr;
    }
    // Any message may run code that destroys the window, so the handle is looked up again after
    // each one instead of trusting an earlier record pointer.
    if (!Find(hwnd) || !CalcClientRect(hwnd, Find(hwnd)->rect, nullptr))
        return nullptr;
    // -1 is the one result that refuses creation at this stage; unlike the refusal of WM_NCCREATE,
    // it takes the full path through DestroyWindow.
    if (Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    WindowRecord* w = Find(hwnd);
    if (!w)
        return nullptr;
    Send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
    if (!(w = Find(hwnd)))
        return nullptr;
    // The position sent is that of the client area: a window at (20, 30) with a 2-pixel frame
    // reports (22, 32).
    Send(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
    if (!Find(hwnd))
        return nullptr;
    // Showing comes last, when the window has had its size and position messages. It can run
    // procedures as well, hence the final lookup.
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return Find(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    WindowSystem& s = Sys();
    WindowRecord* w = FindOrFail(hwnd);
    // The flag makes a nested call from the window's own WM_DESTROY or WM_NCDESTROY handler return
    // FALSE instead of starting a second teardown.
    if (!w || w->destroying)
        return FALSE;
    StepRunner steps;

    // The owned windows are collected first, because destroying each of them changes the topLevels
    // list being read.
    std::vector<HWND> owned;
    for (HWND top : s.topLevels)
        if (WindowRecord* t = Find(top); t && t->owner == hwnd)
            owned.push_back(top);
    for (HWND o : owned)
        steps.Run([o] { DestroyWindow(o); });
    // Destroying the owned windows runs their procedures, which may have destroyed this window
    // too; w is stale until looked up again.
    w = Find(hwnd);
    if (!w || w->destroying) {
        steps.Finish();
        return TRUE;
    }

    // The whole subtree is marked before any message goes out. From here CreateWindowExA and
    // SetParent refuse these windows as parents, and DestroyWindow refuses to start on any of
    // them.
    std::vector<HWND> order;
    PreOrder(hwnd, order);
    for (HWND h : order)
        Find(h)->destroying = true;
    LayoutChanged();

    // The parent's area is invalidated while the window still has its rectangle and parent, so
    // that what lay beneath it is painted again.
    if (w->style & WS_VISIBLE) {
        w->style &= ~WS_VISIBLE;
        if (w->parent)
            InvalidateParentArea(*w, w->rect);
    }
    // Capture, focus and activation move away before WM_DESTROY, while the tree is still complete.
    if (IsSelfOrDescendant(hwnd, s.capture))
        steps.Run([] { ReleaseCapture(); });
    steps.Run([hwnd] { FocusLeavingSubtree(hwnd, true); });
    if (s.active == hwnd)
        steps.Run([hwnd] { ActivateNextAfter(hwnd); });

    // WM_DESTROY goes from the top down, so a parent hears it while its children still exist and
    // can still be asked for their state.
    for (HWND h : order)
        steps.Run([h] { Send(h, WM_DESTROY, 0, 0); });
    // Post-order: each window after its children, the children in Z order, as Win32 does.
    std::vector<HWND> bottomUp;
    // The tree is walked again because WM_DESTROY handlers may have changed it since order was
    // made.
    PostOrder(hwnd, bottomUp);
    for (HWND h : bottomUp) {
        // WM_NCDESTROY is the last message a window gets. Its record goes only afterwards, so the
        // handler can still read user data and free what it points to.
        steps.Run([h] { Send(h, WM_NCDESTROY, 0, 0); });
        RemoveRecord(h);
    }
    // Windows that a procedure moved out of the tree meanwhile still go.
    for (HWND h : order)
        if (Find(h)) {
            steps.Run([h] { Send(h, WM_NCDESTROY, 0, 0); });
            RemoveRecord(h);
        }
    steps.Finish();
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    // A window under destruction still counts as one until RemoveRecord has taken its record.
    return Find(hwnd) ? TRUE : FALSE;
}

void DestroyAllWindows() {
    StepRunner steps;
    // Works on a copy, since DestroyWindow edits the list. An owned window that already went with
    // its owner is simply refused by its own call.
    std::vector<HWND> tops = Sys().topLevels;
    for (HWND top : tops)
        steps.Run([top] { DestroyWindow(top); });
    steps.Finish();
}

// ---- procedures ----

WindowProc GetWindowProc(HWND hwnd) {
    WindowRecord* w = FindOrFail(hwnd);
    return w && w->proc ? *w->proc : WindowProc{};
}

WindowProc SetWindowProc(HWND hwnd, WindowProc proc) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return {};
    // The previous procedure is returned by value so that the new one can pass messages on to it
    // through CallWindowProcA. Only this window changes; the class and its other windows keep
    // theirs.
    WindowProc old = w->proc ? *w->proc : WindowProc{};
    w->proc = std::make_shared<const WindowProc>(std::move(proc));
    return old;
}

LRESULT CallWindowProcA(const WindowProc& proc, HWND hwnd, UINT message, WPARAM wParam,
                        LPARAM lParam) {
    // An empty procedure, as GetWindowProc returns for a missing window, falls back to the default
    // handling.
    if (!proc)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    return proc(hwnd, message, wParam, lParam);
}

LRESULT detail::Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Delivery is direct: the procedure has returned by the time Send does. A window that is gone
    // answers 0, which callers cannot tell from a procedure's own 0.
    WindowRecord* w = Find(hwnd);
    if (!w)
        return 0;
    // Held by value: the procedure may replace itself or destroy its window while it runs.
    const std::shared_ptr<const WindowProc> proc = w->proc;
    if (!proc)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    return CallWindowProcA(*proc, hwnd, message, wParam, lParam);
}

// ---- window values ----

LONG GetWindowLongA(HWND hwnd, int index) {
    // The result is narrowed to LONG, so values that hold pointers need GetWindowLongPtrA.
    return static_cast<LONG>(GetWindowLongPtrA(hwnd, index));
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWL_ID:
        return w->id;
    case GWL_USERDATA:
        return w->userData;
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        // Gives the owner of any top-level window, whereas GetParent reports an owner only for
        // WS_POPUP windows.
        return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    default:
        Sys().lastError = ERROR_INVALID_INDEX;
        return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return 0;
    // The previous value is returned, so 0 can mean a failure as well as an old value of 0.
    LONG_PTR old = 0;
    switch (index) {
    case GWL_STYLE:
        old = static_cast<LONG>(w->style);
        // Only the stored bits change here: setting WS_VISIBLE this way does not go through
        // ShowWindow.
        w->style = static_cast<DWORD>(value);
        ChildrenChanged(w->parent);
        break;
    case GWL_EXSTYLE:
        old = static_cast<LONG>(w->exStyle);
        w->exStyle = static_cast<DWORD>(value);
        ChildrenChanged(w->parent);
        break;
    case GWL_ID:
        old = w->id;
        w->id = value;
        break;
    case GWL_USERDATA:
        old = w->userData;
        w->userData = value;
        break;
    case GWLP_HWNDPARENT: {
        // For a top-level window this sets the owner, as in Win32; a child keeps its parent.
        if (w->parent)
            return reinterpret_cast<LONG_PTR>(w->parent);
        old = reinterpret_cast<LONG_PTR>(w->owner);
        // Owners are kept as top-level windows, so a child passed here stands for its root. A
        // window that would own itself gets no owner, as the GA_ROOTOWNER loop in GetAncestor
        // would otherwise never end.
        const HWND owner = RootOf(reinterpret_cast<HWND>(value));
        w->owner = owner == hwnd ? nullptr : owner;
        break;
    }
    default:
        Sys().lastError = ERROR_INVALID_INDEX;
        return 0;
    }
    return old;
}

// ---- the tree ----

HWND GetParent(HWND hwnd) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return nullptr;
    if (w->parent)
        return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
    WindowSystem& s = Sys();
    WindowRecord* w = FindOrFail(child);
    if (!w)
        return nullptr;
    WindowRecord* p = nullptr;
    if (newParent) {
        p = FindOrFail(newParent);
        // Moving a window below itself or one of its descendants would close a loop in the tree,
        // and recursive walks such as PreOrder would not end.
        if (!p || p->destroying || IsSelfOrDescendant(child, newParent)) {
            s.lastError = p ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE;
            return nullptr;
        }
    }
    HWND old = w->parent;
    // The old place is invalidated before the move, while the rectangle still refers to the old
    // parent.
    if (w->style & WS_VISIBLE && w->parent)
        InvalidateParentArea(*w, w->rect);
    // The window must leave its old list before w->parent changes, because SiblingList picks the
    // list from the record.
    auto& siblings = SiblingList(*w);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), child), siblings.end());
    // The WS_CHILD bit is left alone, as in Win32. Functions such as GetDlgCtrlID and GetAncestor
    // go by this field, not by the style.
    w->parent = newParent;
    if (p) {
        // A child has a parent instead of an owner. It enters at the front of the list, which is
        // the top of the Z order, whereas a newly created child starts at the bottom.
        w->owner = nullptr;
        w->surface.reset();
        s.drawn.erase(child);
        p->children.insert(p->children.begin(), child);
    } else {
        RaiseTopLevel(child);
    }
    ChildrenChanged(newParent);
    // The focus must stay inside the active window.
    if (IsSelfOrDescendant(child, s.focus) && RootOf(child) != s.active)
        FocusLeavingSubtree(child, false);
    // Moving the focus may run code that destroys the window, so it is checked before being
    // invalidated.
    if (IsWindow(child))
        InvalidateInternal(child, nullptr, true, true, false);
    return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return nullptr;
    if (relation == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (relation == GW_OWNER)
        return w->parent ? nullptr : w->owner;
    // Siblings are the parent's children or, for a window without a parent, the top-level windows.
    // Both lists run from the top down, so GW_HWNDNEXT goes to the window beneath.
    const auto& list = SiblingList(*w);
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        return (it == list.end() || it + 1 == list.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return (it == list.begin() || it == list.end()) ? nullptr : *(it - 1);
    default:
        Sys().lastError = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
}

HWND GetTopWindow(HWND parent) {
    // A null parent means the screen; together with GW_HWNDNEXT this starts a walk over the
    // top-level windows.
    if (!parent) {
        const auto& tops = Sys().topLevels;
        return tops.empty() ? nullptr : tops.front();
    }
    return GetWindow(parent, GW_CHILD);
}

HWND GetAncestor(HWND hwnd, UINT relation) {
    WindowRecord* w = FindOrFail(hwnd);
    if (!w)
        return nullptr;
    switch (relation) {
    case GA_PARENT:
        // This is the true parent only; GetParent may return an owner instead.
        return w->parent;
    case GA_ROOT:
        return RootOf(hwnd);
    case GA_ROOTOWNER: {
        // Climbs from root to owner until a root has none: for a button on a dialog owned by a
        // form, the steps are the dialog, then the form.
        HWND h = RootOf(hwnd);
        while (WindowRecord* r = Find(h)) {
            if (!r->owner)
                break;
            h = RootOf(r->owner);
        }
        return h;
    }
    default:
        return nullptr;
    }
}

BOOL IsChild(HWND parent, HWND hwnd) {
    // A window is not its own child, but descendants at any depth count.
    return parent != hwnd && Find(parent) && IsSelfOrDescendant(parent, hwnd) ? TRUE : FALSE;
}

BOOL EnumChildWindows(HWND parent, const std::function<BOOL(HWND)>& callback) {
    if (!FindOrFail(parent) || !callback)
        return FALSE;
    // The callback may create or destroy windows, so the walk uses a list made beforehand: windows
    // that have gone are skipped and new ones are not visited. Entry 0 is the parent itself, hence
    // the start at 1.
    std::vector<HWND> order;
    PreOrder(parent, order);
    for (std::size_t i = 1; i < order.size(); ++i)
        if (Find(order[i]) && !callback(order[i]))
            return FALSE;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
    if (!callback)
        return FALSE;
    return EnumChildWindows(parent, [&](HWND h) { return callback(h, lParam); });
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam) {
    if (!callback)
        return FALSE;
    return EnumWindows([&](HWND top) { return callback(top, lParam); });
}

BOOL EnumWindows(const std::function<BOOL(HWND)>& callback) {
    if (!callback)
        return FALSE;
    // Also a copy, for the same reason; the walk goes from the top window down.
    std::vector<HWND> tops = Sys().topLevels;
    for (HWND top : tops)
        if (Find(top) && !callback(top))
            return FALSE;
    return TRUE;
}

int GetDlgCtrlID(HWND hwnd) {
    WindowRecord* w = FindOrFail(hwnd);
    // A top-level window has no control id and yields 0, even if GWL_ID was set on it.
    return w && w->parent ? static_cast<int>(w->id) : 0;
}

HWND GetDlgItem(HWND parent, int id) {
    WindowRecord* p = FindOrFail(parent);
    if (!p)
        return nullptr;
    // Only direct children are searched. When several share an id, the topmost one is found.
    for (HWND child : p->children)
        if (WindowRecord* c = Find(child); c && c->id == id)
            return child;
    return nullptr;
}

// ---- text ----

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    // The buffer becomes a valid empty string first, so a bad handle or a procedure that writes
    // nothing leaves no stale text in it.
    buffer[0] = '\0';
    if (!FindOrFail(hwnd))
        return 0;
    // The text is asked for by message, so a control that keeps its own text can answer instead of
    // the record.
    return static_cast<int>(
        Send(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
    if (!FindOrFail(hwnd))
        return 0;
    return static_cast<int>(Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextA(HWND hwnd, const char* text) {
    if (!FindOrFail(hwnd))
        return FALSE;
    return Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

std::string GetWindowTextString(HWND hwnd) {
    int length = GetWindowTextLengthA(hwnd);
    if (length <= 0)
        return {};
    // For "Name" the length is 4, the buffer holds 5 bytes, and the copy returns 4, which cuts the
    // terminator off again. The count copied decides the final length, as a procedure may deliver
    // less than it announced.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int got = GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
}

DWORD GetLastError() {
    return Sys().lastError;
}

void SetLastError(DWORD error) {
    // The value is shared by the whole window system. The functions here write it on failure and
    // do not clear it on success, so a caller that needs to tell the two apart sets it to 0 first.
    Sys().lastError = error;
}

// ---- the default procedure ----

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* w = Find(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        // The window's title is taken from here, so a procedure that handles WM_NCCREATE without
        // passing it on starts with an empty text.
        auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs && cs->lpszName)
            w->text = cs->lpszName;
        return TRUE;
    }
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // wParam counts the terminator: "Hello" with wParam 3 copies "He" and returns 2.
        std::size_t n = std::min(w->text.size(), static_cast<std::size_t>(wParam) - 1);
        std::memcpy(buffer, w->text.data(), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_ERASEBKGND: {
        // Without a class brush the answer is 0, which says that the background was not erased.
        HBRUSH brush = w->windowClass->info.hbrBackground;
        if (!brush)
            return 0;
        RECT client{0, 0, w->ClientWidth(), w->ClientHeight()};
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    case WM_PAINT: {
        // BeginPaint and EndPaint run even though nothing is drawn, because they mark the pending
        // area as painted; otherwise it would stay pending.
        PAINTSTRUCT ps;
        if (BeginPaint(hwnd, &ps))
            EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_MOUSEACTIVATE:
        // A child lets its parent decide; the top-level window activates.
        if (w->parent)
            if (LRESULT r = Send(w->parent, WM_MOUSEACTIVATE, wParam, lParam))
                return r;
        return MA_ACTIVATE;
    case WM_WINDOWPOSCHANGED: {
        // WM_MOVE and WM_SIZE come from this handler, so a procedure that keeps
        // WM_WINDOWPOSCHANGED to itself does not get them from here.
        auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!pos)
            return 0;
        // The client area may move or resize with the frame while the window stays put.
        const bool frame = (pos->flags & SWP_FRAMECHANGED) != 0;
        // With SWP_FRAMECHANGED, SWP_NOMOVE and SWP_NOSIZE set, WM_MOVE is still sent unless
        // SWP_NOCLIENTMOVE is set too; sized follows the same pattern.
        const bool moved =
            !(pos->flags & SWP_NOMOVE) || (frame && !(pos->flags & SWP_NOCLIENTMOVE));
        const bool sized =
            !(pos->flags & SWP_NOSIZE) || (frame && !(pos->flags & SWP_NOCLIENTSIZE));
        if (moved)
            Send(hwnd, WM_MOVE, 0,
                 MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
        // The WM_MOVE handler may have destroyed the window, so the size is read from a fresh
        // lookup.
        if (sized)
            if (WindowRecord* still = Find(hwnd))
                Send(hwnd, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(still->ClientWidth(), still->ClientHeight()));
        return 0;
    }
    case WM_ACTIVATE:
        // Focus that is already on the window or inside it stays where it is, so activation does
        // not pull it from a child control.
        if (LOWORD(wParam) != WA_INACTIVE && !IsSelfOrDescendant(hwnd, GetFocus()))
            SetFocus(hwnd);
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_NCCALCSIZE: {
        // The frame comes off the proposed window rectangle; what is left is the client area.
        RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                         : reinterpret_cast<RECT*>(lParam);
        if (!lParam || !r)
            return 0;
        // A window with WS_BORDER and WS_EX_CLIENTEDGE loses 1 + 2 = 3 pixels a side, so 100 x 50
        // leaves 94 x 44.
        const RECT f = FrameWidths(w->style, w->exStyle);
        r->left += f.left;
        r->top += f.top;
        // A window smaller than its frame gets an empty client area, not an inverted one: left 0
        // and right 4 with 3 a side give 3 and 3.
        r->right = std::max(r->left, r->right - f.right);
        r->bottom = std::max(r->top, r->bottom - f.bottom);
        return 0;
    }
    case WM_NCHITTEST:
        return HitTestWindow(*w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
        DrawDefaultFrame(hwnd);
        return 0;
    case WM_SETCURSOR: {
        // The parent may choose for its children; else the class cursor over the client area
        // and the arrow over the frame.
        if (w->parent && Send(w->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        // The parent's handler may have destroyed this window, so w is looked up again before its
        // class is read.
        if (!(w = Find(hwnd)))
            return FALSE;
        // The low word is the hit-test code, read as signed because HTERROR is negative.
        const auto hit = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        if (hit == HTCLIENT) {
            if (HCURSOR cursor = w->windowClass->info.hCursor)
                SetCursor(cursor);
        } else if (hit != HTERROR && hit != HTNOWHERE) {
            SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        }
        // FALSE lets the handling continue downwards: a parent using this default sets its own
        // cursor first, then the child sets its own over it. A child whose class has no cursor
        // keeps the parent's choice.
        return FALSE;
    }
    case WM_SETREDRAW:
        // Win32 turns drawing off by clearing WS_VISIBLE without hiding the window.
        if (wParam)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~WS_VISIBLE;
        // Nothing is invalidated here, so a caller that turns drawing back on asks for the repaint
        // itself, as in Win32.
        ChildrenChanged(w->parent);
        return 0;
    default:
        return 0;
    }
}

} // namespace fw
