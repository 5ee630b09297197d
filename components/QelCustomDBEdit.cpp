/*
 * Binds the button edit to one dataset field through a field data link that the edit owns. Data
 * comes in through DataChange, which takes alignment, mask, length limit and text from the field,
 * and goes out through UpdateData, which validates the text and writes it to the field. The edit
 * itself stays read-only until the link reports editing, so keys, cut and paste ask the link to
 * edit. Leaving the edit makes the link update the record, and a failed update calls the focus
 * back. Trackers guard the steps after calls that may free the edit.
 */
#include "qeledit/components/QelCustomDBEdit.h"
#include "qeledit/components/QelEditEvents.h"

#include "qeledit/components/QelEditButtons.h"
#include "qeledit/framework/base/Strings.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/ControlMessages.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/Globals.h"
#include "qeledit/framework/db/DataSet.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/win/MessageBeep.h"

using namespace fw;

// Construction

TQelCustomDBEdit::TQelCustomDBEdit(TComponent* AOwner)
    : TQelCustomEdit(AOwner), dataLink_(std::make_unique<TFieldDataLink>()) {
    // The control refuses input until the dataset edits.
    TCustomEdit::SetReadOnly(true);
    // Lets a container paint copies of the edit for other records; QelGetDisplayText supplies the
    // text of such a copy.
    SetControlStyle(ControlStyle().Include(csReplicatable));
    dataLink_->SetControl(this);
    dataLink_->SetOnDataChange([this](TObject* Sender) { DataChange(Sender); });
    dataLink_->SetOnEditingChange([this](TObject* Sender) { EditingChange(Sender); });
    dataLink_->SetOnUpdateData([this](TObject* Sender) { UpdateData(Sender); });
}

TQelCustomDBEdit::~TQelCustomDBEdit() {
    // Gone before the base destruction, so a late Notification leaves it alone.
    dataLink_.reset();
}

void TQelCustomDBEdit::Loaded() {
    TQelCustomEdit::Loaded();
    // A MaxLength read from the form that equals the field's size counts as derived and goes back
    // to 0, so that DataChange can take it from the field again.
    ResetMaxLength();
    if (ComponentState().Contains(csDesigning))
        DataChange(this);
}

void TQelCustomDBEdit::Notification(TComponent* AComponent, TOperation Operation) {
    TQelCustomEdit::Notification(AComponent, Operation);
    // dataLink_ can be null here: reset() in the destructor empties the pointer before it destroys
    // the link. Dropping the source keeps the link from pointing at a freed component.
    if (Operation == opRemove && dataLink_ && AComponent != nullptr &&
        AComponent == dataLink_->DataSource())
        SetDataSource(nullptr);
}

// Properties

TDataSource* TQelCustomDBEdit::GetDataSource() const {
    return dataLink_->DataSource();
}

void TQelCustomDBEdit::SetDataSource(TDataSource* Value) {
    // A link with a fixed source keeps it while the form loads, and the value from the form is
    // passed over.
    if (!(dataLink_->DataSourceFixed() && ComponentState().Contains(csLoading)))
        dataLink_->SetDataSource(Value);
    // Asks the source to report its removal, also when it belongs to another owner; Notification
    // then clears the link.
    if (Value != nullptr)
        Value->FreeNotification(this);
}

std::string TQelCustomDBEdit::GetDataField() const {
    return dataLink_->FieldName();
}

void TQelCustomDBEdit::SetDataField(const std::string& Value) {
    // Must come before SetFieldName: ResetMaxLength finds the field by DataField(), which still
    // names the old one here. Afterwards the old limit would be compared with the new field's size
    // and could stay.
    if (!ComponentState().Contains(csDesigning))
        ResetMaxLength();
    dataLink_->SetFieldName(Value);
}

bool TQelCustomDBEdit::GetReadOnly() const {
    // The link's flag, not the edit's own. The edit's is true whenever the dataset is not being
    // edited, so it says nothing about what the user of the property chose.
    return dataLink_->ReadOnly();
}

void TQelCustomDBEdit::SetReadOnly(bool Value) {
    dataLink_->SetReadOnly(Value);
}

TField* TQelCustomDBEdit::GetField() const {
    return dataLink_->Field();
}

