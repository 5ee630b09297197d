#pragma once
// One published property: name, kind, default and stored rule, with a reader and a writer that
// work on any instance through TObject. TPropertyBuilder makes them; form files and designers
// read them. Every accessor raises EPropertyError when used against the property's kind, on an
// instance of another class, or with a value that the property cannot hold.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/Variant.h"
#include "qeledit/framework/classes/ClassInfo.h"

#include <any>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace fw {

// A char property holds a byte, which stands for the character of that code point (0..255):
// its text is that character in UTF-8.
inline char32_t CharOfOrdinal(long long ordinal) {
    return static_cast<char32_t>(ordinal & 0xFF);
}

class TPersistent;
class TComponent;

enum class TPropertyKind {
    Integer,
    Boolean,
    Char,
    Enumeration,
    Set,
    String,
    Float,
    Class,     // an owned persistent sub-object (a font, a string list, a collection)
    Component, // a reference to another component
    Event
};

// "Integer", "Enumeration" ...
QEL_API std::string PropertyKindName(TPropertyKind Kind);

class QEL_API TPropInfo {
public:
    // The accessors of one value category; a property has the one that fits its kind. A null
    // writer makes the property read-only.
    struct TOrdinalAccess { // Integer, Boolean, Char (its code), Enumeration, Set (its bits)
        std::function<long long(const TObject&)> Get;
        std::function<void(TObject&, long long)> Set;
    };
    struct TStringAccess {
        std::function<std::string(const TObject&)> Get;
        std::function<void(TObject&, const std::string&)> Set;
    };
    struct TFloatAccess {
        std::function<double(const TObject&)> Get;
        std::function<void(TObject&, double)> Set;
    };
    struct TObjectAccess {
        std::function<TPersistent*(const TObject&)> Get;
        std::function<void(TObject&, TPersistent*)> Set;
    };
    struct TComponentAccess {
        std::function<TComponent*(const TObject&)> Get;
        std::function<void(TObject&, TComponent*)> Set;
    };
    struct TEventAccess { // the std::any holds exactly the slot's std::function type
        std::function<std::any(const TObject&)> Get;
        std::function<void(TObject&, const std::any&)> Set;
    };
    using TAccess = std::variant<TOrdinalAccess, TStringAccess, TFloatAccess, TObjectAccess,
                                 TComponentAccess, TEventAccess>;

    TPropInfo(std::string Name, TPropertyKind Kind, TClass DeclaringClass, TAccess Access);

    const std::string& Name() const { return name_; }
    TPropertyKind Kind() const { return kind_; }
    TClass DeclaringClass() const { return declaringClass_; }
    // Enumeration: the value names by ordinal; Set: the element names by bit.
    const std::vector<std::string>& ValueNames() const { return valueNames_; }
    // Integer: the least and greatest value its type holds.
    std::optional<std::pair<long long, long long>> IntegerRange() const { return integerRange_; }
    // Raises EPropertyError naming the range when Value lies outside IntegerRange
    // ("Value 99999999999 is out of range for Integer property Width (-2147483648..2147483647)").
    void CheckIntegerRange(long long Value) const;
    // Class and Component: the class that a value must belong to.
    TClass PropertyClass() const { return propertyClass_; }
    bool IsReadOnly() const;

    // Null when the property has none. Boolean holds a bool, the other ordinal kinds the
    // ordinal (a set its bits, a char its code), String a string, Float a double.
    const Variant& Default() const { return default_; }
    bool HasDefault() const { return !default_.IsNull(); }
    // The instance's value equals the default (false when there is none).
    bool IsDefault(const TObject& Instance) const;
    bool IsStored(const TObject& Instance) const;

    long long GetOrdValue(const TObject& Instance) const;
    void SetOrdValue(TObject& Instance, long long Value) const;
    std::string GetEnumName(const TObject& Instance) const;
    void SetEnumName(TObject& Instance, std::string_view Name) const;
    std::vector<std::string> GetSetNames(const TObject& Instance) const;
    void SetSetNames(TObject& Instance, const std::vector<std::string>& Names) const;
    std::string GetStrValue(const TObject& Instance) const;
    void SetStrValue(TObject& Instance, const std::string& Value) const;
    double GetFloatValue(const TObject& Instance) const;
    void SetFloatValue(TObject& Instance, double Value) const;
    TPersistent* GetObjectValue(const TObject& Instance) const;
    void SetObjectValue(TObject& Instance, TPersistent* Value) const;
    TComponent* GetComponentValue(const TObject& Instance) const;
    void SetComponentValue(TObject& Instance, TComponent* Value) const;

    bool HasHandler(const TObject& Instance) const;
    // A copy of the slot in a std::any (empty when the slot is not set).
    std::any GetHandler(const TObject& Instance) const;
    // An empty Handler clears the slot. A persistent instance remembers HandlerName for writers.
    void SetHandler(TObject& Instance, const std::any& Handler, std::string HandlerName) const;
    // The name given with SetHandler while the slot is still set, else "".
    std::string HandlerName(const TObject& Instance) const;

    // Dest takes Source's value through the writer; an event takes the slot and its name.
    void CopyValue(const TObject& Source, TObject& Dest) const;

    // The value as a designer shows it: 12, True, a, taCenter, [akLeft,akTop], text, 1.5.
    // Only for Integer, Boolean, Char, Enumeration, Set, String and Float.
    std::string GetValueText(const TObject& Instance) const;
    void SetValueText(TObject& Instance, std::string_view Text) const;

    // Used by TPropertyBuilder while it declares the property.
    void SetDefault(Variant Value) { default_ = std::move(Value); }
    void SetValueNames(std::vector<std::string> Names) { valueNames_ = std::move(Names); }
    void SetPropertyClass(TClass Class) { propertyClass_ = Class; }
    void SetIntegerRange(long long Min, long long Max) { integerRange_.emplace(Min, Max); }
    void SetStored(std::function<bool(const TObject&)> Rule) { stored_ = std::move(Rule); }

    // For accessors that meet an instance without the property.
    [[noreturn]] static void WrongInstance(const TObject& Instance, std::string_view PropName);
    [[noreturn]] static void InvalidValue();

private:
    template <class A>
    const A& Access(std::initializer_list<TPropertyKind> Kinds, TPropertyKind Use) const;
    int NameIndex(std::string_view Name) const;

    std::string name_;
    TPropertyKind kind_;
    TClass declaringClass_;
    TAccess access_;
    std::vector<std::string> valueNames_;
    TClass propertyClass_ = nullptr;
    std::optional<std::pair<long long, long long>> integerRange_;
    Variant default_;
    std::function<bool(const TObject&)> stored_; // empty: always stored
};

} // namespace fw
