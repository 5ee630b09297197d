#pragma once
// TWinControl: a control with a window of its own, which may hold child controls, take the
// focus and receive keys.
//
// Handle lifecycle: the window is made on the first request of Handle (its parents' windows
// first) by CreateHandle -> CreateWnd: CreateParams describes it, the window class is
// registered when needed, CreateWindowHandle makes it, and the window's procedure is replaced
// so that every message goes to MainWndProc -> WndProc -> Dispatch. DefaultHandler passes what
// the control does not handle to the class's own procedure (DefWindowProc, or the platform
// class given to CreateSubClass, such as EDIT). DestroyWnd keeps the text before the window
// goes; RecreateWnd destroys and makes the window again at once, children included.
//
// The window is shown exactly while the control and all its parents are Visible (Showing).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/Control.h"
#include "qeledit/framework/controls/ControlList.h"
#include "qeledit/framework/graphics/Brush.h"
#include "qeledit/framework/win/Window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fw {

struct QEL_API TCreateParams {
    std::string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = nullptr;
    void* Param = nullptr;
    WNDCLASSA WindowClass; // style, procedure and class name of the window class
    std::string WinClassName;
};

class QEL_API TWinControl : public TControl {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TWinControl, TControl>("TWinControl");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TWinControl>& p);

    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // Makes the window (and its parents' windows) when there is none yet. EInvalidOperation
    // ("Control 'X' has no parent window") for a child control without a parent.
    HWND Handle();
    HWND GetHandle() { return Handle(); }
    bool HandleAllocated() const { return handle_ != nullptr; }
    void HandleNeeded() { Handle(); }
    // Without a window nothing happens; otherwise the window is destroyed and made again now.
    void RecreateWnd();
    // Destroys the window (and the children's), keeping what must survive.
    void DestroyHandle();
    // The control and all its parents are Visible.
    bool Showing() const;

    // Child controls in Z order, bottom first.
    int ControlCount() const { return static_cast<int>(children_.Count()); }
    // EListError for an index outside 0..ControlCount-1.
    TControl* Controls(int Index) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    // AControl is this control or lies inside it.
    bool ContainsControl(const TControl* AControl) const;
    // Lays the children out again now (AlignControls).
    void Realign();
    // The top visible child under Pos (client coordinates); disabled ones only when allowed.
    TControl* ControlAtPos(POINT Pos, bool AllowDisabled, bool AllowWinControls = false) const;

    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool Value);
    bool ParentCtl3D() const { return parentCtl3D_; }
    // Stored in form files only when it is not taken from the parent.
    bool IsCtl3DStored() const { return !parentCtl3D_; }
    void SetParentCtl3D(bool Value);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool Value);
    // -1 without a parent; otherwise the place among the parent's windowed children.
    int TabOrder() const;
    void SetTabOrder(int Value);
    // The windowed children in tab order, depth first (what Tab walks through).
    void GetTabOrderList(std::vector<TWinControl*>& List) const;
    // The next (or previous) control after CurControl among this control's descendants that can
    // take the focus, wrapping round; nullptr when none.
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                 bool CheckParent) const;
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

    // Showing, enabled, and inside a form that can take the focus.
    virtual bool CanFocus() const;
    // Through the form's focus tracking; EInvalidOperation ("Cannot focus a disabled or
    // invisible window") when the control cannot take the focus.
    virtual void SetFocus();
    virtual bool Focused() const;

    // The background brush, in Color.
    // Made on first use, in the control's colour.
    TBrush* Brush() const;

    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    HDC GetDeviceContext(HWND& WindowHandle) override;
    void DefaultHandler(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void WndProc(TMessage& Message) override;
    // What the window calls: WndProc, with an escaping exception handed to
    // Application->HandleException.
    void MainWndProc(TMessage& Message);

    const TNotifyEvent& OnEnter() const { return onEnter_; }
    void SetOnEnter(TNotifyEvent Value) { onEnter_ = std::move(Value); }
    const TNotifyEvent& OnExit() const { return onExit_; }
    void SetOnExit(TNotifyEvent Value) { onExit_ = std::move(Value); }
    const TKeyEvent& OnKeyDown() const { return onKeyDown_; }
    void SetOnKeyDown(TKeyEvent Value) { onKeyDown_ = std::move(Value); }
    const TKeyPressEvent& OnKeyPress() const { return onKeyPress_; }
    void SetOnKeyPress(TKeyPressEvent Value) { onKeyPress_ = std::move(Value); }
    const TKeyEvent& OnKeyUp() const { return onKeyUp_; }
    void SetOnKeyUp(TKeyEvent Value) { onKeyUp_ = std::move(Value); }

protected:
    void ChangeScale(int Multiplier, int Divider, const RECT& Original) override;
    // For ChangeScale overrides: the children's bounds before anything changes, and the
    // children scaled from them once this control has its new size.
    std::vector<std::pair<TControl*, RECT>> ChildBounds() const;
    void ScaleChildren(int Multiplier, int Divider,
                       const std::vector<std::pair<TControl*, RECT>>& Children);
    virtual void CreateParams(TCreateParams& Params);
    // Makes the window over an existing platform class (EDIT): its procedure becomes the
    // default handler.
    void CreateSubClass(TCreateParams& Params, const char* ControlClassName);
    virtual void CreateWindowHandle(const TCreateParams& Params);
    virtual void CreateWnd();
    virtual void DestroyWindowHandle();
    virtual void DestroyWnd();
    // Makes the window (CreateWnd) and stacks it among its siblings. Not virtual: a showing
    // parent makes its children's windows through the same steps with their stacking neighbour
    // known (CreateHandleUnder), so a class extends window creation through CreateParams,
    // CreateWnd or CreateWindowHandle.
    void CreateHandle();

    RECT GetClientRect() const override;
    POINT GetClientOrigin() const override;
    void SetZOrder(bool TopMost) override;
    void BoundsChanged() override;

    virtual void KeyDown(WORD& Key, TShiftState Shift);
    virtual void KeyPress(char32_t& Key);
    virtual void KeyUp(WORD& Key, TShiftState Shift);
    virtual void DoEnter();
    virtual void DoExit();
    // Docks the aligned children into AlignRect, then applies the anchors of the others; runs
    // after every size change and when a child's alignment, size or visibility changes.
    virtual void AlignControls(int OldWidth, int OldHeight);
    // The part of the client area that aligned children share (a panel leaves its border).
    virtual RECT AlignRect() const;

    // Painting: PaintHandler runs BeginPaint, PaintWindow (the control's own painting), then
    // PaintControls (the visible windowless children, bottom first, each clipped to itself).
    virtual void PaintWindow(HDC DC);
    void PaintControls(HDC DC, TControl* First);
    void PaintHandler(TMessage& Message);

    // Message handlers, for derived handlers that run the inherited one.
    // Screen->Cursor, else the Cursor of the control under the pointer (WinControlCursor.cpp).
    void WMSetCursor(TMessage& Message);
    void WMPaint(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMSize(TMessage& Message);
    void WMMove(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    void WMKillFocus(TMessage& Message);
    void WMCommand(TMessage& Message);
    void WMKeyDown(TMessage& Message);
    void WMKeyUp(TMessage& Message);
    void WMChar(TMessage& Message);
    // WM_MOUSEWHEEL and WM_MOUSEHWHEEL: DoMouseWheel (DoMouseHWheel), else on to the parent.
    void WMMouseWheel(TMessage& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMVisibleChanged(TMessage& Message);
    void CMShowingChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMCtl3DChanged(TMessage& Message);
    void CMParentCtl3DChanged(TMessage& Message);
    void CMBiDiModeChanged(TMessage& Message);
    void CMTextChanged(TMessage& Message);

    // Key handling shared by the key messages: the form's key preview, then KeyDown; true when
    // the key was used up (set to 0).
    bool DoKeyDown(TMessage& Message);
    bool DoKeyPress(TMessage& Message);
    bool DoKeyUp(TMessage& Message);
    // The form's key preview (through Step), then Handle unless csNoStdEvents. True when the
    // key is used up: set to 0, or the control went away.
    template <class Handler>
    bool PreviewThenHandleKey(TMessage& Message, bool (TWinControl::*Step)(TMessage&),
                              Handler Handle);
    // Passes a key to the form as CM_DIALOGKEY unless the control wants it (WM_GETDLGCODE);
    // true when the form used it.
    bool DialogKey(WORD Key, TShiftState Shift);
    // Offers a character to the form's mnemonics as CM_DIALOGCHAR; true when one took it.
    bool DialogChar(TMessage& Message);

    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;

    void UpdateShowing();
    // Updates the showing state when all parents are showing (or the window must hide).
    void UpdateControlState();
    // The window may exist: a parent with a window, or a top-level control (a form, a popup).
    virtual bool CanCreateWindow() const;
    void UpdateBounds();
    void NotifyControls(UINT Msg);
    // The children lose their windows before the parent does (recreation, destruction).
    void DestroyChildHandles();

private:
    friend class TControl;
    friend class TWinControlAccess;
    void AttachWindow(HWND Wnd);
    void DetachWindow();
    LRESULT WindowMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    TControl* MouseTarget(TMessage& Message, POINT& ClientPoint);
    void ListTabOrder(std::vector<TWinControl*>& List) const;
    // The window of the lowest windowed child above Child that has one; nullptr for none.
    HWND WindowAbove(const TWinControl* Child) const;
    // CreateHandle's steps, with the window to go under (nullptr: none) given by a parent
    // that knows it; without one, it is searched once the window is made.
    void CreateHandleUnder(std::optional<HWND> Above);
    void UpdateShowing(std::optional<HWND> Above);
    // UpdateShowing for each windowed child, bottom first.
    void ShowChildren();

    HWND handle_ = nullptr;
    WindowProc defWndProc_;
    TControlList children_;
    TControl* mouseControl_ = nullptr; // windowless child that holds the mouse
    mutable std::unique_ptr<TBrush> brush_;
    bool ctl3D_ = true;
    bool parentCtl3D_ = true;
    bool tabStop_ = false;
    bool windowShown_ = false; // the window's WS_VISIBLE as this control set it
    bool aligning_ = false;    // AlignControls runs
    // What the last align pass saw, when it moved nothing.
    struct TSettledAlign {
        bool Valid = false;
        std::uint64_t Changes = 0;
        RECT Room{};
        int Width = 0;
        int Height = 0;
    } settled_;
    int pendingTabOrder_ = -1; // a tab order given before the control had a parent
    TNotifyEvent onEnter_;
    TNotifyEvent onExit_;
    TKeyEvent onKeyDown_;
    TKeyPressEvent onKeyPress_;
    TKeyEvent onKeyUp_;
};

// The control whose window Wnd is, nullptr for another window.
QEL_API TWinControl* FindControl(HWND Wnd);

} // namespace fw
