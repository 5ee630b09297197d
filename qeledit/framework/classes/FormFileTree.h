#pragma once
// The tree of a text form file: one TFormObject per object, its properties and children in file
// order. The tree knows nothing of components; the component-aware reader and writer walk it.
// Equality compares content only: the line and column where a node started are left out, so a
// tree built in code equals the tree parsed from its text.

#include "qeledit/framework/base/Export.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fw {

// Limits the parser enforces against hostile input, and the writer too, so that every tree it
// writes can be read back.
inline constexpr int kFormMaxNesting = 256; // objects, lists and collections, counted together
inline constexpr int kFormMaxNameDots = 32; // dots in one property path or identifier

struct TFormProperty;
struct TFormItem;

enum class TFormValueKind { Integer, Float, String, Ident, Set, List, Collection, Binary };

// A property value. Identifiers stand for enumeration values, Booleans, component references
// and event handler names alike; what they mean is the component reader's business.
class QEL_API TFormValue {
public:
    TFormValue() = default; // the integer 0

    static TFormValue Integer(std::int64_t value);
    static TFormValue Float(double value);
    static TFormValue String(std::string text); // UTF-8
    static TFormValue Ident(std::string name);
    static TFormValue Set(std::vector<std::string> elements);
    static TFormValue List(std::vector<TFormValue> values);
    static TFormValue Collection(std::vector<TFormItem> items);
    static TFormValue Binary(std::vector<std::uint8_t> bytes);

    TFormValueKind Kind() const { return static_cast<TFormValueKind>(data_.index()); }

    // Each raises EConvertError when the value is of another kind.
    std::int64_t AsInteger() const;
    double AsFloat() const;
    const std::string& AsString() const;
    const std::string& AsIdent() const;
    const std::vector<std::string>& AsSet() const;
    const std::vector<TFormValue>& AsList() const;
    const std::vector<TFormItem>& AsCollection() const;
    const std::vector<std::uint8_t>& AsBinary() const;

    bool operator==(const TFormValue& other) const;

private:
    std::variant<std::int64_t, double, std::string, std::string, std::vector<std::string>,
                 std::vector<TFormValue>, std::vector<TFormItem>, std::vector<std::uint8_t>>
        data_;
};

struct QEL_API TFormProperty {
    std::string Path; // possibly dotted: Font.Style
    TFormValue Value;
    int Line = 0;
    int Column = 0;

    bool operator==(const TFormProperty& other) const;
};

// One item of a collection: property assignments only.
struct QEL_API TFormItem {
    std::vector<TFormProperty> Properties;
    int Line = 0;
    int Column = 0;

    bool operator==(const TFormItem& other) const;
};

enum class TFormObjectKind { Object, Inherited, Inline };

struct QEL_API TFormObject {
    TFormObjectKind Kind = TFormObjectKind::Object;
    std::string Name; // empty in the unnamed form "object TClass"
    std::string ClassName;
    std::optional<int> ChildPos; // the "[n]" after the class name, never negative
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
    int Line = 0;
    int Column = 0;

    // The first property whose path matches without regard to ASCII case, or nullptr.
    const TFormProperty* FindProperty(std::string_view path) const;

    bool operator==(const TFormObject& other) const;
};

} // namespace fw
