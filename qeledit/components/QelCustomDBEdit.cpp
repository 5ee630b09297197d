/*
 * Binds an edit control to one dataset field through a TFieldDataLink. The link's events load the
 * field into the text (DataChange), mirror the dataset's state in the control's read-only flag
 * (EditingChange) and store the text back (UpdateData). Typing, cutting and pasting first ask the
 * link to put the dataset into editing, and leaving the control makes the link update the record.
 * These calls can run handlers that free the edit, so methods that touch it afterwards hold a
 * TControlTracker and test it first.
 */
#include "qeledit/components/QelCustomDBEdit.h"
#include "qeledit/components/QelEditPublished.h"

#include "qeledit/components/QelEditButtons.h"
#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/ControlMessages.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/Globals.h"
#include "qeledit/framework/db/DataSet.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/win/MessageBeep.h"

using namespace fw;

// Construction

TQelCustomDBEdit::TQelCustomDBEdit(TComponent* AOwner) : TQelCustomEdit(AOwner) {
    // The control refuses input until the dataset edits.
    TCustomEdit::SetReadOnly(true);
    SetControlStyle(ControlStyle().Include(csReplicatable));
}

// Makes the link on first use and returns the same one from then on. The handlers capture the bare
// edit pointer, which holds because the edit owns the link and the destructor drops it first. Code
// that must not create a link tests dataLink_ instead of calling this.
TFieldDataLink* TQelCustomDBEdit::DataLink() const {
    if (dataLink_)
        return dataLink_.get();
    auto* self = const_cast<TQelCustomDBEdit*>(this);
    dataLink_ = std::make_unique<TFieldDataLink>();
    dataLink_->SetControl(self);
    dataLink_->SetOnDataChange([self](TObject* Sender) { self->DataChange(Sender); });
    dataLink_->SetOnEditingChange([self](TObject* Sender) { self->EditingChange(Sender); });
    dataLink_->SetOnUpdateData([self](TObject* Sender) { self->UpdateData(Sender); });
    return dataLink_.get();
}

TQelCustomDBEdit::~TQelCustomDBEdit() {
    // Gone before the base destruction, so a late Notification leaves it alone.
    dataLink_.reset();
}

void TQelCustomDBEdit::Loaded() {
    TQelCustomEdit::Loaded();
    // Runs after the base has finished loading, when the source, field name and MaxLength are in
    // place whatever order they were read in.
    ResetMaxLength();
    if (ComponentState().Contains(csDesigning))
        DataChange(this);
}

void TQelCustomDBEdit::Notification(TComponent* AComponent, TOperation Operation) {
    TQelCustomEdit::Notification(AComponent, Operation);
    // Testing dataLink_ first keeps a removal notice from creating a link. The null test matters
    // because an unbound link's DataSource() is null too and would compare equal.
    if (Operation == opRemove && dataLink_ && AComponent != nullptr &&
        AComponent == DataLink()->DataSource())
        SetDataSource(nullptr);
}

// Properties (read without making the link: an edit without one reads as a fresh link does)

TDataSource* TQelCustomDBEdit::GetDataSource() const {
    return dataLink_ ? dataLink_->DataSource() : nullptr;
}

void TQelCustomDBEdit::SetDataSource(TDataSource* Value) {
    // A link whose source is fixed keeps it while a form loads, so the stored value is passed
    // over.
    if (!(DataLink()->DataSourceFixed() && ComponentState().Contains(csLoading)))
        DataLink()->SetDataSource(Value);
    // Asks to be told when the source is destroyed; Notification then clears the link's pointer to
    // it.
    if (Value != nullptr)
        Value->FreeNotification(this);
}

std::string TQelCustomDBEdit::GetDataField() const {
    return dataLink_ ? dataLink_->FieldName() : std::string();
}

void TQelCustomDBEdit::SetDataField(const std::string& Value) {
    // Must precede the new name, since ResetMaxLength compares against the old field. With a limit
    // of 20 taken from a 20-character field, moving to one of 50 would otherwise keep 20, because
    // DataChange fills in only a limit of 0.
    if (!ComponentState().Contains(csDesigning))
        ResetMaxLength();
    DataLink()->SetFieldName(Value);
}

bool TQelCustomDBEdit::GetReadOnly() const {
    return dataLink_ && dataLink_->ReadOnly();
}

