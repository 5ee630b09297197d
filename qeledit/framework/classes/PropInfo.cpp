/*
 * Reads, writes and converts the value of one published property on an instance passed in by the
 * caller. The typed getters and setters fetch their accessor through Access, which raises
 * EPropertyError when the property is of another kind, and then call it. IsDefault, CopyValue and
 * the two text functions switch on the kind and go through those typed calls. The value itself
 * lives in the instance, which is why the setters can be const.
 */
#include "qeledit/framework/classes/PropInfo.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/classes/ClassErrors.h"
#include "qeledit/framework/classes/Object.h"
#include "qeledit/framework/classes/Persistent.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fw {

std::string PropertyKindName(TPropertyKind Kind) {
    switch (Kind) {
    case TPropertyKind::Integer:
        return "Integer";
    case TPropertyKind::Boolean:
        return "Boolean";
    case TPropertyKind::Char:
        return "Char";
    case TPropertyKind::Enumeration:
        return "Enumeration";
    case TPropertyKind::Set:
        return "Set";
    case TPropertyKind::String:
        return "String";
    case TPropertyKind::Float:
        return "Float";
    case TPropertyKind::Class:
        return "Class";
    case TPropertyKind::Component:
        return "Component";
    case TPropertyKind::Event:
        return "Event";
    }
    return "Unknown";
}

// Access must hold the accessor type that goes with Kind. A mismatch is not noticed here but
// raises at the first read or write.
TPropInfo::TPropInfo(std::string Name, TPropertyKind Kind, TClass DeclaringClass, TAccess Access)
    : name_(std::move(Name)), kind_(Kind), declaringClass_(DeclaringClass),
      access_(std::move(Access)) {}

void TPropInfo::WrongInstance(const TObject& Instance, std::string_view PropName) {
    throw EPropertyError(Instance.ClassName() + " has no property " + std::string(PropName));
}

// Does not return, which NameIndex relies on to end without a result.
void TPropInfo::InvalidValue() {
    throw EPropertyError("Invalid property value");
}

// Both bounds are included: with 0..255, 255 passes and 256 raises. Without a range every value
// passes. SetValueText calls this before it sets; SetOrdValue does not check the range.
void TPropInfo::CheckIntegerRange(long long Value) const {
    if (integerRange_ && (Value < integerRange_->first || Value > integerRange_->second))
        throw EPropertyError("Value " + std::to_string(Value) + " is out of range for " +
                             PropertyKindName(kind_) + " property " + name_ + " (" +
                             std::to_string(integerRange_->first) + ".." +
                             std::to_string(integerRange_->second) + ")");
}

// Both tests are needed. Five kinds share TOrdinalAccess, so finding that accessor does not yet
// show that GetEnumName was called on an Enumeration and not on a Boolean. Use only supplies the
// expected kind for the message. The reference points into this TPropInfo and lives no longer than
// it.
template <class A>
const A& TPropInfo::Access(std::initializer_list<TPropertyKind> Kinds, TPropertyKind Use) const {
    const A* access = std::get_if<A>(&access_);
    if (access == nullptr || std::find(Kinds.begin(), Kinds.end(), kind_) == Kinds.end())
        throw EPropertyError("Property " + name_ + " is of kind " + PropertyKindName(kind_) +
                             ", not " + PropertyKindName(Use));
    return *access;
}

namespace {

constexpr std::initializer_list<TPropertyKind> kOrdinalKinds = {
    TPropertyKind::Integer, TPropertyKind::Boolean, TPropertyKind::Char, TPropertyKind::Enumeration,
    TPropertyKind::Set};

// An empty setter marks a read-only property; testing it before the call gives an error that names
// the property.
template <class F> void CheckWritable(const F& writer, const std::string& name) {
    if (!writer)
        throw EPropertyError("Property " + name + " is read-only");
}

} // namespace

bool TPropInfo::IsReadOnly() const {
    return std::visit([](const auto& access) { return !access.Set; }, access_);
}

bool TPropInfo::IsStored(const TObject& Instance) const {
    return !stored_ || stored_(Instance);
}