// Clears a limit that matches the field's size, whoever set it. With a string field of size 20, a
// MaxLength of 20 becomes 0 and the next DataChange may fill it in again; a MaxLength of 10 stays.
void TQelCustomDBEdit::ResetMaxLength() {
    TDataSource* source = DataSource();
    if (MaxLength() <= 0 || source == nullptr || source->DataSet() == nullptr)
        return;
    const TField* field = source->DataSet()->FindField(DataField());
    if (field != nullptr && field->DataType() == ftString && field->Size() == MaxLength())
        SetMaxLength(0);
}

// The link's events

void TQelCustomDBEdit::DataChange(TObject* /*Sender*/) {
    TField* field = dataLink_->Field();
    // Without a field nothing of the last one may linger: alignment and mask go back to their
    // defaults, and the text is empty, or the component's name in the designer.
    if (field == nullptr) {
        SetQelAlignment(taLeftJustify);
        SetEditMask("");
        SetEditText(ComponentState().Contains(csDesigning) ? Name() : std::string());
        return;
    }
    // The text is emptied before the alignment changes, so that the old value is not shown in the
    // new alignment.
    if (field->Alignment() != QelAlignment()) {
        SetEditText("");
        SetQelAlignment(field->Alignment());
    }
    // Set before the text, so that the new value goes in under its own field's mask.
    SetEditMask(field->EditMask());
    // Only a limit of 0 is filled in: a string field of size 20 gives 20, while an explicit 10 is
    // kept. The designer skips this, so that the derived number does not end up in the form.
    if (!ComponentState().Contains(csDesigning) && field->DataType() == ftString &&
        MaxLength() == 0)
        SetMaxLength(field->Size());
    // A focused edit that may be modified gets the field's editable text; otherwise the formatted
    // display text is shown.
    if (QelEditFocused() && dataLink_->CanModify()) {
        SetText(field->Text());
    } else {
        SetEditText(field->DisplayText());
        if (dataLink_->Editing())
            SetModified(true);
    }
}

void TQelCustomDBEdit::EditingChange(TObject* /*Sender*/) {
    // The one place where the edit's read-only flag follows the link: off while the dataset is
    // being edited, on again afterwards.
    TCustomEdit::SetReadOnly(!dataLink_->Editing());
}

void TQelCustomDBEdit::UpdateData(TObject* /*Sender*/) {
    // Validated first, so that an exception from the mask check leaves the field unwritten.
    ValidateEdit();
    dataLink_->Field()->SetText(Text());
}

// Editing

bool TQelCustomDBEdit::EditCanModify() {
    // Asking is not passive: it tries to put the dataset into editing and returns whether that
    // worked.
    return dataLink_->Edit();
}

void TQelCustomDBEdit::Reset() {
    dataLink_->Reset();
    SelectAll();
}

void TQelCustomDBEdit::Change() {
    // The link learns of the change before the inherited call, so that a change handler already
    // finds it marked as modified.
    dataLink_->Modified();
    TQelCustomEdit::Change();
}

void TQelCustomDBEdit::KeyDown(WORD& Key, TShiftState Shift) {
    const TControlTracker alive(this);
    TQelCustomEdit::KeyDown(Key, Shift);
    if (alive.Deleted())
        return;
    // Tested after the inherited call, since a key handler may have changed Key. Delete and
    // Shift+Insert alter the text without a character message, so they ask for editing here; a
    // plain Insert does not.
    if (Key == VK_DELETE || (Key == VK_INSERT && Shift.Contains(ssShift)))
        dataLink_->Edit();
}

void TQelCustomDBEdit::KeyPress(char32_t& Key) {
    const TControlTracker alive(this);
    TQelCustomEdit::KeyPress(Key);
    if (alive.Deleted())
        return;
    // Control characters, below 32, skip the field's check. A refused character becomes 0, which
    // matches no case below and so does not start an edit.
    if (Key >= 32 && dataLink_->Field() != nullptr && !dataLink_->Field()->IsValidChar(Key)) {
        MessageBeep(0);
        Key = '\0';
    }
    // Backspace, Ctrl+V and Ctrl+X change the text although they lie below 32. Other control
    // characters, such as Ctrl+C, fall to the default and leave the dataset alone.
    switch (Key) {
    case '\x08':
    case '\x16':
    case '\x18':
        dataLink_->Edit();
        return;
    case '\x1B':
        // Escape gives up the pending change. Reset may run handlers that free the edit, so the
        // selection is made only if it is still there.
        dataLink_->Reset();
        if (alive.Alive())
            SelectAll();
        // Consumed even when the edit is gone, so that nothing further acts on the key.
        Key = '\0';
        return;
    default:
        if (Key >= 32)
            dataLink_->Edit();
        return;
    }
}

