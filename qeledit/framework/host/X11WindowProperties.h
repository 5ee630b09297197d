#pragma once
// What the live presenter tells the window manager about a form (ICCCM and EWMH): who the
// program is (WM_CLASS, _NET_WM_PID, WM_CLIENT_MACHINE, the protocols it answers: WM_DELETE_WINDOW
// and _NET_WM_PING), its icon (_NET_WM_ICON), and what may change while the form lives: the window
// it stays above (WM_TRANSIENT_FOR), whether it is a dialog and modal (_NET_WM_WINDOW_TYPE,
// _NET_WM_STATE), and its position and size limits (WM_NORMAL_HINTS).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/controls/ApplicationIcon.h"

#include <string>
#include <vector>

struct _XDisplay;
union _XEvent;

namespace fw {

class QEL_API X11WindowProperties {
public:
    // What changes with the window system's state; applied when it differs from the last time.
    struct Role {
        unsigned long transientFor = 0; // the owner's X window, 0 for none
        bool dialog = false;
        bool modal = false;
        SIZE minSize{}; // 0: no limit
        SIZE maxSize{};
        bool operator==(const Role&) const = default;
    };

    explicit X11WindowProperties(_XDisplay* display);

    // Before the window is first mapped: the program's identity, WM_CLASS with the instance
    // from the program name and the class as given (the program name when empty), and the
    // protocols.
    void SetIdentity(unsigned long xwin, const std::string& className) const;
    // _NET_WM_ICON: every picture as its width, height and ARGB pixels; none removes it.
    void SetIcon(unsigned long xwin, const std::vector<TIconImage>& icon) const;
    // Role and position; a mapped window's state is changed through the root window, as EWMH asks.
    void Apply(unsigned long xwin, const Role& role, const RECT& rect, bool mapped) const;
    // A WM_PROTOCOLS message: true for WM_DELETE_WINDOW; a _NET_WM_PING is answered here.
    bool IsDeleteRequest(_XEvent& event) const;
    bool AnswerPing(_XEvent& event) const;

private:
    void SetState(unsigned long xwin, bool modal, bool mapped) const;

    _XDisplay* display_;
    unsigned long root_ = 0;
    std::string instanceName_;
    unsigned long wmProtocols_ = 0;
    unsigned long wmDeleteWindow_ = 0;
    unsigned long netWmPing_ = 0;
    unsigned long netWmPid_ = 0;
    unsigned long netWmIcon_ = 0;
    unsigned long netWmWindowType_ = 0;
    unsigned long netWmWindowTypeDialog_ = 0;
    unsigned long netWmWindowTypeNormal_ = 0;
    unsigned long netWmState_ = 0;
    unsigned long netWmStateModal_ = 0;
};

} // namespace fw
