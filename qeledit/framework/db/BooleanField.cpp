/*
 * Converts a nullable boolean to and from text, integers and variants. The setters end in
 * SetAsBooleanValue, except that blank text stores Null directly. The getters read through
 * GetAsBoolean, which folds Null into false, so those that can express Null test for it first.
 */
#include "qeledit/framework/db/BooleanField.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/db/DatabaseError.h"

namespace fw {

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner, ftBoolean) {}

void TBooleanField::SetDisplayValues(const std::string& Value) {
    // Only the first semicolon splits: "Yes;No;Maybe" gives "Yes" and "No;Maybe". Without one, the
    // second text is empty and the value is refused before any member changes.
    const std::size_t semicolon = Value.find(';');
    const std::string yes = Value.substr(0, semicolon);
    const std::string no = semicolon == std::string::npos ? "" : Value.substr(semicolon + 1);
    if (yes.empty() || no.empty())
        throw EDatabaseError("'" + Value + "' is not a valid DisplayValues pair \"True;False\"");
    displayValues_ = Value;
    trueText_ = yes;
    falseText_ = no;
}

bool TBooleanField::GetAsBoolean() const {
    const Variant& data = Data();
    return !data.IsNull() && data.AsBoolean();
}

void TBooleanField::SetAsBooleanValue(bool Value) {
    SetData(Variant(Value));
}

std::string TBooleanField::GetAsString() const {
    if (IsNull())
        return "";
    return GetAsBoolean() ? trueText_ : falseText_;
}

void TBooleanField::SetAsStringValue(const std::string& Value) {
    const std::string text = Trim(Value);
    if (text.empty()) {
        SetData(Variant());
        return;
    }
    // The start is enough ("T", "fa"); False is tried first, as the texts may share one.
    auto starts = [&](const std::string& whole) {
        // With the default texts, "f" matches "False", while "Falsehood" fails the length test and
        // matches neither.
        return text.size() <= whole.size() &&
               AnsiCompareText(whole.substr(0, text.size()), text) == 0;
    };
    if (starts(falseText_))
        SetAsBooleanValue(false);
    else if (starts(trueText_))
        SetAsBooleanValue(true);
    else
        throw EConvertError("'" + Value + "' is not a valid boolean value");
}

// Null gives 0 here, the same as False; GetAsVariant keeps them apart.
int TBooleanField::GetAsInteger() const {
    return GetAsBoolean() ? 1 : 0;
}

void TBooleanField::SetAsIntegerValue(int Value) {
    SetAsBooleanValue(Value != 0);
}

Variant TBooleanField::GetAsVariant() const {
    return IsNull() ? Variant() : Variant(GetAsBoolean());
}

void TBooleanField::SetAsTypedValue(const Variant& Value) {
    SetAsBooleanValue(Value.AsBoolean());
}

} // namespace fw
