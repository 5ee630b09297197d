#include "qeledit/framework/host/X11Presenter.h"

// Sections: the shown windows and pixel conversion; following the window list (Sync); X events
// into input; opening, the loop and the hooks.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/draw/Style.h"
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/host/AtSpiBridge.h"
#include "qeledit/framework/host/DisplayError.h"
#include "qeledit/framework/host/X11Cursors.h"
#include "qeledit/framework/host/X11DesktopSettings.h"
#include "qeledit/framework/host/X11Image_p.h"
#include "qeledit/framework/host/X11InputMethod.h"
#include "qeledit/framework/host/X11Keys.h"
#include "qeledit/framework/host/X11Selections.h"
#include "qeledit/framework/host/X11WindowProperties.h"
#include "qeledit/framework/win/Imm.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/InputCursor.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/MessageBeep.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/NativeWindow.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/ScreenResolution.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/Window.h"
#include "qeledit/framework/win/WindowPos.h"

// Xlib's macros (None, Bool, Status...) must not meet the framework's headers.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace fw {

namespace {

// QEL_SCALE wins; else the desktop's resolution, rounded and kept in range, as the screen's.
// The desktop's theme name goes to the application, whose modern style follows its darkness,
// and its font becomes the modern style's default.
void UseDesktopResolution(Display* display) {
    const std::optional<TXSettings> settings = ReadXSettings(display);
    SetDesktopFont(XSettingString(settings, "Gtk/FontName"));
    if (Application)
        Application->SetDesktopTheme(XSettingString(settings, "Net/ThemeName"));
    if (const std::optional<int> asked = PixelsPerInchFromEnvironment()) {
        SetScreenPixelsPerInch(*asked);
        return;
    }
    const std::optional<double> dpi = DesktopDotsPerInch(settings, ReadXResources(display));
    if (dpi)
        SetScreenPixelsPerInch(
            std::clamp(static_cast<int>(std::lround(*dpi)), kMinPixelsPerInch, kMaxPixelsPerInch));
}

} // namespace

namespace {

int lastXError = 0;

// Xlib's default handler ends the process; a window that went away meanwhile is no reason to.
int RecordXError(::Display*, XErrorEvent* event) {
    lastXError = event->error_code;
    return 0;
}

// Xlib's default I/O error handler ends the process itself; this one leaves that to each
// connection's exit handler, and the telling to the EDisplayError the loop then raises.
int ReportLostConnection(::Display*) {
    return 0;
}

bool IsPopupStyle(DWORD style, DWORD exStyle) {
    return (style & WS_CAPTION) != WS_CAPTION &&
           ((style & WS_POPUP) != 0 || (exStyle & WS_EX_TOOLWINDOW) != 0);
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A top-level window as X shows it.
struct Shown {
    HWND hwnd = nullptr;
    Window xwin = 0;
    bool popup = false;
    bool mapped = false;   // asked to be mapped
    bool viewable = false; // MapNotify seen
    RECT xrect{};          // the geometry X has or was asked for, screen coordinates
    unsigned long configureSerial = 0;
    std::optional<std::string> title;              // as last set
    std::unique_ptr<detail::X11Image> image;       // what X shows
    XIC inputContext = nullptr;                    // keyboard text through the input method
    std::optional<X11WindowProperties::Role> role; // as last told to the window manager
};

} // namespace

struct X11Presenter::Impl {
    ::Display* display = nullptr;
    int screen = 0;
    Window root = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    detail::X11PixelFormat format;
    bool sharedMemory = false; // MIT-SHM offered, wanted and not failed yet
    int sharedPutDone = -1;    // the ShmCompletion event type while sharedMemory
    Atom netWmName = 0;
    Atom utf8String = 0;
    XErrorHandler previousHandler = nullptr;
    XIOErrorHandler previousIOHandler = nullptr;
    std::string displayName;
    bool lost = false; // the connection broke; no X call may follow but XCloseDisplay

