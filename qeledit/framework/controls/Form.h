#pragma once
// TCustomForm / TForm: a top-level window that holds controls and tracks the focus among them.
//
// Focus: moving the focus from X to Y sends CM_EXIT to X (DoExit, OnExit) and then CM_ENTER to
// Y (DoEnter, OnEnter), whether the move came from SetFocus, a click or Tab. Before another
// control takes the mouse or the focus, the active control gets CM_CANCELMODE with that control
// in LParam. CM_DIALOGKEY: Tab / Shift+Tab move in tab order, Enter runs OnDefaultAction, Esc
// OnCancelAction (or sets ModalResult to mrCancel while modal).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/ControlCanvas.h"
#include "qeledit/framework/controls/WinControl.h"

#include <functional>
#include <memory>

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

    void Show();
    void Hide() { SetVisible(false); }
    // OnCloseQuery, then OnClose: caHide hides the form, caFree frees it later; while modal,
    // it ends the modal loop with mrCancel.
    void Close();
    // Shows the form and runs a nested message loop until ModalResult is set; returns it.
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
    // Enter and Esc through CM_DIALOGKEY.
    const TNotifyEvent& OnDefaultAction() const { return onDefaultAction_; }
    void SetOnDefaultAction(TNotifyEvent Value) { onDefaultAction_ = std::move(Value); }
    const TNotifyEvent& OnCancelAction() const { return onCancelAction_; }
    void SetOnCancelAction(TNotifyEvent Value) { onCancelAction_ = std::move(Value); }

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void PaintWindow(HDC DC) override;
    virtual void Paint();
    virtual void DoShow();
    virtual void DoHide();
    virtual void Activate();
    virtual void Deactivate();
    virtual bool CloseQuery();
    virtual void DoClose(TCloseAction& Action);
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    bool CanCreateWindow() const override;

    void CMDialogKey(TMessage& Message);
    void WMActivate(TMessage& Message);
    void WMClose(TMessage& Message);
    void CMShowingChanged(TMessage& Message);

private:
    TFormBorderStyle borderStyle_ = bsSizeable;
    bool keyPreview_ = false;
    std::unique_ptr<TControlCanvas> canvas_;
    TWinControl* activeControl_ = nullptr;
    TWinControl* focusedControl_ = nullptr;
    bool active_ = false;
    int focusCount_ = 0; // moves of the focus, to notice a handler that moved it again
    bool modal_ = false;
    TModalResult modalResult_ = mrNone;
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
};

class QEL_API TForm : public TCustomForm {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TForm, TCustomForm>("TForm");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TForm>& p);

    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

} // namespace fw
