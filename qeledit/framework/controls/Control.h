#pragma once
// TControl: the base of every visible component. It has bounds in its parent's client area, a
// parent (a TWinControl), visibility, enabling, font and colour (taken from the parent while
// ParentFont / ParentColor), text, hints, anchors and size constraints, and it takes its
// messages through Perform -> WndProc -> Dispatch -> DefaultHandler.
//
// A control without a window of its own (TGraphicControl) receives its mouse messages and its
// WM_PAINT from its parent window; client coordinates are then its own (0, 0 at its top left).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/LifeToken.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/controls/ControlMessages.h"
#include "qeledit/framework/controls/Controls.h"
#include "qeledit/framework/controls/ControlsSizeConstraints.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/graphics/Font.h"

#include <memory>
#include <string>

namespace fw {

class TWinControl;

class QEL_API TControl : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TControl, TComponent>("TControl");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TControl>& p);

    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // Bounds, in the parent's client coordinates. SetBounds applies the constraints and moves
    // the window when there is one.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int Value);
    void SetTop(int Value);
    void SetWidth(int Value);
    void SetHeight(int Value);
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    RECT BoundsRect() const;
    void SetBoundsRect(const RECT& Rect);
    // The client area, (0, 0) at its top left: the window's client rectangle when there is a
    // window, otherwise the bounds' size.
    RECT ClientRect() const { return GetClientRect(); }
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int Value);
    void SetClientHeight(int Value);
    // The screen point of the client area's top left. EInvalidOperation without a parent
    // window ("Control 'X' has no parent window").
    POINT ClientOrigin() const { return GetClientOrigin(); }
    POINT ClientToScreen(POINT Point) const;
    POINT ScreenToClient(POINT Point) const;

    // Docks the control to an edge of its parent (or fills what is left); the parent lays its
    // aligned children out again after each change of its size or of theirs.
    TAlign Align() const { return align_; }
    void SetAlign(TAlign Value);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors Value);
    // Made on first use; until then the control has no limits.
    TSizeConstraints* Constraints() const;
    void SetConstraints(TSizeConstraints* Value);

    TWinControl* Parent() const { return parent_; }
    // Leaves the old parent's control list and enters the new one's (at the top of the Z
    // order). A control cannot be its own parent or a parent of its parent (EInvalidOperation).
    virtual void SetParent(TWinControl* AParent);
    bool HasParent() const { return parent_ != nullptr; }
    // For form files: the parent; setting it needs a windowed control (EInvalidOperation).
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

    bool Visible() const { return visible_; }
    void SetVisible(bool Value);
    void Show();
    void Hide();
    bool Enabled() const { return enabled_; }
    // CM_ENABLEDCHANGED to the control itself after a change.
    virtual void SetEnabled(bool Value);

    TFont* Font() const { return font_.get(); }
    // Copies the attributes; the control stops following its parent's font.
    void SetFont(const TFont* Value);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool Value);
    TColor Color() const { return color_; }
    void SetColor(TColor Value);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool Value);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor Value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& Value) { hint_ = Value; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool Value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool Value);

    TBiDiMode BiDiMode() const { return biDiMode_; }
    void SetBiDiMode(TBiDiMode Value);
    bool ParentBiDiMode() const { return parentBiDiMode_; }
    void SetParentBiDiMode(bool Value);
    // All false unless SysLocale.MiddleEast.
    virtual bool UseRightToLeftAlignment() const;
    virtual bool UseRightToLeftReading() const;
    virtual bool UseRightToLeftScrollBar() const;
    bool IsRightToLeft() const;

    // Through WM_GETTEXT / WM_SETTEXT, so that a window class may keep the text; a change
    // sends CM_TEXTCHANGED.
    std::string GetText() const;
    void SetText(const std::string& Value);
    std::string Text() const { return GetText(); }
    std::string Caption() const { return GetText(); }
    void SetCaption(const std::string& Value) { SetText(Value); }

    TControlState ControlState() const { return controlState_; }
    void SetControlState(TControlState Value) { controlState_ = Value; }
    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle Value) { controlStyle_ = Value; }

    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode Value) { dragMode_ = Value; }
    TDragKind DragKind() const { return dragKind_; }
    void SetDragKind(TDragKind Value) { dragKind_ = Value; }
    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor Value) { dragCursor_ = Value; }
    // A reference kept for the menus of a host; cleared when that component goes.
    TComponent* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TComponent* Value);

    // True while this control holds the mouse; a windowless control captures through its
    // parent's window.
    bool MouseCapture() const;
    void SetMouseCapture(bool Value);

    LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam);
    virtual void WndProc(TMessage& Message);
    virtual void Dispatch(TMessage& Message);
    virtual void DefaultHandler(TMessage& Message);

    // Repaint later / now.
    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront() { SetZOrder(true); }
    void SendToBack() { SetZOrder(false); }
    // A DC for painting this control outside WM_PAINT, with (0, 0) at its client top left;
    // WindowHandle receives the window to pass to ReleaseDC.
    virtual HDC GetDeviceContext(HWND& WindowHandle);

    void Loaded() override;
    // Scales the control by Multiplier / Divider: its bounds (edges rounded, so that controls
    // that touch keep touching), its size constraints, its font unless it takes its parent's,
    // and a windowed control's children with it. Forms scale themselves as they load.
    void ScaleBy(int Multiplier, int Divider);
    // With csSetCaption, a control whose text is its name takes the new name as text.
    void SetName(const std::string& NewName) override;
    // Stored rules of the properties that follow the parent.
    bool IsColorStored() const { return !parentColor_; }
    bool IsFontStored() const { return !parentFont_; }
    bool IsShowHintStored() const { return !parentShowHint_; }
    bool IsBiDiModeStored() const { return !parentBiDiMode_; }
    // Dies with the control (see TControlTracker).
    const TLifeToken& LifeToken() const { return lifeToken_; }

    const TNotifyEvent& OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent Value) { onClick_ = std::move(Value); }
    const TNotifyEvent& OnDblClick() const {
        return events_ ? events_->onDblClick_ : NoEvent<TNotifyEvent>();
    }
    void SetOnDblClick(TNotifyEvent Value) { Events().onDblClick_ = std::move(Value); }
    const TMouseEvent& OnMouseDown() const {
        return events_ ? events_->onMouseDown_ : NoEvent<TMouseEvent>();
    }
    void SetOnMouseDown(TMouseEvent Value) { Events().onMouseDown_ = std::move(Value); }
    const TMouseMoveEvent& OnMouseMove() const {
        return events_ ? events_->onMouseMove_ : NoEvent<TMouseMoveEvent>();
    }
    void SetOnMouseMove(TMouseMoveEvent Value) { Events().onMouseMove_ = std::move(Value); }
    const TMouseEvent& OnMouseUp() const {
        return events_ ? events_->onMouseUp_ : NoEvent<TMouseEvent>();
    }
    void SetOnMouseUp(TMouseEvent Value) { Events().onMouseUp_ = std::move(Value); }
    const TMouseWheelEvent& OnMouseWheel() const {
        return events_ ? events_->onMouseWheel_ : NoEvent<TMouseWheelEvent>();
    }
    void SetOnMouseWheel(TMouseWheelEvent Value) { Events().onMouseWheel_ = std::move(Value); }
    const TMouseWheelUpDownEvent& OnMouseWheelDown() const {
        return events_ ? events_->onMouseWheelDown_ : NoEvent<TMouseWheelUpDownEvent>();
    }
    void SetOnMouseWheelDown(TMouseWheelUpDownEvent Value) {
        Events().onMouseWheelDown_ = std::move(Value);
    }
    const TMouseWheelUpDownEvent& OnMouseWheelUp() const {
        return events_ ? events_->onMouseWheelUp_ : NoEvent<TMouseWheelUpDownEvent>();
    }
    void SetOnMouseWheelUp(TMouseWheelUpDownEvent Value) {
        Events().onMouseWheelUp_ = std::move(Value);
    }
    const TNotifyEvent& OnResize() const {
        return events_ ? events_->onResize_ : NoEvent<TNotifyEvent>();
    }
    void SetOnResize(TNotifyEvent Value) { Events().onResize_ = std::move(Value); }
    const TDragDropEvent& OnDragDrop() const {
        return events_ ? events_->onDragDrop_ : NoEvent<TDragDropEvent>();
    }
    void SetOnDragDrop(TDragDropEvent Value) { Events().onDragDrop_ = std::move(Value); }
    const TDragOverEvent& OnDragOver() const {
        return events_ ? events_->onDragOver_ : NoEvent<TDragOverEvent>();
    }
    void SetOnDragOver(TDragOverEvent Value) { Events().onDragOver_ = std::move(Value); }
    const TEndDragEvent& OnEndDock() const {
        return events_ ? events_->onEndDock_ : NoEvent<TEndDragEvent>();
    }
    void SetOnEndDock(TEndDragEvent Value) { Events().onEndDock_ = std::move(Value); }
    const TEndDragEvent& OnEndDrag() const {
        return events_ ? events_->onEndDrag_ : NoEvent<TEndDragEvent>();
    }
    void SetOnEndDrag(TEndDragEvent Value) { Events().onEndDrag_ = std::move(Value); }
    const TStartDockEvent& OnStartDock() const {
        return events_ ? events_->onStartDock_ : NoEvent<TStartDockEvent>();
    }
    void SetOnStartDock(TStartDockEvent Value) { Events().onStartDock_ = std::move(Value); }
    const TStartDragEvent& OnStartDrag() const {
        return events_ ? events_->onStartDrag_ : NoEvent<TStartDragEvent>();
    }
    void SetOnStartDrag(TStartDragEvent Value) { Events().onStartDrag_ = std::move(Value); }