bool TPropInfo::IsDefault(const TObject& Instance) const {
    if (!HasDefault())
        return false;
    switch (kind_) {
    case TPropertyKind::String:
        return GetStrValue(Instance) == default_.AsString();
    case TPropertyKind::Float:
        return GetFloatValue(Instance) == default_.AsDouble();
    case TPropertyKind::Boolean:
        // Compared as truth values, so an ordinal of 2 also matches a default of True.
        return (GetOrdValue(Instance) != 0) == default_.AsBoolean();
    // These kinds have no comparable default, so they are reported as different and the caller has
    // to decide; the form writer does so in its own way for each.
    case TPropertyKind::Class:
    case TPropertyKind::Component:
    case TPropertyKind::Event:
        return false;
    default:
        return GetOrdValue(Instance) == default_.AsInteger();
    }
}

long long TPropInfo::GetOrdValue(const TObject& Instance) const {
    return Access<TOrdinalAccess>(kOrdinalKinds, TPropertyKind::Integer).Get(Instance);
}

void TPropInfo::SetOrdValue(TObject& Instance, long long Value) const {
    const auto& access = Access<TOrdinalAccess>(kOrdinalKinds, TPropertyKind::Integer);
    CheckWritable(access.Set, name_);
    access.Set(Instance, Value);
}

// The position found is the ordinal of an Enumeration and the bit number of a Set. Blanks around
// the name and letter case are ignored: with the names alLeft and alTop, " ALTOP " gives 1. An
// unknown name raises.
int TPropInfo::NameIndex(std::string_view Name) const {
    const std::string trimmed = Trim(Name);
    for (std::size_t i = 0; i < valueNames_.size(); ++i) {
        if (SameText(valueNames_[i], trimmed))
            return static_cast<int>(i);
    }
    InvalidValue();
}

std::string TPropInfo::GetEnumName(const TObject& Instance) const {
    const long long ordinal =
        Access<TOrdinalAccess>({TPropertyKind::Enumeration}, TPropertyKind::Enumeration)
            .Get(Instance);
    // Keeps the index below in range. The number returned as text is for display: NameIndex looks
    // only for declared names and does not parse it back.
    if (ordinal < 0 || ordinal >= static_cast<long long>(valueNames_.size()))
        return std::to_string(ordinal); // a value outside the declared names
    return valueNames_[static_cast<std::size_t>(ordinal)];
}

void TPropInfo::SetEnumName(TObject& Instance, std::string_view Name) const {
    const auto& access =
        Access<TOrdinalAccess>({TPropertyKind::Enumeration}, TPropertyKind::Enumeration);
    CheckWritable(access.Set, name_);
    access.Set(Instance, NameIndex(Name));
}

std::vector<std::string> TPropInfo::GetSetNames(const TObject& Instance) const {
    const long long bits =
        Access<TOrdinalAccess>({TPropertyKind::Set}, TPropertyKind::Set).Get(Instance);
    std::vector<std::string> names;
    // Bit i stands for valueNames_[i], so the result comes in declared order: bits 5 with the
    // names a, b, c gives a and c. Bits beyond the last name are not reported.
    for (std::size_t i = 0; i < valueNames_.size(); ++i) {
        if ((bits >> i) & 1)
            names.push_back(valueNames_[i]);
    }
    return names;
}

void TPropInfo::SetSetNames(TObject& Instance, const std::vector<std::string>& Names) const {
    const auto& access = Access<TOrdinalAccess>({TPropertyKind::Set}, TPropertyKind::Set);
    CheckWritable(access.Set, name_);
    // Built completely before the setter runs, so an unknown name raises with the property
    // unchanged. The names a and c of a, b, c give 1 | 4 = 5; a repeated name changes nothing, and
    // an empty list gives 0.
    long long bits = 0;
    for (const std::string& name : Names)
        bits |= 1LL << NameIndex(name);
    access.Set(Instance, bits);
}

std::string TPropInfo::GetStrValue(const TObject& Instance) const {
    return Access<TStringAccess>({TPropertyKind::String}, TPropertyKind::String).Get(Instance);
}

void TPropInfo::SetStrValue(TObject& Instance, const std::string& Value) const {
    const auto& access = Access<TStringAccess>({TPropertyKind::String}, TPropertyKind::String);
    CheckWritable(access.Set, name_);
    access.Set(Instance, Value);
}

