/*
 * Tells the window manager about a form's X window through properties, hints and client messages.
 * The constructor interns the atoms and takes the program's name once; the other methods only read
 * them. SetIdentity comes before the first mapping, while Apply can be repeated as role or
 * position change and hands the modal flag to SetState, which either writes the property or sends
 * a request. IsDeleteRequest and AnswerPing tell incoming WM_PROTOCOLS messages apart by their
 * first data item.
 */
#include "qeledit/framework/host/X11WindowProperties.h"

// Xlib's macros (None, Bool, Status...) must not meet the framework's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace fw {

namespace {

// _NET_WM_STATE client message actions.
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;

// An absent or empty invocation name falls back to a fixed one, so the instance part of WM_CLASS
// is never empty.
std::string ProgramName() {
    const char* name = program_invocation_short_name;
    return name && *name ? name : "qeledit";
}

std::string HostName() {
    // Zeroed, and gethostname is given one byte less than the size, so the text ends in a zero
    // even when a long name is cut off.
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

} // namespace

X11WindowProperties::X11WindowProperties(::Display* display)
    : display_(display), root_(DefaultRootWindow(display)), instanceName_(ProgramName()) {
    wmProtocols_ = XInternAtom(display, "WM_PROTOCOLS", False);
    wmDeleteWindow_ = XInternAtom(display, "WM_DELETE_WINDOW", False);
    netWmPing_ = XInternAtom(display, "_NET_WM_PING", False);
    netWmPid_ = XInternAtom(display, "_NET_WM_PID", False);
    netWmIcon_ = XInternAtom(display, "_NET_WM_ICON", False);
    netWmWindowType_ = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    netWmWindowTypeDialog_ = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    netWmWindowTypeNormal_ = XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False);
    netWmState_ = XInternAtom(display, "_NET_WM_STATE", False);
    netWmStateModal_ = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
}