// Messages

void TQelCustomDBEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CUT:
        WMCut(Message);
        return;
    case WM_PASTE:
        WMPaste(Message);
        return;
    case CM_ENTER:
        CMEnter(Message);
        return;
    case CM_EXIT:
        CMExit(Message);
        return;
    case CM_GETDATALINK:
        CMGetDataLink(Message);
        return;
    default:
        TQelCustomEdit::Dispatch(Message);
        return;
    }
}

void TQelCustomDBEdit::WMCut(TMessage& Message) {
    const TControlTracker alive(this);
    // Editing has to start before the inherited cut: EditingChange lifts the read-only flag,
    // without which the edit would refuse. WMPaste keeps the same order.
    dataLink_->Edit();
    if (alive.Alive())
        TQelCustomEdit::Dispatch(Message);
}

void TQelCustomDBEdit::WMPaste(TMessage& Message) {
    const TControlTracker alive(this);
    dataLink_->Edit();
    if (alive.Alive())
        TQelCustomEdit::Dispatch(Message);
}

void TQelCustomDBEdit::CMEnter(TMessage& Message) {
    const TControlTracker alive(this);
    TQelCustomEdit::CMEnter(Message);
    if (alive.Deleted())
        return;
    // In Far East locales the edit becomes writable on entry, without waiting for a first key to
    // start the editing.
    if (SysLocale.FarEast && dataLink_->CanModify())
        TCustomEdit::SetReadOnly(false);
}

void TQelCustomDBEdit::CMExit(TMessage& /*Message*/) {
    const TControlTracker alive(this);
    // While this is set, QelSetFocused does not reset the link, so focus changes during the
    // update, or from the SetFocus below, do not discard what was typed.
    updatingOnExit_ = true;
    try {
        dataLink_->UpdateRecord();
    } catch (...) {
        // The rejected text stays selected for correction. The error is thrown on, so the steps
        // after the try block, DoExit among them, do not run.
        if (alive.Alive()) {
            SelectAll();
            // The update's error is the one to report; a focus that cannot come back (a
            // hidden form) adds nothing to it.
            try {
                SetFocus();
            } catch (const Exception&) {
            }
            if (alive.Alive())
                updatingOnExit_ = false;
        }
        throw;
    }
    updatingOnExit_ = false;
    // The flag is down again by now, so this call also resets the link.
    QelSetFocused(false);
    if (alive.Deleted())
        return;
    CheckCursor();
    DoExit();
}

void TQelCustomDBEdit::CMGetDataLink(TMessage& Message) {
    // The link remains the edit's property: the receiver must not delete it or use it after the
    // edit is gone.
    Message.Result = reinterpret_cast<LRESULT>(dataLink_.get());
}

// Focus, painting and actions

void TQelCustomDBEdit::QelSetFocused(bool Value) {
    const TControlTracker alive(this);
    TQelCustomEdit::QelSetFocused(Value);
    if (alive.Deleted() || updatingOnExit_)
        return;
    // Comes after the inherited call has stored the new focus state, because DataChange chooses
    // between editable and display text by it. It runs even when the inherited call found the
    // state unchanged.
    dataLink_->Reset();
}

std::string TQelCustomDBEdit::QelGetDisplayText() {
    std::string text = TQelCustomEdit::QelGetDisplayText();
    const TField* field = dataLink_->Field();
    // Only a painted copy reads the field directly; the edit's own window holds the text of the
    // current record.
    if (!ControlState().Contains(csPaintCopy) || field == nullptr)
        return text;
    text = field->DisplayText();
    // The field's text has not passed through the edit, so the letter case is applied here: with
    // ecUpperCase, "Smith" is painted as "SMITH".
    switch (CharCase()) {
    case ecUpperCase:
        return AnsiUpperCase(text);
    case ecLowerCase:
        return AnsiLowerCase(text);
    default:
        return text;
    }
}