protected:
    // ScaleBy's work, with the bounds the control had before any of the scaling began (a
    // parent's own change may have moved it meanwhile).
    virtual void ChangeScale(int Multiplier, int Divider, const RECT& Original);
    // The part of ChangeScale besides the bounds, for overrides that place themselves.
    void ScaleConstraintsAndFont(int Multiplier, int Divider);
    virtual RECT GetClientRect() const;
    virtual POINT GetClientOrigin() const;
    virtual void SetZOrder(bool TopMost);
    // The parent's size changed from OldWidth x OldHeight: apply the anchors. Not virtual: the
    // parent calls it only for a child that docks or is anchored right or bottom.
    void AnchorsParentResized(int OldWidth, int OldHeight, int NewWidth, int NewHeight);
    // The size after the constraints.
    virtual void ConstrainedResize(int& AWidth, int& AHeight);
    // The bounds changed; a windowed control moves its window.
    virtual void BoundsChanged();

    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Resize();
    virtual void Changed();
    // The wheel turned by WheelDelta with the pointer at MousePos (screen): OnMouseWheel, then,
    // unless it handled the turn, OnMouseWheelDown or OnMouseWheelUp. True when the turn is used
    // up; a control that scrolls by the wheel extends this, after its base. A turn nobody uses
    // goes on to the parent.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos);
    virtual bool DoMouseWheelDown(TShiftState Shift, POINT MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, POINT MousePos);
    // The horizontal wheel (WheelDelta positive to the right); no event, false in the base.
    virtual bool DoMouseHWheel(TShiftState Shift, int WheelDelta, POINT MousePos);
    // Tells the parent form that Sender takes the mouse or the focus (CM_CANCELMODE).
    void SendCancelMode(TControl* Sender);
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // Message handlers, for derived handlers that run the inherited one.
    void WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double);
    void WMMouseMove(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMVisibleChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMParentFontChanged(TMessage& Message);
    void CMParentColorChanged(TMessage& Message);
    void CMParentShowHintChanged(TMessage& Message);
    void CMParentBiDiModeChanged(TMessage& Message);
    void CMTextChanged(TMessage& Message);

    // The text of a windowless control, or of a windowed one without a window.
    const std::string& StoredText() const { return text_; }
    void SetStoredText(std::string Value) { text_ = std::move(Value); }
    // Sets the parent pointer only; TWinControl's control list calls it.
    void SetParentField(TWinControl* AParent) { parent_ = AParent; }
    // Changes the bounds fields without side effects (window messages report the new bounds).
    void UpdateBoundsFields(int ALeft, int ATop, int AWidth, int AHeight);

private:
    friend class TWinControl;
    void FontChanged();
    void UpdateAnchorRules();
    // An aligned control's parent lays its children out again.
    void RequestAlign();

    TLifeToken lifeToken_;
    TWinControl* parent_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TAlign align_ = alNone;
    TAnchors anchors_{akLeft, akTop};
    // Whether the parent's align pass has anything to do for this control: it docks, or an
    // anchor holds it to the right or bottom edge.
    bool InAlignPass() const {
        return align_ != alNone || anchors_.Contains(akRight) || anchors_.Contains(akBottom);
    }
    int anchorRight_ = 0;  // distance to the parent's right edge, kept for akRight
    int anchorBottom_ = 0; // and to its bottom edge, for akBottom
    bool anchoring_ = false;
    mutable std::unique_ptr<TSizeConstraints> constraints_;
    bool visible_ = true;
    bool enabled_ = true;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    bool updatingParentFont_ = false;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    TCursor cursor_ = crDefault;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TBiDiMode biDiMode_ = bdLeftToRight;
    bool parentBiDiMode_ = true;
    std::string text_;
    TControlState controlState_;
    TControlStyle controlStyle_;
    TDragMode dragMode_ = dmManual;
    TDragKind dragKind_ = dkDrag;
    TCursor dragCursor_ = crDrag;
    TComponent* popupMenu_ = nullptr;
    // OnClick, which most buttons set, is kept here; the other event slots are made when the
    // first of them is set: most controls of a form have none, and all of them together are
    // larger than the rest of the control.
    TNotifyEvent onClick_;
    struct TControlEvents {
        TNotifyEvent onDblClick_;
        TMouseEvent onMouseDown_;
        TMouseMoveEvent onMouseMove_;
        TMouseEvent onMouseUp_;
        TMouseWheelEvent onMouseWheel_;
        TMouseWheelUpDownEvent onMouseWheelDown_;
        TMouseWheelUpDownEvent onMouseWheelUp_;
        TNotifyEvent onResize_;
        TDragDropEvent onDragDrop_;
        TDragOverEvent onDragOver_;
        TEndDragEvent onEndDock_;
        TEndDragEvent onEndDrag_;
        TStartDockEvent onStartDock_;
        TStartDragEvent onStartDrag_;
    };
    std::unique_ptr<TControlEvents> events_;
    TControlEvents& Events() {
        if (!events_)
            events_ = std::make_unique<TControlEvents>();
        return *events_;
    }
    template <class E> static const E& NoEvent() {
        static const E none;
        return none;
    }
};

// The form that holds Control (the control itself when it is a form), or nullptr.
class TCustomForm;
QEL_API TCustomForm* GetParentForm(const TControl* Control);

} // namespace fw