double TPropInfo::GetFloatValue(const TObject& Instance) const {
    return Access<TFloatAccess>({TPropertyKind::Float}, TPropertyKind::Float).Get(Instance);
}

void TPropInfo::SetFloatValue(TObject& Instance, double Value) const {
    const auto& access = Access<TFloatAccess>({TPropertyKind::Float}, TPropertyKind::Float);
    CheckWritable(access.Set, name_);
    access.Set(Instance, Value);
}

TPersistent* TPropInfo::GetObjectValue(const TObject& Instance) const {
    return Access<TObjectAccess>({TPropertyKind::Class}, TPropertyKind::Class).Get(Instance);
}

void TPropInfo::SetObjectValue(TObject& Instance, TPersistent* Value) const {
    const auto& access = Access<TObjectAccess>({TPropertyKind::Class}, TPropertyKind::Class);
    CheckWritable(access.Set, name_);
    access.Set(Instance, Value);
}

TComponent* TPropInfo::GetComponentValue(const TObject& Instance) const {
    return Access<TComponentAccess>({TPropertyKind::Component}, TPropertyKind::Component)
        .Get(Instance);
}

void TPropInfo::SetComponentValue(TObject& Instance, TComponent* Value) const {
    const auto& access =
        Access<TComponentAccess>({TPropertyKind::Component}, TPropertyKind::Component);
    CheckWritable(access.Set, name_);
    access.Set(Instance, Value);
}

std::any TPropInfo::GetHandler(const TObject& Instance) const {
    return Access<TEventAccess>({TPropertyKind::Event}, TPropertyKind::Event).Get(Instance);
}

// Relies on the accessor giving an empty any for an event that is not set.
bool TPropInfo::HasHandler(const TObject& Instance) const {
    return GetHandler(Instance).has_value();
}

void TPropInfo::SetHandler(TObject& Instance, const std::any& Handler,
                           std::string HandlerName) const {
    const auto& access = Access<TEventAccess>({TPropertyKind::Event}, TPropertyKind::Event);
    access.Set(Instance, Handler);
    // Recorded after the setter, so an exception there leaves the old name in place. Clearing the
    // handler passes an empty name, which removes the entry. An instance that is not a TPersistent
    // keeps no name.
    if (auto* persistent = dynamic_cast<TPersistent*>(&Instance))
        persistent->SetEventHandlerName(name_, Handler.has_value() ? std::move(HandlerName) : "");
}

std::string TPropInfo::HandlerName(const TObject& Instance) const {
    const auto* persistent = dynamic_cast<const TPersistent*>(&Instance);
    if (persistent == nullptr || !HasHandler(Instance))
        return "";
    return persistent->EventHandlerName(name_);
}

// Ordinals are copied as raw numbers, so an enumeration value or set bit without a name survives,
// which it would not by way of text. An event takes its handler name along.
void TPropInfo::CopyValue(const TObject& Source, TObject& Dest) const {
    switch (kind_) {
    case TPropertyKind::Integer:
    case TPropertyKind::Boolean:
    case TPropertyKind::Char:
    case TPropertyKind::Enumeration:
    case TPropertyKind::Set:
        SetOrdValue(Dest, GetOrdValue(Source));
        return;
    case TPropertyKind::String:
        SetStrValue(Dest, GetStrValue(Source));
        return;
    case TPropertyKind::Float:
        SetFloatValue(Dest, GetFloatValue(Source));
        return;
    case TPropertyKind::Class:
        // Hands over the source's own sub-object; whether it is copied or kept is up to the
        // property's setter.
        SetObjectValue(Dest, GetObjectValue(Source));
        return;
    case TPropertyKind::Component:
        SetComponentValue(Dest, GetComponentValue(Source));
        return;
    case TPropertyKind::Event:
        SetHandler(Dest, GetHandler(Source), HandlerName(Source));
        return;
    }
}

