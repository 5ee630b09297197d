#pragma once
// TCustomForm / TForm: a top-level window that holds controls and tracks the focus among them.
//
// Focus: moving the focus from X to Y sends CM_EXIT to X (DoExit, OnExit) and then CM_ENTER to
// Y (DoEnter, OnEnter), whether the move came from SetFocus, a click or Tab. Before another
// control takes the mouse or the focus, the active control gets CM_CANCELMODE with that control
// in LParam. CM_DIALOGKEY: Tab / Shift+Tab move in tab order, Enter runs OnDefaultAction, Esc
// OnCancelAction; otherwise the key goes round the controls (a default or cancel button takes
// it), and an Esc nobody took sets ModalResult to mrCancel while modal. CM_DIALOGCHAR goes round
// the controls for the one whose mnemonic it is. A form shown focuses its ActiveControl, or else
// the first control in tab order.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/ControlCanvas.h"
#include "qeledit/framework/controls/DesignerHook.h"
#include "qeledit/framework/controls/WinControl.h"

#include <functional>
#include <memory>
#include <vector>

namespace fw {

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TMainMenu;

class QEL_API TCustomForm : public TWinControl {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TCustomForm, TWinControl>("TCustomForm");
    TClass ClassType() const override { return &ClassInfo; }

    // Joins Screen's form list; Visible is false until Show.
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle Value);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool Value) { keyPreview_ = Value; }
    TControlCanvas* Canvas() const { return canvas_.get(); }

    // The control that has (or will get, when the form is activated) the focus.
    TWinControl* ActiveControl() const { return activeControl_; }
    // EInvalidOperation ("Cannot focus a disabled or invisible window") for a control that
    // cannot take the focus while the form is showing.
    void SetActiveControl(TWinControl* Control);
    // Records Control as the focused control, sending CM_EXIT and CM_ENTER along the way;
    // returns false when a handler moved the focus elsewhere meanwhile.
    virtual bool SetFocusedControl(TWinControl* Control);
    // Gives Control the window focus (or makes it the active control while hidden).
    void FocusControl(TWinControl* Control);
    // Control (or a child of it) leaves: the focus goes back to the form.
    void DefocusControl(TWinControl* Control, bool Removing);
    // CM_CANCELMODE to the active control, with Sender in LParam.
    void SendCancelMode(TControl* Sender);
    bool Active() const { return active_; }

    // The menu shown as a bar across the top of the form, above the client area (which is
    // smaller by the bar's height); cleared when the menu goes.
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* Value);
    // A key message Control (of this form) received, offered to the menus before anything
    // else: the open menu; then the ShortCut of an item of the popup menus of Control and of
    // its parents, and of the main menu; then Alt, F10 and Alt+letter for the menu bar, and
    // Shift+F10 and the Menu key for Control's context menu. True when a menu took it.
    bool MenuKey(TWinControl* Control, TMessage& Message);
    // WM_CONTEXTMENU of Control at Point (screen; (-1, -1) from the keyboard): the PopupMenu of
    // Control or its nearest parent that has one.
    void ContextPopup(TControl* Control, POINT Point);

    void Show();
    void Hide() { SetVisible(false); }
    // CloseQuery, then OnClose: caHide hides the form, caFree frees it later; while modal,
    // it ends the modal loop with mrCancel. Closing the main form terminates the application.
    void Close();
    // Whether the form may close: OnCloseQuery, then its controls post the changes they still
    // hold (CM_UPDATERECORD; a failure is shown through Application->HandleException and
    // refuses).
    virtual bool CloseQuery();
    // Between a CloseQuery that agreed and the end of Close.
    bool Closing() const { return closing_; }
    // Shows the form and runs a nested message loop until ModalResult is set; returns it.
    // Meanwhile every other top-level window is disabled (enabled again however the loop
    // ends), and the form is owned by the window that was active, which gets the focus back.
    virtual TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult Value) { modalResult_ = Value; }
    bool Modal() const { return modal_; }
    // Frees the form from the message loop, after the messages already queued.
    void Release();

    void SetFocus() override;
    bool CanFocus() const override;
    void Dispatch(TMessage& Message) override;

    const TNotifyEvent& OnCreate() const { return onCreate_; }
    void SetOnCreate(TNotifyEvent Value) { onCreate_ = std::move(Value); }
    const TNotifyEvent& OnShow() const { return onShow_; }
    void SetOnShow(TNotifyEvent Value) { onShow_ = std::move(Value); }
    const TNotifyEvent& OnHide() const { return onHide_; }
    void SetOnHide(TNotifyEvent Value) { onHide_ = std::move(Value); }
    const TNotifyEvent& OnActivate() const { return onActivate_; }
    void SetOnActivate(TNotifyEvent Value) { onActivate_ = std::move(Value); }
    const TNotifyEvent& OnDeactivate() const { return onDeactivate_; }
    void SetOnDeactivate(TNotifyEvent Value) { onDeactivate_ = std::move(Value); }
    const TCloseEvent& OnClose() const { return onClose_; }
    void SetOnClose(TCloseEvent Value) { onClose_ = std::move(Value); }
    const TCloseQueryEvent& OnCloseQuery() const { return onCloseQuery_; }
    void SetOnCloseQuery(TCloseQueryEvent Value) { onCloseQuery_ = std::move(Value); }
    const TNotifyEvent& OnPaint() const { return onPaint_; }
    void SetOnPaint(TNotifyEvent Value) { onPaint_ = std::move(Value); }
    // The resolution the form's pixels are meant for: what it was designed at, and once it is
    // Scaled, the screen's. A form file that does not store it was designed at 96. Raises
    // EInvalidOperation outside 24..960.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int Value);
    // Whether loading scales the form from PixelsPerInch to the screen's resolution.
    bool Scaled() const { return scaled_; }
    void SetScaled(bool Value) { scaled_ = Value; }

    // Enter and Esc through CM_DIALOGKEY.
    const TNotifyEvent& OnDefaultAction() const { return onDefaultAction_; }
    void SetOnDefaultAction(TNotifyEvent Value) { onDefaultAction_ = std::move(Value); }
    const TNotifyEvent& OnCancelAction() const { return onCancelAction_; }
    void SetOnCancelAction(TNotifyEvent Value) { onCancelAction_ = std::move(Value); }

    // The form designer editing this form, nullptr at run time (see DesignerHook.h).
    IDesignerHook* Designer() const { return designer_; }
    void SetDesigner(IDesignerHook* Value) { designer_ = Value; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void PaintWindow(HDC DC) override;
    virtual void Paint();
    virtual void DoShow();
    virtual void DoHide();
    virtual void Activate();
    virtual void Deactivate();
    virtual void DoClose(TCloseAction& Action);
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    bool CanCreateWindow() const override;
    void ChangeScale(int Multiplier, int Divider, const RECT& Original) override;

    void CMDialogKey(TMessage& Message);
    // Message to every control of the form, breadth first, until one answers (Result not 0);
    // true when one did.
    bool BroadcastToControls(TMessage& Message);
    void WMActivate(TMessage& Message);
    void WMClose(TMessage& Message);
    // The size limits: Constraints, else a minimum at which the layout fits (LayoutMinimum.h).
    void WMGetMinMaxInfo(TMessage& Message);
    void CMShowingChanged(TMessage& Message);

private:
    void ScaleToScreen();
    // The non-client messages of the menu bar; true when handled.
    bool MenuBarMessage(TMessage& Message);

    TFormBorderStyle borderStyle_ = bsSizeable;
    int pixelsPerInch_;
    int loadedPixelsPerInch_ = 0; // read from the form file being loaded, 0 when not stored
    bool scaled_ = true;
    bool keyPreview_ = false;
    std::unique_ptr<TControlCanvas> canvas_;
    TWinControl* activeControl_ = nullptr;
    TWinControl* focusedControl_ = nullptr;
    bool active_ = false;
    int focusCount_ = 0; // moves of the focus, to notice a handler that moved it again
    bool modal_ = false;
    bool closing_ = false;
    TModalResult modalResult_ = mrNone;
    TMainMenu* menu_ = nullptr;
    RECT menuBar_{};        // window coordinates, from the last WM_NCCALCSIZE
    bool altAlone_ = false; // Alt is down and no other key came since
    TNotifyEvent onCreate_;
    TNotifyEvent onShow_;
    TNotifyEvent onHide_;
    TNotifyEvent onActivate_;
    TNotifyEvent onDeactivate_;
    TCloseEvent onClose_;
    TCloseQueryEvent onCloseQuery_;
    TNotifyEvent onPaint_;
    TNotifyEvent onDefaultAction_;
    TNotifyEvent onCancelAction_;
    IDesignerHook* designer_ = nullptr;
};

// What a modal loop does to the rest of the application: disables every enabled top-level
// window but Modal and returns them in the order disabled; EnableTaskWindows enables them again
// (those still there), last first.
QEL_API std::vector<HWND> DisableTaskWindows(HWND Modal);
QEL_API void EnableTaskWindows(const std::vector<HWND>& Disabled);

class QEL_API TForm : public TCustomForm {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TForm, TCustomForm>("TForm");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TForm>& p);

    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

} // namespace fw
