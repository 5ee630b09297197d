/*
 * Gives a field its default behaviour: it holds no value itself but reads and writes through its
 * dataset, converting by virtual methods that descendants override. The public value setters call
 * CheckWritable first and then a conversion, which stores its result with SetData. Text for
 * editing and display comes from the OnGetText handler when there is one, and typed text goes to
 * OnSetText in the same way. The base class converts only strings and variants; the other typed
 * conversions raise.
 */
#include "qeledit/framework/db/Field.h"

#include "qeledit/framework/db/DataSet.h"
#include "qeledit/framework/db/DatabaseError.h"

#include <cstdio>

namespace fw {

namespace {

// Data returns a reference, so the Null it gives without a dataset must outlive the call.
const Variant& NullValue() {
    static const Variant null;
    return null;
}

// Shows limits as a person writes them: 32767 comes out as "32767", without a row of zeros after
// the point.
std::string Number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

} // namespace

TField::TField(TComponent* AOwner, TFieldType DataType) : TComponent(AOwner), dataType_(DataType) {}

int TField::Index() const {
    return dataSet_ != nullptr ? dataSet_->Fields().IndexOf(this) : -1;
}

bool TField::CanModify() const {
    return !readOnly_ && dataSet_ != nullptr && dataSet_->CanModify();
}

const Variant& TField::Data() const {
    return dataSet_ != nullptr ? dataSet_->FieldValue(*this) : NullValue();
}

void TField::SetData(Variant Value) {
    if (dataSet_ == nullptr)
        throw EDatabaseError("Field '" + DisplayName() + "' has no dataset");
    dataSet_->SetFieldValue(*this, std::move(Value));
}

// The dataset is checked first because the state is read from it. A read-only field outside edit
// mode reports the state, not the read-only flag.
void TField::CheckWritable() const {
    if (dataSet_ == nullptr)
        throw EDatabaseError("Field '" + DisplayName() + "' has no dataset");
    if (!IsEditMode(dataSet_->State()))
        throw EDatabaseError("Dataset not in edit or insert mode");
    if (readOnly_)
        throw EDatabaseError("Field '" + DisplayName() + "' cannot be modified");
}

bool TField::IsNull() const {
    return Data().IsNull();
}

Variant TField::OldValue() const {
    return dataSet_ != nullptr ? dataSet_->OldFieldValue(*this) : Variant();
}

void TField::AccessError(const char* TypeName) const {
    throw EDatabaseError("Cannot access field '" + DisplayName() + "' as type " + TypeName);
}

void TField::RangeError(double Value, double Min, double Max) const {
    throw EDatabaseError(Number(Value) + " is not a valid value for field '" + DisplayName() +
                         "'. The allowed range is " + Number(Min) + " to " + Number(Max));
}

std::string TField::GetAsString() const {
    return Data().AsString();
}

void TField::SetAsStringValue(const std::string& Value) {
    SetData(Variant(Value));
}

// No return is needed after AccessError, which is declared [[noreturn]]; the same holds for the
// conversions below.
int TField::GetAsInteger() const {
    AccessError("Integer");
}

void TField::SetAsIntegerValue(int) {
    AccessError("Integer");
}

double TField::GetAsFloat() const {
    AccessError("Float");
}

void TField::SetAsFloatValue(double) {
    AccessError("Float");
}

bool TField::GetAsBoolean() const {
    AccessError("Boolean");
}

void TField::SetAsBooleanValue(bool) {
    AccessError("Boolean");
}

TDateTime TField::GetAsDateTime() const {
    AccessError("DateTime");
}

void TField::SetAsDateTimeValue(TDateTime) {
    AccessError("DateTime");
}

Variant TField::GetAsVariant() const {
    return Data();
}

// Null is stored directly, so SetAsStringValue and SetAsTypedValue need not handle a Null variant
// coming from here. The writable check is left to the callers, SetValue and Clear.
void TField::SetAsVariant(const Variant& Value) {
    if (Value.IsNull())
        SetData(Variant());
    else if (Value.Type() == TVarType::String)
        SetAsStringValue(Value.AsString());
    else
        SetAsTypedValue(Value);
}

void TField::SetAsTypedValue(const Variant& Value) {
    SetAsStringValue(Value.AsString());
}

std::string TField::GetText(bool) const {
    return GetAsString();
}

void TField::SetTextValue(const std::string& Value) {
    SetAsStringValue(Value);
}

// A handler replaces GetText altogether: it starts with an empty text, and what it leaves there is
// the result. The const_cast is needed because the event passes a non-const Sender.
std::string TField::GetEditText() const {
    std::string text;
    if (onGetText_)
        onGetText_(const_cast<TField*>(this), text, false);
    else
        text = GetText(false);
    return text;
}

std::string TField::GetDisplayText() const {
    std::string text;
    if (onGetText_)
        onGetText_(const_cast<TField*>(this), text, true);
    else
        text = GetText(true);
    return text;
}

// The check also guards the handler, which is not called outside edit mode or for a read-only
// field. Once called, the handler has to store the value itself.
void TField::SetEditText(const std::string& Value) {
    CheckWritable();
    if (onSetText_)
        onSetText_(this, Value);
    else
        SetTextValue(Value);
}

bool TField::IsValidChar(char32_t) const {
    return true;
}

// The field knows no controls; it sends itself with the event, and a field link reacts only when
// that is the field it is bound to.
void TField::FocusControl() {
    if (dataSet_ != nullptr && dataSet_->Active())
        dataSet_->DataEvent(deFocusControl, this);
}

void TField::Change() {
    if (onChange_)
        onChange_(this);
}

void TField::Validate() {
    if (onValidate_)
        onValidate_(this);
}

} // namespace fw
