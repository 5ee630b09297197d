#pragma once
// TCustomEdit: a single-line edit control on the platform's EDIT window class, which keeps the
// text, the selection, the undo step and the modified flag while there is a window; the control
// keeps what must survive a new window (text, limit, password character, modified flag) and
// turns the class's EN_CHANGE, reflected by the parent as CN_COMMAND, into Change / OnChange.
// TEdit publishes it.
//
// Readers of window state (SelStart, SelLength, SelText, Modified, CanUndo) do not make a window:
// without one they answer for an empty selection. Writers and the editing operations make it.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/WinControl.h"

#include <string>
#include <vector>

namespace fw {

// A fixed underlying type, so that a value read from outside can be checked without undefined
// behaviour.
enum TEditCharCase : int { ecNormal, ecUpperCase, ecLowerCase };
QEL_API const std::vector<std::string>& EditCharCaseNames();

// What the input method does while the control has the focus: imDisable turns it off, the
// others leave it to the input method (the finer modes only matter to East Asian ones).
enum TImeMode {
    imDisable,
    imClose,
    imOpen,
    imDontCare,
    imSAlpha,
    imAlpha,
    imHira,
    imSKata,
    imKata,
    imChinese,
    imSHanguel,
    imHanguel
};
QEL_API const std::vector<std::string>& ImeModeNames();

class QEL_API TCustomEdit : public TWinControl {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TCustomEdit, TWinControl>("TCustomEdit");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TCustomEdit(TComponent* AOwner);

    // Select the whole text when the focus comes in by the keyboard.
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool Value) { autoSelect_ = Value; }
    // With a single border the height follows the font (AdjustHeight).
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    // bsNone or bsSingle; other values raise EInvalidOperation.
    void SetBorderStyle(TBorderStyle Value);
    TEditCharCase CharCase() const { return charCase_; }
    // Recreates the window; the text is converted.
    void SetCharCase(TEditCharCase Value);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool Value);
    // Asked by the presenter's input method when the edit takes the focus.
    TImeMode ImeMode() const { return imeMode_; }
    void SetImeMode(TImeMode Value);
    // The input method asked for by name; empty for the default one.
    const std::string& ImeName() const { return imeName_; }
    void SetImeName(const std::string& Value) { imeName_ = Value; }
    // In characters; 0: no limit. Text already longer stays; only input is refused. Negative values
    // raise EInvalidOperation.
    int MaxLength() const { return maxLength_; }
    virtual void SetMaxLength(int Value);
    bool Modified() const;
    void SetModified(bool Value);
    // 0: the text is shown as it is; else one of these per character. The byte is a code point
    // below 256 (its form-file value), so '*' and '\xB7' (the middle dot) both work.
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char Value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool Value);

    // Character positions in the text (Utf8.h). SetSelStart collapses the selection there.
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    std::string SelText() const;
    // Replaces the selection (also in a read-only edit, as the platform does).
    void SetSelText(const std::string& Value);
    void SelectAll();

    virtual void Clear();
    void ClearSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    bool CanUndo() const;
    void Undo();
    void ClearUndo();

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent Value) { onChange_ = std::move(Value); }

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    // Every change of the text, typed or set in code.
    virtual void Change();
    // The height for the font: its text height plus the room of the border.
    void AdjustHeight();
    // A message straight to the EDIT class, past this control's own handling.
    LRESULT CallEditProc(UINT Msg, WPARAM WParam, LPARAM LParam);
    // Sends to the window when there is one, otherwise answers Default.
    LRESULT SendIfAllocated(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT Default) const;

private:
    void UpdateHeight();
    void ApplyImeMode();

    bool autoSelect_ = true;
    bool autoSize_ = true;
    TBorderStyle borderStyle_ = bsSingle;
    TEditCharCase charCase_ = ecNormal;
    bool hideSelection_ = true;
    TImeMode imeMode_ = imDontCare;
    std::string imeName_;
    int maxLength_ = 0;
    bool modified_ = false;
    char passwordChar_ = 0;
    bool readOnly_ = false;
    // While the window is made or destroyed its EN_CHANGE is not a change of the text.
    bool creating_ = false;
    TNotifyEvent onChange_;
};

class QEL_API TEdit : public TCustomEdit {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TEdit, TCustomEdit>("TEdit");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TEdit>& p);

    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