    std::map<HWND, std::unique_ptr<Shown>> shown;
    std::unordered_map<Window, Shown*> byXWindow;
    std::vector<Window> stacking; // mapped X windows, top first, as last restacked
    HWND focusRequested = nullptr;
    unsigned long focusSerial = 0;
    HWND deactivating = nullptr; // lost the X focus; deactivated unless one of ours gets it
    bool formEnded = false;      // a form was destroyed or closed from X since the last sync
    bool pointerLeaving = false; // left one of ours; gone unless it enters another
    std::map<unsigned int, TVirtualKey> keysDown; // X keycode -> the key injected for it
    std::unique_ptr<X11Selections> selections;
    std::unique_ptr<X11WindowProperties> properties;
    std::unique_ptr<X11Cursors> cursors;
    std::string className; // WM_CLASS's class as the program set it; else Application->Title()
    std::unique_ptr<AtSpiBridge> accessibility; // nullptr without an accessibility bus
    X11InputMethod inputMethod;

    // --- The shown windows and their pixels ---

    Shown* FindX(Window xwin) {
        auto it = byXWindow.find(xwin);
        return it == byXWindow.end() ? nullptr : it->second;
    }

    void Create(HWND hwnd, bool popup) {
        auto s = std::make_unique<Shown>();
        s->hwnd = hwnd;
        s->popup = popup;
        GetWindowRect(hwnd, &s->xrect);
        const int w = std::max<int>(1, s->xrect.right - s->xrect.left);
        const int h = std::max<int>(1, s->xrect.bottom - s->xrect.top);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = popup ? True : False;
        attributes.background_pixel = format.FromArgb(0xFFFFFFFF);
        attributes.border_pixel = 0;
        attributes.colormap = DefaultColormap(display, screen);
        attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                                ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                                LeaveWindowMask | FocusChangeMask | StructureNotifyMask;
        s->configureSerial = NextRequest(display);
        s->xwin = XCreateWindow(
            display, root, s->xrect.left, s->xrect.top, w, h, 0, depth, InputOutput, visual,
            CWOverrideRedirect | CWBackPixel | CWBorderPixel | CWColormap | CWEventMask,
            &attributes);
        if (!popup)
            properties->SetIdentity(s->xwin, !className.empty()       ? className
                                             : Application != nullptr ? Application->Title()
                                                                      : std::string());
        if (!popup && Application != nullptr)
            properties->SetIcon(s->xwin, Application->Icon());
        if (!popup && (s->inputContext = inputMethod.CreateContext(s->xwin))) {
            // The input method may want events of its own on the window.
            long wanted = 0;
            XGetICValues(s->inputContext, XNFilterEvents, &wanted, nullptr);
            XSelectInput(display, s->xwin, attributes.event_mask | wanted);
        }
        cursors->Attach(s->xwin);
        s->image = std::make_unique<detail::X11Image>(display, visual, depth, format, sharedMemory);
        byXWindow[s->xwin] = s.get();
        shown[hwnd] = std::move(s);
    }

    void Destroy(std::map<HWND, std::unique_ptr<Shown>>::iterator it) {
        byXWindow.erase(it->second->xwin);
        cursors->Detach(it->second->xwin);
        X11InputMethod::DestroyContext(it->second->inputContext);
        XDestroyWindow(display, it->second->xwin);
        if (focusRequested == it->first)
            focusRequested = nullptr;
        shown.erase(it);
    }

    void SetTitle(Shown& s, const std::string& title) {
        s.title = title;
        // The property must be valid UTF-8; malformed bytes show as U+FFFD.
        const std::string utf8 = ValidUtf8(title);
        const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
        const int length = static_cast<int>(utf8.size());
        XChangeProperty(display, s.xwin, netWmName, utf8String, 8, PropModeReplace, bytes, length);
        XChangeProperty(display, s.xwin, XA_WM_NAME, utf8String, 8, PropModeReplace, bytes, length);
    }

    // Sends again what X was last sent within r.
    void Redraw(const Shown& s, const RECT& r) {
        const Surface* surface = GetWindowSurface(s.hwnd);
        if (s.viewable && surface)
            s.image->Redraw(s.xwin, gc, *surface, r);
    }

    // Sends what the window system drew since the last time; while the window is not viewable
    // that waits in the window system.
    void Present(Shown& s) {
        if (!s.viewable)
            return;
        const std::vector<RECT> drawn = TakeDrawnRects(s.hwnd);
        const Surface* surface = GetWindowSurface(s.hwnd);
        if (!surface || surface->Empty())
            return;
        s.image->Present(s.xwin, gc, *surface, drawn);
        // Once shared memory fails, it is not tried again for other windows.
        sharedMemory = sharedMemory && s.image->Shared();
    }

    // --- Following the window list ---

    // Xlib ends the process when the connection breaks, unless its exit handler returns; then
    // the program hears of it as an exception from the loop and can still clean up.
    static void OnConnectionLost(::Display*, void* self) { static_cast<Impl*>(self)->lost = true; }

