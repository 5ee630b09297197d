#pragma once
// The message record every control dispatches, and the framework's own messages: CM_ for
// notifications between controls, CN_ for notifications a parent reflects back to its child.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/win/Messages.h"

namespace fw {

struct QEL_API TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

inline constexpr UINT CM_BASE = 0xB000;
inline constexpr UINT CM_ACTIVATE = CM_BASE + 0x00;
inline constexpr UINT CM_DEACTIVATE = CM_BASE + 0x01;
inline constexpr UINT CM_GOTFOCUS = CM_BASE + 0x02;
inline constexpr UINT CM_LOSTFOCUS = CM_BASE + 0x03;
inline constexpr UINT CM_CANCELMODE = CM_BASE + 0x04; // LParam: the sender control
inline constexpr UINT CM_DIALOGKEY = CM_BASE + 0x05;
inline constexpr UINT CM_DIALOGCHAR = CM_BASE + 0x06;
inline constexpr UINT CM_FOCUSCHANGED = CM_BASE + 0x07;
inline constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 0x08;
inline constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 0x09;
inline constexpr UINT CM_HITTEST = CM_BASE + 0x0A;
inline constexpr UINT CM_VISIBLECHANGED = CM_BASE + 0x0B;
inline constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 0x0C;
inline constexpr UINT CM_COLORCHANGED = CM_BASE + 0x0D;
inline constexpr UINT CM_FONTCHANGED = CM_BASE + 0x0E;
inline constexpr UINT CM_CURSORCHANGED = CM_BASE + 0x0F;
inline constexpr UINT CM_CTL3DCHANGED = CM_BASE + 0x10;
inline constexpr UINT CM_PARENTCTL3DCHANGED = CM_BASE + 0x11;
inline constexpr UINT CM_TEXTCHANGED = CM_BASE + 0x12;
inline constexpr UINT CM_MOUSEENTER = CM_BASE + 0x13;
inline constexpr UINT CM_MOUSELEAVE = CM_BASE + 0x14;
inline constexpr UINT CM_MENUCHANGED = CM_BASE + 0x15;
inline constexpr UINT CM_APPKEYDOWN = CM_BASE + 0x16;
inline constexpr UINT CM_APPSYSCOMMAND = CM_BASE + 0x17;
inline constexpr UINT CM_BUTTONPRESSED = CM_BASE + 0x18;
inline constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 0x19;
inline constexpr UINT CM_ENTER = CM_BASE + 0x1A;
inline constexpr UINT CM_EXIT = CM_BASE + 0x1B;
inline constexpr UINT CM_DESIGNHITTEST = CM_BASE + 0x1C;
inline constexpr UINT CM_ICONCHANGED = CM_BASE + 0x1D;
inline constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 0x1E;
inline constexpr UINT CM_INVOKEHELP = CM_BASE + 0x1F;
inline constexpr UINT CM_WINDOWHOOK = CM_BASE + 0x20;
inline constexpr UINT CM_RELEASE = CM_BASE + 0x21;
inline constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 0x22;
inline constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 0x23;
inline constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 0x24;
inline constexpr UINT CM_WININICHANGE = CM_BASE + 0x25;
inline constexpr UINT CM_FONTCHANGE = CM_BASE + 0x26;
inline constexpr UINT CM_TIMECHANGE = CM_BASE + 0x27;
inline constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 0x28;
inline constexpr UINT CM_UIACTIVATE = CM_BASE + 0x29;
inline constexpr UINT CM_UIDEACTIVATE = CM_BASE + 0x2A;
inline constexpr UINT CM_DOCWINDOWACTIVATE = CM_BASE + 0x2B;
inline constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 0x2C;
inline constexpr UINT CM_GETDATALINK = CM_BASE + 0x2D;
inline constexpr UINT CM_CHILDKEY = CM_BASE + 0x2E;
inline constexpr UINT CM_DRAG = CM_BASE + 0x2F;
inline constexpr UINT CM_HINTSHOW = CM_BASE + 0x30;
inline constexpr UINT CM_DIALOGHANDLE = CM_BASE + 0x31;
inline constexpr UINT CM_ISTOOLCONTROL = CM_BASE + 0x32;
inline constexpr UINT CM_RECREATEWND = CM_BASE + 0x33;
inline constexpr UINT CM_INVALIDATE = CM_BASE + 0x34;
inline constexpr UINT CM_SYSFONTCHANGED = CM_BASE + 0x35;
inline constexpr UINT CM_CONTROLCHANGE = CM_BASE + 0x36;
inline constexpr UINT CM_CHANGED = CM_BASE + 0x37;
inline constexpr UINT CM_DOCKCLIENT = CM_BASE + 0x38;
inline constexpr UINT CM_UNDOCKCLIENT = CM_BASE + 0x39;
inline constexpr UINT CM_FLOAT = CM_BASE + 0x3A;
inline constexpr UINT CM_BORDERCHANGED = CM_BASE + 0x3B;
inline constexpr UINT CM_BIDIMODECHANGED = CM_BASE + 0x3C;
inline constexpr UINT CM_PARENTBIDIMODECHANGED = CM_BASE + 0x3D;
inline constexpr UINT CM_ALLCHILDRENFLIPPED = CM_BASE + 0x3E;
inline constexpr UINT CM_ACTIONUPDATE = CM_BASE + 0x3F;
inline constexpr UINT CM_ACTIONEXECUTE = CM_BASE + 0x40;
inline constexpr UINT CM_HINTSHOWPAUSE = CM_BASE + 0x41;
inline constexpr UINT CM_MOUSEWHEEL = CM_BASE + 0x43;
inline constexpr UINT CM_DOCKNOTIFICATION = CM_BASE + 0x44;
// A form about to close asks each of its controls to write and post the change it holds; an
// exception from a handler keeps the form open.
inline constexpr UINT CM_UPDATERECORD = CM_BASE + 0x45;

// A parent passes its child's notifications back to the child as CN_BASE + the message.
inline constexpr UINT CN_BASE = 0xBC00;
inline constexpr UINT CN_CHARTOITEM = CN_BASE + 0x002F;
inline constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
inline constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
inline constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + 0x0138;
inline constexpr UINT CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
inline constexpr UINT CN_KEYUP = CN_BASE + WM_KEYUP;
inline constexpr UINT CN_CHAR = CN_BASE + WM_CHAR;
inline constexpr UINT CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
inline constexpr UINT CN_SYSCHAR = CN_BASE + WM_SYSCHAR;

} // namespace fw
