/*
 * Binds one named field of a dataset to a control and passes dataset notifications on to it as
 * events. Opening, closing and layout changes lead to UpdateField, which looks the name up again,
 * and SetField then refreshes the editing state and the data. Handlers may free the link, so
 * members are used after such a call only once a life tracker shows it is still there.
 */
#include "qeledit/framework/db/FieldDataLink.h"

#include "qeledit/framework/db/DataSet.h"
#include "qeledit/framework/db/Field.h"

namespace fw {

bool DBUseRightToLeftAlignment(bool ControlRightToLeft, const TField* Field) {
    if (!ControlRightToLeft)
        return false;
    // Without a field there is no type to make an exception for, so the control's direction
    // decides.
    if (Field == nullptr)
        return true;
    switch (Field->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftFMTBcd:
    case ftDate:
    case ftTime:
    case ftDateTime:
        return false;
    default:
        return true;
    }
}

void TFieldDataLink::SetFieldName(const std::string& Value) {
    if (fieldName_ == Value)
        return;
    fieldName_ = Value;
    UpdateField();
}

bool TFieldDataLink::CanModify() const {
    return !ReadOnly() && field_ != nullptr && field_->CanModify();
}

bool TFieldDataLink::Edit() {
    if (!CanModify())
        return editing_;
    // False as well when the events of the edit freed this link.
    return TDataLink::Edit() && editing_;
}

void TFieldDataLink::SetField(TField* Value) {
    if (field_ == Value)
        return;
    // field_ must change first, because EditingChanged asks CanModify, which looks at the new
    // field. Losing the field therefore ends the link's editing.
    field_ = Value;
    const TLifeTracker alive(LifeToken());
    EditingChanged();
    if (!alive.Deleted())
        RecordChanged(nullptr);
}

void TFieldDataLink::UpdateField() {
    TField* found = Active() && !fieldName_.empty() ? DataSet()->FindField(fieldName_) : nullptr;
    // A field found again still reaches the control: its dataset may hold new values.
    if (found != nullptr && found == field_)
        field_ = nullptr;
    SetField(found);
}

void TFieldDataLink::SetLinkEditing(bool Value) {
    if (editing_ == Value)
        return;
    // Both flags are set before the event, so the handler sees the new state and nothing is
    // touched after it.
    editing_ = Value;
    modified_ = false;
    if (onEditingChange_)
        onEditingChange_(this);
}

void TFieldDataLink::ActiveChanged() {
    const TLifeTracker alive(LifeToken());
    UpdateField();
    if (!alive.Deleted() && onActiveChange_)
        onActiveChange_(this);
}

void TFieldDataLink::EditingChanged() {
    SetLinkEditing(TDataLink::Editing() && CanModify());
}

void TFieldDataLink::FocusControl(TField* Field) {
    if (Field != nullptr && Field == field_ && onFocusControl_)
        onFocusControl_(this);
}

void TFieldDataLink::LayoutChanged() {
    UpdateField();
}

void TFieldDataLink::RecordChanged(TField* Field) {
    // A null Field means the whole record changed, which concerns every link.
    if (Field != nullptr && Field != field_)
        return;
    // The handlers may free the control and with it this link.
    const TLifeTracker alive(LifeToken());
    if (onDataChange_)
        onDataChange_(this);
    if (!alive.Deleted())
        modified_ = false;
}

void TFieldDataLink::UpdateData() {
    if (!modified_)
        return;
    // The mark is cleared only after the handler returns, so if it raises, the value stays marked
    // as changed.
    const TLifeTracker alive(LifeToken());
    if (field_ != nullptr && onUpdateData_)
        onUpdateData_(this);
    if (!alive.Deleted())
        modified_ = false;
}

} // namespace fw