// This is the link's property. The base edit's own flag is separate and follows the dataset's
// editing state, hence the explicit TCustomEdit::SetReadOnly calls elsewhere.
void TQelCustomDBEdit::SetReadOnly(bool Value) {
    DataLink()->SetReadOnly(Value);
}

TField* TQelCustomDBEdit::GetField() const {
    return dataLink_ ? dataLink_->Field() : nullptr;
}

// Drops a limit that equals the string field's size, as DataChange would have set it. A limit of
// 10 on a field of size 20 stays.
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
    // Every text written here runs OnChange, which may free the edit.
    const TControlTracker alive(this);
    TField* field = DataLink()->Field();
    if (field == nullptr) {
        SetQelAlignment(taLeftJustify);
        SetEditMask("");
        if (alive.Alive())
            SetEditText(ComponentState().Contains(csDesigning) ? Name() : std::string());
        return;
    }
    if (field->Alignment() != QelAlignment()) {
        SetEditText("");
        if (alive.Deleted())
            return;
        SetQelAlignment(field->Alignment());
    }
    // The mask goes in before the text, so that the text is laid out under the new field's mask.
    SetEditMask(field->EditMask());
    if (alive.Deleted())
        return;
    if (!ComponentState().Contains(csDesigning) && field->DataType() == ftString &&
        MaxLength() == 0)
        SetMaxLength(field->Size());
    // A focused, modifiable edit shows the field's editing text; otherwise it shows the display
    // text, which may carry formatting, such as 1,234.50 for 1234.5.
    if (QelEditFocused() && DataLink()->CanModify()) {
        SetText(field->Text());
    } else {
        SetEditText(field->DisplayText());
        if (alive.Alive() && DataLink()->Editing())
            SetModified(true);
    }
}

void TQelCustomDBEdit::EditingChange(TObject* /*Sender*/) {
    TCustomEdit::SetReadOnly(!DataLink()->Editing());
}

void TQelCustomDBEdit::UpdateData(TObject* /*Sender*/) {
    const TControlTracker alive(this);
    // Validation comes first, so an exception from it leaves the field untouched.
    ValidateEdit();
    if (alive.Deleted())
        return;
    DataLink()->Field()->SetText(Text());
}

// Editing

bool TQelCustomDBEdit::EditCanModify() {
    return DataLink()->Edit();
}

void TQelCustomDBEdit::Reset() {
    const TControlTracker alive(this);
    DataLink()->Reset();
    if (alive.Alive())
        SelectAll();
}

void TQelCustomDBEdit::Change() {
    DataLink()->Modified();
    TQelCustomEdit::Change();
}

void TQelCustomDBEdit::KeyDown(WORD& Key, TShiftState Shift) {
    const TControlTracker alive(this);
    TQelCustomEdit::KeyDown(Key, Shift);
    if (alive.Deleted())
        return;
    // These keys change the text without arriving in KeyPress as printable characters, so editing
    // starts here. The base call runs first and may change Key, in which case nothing is started.
    if (Key == VK_DELETE || (Key == VK_INSERT && Shift.Contains(ssShift)))
        DataLink()->Edit();
}

void TQelCustomDBEdit::KeyPress(char32_t& Key) {
    const TControlTracker alive(this);
    TQelCustomEdit::KeyPress(Key);
    if (alive.Deleted())
        return;
    // A refused character becomes 0, which falls through to the default case below and, being
    // under 32, does not start editing.
    if (Key >= 32 && DataLink()->Field() != nullptr && !DataLink()->Field()->IsValidChar(Key)) {
        MessageBeep(0);
        Key = '\0';
    }
    switch (Key) {
    // Backspace, Ctrl+V and Ctrl+X: control codes below 32 that still change the text.
    case '\x08':
    case '\x16':
    case '\x18':
        DataLink()->Edit();
        return;
    case '\x1B':
        DataLink()->Reset();
        if (alive.Alive())
            SelectAll();
        // Key belongs to the caller, so it can be cleared even when Reset has freed the edit.
        Key = '\0';
        return;
    default:
        if (Key >= 32)
            DataLink()->Edit();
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
    case CM_UPDATERECORD:
        CMUpdateRecord(Message);
        return;
    default:
        TQelCustomEdit::Dispatch(Message);
        return;
    }
}

