#pragma once
// The state of the window system, shared by its parts (windows, placement, messages, input,
// focus, timers, painting), with the lookups in it that every part makes. It is the floor of
// framework/win: it includes none of the parts, and what one part offers the others is declared
// in that part's own X_p.h. Not for use outside framework/win.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/HandleTable.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/draw/RectSet.h"
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/WindowProc.h"

#include <array>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fw::detail {

struct QEL_API ClassRecord {
    WNDCLASSA info;
    // Shared by the class's windows until one is given a procedure of its own.
    std::shared_ptr<const WindowProc> proc;
    std::string name;
    std::string menuName;
    int windows = 0;
};

struct QEL_API WindowRecord {
    HWND handle = nullptr;
    std::shared_ptr<ClassRecord> windowClass;
    std::shared_ptr<const WindowProc> proc;
    HWND parent = nullptr;
    HWND owner = nullptr;
    std::vector<HWND> children; // Z order, top first
    RECT rect;                  // parent's client coordinates; screen for a top-level window
    RECT client;                // window coordinates, from WM_NCCALCSIZE; inside it the frame
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    std::string text;
    bool destroying = false;
    bool withoutInputMethod = false; // ImmAssociateContext took its context away
    // Its place in the paint queue's order (PaintQueue.cpp), where the queue's numbering holds
    // it; the two numbers sit beside the flags, where they cost no room.
    std::uint32_t paintOrder = 0;
    PaintRegion update; // client coordinates
    bool erase = false;
    bool internalPaint = false;
    bool framePending = false;       // WM_NCPAINT due
    std::uint32_t paintOrderEnd = 0; // past the last window of its subtree
    std::uint64_t invalidations = 0; // tells a paint handler that invalidated from one that ignored
    std::shared_ptr<Surface> surface; // top-level windows, made on first use
    // Changes when a child is added, placed, shown or restacked (not when one hides or goes):
    // the lookup of children by place holds while it stays the same.
    std::uint64_t childrenSerial = 0;

    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    int ClientWidth() const { return client.right - client.left; }
    int ClientHeight() const { return client.bottom - client.top; }
    bool HasFrame() const { return client != RECT{0, 0, Width(), Height()}; }
};

enum class InputKind { None, Key, Char, Mouse, MouseLeave, Wheel };

// A posted message, or an input event that is routed when it is taken from the queue.
struct QEL_API QueueEntry {
    MSG msg; // posted: complete; input: time and pt, plus the event below
    InputKind input = InputKind::None;
    TVirtualKey vk = 0; // Key: the key; Mouse: the button's VK_ (0 for a move)
    bool down = false;  // Key / Mouse press
    char32_t ch = 0;    // Char: a code point
    int wheelDelta = 0; // Wheel: multiples of WHEEL_DELTA, positive away from the user
    // Wheel: WM_MOUSEHWHEEL, the delta positive to the right.
    bool wheelHorizontal = false;
};

struct QEL_API TimerRecord {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT interval = 0;
    std::uint64_t due = 0;
    TIMERPROC proc = nullptr;
    std::uint64_t serial = 0; // creation order breaks ties between timers due together
};

struct QEL_API ClickRecord {
    HWND hwnd = nullptr;
    TVirtualKey button = 0;
    DWORD time = 0;
    POINT pt;
    bool valid = false;
};

// The windows that may need painting, by their place in the paint order (PaintQueue.cpp).
struct PaintQueue {
    std::uint64_t numbering = 0;      // grows with each numbering; 0: never numbered
    std::uint64_t numberedLayout = 0; // the layoutSerial the numbering belongs to
    std::vector<HWND> byOrder;        // the windows numbered, in order
    // Orders of the windows entered, one bit each; above each level one bit per word below it,
    // so that the next one is found in a few steps. Stale ones are dropped on sight.
    std::vector<std::vector<std::uint64_t>> entered;
    std::vector<std::pair<WindowRecord*, std::size_t>> walk; // reused by each numbering
};

struct QEL_API WindowSystem {
    HandleTable<WindowRecord> windows;
    std::uintptr_t nextHandle = 0x10000;
    // By name, without regard to case: every window made asks for its class by name.
    std::map<std::string, std::shared_ptr<ClassRecord>, TextLess> classes;
    std::vector<HWND> topLevels; // Z order, top first
    DWORD lastError = 0;