namespace {

std::string FloatToText(double value) {
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same double, so
    // 0.1 stays 0.1. It writes no terminating zero, hence the length taken from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

double TextToFloat(std::string_view text) {
    const std::string trimmed = Trim(text);
    double value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto result = std::from_chars(trimmed.data(), end, value);
    // The whole text has to be one finite number: "1.5x" stops before the end, "1e999" is out of
    // range, and "inf" parses but is refused by isfinite.
    if (trimmed.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        TPropInfo::InvalidValue();
    return value;
}

// "[a, b]" or "a,b" into its names.
std::vector<std::string> SplitSetText(std::string_view text) {
    std::string body = Trim(text);
    if (!body.empty() && body.front() == '[') {
        // A lone "[" fails here, as its last character is not the closing bracket, so the body has
        // at least two characters when the brackets are cut off.
        if (body.back() != ']')
            TPropInfo::InvalidValue();
        body = body.substr(1, body.size() - 2);
    }
    std::vector<std::string> names;
    // Without this return, "[]" would yield one empty name, and NameIndex would raise for it.
    if (Trim(body).empty())
        return names;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = body.find(',', start);
        // After the last comma find gives npos, and substr cuts the oversized count down to the
        // end. For "a, b" the pieces are "a" and " b", trimmed to "b".
        names.push_back(Trim(std::string_view(body).substr(start, comma - start)));
        if (comma == std::string::npos)
            return names;
        start = comma + 1;
    }
}

} // namespace

std::string TPropInfo::GetValueText(const TObject& Instance) const {
    switch (kind_) {
    case TPropertyKind::Integer:
        return std::to_string(GetOrdValue(Instance));
    case TPropertyKind::Boolean:
        return GetOrdValue(Instance) != 0 ? "True" : "False";
    case TPropertyKind::Char:
        return EncodeUtf8(CharOfOrdinal(GetOrdValue(Instance)));
    case TPropertyKind::Enumeration:
        return GetEnumName(Instance);
    case TPropertyKind::Set: {
        std::string text = "[";
        // A size above 1 means that a name already follows the bracket, so the result is "[a,c]",
        // or "[]" for an empty set.
        for (const std::string& name : GetSetNames(Instance))
            text += (text.size() > 1 ? "," : "") + name;
        return text + "]";
    }
    case TPropertyKind::String:
        return GetStrValue(Instance);
    case TPropertyKind::Float:
        return FloatToText(GetFloatValue(Instance));
    default:
        throw EPropertyError("Property " + name_ + " of kind " + PropertyKindName(kind_) +
                             " has no text value");
    }
}

void TPropInfo::SetValueText(TObject& Instance, std::string_view Text) const {
    switch (kind_) {
    case TPropertyKind::Integer: {
        long long value = 0;
        try {
            value = StrToInt64(Text);
        } catch (const EConvertError&) {
            // Turns the conversion error into the EPropertyError that bad text raises for the
            // other kinds.
            InvalidValue();
        }
        CheckIntegerRange(value);
        SetOrdValue(Instance, value);
        return;
    }
    case TPropertyKind::Boolean:
        if (SameText(Trim(Text), "True"))
            SetOrdValue(Instance, 1);
        else if (SameText(Trim(Text), "False"))
            SetOrdValue(Instance, 0);
        else
            InvalidValue();
        return;
    case TPropertyKind::Char: {
        const char32_t c = DecodeUtf8(Text, 0).codePoint;
        // Counts characters, not bytes: "é" takes two bytes but is one character, and its code
        // point 233 fits. Empty text and code points above 255 are refused. The text is not
        // trimmed, since a single blank is a valid value.
        if (Utf8Length(Text) != 1 || c > 0xFF)
            InvalidValue();
        SetOrdValue(Instance, c);
        return;
    }
    case TPropertyKind::Enumeration:
        SetEnumName(Instance, Text);
        return;
    case TPropertyKind::Set:
        SetSetNames(Instance, SplitSetText(Text));
        return;
    case TPropertyKind::String:
        // Taken as it is, because blanks at either end belong to the value.
        SetStrValue(Instance, std::string(Text));
        return;
    case TPropertyKind::Float:
        SetFloatValue(Instance, TextToFloat(Text));
        return;
    default:
        throw EPropertyError("Property " + name_ + " of kind " + PropertyKindName(kind_) +
                             " has no text value");
    }
}

} // namespace fw