void TQelCustomDBEdit::WMCut(TMessage& Message) {
    const TControlTracker alive(this);
    // Starting the edit lets EditingChange lift the read-only flag before the base handles the
    // cut. WMPaste relies on the same order.
    DataLink()->Edit();
    if (alive.Alive())
        TQelCustomEdit::Dispatch(Message);
}

void TQelCustomDBEdit::WMPaste(TMessage& Message) {
    const TControlTracker alive(this);
    DataLink()->Edit();
    if (alive.Alive())
        TQelCustomEdit::Dispatch(Message);
}

void TQelCustomDBEdit::CMEnter(TMessage& Message) {
    const TControlTracker alive(this);
    TQelCustomEdit::CMEnter(Message);
    if (alive.Deleted())
        return;
    if (SysLocale.FarEast && DataLink()->CanModify())
        TCustomEdit::SetReadOnly(false);
}

void TQelCustomDBEdit::CMExit(TMessage& /*Message*/) {
    const TControlTracker alive(this);
    {
        // While this is set, QelSetFocused does not reset the link. The guards unwind in reverse
        // order, so after a failed update the refocus runs with the flag still set and the typed
        // text is not replaced by the field's value.
        updatingOnExit_ = true;
        const TScopeGuard updated([&] {
            if (alive.Alive())
                updatingOnExit_ = false;
        });
        // The update's error is the one to report; a focus that cannot come back (a hidden
        // form) adds nothing to it.
        const TScopeGuard refocus(
            [&] {
                if (alive.Alive()) {
                    SelectAll();
                    SetFocus();
                }
            },
            TGuardRun::OnFailure);
        // An exception here leaves the method once the guards have run, so the focus state is not
        // cleared and DoExit is not called.
        DataLink()->UpdateRecord();
    }
    // The field's events may have freed the edit.
    if (alive.Deleted())
        return;
    // The flag is down again by now, so this resets the link and the text changes to its unfocused
    // form.
    QelSetFocused(false);
    if (alive.Deleted())
        return;
    CheckCursor();
    DoExit();
}

void TQelCustomDBEdit::CMUpdateRecord(TMessage& /*Message*/) {
    // Writes the text into the field and posts the record; a failed post leaves the dataset
    // editing with every value kept, and the text with it.
    if (dataLink_->Editing())
        dataLink_->DataSet()->CheckBrowseMode();
}

void TQelCustomDBEdit::CMGetDataLink(TMessage& Message) {
    // The caller gets a bare pointer that the edit still owns, and asking creates the link if
    // there was none.
    Message.Result = reinterpret_cast<LRESULT>(DataLink());
}

// Focus, painting and actions

void TQelCustomDBEdit::QelSetFocused(bool Value) {
    const TControlTracker alive(this);
    TQelCustomEdit::QelSetFocused(Value);
    if (alive.Deleted() || updatingOnExit_)
        return;
    DataLink()->Reset();
}

std::string TQelCustomDBEdit::QelGetDisplayText() {
    std::string text = TQelCustomEdit::QelGetDisplayText();
    // In a paint copy the text comes from the field, not from the edit's own contents. It has not
    // passed through the edit, so the character case is applied by hand below.
    const TField* field = DataLink()->Field();
    if (!ControlState().Contains(csPaintCopy) || field == nullptr)
        return text;
    text = field->DisplayText();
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
    // Stored(false) qualifies the property before it, QelChecked, which is therefore not written
    // to form files. ReadOnly is the link's property, so the read-only state set in the
    // constructor does not show up in it.
    p.Object("QelButtons", &E::QelButtons, &E::SeTQELEditButtons)
        .Bool("QelFlat", &E::QelFlat, &E::SetQELFlat, false)
        .Bool("QelChecked", &E::GetQelChecked, &E::SetQelChecked)
        .Stored(false)
        .Event("QelButtonOnClick", &E::QelButtonOnClick, &E::SetQelButtonOnClick)
        .Str("DataField", &E::GetDataField, &E::SetDataField)
        .Component("DataSource", &E::GetDataSource, &E::SetDataSource)
        .Bool("ReadOnly", &E::GetReadOnly, &E::SetReadOnly, false);
    PublishQelEditInherited(p, TQelEditSurface::DataAware);
}