    std::deque<QueueEntry> queue;
    bool quitPosted = false;
    int quitCode = 0;
    DWORD lastMessageTime = 0;
    POINT lastMessagePos;
    std::function<void(int)> waitHook;

    HWND focus = nullptr;
    HWND focusUnannounced = nullptr; // focus given, WM_SETFOCUS not sent yet
    HWND active = nullptr;
    HWND capture = nullptr;
    std::array<BYTE, 256> syncKeys{};  // as of the message being processed
    std::array<BYTE, 256> asyncKeys{}; // as of the last injection
    POINT cursor;
    bool cursorOutside = false; // the host said the pointer left, as of the last injection
    ClickRecord lastClick;
    HWND mouseTrack = nullptr; // TME_LEAVE
    HCURSOR cursorShape = nullptr;
    std::function<void(HCURSOR)> cursorHook;

    std::vector<TimerRecord> timers;
    std::uint64_t timerSerial = 0;
    UINT_PTR nextThreadTimerId = 0x7F00;

    // Grows whenever a window's place, size, frame, style, Z order or tree changes: caches of
    // clipping and paint order hold while it stays the same.
    std::uint64_t layoutSerial = 0;
    PaintQueue paintQueue;
    // Per top-level window with a surface: where DCs could draw on it since a presenter last took
    // it (TakeDrawnRects), a few rectangles merged into their bounds past a handful. Dropped with
    // the window.
    std::map<HWND, std::vector<RECT>> drawn;

    std::shared_ptr<Surface> screenSurface;

    UINT caretBlinkMs = 530;
    int screenWidth = 1024;
    int screenHeight = 768;
    std::size_t beeps = 0;
    std::function<void(UINT)> beepHook;
};

// The GUI thread's window system once Sys has checked the thread; nullptr on any other thread.
extern QEL_API thread_local constinit WindowSystem* checkedSystem;
// Checks the thread (a second one aborts) and makes the system.
QEL_API WindowSystem& CheckedSys();
// The window system; a call from a thread other than the GUI thread aborts. Inline: it runs for
// every lookup.
inline WindowSystem& Sys() {
    if (WindowSystem* system = checkedSystem)
        return *system;
    return CheckedSys();
}
QEL_API WindowRecord* Find(HWND hwnd);
inline void LayoutChanged() {
    ++Sys().layoutSerial;
}
// LayoutChanged, and the children of parent (if any) changed as well.
inline void ChildrenChanged(HWND parent) {
    LayoutChanged();
    if (WindowRecord* p = Find(parent))
        p->childrenSerial = Sys().layoutSerial;
}
// Find that sets ERROR_INVALID_WINDOW_HANDLE when the window is gone.
QEL_API WindowRecord* FindOrFail(HWND hwnd);
QEL_API HWND RootOf(HWND hwnd);
QEL_API bool IsSelfOrDescendant(HWND ancestor, HWND hwnd);
QEL_API bool IsVisibleChain(const WindowRecord& w);
QEL_API bool IsEnabledChain(const WindowRecord& w);
// Where the window's client (0, 0) lies on the screen, and on its top-level surface.
QEL_API POINT ScreenOrigin(const WindowRecord& w);
QEL_API POINT SurfaceOrigin(const WindowRecord& w);
// The same for the window's top-left corner, outside its frame.
QEL_API POINT WindowScreenOrigin(const WindowRecord& w);
QEL_API POINT WindowSurfaceOrigin(const WindowRecord& w);
// HTCLIENT, HTBORDER on the frame, HTNOWHERE outside the window; by the stored client rectangle.
QEL_API LRESULT HitTestWindow(const WindowRecord& w, POINT screen);
// The list that holds the window in Z order: its parent's children or the top-level list.
QEL_API std::vector<HWND>& SiblingList(const WindowRecord& w);
// Puts a top-level window in its place: above every window of its band (topmost or not).
QEL_API void RaiseTopLevel(HWND hwnd);

// Calls the procedure; the handle may be gone afterwards. Every part sends, so it is declared
// here; it is defined beside DefWindowProcA (Window.cpp), where an empty procedure ends.
QEL_API LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Runs each step, keeps the first exception and rethrows it after all steps ran: for sequences
// that must finish (destruction, focus changes) even when a procedure throws.
class QEL_API StepRunner {
public:
    void Run(const std::function<void()>& step);
    void Finish();

private:
    std::exception_ptr first_;
};

} // namespace fw::detail
