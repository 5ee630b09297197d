#pragma once
// A small variant for field values: Null, a Boolean, an integer, a float or a string.
// Conversions that cannot be made raise EConvertError; reading Null as a string gives "".

#include "qeledit/framework/base/Export.h"

#include <cstdint>
#include <string>
#include <variant>

namespace fw {

enum class TVarType { Null, Boolean, Integer, Double, String };

class QEL_API Variant {
public:
    Variant() = default; // Null
    Variant(bool value) : value_(value) {}
    Variant(int value) : value_(static_cast<std::int64_t>(value)) {}
    Variant(std::int64_t value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(const char* value) : value_(std::string(value)) {}

    static Variant Null() { return Variant(); }

    TVarType Type() const { return static_cast<TVarType>(value_.index()); }
    bool IsNull() const { return Type() == TVarType::Null; }

    bool AsBoolean() const;
    std::int64_t AsInteger() const;
    double AsDouble() const;
    std::string AsString() const;

    bool operator==(const Variant& other) const = default;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string> value_;
};

} // namespace fw
