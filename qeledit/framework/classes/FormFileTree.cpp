#include "qeledit/framework/classes/FormFileTree.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"

#include <bit>

namespace fw {

namespace {

const char* KindName(TFormValueKind kind) {
    switch (kind) {
    case TFormValueKind::Integer:
        return "an integer";
    case TFormValueKind::Float:
        return "a float";
    case TFormValueKind::String:
        return "a string";
    case TFormValueKind::Ident:
        return "an identifier";
    case TFormValueKind::Set:
        return "a set";
    case TFormValueKind::List:
        return "a list";
    case TFormValueKind::Collection:
        return "a collection";
    case TFormValueKind::Binary:
        return "binary data";
    }
    return "an unknown value";
}

template <TFormValueKind K, typename Data> const auto& Get(const Data& data) {
    if (data.index() != static_cast<std::size_t>(K)) {
        throw EConvertError(std::string("form value is ") +
                            KindName(static_cast<TFormValueKind>(data.index())) + ", not " +
                            KindName(K));
    }
    return std::get<static_cast<std::size_t>(K)>(data);
}

} // namespace

TFormValue TFormValue::Integer(std::int64_t value) {
    TFormValue v;
    v.data_.emplace<static_cast<std::size_t>(TFormValueKind::Integer)>(value);
    return v;
}

TFormValue TFormValue::Float(double value) {
    TFormValue v;
    v.data_.emplace<static_cast<std::size_t>(TFormValueKind::Float)>(value);
    return v;
}

TFormValue TFormValue::String(std::string bytes) {
    TFormValue v;
    v.data_.emplace<static_cast<std::size_t>(TFormValueKind::String)>(std::move(bytes));
    return v;
}

TFormValue TFormValue::Ident(std::string name) {
    TFormValue v;
    v.data_.emplace<static_cast<std::size_t>(TFormValueKind::Ident)>(std::move(name));
    return v;
}

TFormValue TFormValue::Set(std::vector<std::string> elements) {
    TFormValue v;
    v.data_.emplace<static_cast<std::size_t>(TFormValueKind::Set)>(std::move(elements));
    return v;
}

TFormValue TFormValue::List(std::vector<TFormValue> values) {
    TFormValue v;
    v.data_.emplace<static_cast<std::size_t>(TFormValueKind::List)>(std::move(values));
    return v;
}

TFormValue TFormValue::Collection(std::vector<TFormItem> items) {
    TFormValue v;
    v.data_.emplace<static_cast<std::size_t>(TFormValueKind::Collection)>(std::move(items));
    return v;
}

TFormValue TFormValue::Binary(std::vector<std::uint8_t> bytes) {
    TFormValue v;
    v.data_.emplace<static_cast<std::size_t>(TFormValueKind::Binary)>(std::move(bytes));
    return v;
}

std::int64_t TFormValue::AsInteger() const {
    return Get<TFormValueKind::Integer>(data_);
}

double TFormValue::AsFloat() const {
    return Get<TFormValueKind::Float>(data_);
}

const std::string& TFormValue::AsString() const {
    return Get<TFormValueKind::String>(data_);
}

const std::string& TFormValue::AsIdent() const {
    return Get<TFormValueKind::Ident>(data_);
}

const std::vector<std::string>& TFormValue::AsSet() const {
    return Get<TFormValueKind::Set>(data_);
}

const std::vector<TFormValue>& TFormValue::AsList() const {
    return Get<TFormValueKind::List>(data_);
}

const std::vector<TFormItem>& TFormValue::AsCollection() const {
    return Get<TFormValueKind::Collection>(data_);
}

const std::vector<std::uint8_t>& TFormValue::AsBinary() const {
    return Get<TFormValueKind::Binary>(data_);
}

bool TFormValue::operator==(const TFormValue& other) const {
    // Floats compare by their bits, so that -0.0 and 0.0 stay apart through a round trip.
    if (Kind() == TFormValueKind::Float && other.Kind() == TFormValueKind::Float) {
        return std::bit_cast<std::uint64_t>(AsFloat()) ==
               std::bit_cast<std::uint64_t>(other.AsFloat());
    }
    return data_ == other.data_;
}

bool TFormProperty::operator==(const TFormProperty& other) const {
    return Path == other.Path && Value == other.Value;
}

bool TFormItem::operator==(const TFormItem& other) const {
    return Properties == other.Properties;
}

const TFormProperty* TFormObject::FindProperty(std::string_view path) const {
    for (const TFormProperty& property : Properties) {
        if (SameText(property.Path, path)) {
            return &property;
        }
    }
    return nullptr;
}

bool TFormObject::operator==(const TFormObject& other) const {
    return Kind == other.Kind && Name == other.Name && ClassName == other.ClassName &&
           ChildPos == other.ChildPos && Properties == other.Properties &&
           Children == other.Children;
}

} // namespace fw