void X11WindowProperties::SetIcon(unsigned long xwin, const std::vector<TIconImage>& icon) const {
    // Format 32 travels as longs, whatever their width on this machine.
    std::vector<long> data;
    // The pictures lie one after another in a single property: a 16x16 picture takes 2 + 256 = 258
    // items, and a 32x32 one after it 1026 more.
    for (const TIconImage& image : icon) {
        if (image.Pixels.empty())
            continue;
        data.push_back(image.Width);
        data.push_back(image.Height);
        for (std::uint32_t argb : image.Pixels)
            data.push_back(static_cast<long>(argb));
    }
    // Reached for an empty list and for one whose pictures all lack pixels; deleting keeps an
    // earlier icon from lingering.
    if (data.empty()) {
        XDeleteProperty(display_, xwin, netWmIcon_);
        return;
    }
    XChangeProperty(display_, xwin, netWmIcon_, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
}

void X11WindowProperties::SetIdentity(unsigned long xwin, const std::string& className) const {
    // Naming WM_DELETE_WINDOW makes the window manager ask by message when the user closes the
    // window; without it, it may cut the program's connection instead.
    Atom protocols[] = {wmDeleteWindow_, netWmPing_};
    XSetWMProtocols(display_, xwin, protocols, 2);
    // XSetClassHint takes writable strings.
    std::vector<char> instance(instanceName_.begin(), instanceName_.end());
    instance.push_back('\0');
    const std::string& given = className.empty() ? instanceName_ : className;
    std::vector<char> cls(given.begin(), given.end());
    cls.push_back('\0');
    XClassHint classHint{instance.data(), cls.data()};
    XSetClassHint(display_, xwin, &classHint);
    // The window manager pairs the pid with the machine to offer ending a program that hangs.
    const std::string host = HostName();
    if (!host.empty()) {
        XChangeProperty(display_, xwin, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(host.data()),
                        static_cast<int>(host.size()));
        // Xlib reads format 32 data as longs, so a pid_t passed directly would be read past its
        // end where long is wider.
        const long pid = static_cast<long>(getpid());
        XChangeProperty(display_, xwin, netWmPid_, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
    }
    XWMHints wmHints{};
    wmHints.flags = InputHint | StateHint;
    // Lets the window manager give this window the keyboard focus.
    wmHints.input = True;
    wmHints.initial_state = NormalState;
    XSetWMHints(display_, xwin, &wmHints);
}

void X11WindowProperties::Apply(unsigned long xwin, const Role& role, const RECT& rect,
                                bool mapped) const {
    // Deleting matters when a form loses its owner: the old hint would otherwise keep it above
    // that window.
    if (role.transientFor != 0)
        XSetTransientForHint(display_, xwin, role.transientFor);
    else
        XDeleteProperty(display_, xwin, XA_WM_TRANSIENT_FOR);
    const Atom type = role.dialog ? netWmWindowTypeDialog_ : netWmWindowTypeNormal_;
    XChangeProperty(display_, xwin, netWmWindowType_, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    SetState(xwin, role.modal, mapped);

    XSizeHints hints{};
    // Static gravity: the position is the client's, as the window system has it.
    hints.flags = USPosition | USSize | PWinGravity;
    hints.x = rect.left;
    hints.y = rect.top;
    // X allows no window of zero width or height, so an empty or inverted rectangle gives 1: left
    // 40 and right 40 become width 1.
    hints.width = std::max<int>(1, rect.right - rect.left);
    hints.height = std::max<int>(1, rect.bottom - rect.top);
    hints.win_gravity = StaticGravity;
    // One flag covers both directions, so a direction without a limit needs a harmless value: a
    // minimum of 200 x 0 is sent as 200 x 1.
    if (role.minSize.cx > 0 || role.minSize.cy > 0) {
        hints.flags |= PMinSize;
        hints.min_width = std::max<int>(1, role.minSize.cx);
        hints.min_height = std::max<int>(1, role.minSize.cy);
    }
    if (role.maxSize.cx > 0 || role.maxSize.cy > 0) {
        hints.flags |= PMaxSize;
        // A maximum of 0 x 300 leaves the width free as INT_MAX and limits only the height.
        hints.max_width = role.maxSize.cx > 0 ? role.maxSize.cx : INT_MAX;
        hints.max_height = role.maxSize.cy > 0 ? role.maxSize.cy : INT_MAX;
    }
    // Replaces the hints as a whole, so a limit the role no longer has disappears with its flag.
    XSetWMNormalHints(display_, xwin, &hints);
}

void X11WindowProperties::SetState(unsigned long xwin, bool modal, bool mapped) const {
    if (!mapped) {
        // Read by the window manager when the window maps.
        if (modal)
            XChangeProperty(display_, xwin, netWmState_, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&netWmStateModal_), 1);
        else
            XDeleteProperty(display_, xwin, netWmState_);
        return;
    }
    // Once the window is mapped the window manager keeps the state property itself, so the change
    // is a request to it. The zeroed event leaves data.l[2] at 0, meaning no second property.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xwin;
    event.xclient.message_type = netWmState_;
    event.xclient.format = 32;
    event.xclient.data.l[0] = modal ? kStateAdd : kStateRemove;
    event.xclient.data.l[1] = static_cast<long>(netWmStateModal_);
    event.xclient.data.l[3] = 1; // from a normal application
    // The event goes to the root window, but its window field still names the form. The mask
    // reaches the window manager, which selects these events on the root.
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// The type is tested first because the xclient member of the union is meaningful only for a
// ClientMessage.
bool X11WindowProperties::IsDeleteRequest(XEvent& event) const {
    return event.type == ClientMessage && event.xclient.message_type == wmProtocols_ &&
           static_cast<Atom>(event.xclient.data.l[0]) == wmDeleteWindow_;
}

bool X11WindowProperties::AnswerPing(XEvent& event) const {
    if (event.type != ClientMessage || event.xclient.message_type != wmProtocols_ ||
        static_cast<Atom>(event.xclient.data.l[0]) != netWmPing_)
        return false;
    // The answer is the same message sent back to the root window.
    XEvent pong = event;
    // Only the window field changes; the timestamp and the form's window in the data go back as
    // they came, so the window manager can match the answer to its ping.
    pong.xclient.window = root_;
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &pong);
    return true;
}

} // namespace fw