// The events the edits publish, in their published order.
template <class T> void PublishEditEvents(TPropertyBuilder<T>& p) {
    p.Event("OnChange", &T::OnChange, &T::SetOnChange)
        .Event("OnClick", &T::OnClick, &T::SetOnClick)
        .Event("OnDblClick", &T::OnDblClick, &T::SetOnDblClick)
        .Event("OnDragDrop", &T::OnDragDrop, &T::SetOnDragDrop)
        .Event("OnDragOver", &T::OnDragOver, &T::SetOnDragOver)
        .Event("OnEndDock", &T::OnEndDock, &T::SetOnEndDock)
        .Event("OnEndDrag", &T::OnEndDrag, &T::SetOnEndDrag)
        .Event("OnEnter", &T::OnEnter, &T::SetOnEnter)
        .Event("OnExit", &T::OnExit, &T::SetOnExit)
        .Event("OnKeyDown", &T::OnKeyDown, &T::SetOnKeyDown)
        .Event("OnKeyPress", &T::OnKeyPress, &T::SetOnKeyPress)
        .Event("OnKeyUp", &T::OnKeyUp, &T::SetOnKeyUp)
        .Event("OnMouseDown", &T::OnMouseDown, &T::SetOnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove, &T::SetOnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp, &T::SetOnMouseUp)
        .Event("OnStartDock", &T::OnStartDock, &T::SetOnStartDock)
        .Event("OnStartDrag", &T::OnStartDrag, &T::SetOnStartDrag);
}

// The published properties the edits share, in the classic order: those before Font (an edit
// with a mask publishes EditMask after them), then those from Font on.
template <class T> void PublishEditLead(TPropertyBuilder<T>& p) {
    p.Set("Anchors", &T::Anchors, &T::SetAnchors, AnchorNames(), TAnchors{akLeft, akTop})
        .Bool("AutoSelect", &T::AutoSelect, &T::SetAutoSelect, true)
        .Bool("AutoSize", &T::AutoSize, &T::SetAutoSize, true)
        .Enum("BiDiMode", &T::BiDiMode, &T::SetBiDiMode, BiDiModeNames())
        .Stored(&T::IsBiDiModeStored)
        .Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle, BorderStyleNames(), bsSingle)
        .Enum("CharCase", &T::CharCase, &T::SetCharCase, EditCharCaseNames(), ecNormal)
        .Int("Color", &T::Color, &T::SetColor, clWindow)
        .Object("Constraints", &T::Constraints, &T::SetConstraints)
        .Bool("Ctl3D", &T::Ctl3D, &T::SetCtl3D)
        .Stored(&T::IsCtl3DStored)
        .Int("DragCursor", &T::DragCursor, &T::SetDragCursor, crDrag)
        .Enum("DragKind", &T::DragKind, &T::SetDragKind, DragKindNames(), dkDrag)
        .Enum("DragMode", &T::DragMode, &T::SetDragMode, DragModeNames(), dmManual)
        .Bool("Enabled", &T::Enabled, &T::SetEnabled, true);
}

// Which of the tail's properties an edit publishes: an edit with a mask has no HideSelection, a
// data-aware one publishes its own ReadOnly among its data properties and no Text.
struct QEL_API TEditTail {
    bool HideSelection = true;
    bool ReadOnly = true;
    bool Text = true;
};

template <class T> void PublishEditTail(TPropertyBuilder<T>& p, TEditTail Tail) {
    p.Object("Font", &T::Font, &T::SetFont);
    if (Tail.HideSelection)
        p.Bool("HideSelection", &T::HideSelection, &T::SetHideSelection, true);
    p.Enum("ImeMode", &T::ImeMode, &T::SetImeMode, ImeModeNames(), imDontCare)
        .Str("ImeName", &T::ImeName, &T::SetImeName, "")
        .Int("MaxLength", &T::MaxLength, &T::SetMaxLength, 0)
        .Bool("ParentBiDiMode", &T::ParentBiDiMode, &T::SetParentBiDiMode, true)
        .Bool("ParentColor", &T::ParentColor, &T::SetParentColor, false)
        .Bool("ParentCtl3D", &T::ParentCtl3D, &T::SetParentCtl3D, true)
        .Bool("ParentFont", &T::ParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint, true)
        .Char("PasswordChar", &T::PasswordChar, &T::SetPasswordChar, '\0')
        .Component("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    if (Tail.ReadOnly)
        p.Bool("ReadOnly", &T::ReadOnly, &T::SetReadOnly, false);
    p.Bool("ShowHint", &T::ShowHint, &T::SetShowHint)
        .Stored(&T::IsShowHintStored)
        .Int("TabOrder", &T::TabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::TabStop, &T::SetTabStop, true);
    if (Tail.Text)
        p.Str("Text", &T::Text, &T::SetText);
    p.Bool("Visible", &T::Visible, &T::SetVisible, true);
    PublishEditEvents(p);
}

} // namespace fw