bool TQelCustomDBEdit::UseRightToLeftAlignment() const {
    return DBUseRightToLeftAlignment(TQelCustomEdit::UseRightToLeftAlignment(),
                                     dataLink_ ? dataLink_->Field() : nullptr);
}

bool TQelCustomDBEdit::ExecuteAction(TBasicAction* Action) {
    // The framework's components handle no actions themselves; the link handles data actions.
    return dataLink_ && dataLink_->ExecuteAction(Action);
}

bool TQelCustomDBEdit::UpdateAction(TBasicAction* Action) {
    return dataLink_ && dataLink_->UpdateAction(Action);
}

// The published surface

void TQelDBEdit::Publish(TPropertyBuilder<TQelDBEdit>& p) {
    using E = TQelDBEdit;
    // Text, EditMask and QelAlignment are left out, unlike in TQelEdit, because DataChange takes
    // them from the field. ReadOnly goes through the link's accessors.
    p.Object("QelButtons", &E::QelButtons, &E::SeTQELEditButtons)
        .Bool("QelFlat", &E::QelFlat, &E::SetQELFlat, false)
        .Bool("QelChecked", &E::GetQelChecked, &E::SetQelChecked)
        .Stored(false)
        .Event("QelButtonOnClick", &E::QelButtonOnClick, &E::SetQelButtonOnClick)
        .Str("DataField", &E::GetDataField, &E::SetDataField)
        .Component("DataSource", &E::GetDataSource, &E::SetDataSource)
        .Bool("ReadOnly", &E::GetReadOnly, &E::SetReadOnly, false)
        .Set("Anchors", &E::Anchors, &E::SetAnchors, AnchorNames(), TAnchors{akLeft, akTop})
        .Bool("AutoSelect", &E::AutoSelect, &E::SetAutoSelect, true)
        .Bool("AutoSize", &E::AutoSize, &E::SetAutoSize, true)
        .Enum("BiDiMode", &E::BiDiMode, &E::SetBiDiMode, BiDiModeNames())
        .Stored(&E::IsBiDiModeStored)
        .Enum("BorderStyle", &E::BorderStyle, &E::SetBorderStyle, BorderStyleNames(), bsSingle)
        .Enum("CharCase", &E::CharCase, &E::SetCharCase, EditCharCaseNames(), ecNormal)
        .Int("Color", &E::Color, &E::SetColor, clWindow)
        .Stored(&E::IsColorStored)
        .Object("Constraints", &E::Constraints, &E::SetConstraints)
        .Bool("Ctl3D", &E::GetCtl3d, &E::SetCtl3d)
        // Writing it clears ParentCtl3D; stored only then, so that a form reads back the same.
        .Stored([](const E& e) { return !e.ParentCtl3D(); })
        .Int("DragCursor", &E::DragCursor, &E::SetDragCursor, crDrag)
        .Enum("DragKind", &E::DragKind, &E::SetDragKind, DragKindNames(), dkDrag)
        .Enum("DragMode", &E::DragMode, &E::SetDragMode, DragModeNames(), dmManual)
        .Bool("Enabled", &E::Enabled, &E::SetEnabled, true)
        .Object("Font", &E::Font, &E::SetFont)
        .Stored(&E::IsFontStored)
        .Int("MaxLength", &E::MaxLength, &E::SetMaxLength, 0)
        .Bool("ParentBiDiMode", &E::ParentBiDiMode, &E::SetParentBiDiMode, true)
        .Bool("ParentColor", &E::ParentColor, &E::SetParentColor, false)
        .Bool("ParentCtl3D", &E::ParentCtl3D, &E::SetParentCtl3D, true)
        .Bool("ParentFont", &E::ParentFont, &E::SetParentFont, true)
        .Bool("ParentShowHint", &E::ParentShowHint, &E::SetParentShowHint, true)
        .Char("PasswordChar", &E::PasswordChar, &E::SetPasswordChar, '\0')
        .Component("PopupMenu", &E::PopupMenu, &E::SetPopupMenu)
        .Bool("ShowHint", &E::ShowHint, &E::SetShowHint)
        .Stored(&E::IsShowHintStored)
        .Int("TabOrder", &E::TabOrder, &E::SetTabOrder, -1)
        .Bool("TabStop", &E::TabStop, &E::SetTabStop, true)
        .Bool("Visible", &E::Visible, &E::SetVisible, true);
    PublishQelEditEvents(p);
}