    void CheckConnection() const {
        if (lost)
            throw EDisplayError("The connection to the X display \"" + displayName + "\" was lost");
    }

    void Sync() {
        CheckConnection();
        std::vector<HWND> tops;
        EnumWindows(
            [](HWND h, LPARAM list) {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&tops));
        for (auto it = shown.begin(); it != shown.end();) {
            auto next = std::next(it);
            if (std::find(tops.begin(), tops.end(), it->first) == tops.end()) {
                formEnded = formEnded || !it->second->popup;
                Destroy(it);
            }
            it = next;
        }
        int visibleForms = 0;
        std::vector<Window> order;
        for (HWND hwnd : tops) {
            const bool visible = IsWindowVisible(hwnd) != FALSE;
            const bool popup = IsPopupStyle(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)),
                                            static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)));
            auto it = shown.find(hwnd);
            if (it != shown.end() && it->second->popup != popup) {
                Destroy(it);
                it = shown.end();
            }
            if (it == shown.end()) {
                if (!visible)
                    continue;
                Create(hwnd, popup);
                it = shown.find(hwnd);
            }
            Shown& s = *it->second;
            Follow(s, visible);
            if (visible && !popup)
                ++visibleForms;
            if (s.mapped)
                order.push_back(s.xwin);
        }
        if (order.size() > 1 && order != stacking)
            XRestackWindows(display, order.data(), static_cast<int>(order.size()));
        stacking = order;
        for (auto& entry : shown)
            Present(*entry.second);
        FollowActivation();
        // Hiding alone is no reason to end: the program may show the form again.
        if (formEnded && visibleForms == 0)
            PostQuitMessage(0);
        formEnded = false;
        XFlush(display);
        CheckConnection();
    }

    void Follow(Shown& s, bool visible) {
        RECT rect{};
        GetWindowRect(s.hwnd, &rect);
        if (!SameRect(rect, s.xrect)) {
            s.xrect = rect;
            s.configureSerial = NextRequest(display);
            XMoveResizeWindow(display, s.xwin, rect.left, rect.top,
                              static_cast<unsigned>(std::max<int>(1, rect.right - rect.left)),
                              static_cast<unsigned>(std::max<int>(1, rect.bottom - rect.top)));
        }
        if (!s.popup) {
            const std::string title = GetWindowTextString(s.hwnd);
            if (title != s.title)
                SetTitle(s, title);
            FollowRole(s);
        }
        if (visible && !s.mapped) {
            XMapRaised(display, s.xwin);
            s.mapped = true;
        } else if (!visible && s.mapped) {
            XUnmapWindow(display, s.xwin);
            s.mapped = false;
        }
    }

    // What the window manager is told of the form's owner, modality and size limits.
    X11WindowProperties::Role RoleOf(const Shown& s) const {
        X11WindowProperties::Role role;
        const HWND owner = GetWindow(s.hwnd, GW_OWNER);
        if (owner) {
            if (auto it = shown.find(owner); it != shown.end() && !it->second->popup)
                role.transientFor = it->second->xwin;
            // A window that disabled its owner is modal over it.
            role.modal = IsWindowEnabled(owner) == FALSE;
        }
        const auto exStyle = static_cast<DWORD>(GetWindowLongA(s.hwnd, GWL_EXSTYLE));
        role.dialog = owner != nullptr || (exStyle & WS_EX_DLGMODALFRAME) != 0;
        MINMAXINFO limits{};
        SendMessageA(s.hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        role.minSize = SIZE{limits.ptMinTrackSize.x, limits.ptMinTrackSize.y};
        role.maxSize = SIZE{limits.ptMaxTrackSize.x, limits.ptMaxTrackSize.y};
        return role;
    }

    void FollowRole(Shown& s) {
        const X11WindowProperties::Role role = RoleOf(s);
        if (s.role == role)
            return;
        s.role = role;
        properties->Apply(s.xwin, role, s.xrect, s.mapped);
    }

    bool WaitsToBeShown(HWND hwnd) const {
        const auto it = shown.find(hwnd);
        if (it == shown.end())
            return hwnd != nullptr && IsWindowVisible(hwnd) != FALSE;
        return !it->second->popup && !it->second->viewable;
    }

    // A form the window system activated gets the X focus once it can take it.
    void FollowActivation() {
        const HWND active = GetActiveWindow();
        if (active == focusRequested)
            return;
        auto it = shown.find(active);
        if (it == shown.end() || it->second->popup || !it->second->viewable)
            return;
        focusSerial = NextRequest(display);
        XSetInputFocus(display, it->second->xwin, RevertToParent, CurrentTime);
        focusRequested = active;
    }

    // --- X events into input ---

    void ProcessEvents() {
        CheckConnection();
        while (!lost && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // A focused window without an input method context (an edit that turns the input
            // method off) gets its keys as they are.
            const bool keyEvent = event.type == KeyPress || event.type == KeyRelease;
            if (!(keyEvent && InputMethodOff()) && X11InputMethod::Filter(event))
                continue; // a dead key or part of a compose sequence
            Handle(event);
        }
        if (pointerLeaving) {
            pointerLeaving = false;
            InjectMouseLeave();
        }
        if (deactivating) {
            const HWND leaving = deactivating;
            deactivating = nullptr;
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(display, &focus, &revert);
            if (!FindX(focus) && GetActiveWindow() == leaving) {
                focusRequested = nullptr;
                SetActiveWindow(nullptr);
            }
        }
        CheckConnection();
    }

    POINT ScreenPoint(const Shown& s, int x, int y) {
        RECT rect{};
        GetWindowRect(s.hwnd, &rect);
        return POINT{rect.left + x, rect.top + y};
    }

    // The server time of input: what taking a selection is stamped with.
    static Time EventTime(const XEvent& event) {
        switch (event.type) {
        case KeyPress:
        case KeyRelease:
            return event.xkey.time;
        case ButtonPress:
        case ButtonRelease:
            return event.xbutton.time;
        case MotionNotify:
            return event.xmotion.time;
        case EnterNotify:
        case LeaveNotify:
            return event.xcrossing.time;
        default:
            return CurrentTime;
        }
    }

    void Handle(XEvent& event) {
        if (const Time time = EventTime(event); time != CurrentTime)
            selections->SetEventTime(time);
        if (selections->Handle(event))
            return;
        if (event.type == MappingNotify) {
            // The keyboard was remapped; Xlib's cached keysyms are stale.
            XRefreshKeyboardMapping(&event.xmapping);
            return;
        }
        if (event.type == sharedPutDone) {
            // A ShmCompletion names its drawable where other events name their window.
            if (Shown* done = FindX(reinterpret_cast<const XShmCompletionEvent&>(event).drawable))
                done->image->SharedPutDone();
            return;
        }
        Shown* s = FindX(event.xany.window);
        if (!s)
            return;
        switch (event.type) {
        case Expose: {
            const XExposeEvent& e = event.xexpose;
            Redraw(*s, RECT{e.x, e.y, e.x + e.width, e.y + e.height});
            break;
        }
        case MapNotify:
            s->viewable = true;
            Redraw(*s, RECT{0, 0, s->image->Width(), s->image->Height()});
            break;
        case UnmapNotify:
            s->viewable = false;
            break;
        case ConfigureNotify:
            OnConfigure(*s, event.xconfigure);
            break;
        case ClientMessage:
            if (properties->IsDeleteRequest(event)) {
                // A window a modal one disabled cannot be closed meanwhile, as it cannot be
                // clicked.
                if (!IsWindowEnabled(s->hwnd)) {
                    MessageBeep(0);
                    break;
                }
                formEnded = true;
                PostMessageA(s->hwnd, WM_CLOSE, 0, 0);
            } else {
                properties->AnswerPing(event);
            }
            break;
        case KeyPress:
            OnKeyPress(*s, event.xkey);
            break;
        case KeyRelease:
            if (auto it = keysDown.find(event.xkey.keycode); it != keysDown.end()) {
                InjectKeyUp(it->second);
                keysDown.erase(it);
            }
            break;
        case ButtonPress:
        case ButtonRelease:
            OnButton(*s, event.xbutton);
            break;
        case MotionNotify: {
            const POINT p = ScreenPoint(*s, event.xmotion.x, event.xmotion.y);
            InjectMouseMove(p.x, p.y);
            break;
        }
        case EnterNotify:
            if (event.xcrossing.mode == NotifyNormal) {
                pointerLeaving = false;
                const POINT p = ScreenPoint(*s, event.xcrossing.x, event.xcrossing.y);
                InjectMouseMove(p.x, p.y);
            }
            break;
        case LeaveNotify:
            if (event.xcrossing.mode == NotifyNormal && event.xcrossing.detail != NotifyInferior)
                pointerLeaving = true;
            break;
        case FocusIn:
        case FocusOut:
            X11InputMethod::SetFocus(s->inputContext, event.type == FocusIn);
            OnFocus(*s, event.xfocus);
            break;
        default:
            break;
        }
    }

    void OnConfigure(Shown& s, const XConfigureEvent& e) {
        // Older than our last request: what X reports is about to change again.
        if (e.serial < s.configureSerial)
            return;
        int x = e.x;
        int y = e.y;
        if (!e.send_event) {
            Window child = 0;
            XTranslateCoordinates(display, s.xwin, root, 0, 0, &x, &y, &child);
        }
        s.xrect = RECT{x, y, x + e.width, y + e.height};
        RECT rect{};
        GetWindowRect(s.hwnd, &rect);
        if (!SameRect(rect, s.xrect))
            SetWindowPos(s.hwnd, nullptr, x, y, e.width, e.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    static bool InputMethodOff() {
        const HWND focus = GetFocus();
        return focus && !ImmGetContext(focus);
    }

    void OnKeyPress(const Shown& s, XKeyEvent& e) {
        // The window system keeps its own Caps Lock toggle; keep it in step with X's.
        const bool xCaps = (e.state & LockMask) != 0;
        if (xCaps != ((GetAsyncKeyState(VK_CAPITAL) & 1) != 0))
            InjectKeyPress(VK_CAPITAL);
        const X11InputMethod::Typed typed =
            X11InputMethod::Lookup(e, InputMethodOff() ? nullptr : s.inputContext);
        // The key's own symbol, without Shift, names it; the keypad follows Num Lock. A press
        // the input method sent (keycode 0) is text alone.
        const KeySym base = e.keycode != 0 ? XLookupKeysym(&e, 0) : NoSymbol;
        const TVirtualKey vk =
            VirtualKeyFromKeysym(IsKeypadKey(typed.keysym) ? typed.keysym : base);
        // What it types: the input method's text, or the keysym's character. Control
        // characters (Ctrl+letter) are the key's own business.
        const std::u32string text = Utf8ToCodePoints(typed.text);
        char32_t first = text.empty() ? 0 : text.front();
        if (first < 0x20 || first == 0x7F)
            first = CodePointFromKeysym(typed.keysym);
        const KeyPlan plan =
            PlanKeyPress(vk, first, GetAsyncKeyState(VK_SHIFT) < 0,
                         GetAsyncKeyState(VK_CONTROL) < 0, (GetAsyncKeyState(VK_CAPITAL) & 1) != 0);
        if (plan.keyDown) {
            InjectKeyDown(plan.keyDown);
            keysDown[e.keycode] = plan.keyDown;
        }
        if (plan.ch && text.size() > 1)
            InjectText(typed.text); // a composed sequence of several characters
        else if (plan.ch)
            InjectChar(plan.ch);
    }

    void OnButton(const Shown& s, const XButtonEvent& e) {
        MouseButton button = MouseButton::Left;
        switch (e.button) {
        case Button1:
            button = MouseButton::Left;
            break;
        case Button2:
            button = MouseButton::Middle;
            break;
        case Button3:
            button = MouseButton::Right;
            break;
        default:
            OnWheelButton(s, e);
            return;
        }
        const POINT p = ScreenPoint(s, e.x, e.y);
        if (e.type == ButtonPress)
            InjectMouseDown(button, p.x, p.y);
        else
            InjectMouseUp(button, p.x, p.y);
    }

    // X reports a wheel notch as a press and release of buttons 4 (away from the user) and 5, a
    // tilt or horizontal scroller as 6 (left) and 7; the press is the notch.
    void OnWheelButton(const Shown& s, const XButtonEvent& e) {
        if (e.type != ButtonPress)
            return;
        const POINT p = ScreenPoint(s, e.x, e.y);
        switch (e.button) {
        case Button4:
            InjectMouseWheel(WHEEL_DELTA, p.x, p.y);
            break;
        case Button5:
            InjectMouseWheel(-WHEEL_DELTA, p.x, p.y);
            break;
        case 6:
            InjectMouseHWheel(-WHEEL_DELTA, p.x, p.y);
            break;
        case 7:
            InjectMouseHWheel(WHEEL_DELTA, p.x, p.y);
            break;
        default:
            break; // further buttons (back, forward) mean nothing here
        }
    }

    void OnFocus(const Shown& s, const XFocusChangeEvent& e) {
        if (s.popup || (e.mode != NotifyNormal && e.mode != NotifyWhileGrabbed))
            return;
        if (e.detail == NotifyInferior || e.detail == NotifyPointer ||
            e.detail == NotifyPointerRoot || e.detail == NotifyDetailNone)
            return;
        if (e.type == FocusIn) {
            deactivating = nullptr;
            // A FocusIn older than our own request is overtaken by it.
            if (e.serial < focusSerial)
                return;
            // A window a modal one disabled gives the focus back to the active (modal) window.
            if (!IsWindowEnabled(s.hwnd)) {
                focusRequested = nullptr;
                return;
            }
            focusRequested = s.hwnd;
            // The window system has meanwhile activated a form X does not show yet (a modal
            // box just opened): that one asks for the focus once it is mapped.
            const HWND active = GetActiveWindow();
            if (active != s.hwnd && WaitsToBeShown(active))
                return;
            if (active != s.hwnd)
                SetActiveWindow(s.hwnd);
            return;
        }
        // Keys held now are released where we cannot see it.
        for (const auto& [keycode, vk] : keysDown)
            InjectKeyUp(vk);
        keysDown.clear();
        deactivating = s.hwnd;
    }

    // --- Waiting ---

    void WaitForEvents(int timeoutMs) {
        CheckConnection();
        // An action a client asked for posts messages, to be handled before we sleep.
        if (accessibility && accessibility->Pump())
            return;
        if (XPending(display) > 0 || lost)
            return;
        if (accessibility) {
            accessibility->Wait(ConnectionNumber(display), timeoutMs);
            return;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, timeoutMs);
    }
};

X11Presenter::X11Presenter() = default;

X11Presenter::~X11Presenter() {
    Close();
}

void X11Presenter::Open(const char* displayName) {
    if (impl_)
        throw EInvalidOperation("The X11 presenter is already open");
    ::Display* display = XOpenDisplay(displayName);
    if (!display) {
        const char* name = displayName ? displayName : std::getenv("DISPLAY");
        throw EDisplayError(name && *name
                                ? "Cannot open the X display \"" + std::string(name) + "\""
                                : std::string("Cannot open an X display: DISPLAY is "
                                              "not set and no display name was given"));
    }
    auto impl = std::make_unique<Impl>();
    impl->display = display;
    impl->displayName = DisplayString(display);
    impl->screen = DefaultScreen(display);
    impl->root = RootWindow(display, impl->screen);
    impl->visual = DefaultVisual(display, impl->screen);
    impl->depth = DefaultDepth(display, impl->screen);
    int formats = 0;
    int bitsPerPixel = 0;
    if (XPixmapFormatValues* list = XListPixmapFormats(display, &formats)) {
        for (int i = 0; i < formats; ++i)
            if (list[i].depth == impl->depth)
                bitsPerPixel = list[i].bits_per_pixel;
        XFree(list);
    }
    if (impl->visual->c_class != TrueColor || (impl->depth != 24 && impl->depth != 32) ||
        bitsPerPixel != 32) {
        const std::string found =
            IntToStr(impl->depth) + "-bit " +
            (impl->visual->c_class == TrueColor ? "TrueColor" : "non-TrueColor");
        XCloseDisplay(display);
        throw EDisplayError("The X display shows " + found +
                            " pixels; windows can be shown on 24- or 32-bit TrueColor only");
    }
    impl->format = detail::X11PixelFormat(*impl->visual, impl->depth);
    impl->sharedMemory = detail::X11SharedMemoryWanted(display);
    if (impl->sharedMemory)
        impl->sharedPutDone = detail::X11SharedPutDoneEvent(display);
    impl->gc = XCreateGC(display, impl->root, 0, nullptr);
    impl->properties = std::make_unique<X11WindowProperties>(display);
    impl->className = className_;
    impl->cursors = std::make_unique<X11Cursors>(display);
    impl->netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    impl->utf8String = XInternAtom(display, "UTF8_STRING", False);
    impl->previousHandler = XSetErrorHandler(RecordXError);
    impl->previousIOHandler = XSetIOErrorHandler(ReportLostConnection);
    XSetIOErrorExitHandler(display, &Impl::OnConnectionLost, impl.get());
    // Held keys then repeat as presses alone, as they do in the window system.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    impl->inputMethod.Open(display);

    SetScreenSize(std::clamp(DisplayWidth(display, impl->screen), 1, Surface::kMaxSide),
                  std::clamp(DisplayHeight(display, impl->screen), 1, Surface::kMaxSide));
    UseDesktopResolution(display);
    impl->selections = std::make_unique<X11Selections>(display, impl->lost);
    impl_ = std::move(impl);
    SetProcessClipboard(&impl_->selections->Clipboard());
    SetProcessPrimarySelection(&impl_->selections->Primary());
    SetScreenShown(true);
    SetClock(&clock_);
    Impl* self = impl_.get();
    SetNativeWindowIdHook([self](HWND topLevel) -> unsigned long {
        const auto it = self->shown.find(topLevel);
        return it == self->shown.end() ? 0 : it->second->xwin;
    });
    SetCursorChangeHook([self](HCURSOR cursor) {
        if (!self->lost)
            self->cursors->Show(cursor);
    });
    SetMessageBeepHook([self](UINT) {
        XBell(self->display, 0);
        XFlush(self->display);
    });
    SetMessageWaitHook([self](int timeoutMs) {
        self->Sync();
        self->WaitForEvents(timeoutMs);
        self->ProcessEvents();
    });
    self->accessibility = AtSpiBridge::Open();
}

void X11Presenter::Close() {
    if (!impl_)
        return;
    impl_->accessibility.reset();
    SetMessageWaitHook({});
    SetMessageBeepHook({});
    SetCursorChangeHook({});
    SetNativeWindowIdHook({});
    SetProcessClipboard(nullptr);
    SetProcessPrimarySelection(nullptr);
    SetScreenShown(false);
    if (&GetClock() == &clock_)
        SetClock(nullptr);
    for (const auto& [keycode, vk] : impl_->keysDown)
        InjectKeyUp(vk);
    // A broken connection takes no more requests, but the GC's memory is still ours to free.
    if (!impl_->lost)
        while (!impl_->shown.empty())
            impl_->Destroy(impl_->shown.begin());
    impl_->inputMethod.Close();
    XFreeGC(impl_->display, impl_->gc);
    if (impl_->lost)
        impl_->cursors->Abandon();
    impl_->cursors.reset();
    impl_->selections.reset();
    XCloseDisplay(impl_->display);
    XSetErrorHandler(impl_->previousHandler);
    XSetIOErrorHandler(impl_->previousIOHandler);
    impl_.reset();
}

bool X11Presenter::HasInputMethod() const {
    return impl_ && impl_->inputMethod.IsOpen();
}

bool X11Presenter::UsesSharedMemory() const {
    return impl_ && impl_->sharedMemory;
}

bool X11Presenter::IsOpen() const {
    return impl_ != nullptr;
}

int X11Presenter::Run() {
    if (!impl_)
        throw EInvalidOperation("The X11 presenter must be opened before it runs");
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

bool X11Presenter::Pump(int waitMs) {
    if (!impl_)
        throw EInvalidOperation("The X11 presenter must be opened before it pumps");
    bool alive = ProcessPendingMessages();
    impl_->Sync();
    if (waitMs > 0 || impl_->accessibility)
        impl_->WaitForEvents(waitMs);
    impl_->ProcessEvents();
    alive = ProcessPendingMessages() && alive;
    impl_->Sync();
    return alive;
}

void X11Presenter::SetSelectionTimeout(int milliseconds) {
    if (impl_)
        impl_->selections->SetTimeout(milliseconds);
}

void X11Presenter::SetSelectionNotice(std::function<void(const std::string&)> notice) {
    if (impl_)
        impl_->selections->SetNotice(std::move(notice));
}

X11Selections::Usage X11Presenter::SelectionUsage() const {
    return impl_ ? impl_->selections->CurrentUsage() : X11Selections::Usage{};
}

void X11Presenter::Sync() {
    if (impl_)
        impl_->Sync();
}

unsigned long X11Presenter::XWindowOf(HWND topLevel) const {
    if (!impl_)
        return 0;
    auto it = impl_->shown.find(topLevel);
    return it == impl_->shown.end() ? 0 : it->second->xwin;
}

void X11Presenter::SetClassName(const std::string& className) {
    className_ = className;
    if (impl_)
        impl_->className = className;
}

_XDisplay* X11Presenter::XDisplay() const {
    return impl_ ? impl_->display : nullptr;
}

} // namespace fw
