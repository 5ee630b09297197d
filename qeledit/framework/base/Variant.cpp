/*
 * Converts a variant to a boolean, integer, double or string, whatever type it holds. Each
 * conversion switches on Type() and reads the matching alternative of value_ without changing it.
 * Null becomes an empty string but raises EConvertError for the other targets, as does a string
 * that cannot be read as the target.
 */
#include "qeledit/framework/base/Variant.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace fw {

namespace {

// The message is built with AsString, which never comes back here, so reporting a failure cannot
// recurse.
[[noreturn]] void CannotConvert(const Variant& v, const char* target) {
    throw EConvertError("Could not convert variant of value '" + v.AsString() + "' to " + target);
}

// Callers have no break after this call: it must not return, or they would run into the Boolean
// case.
[[noreturn]] void NullToValue(const char* target) {
    throw EConvertError(std::string("Could not convert variant of type (Null) into type ") +
                        target);
}

} // namespace

bool Variant::AsBoolean() const {
    switch (Type()) {
    case TVarType::Null:
        NullToValue("Boolean");
    case TVarType::Boolean:
        return std::get<bool>(value_);
    case TVarType::Integer:
        return std::get<std::int64_t>(value_) != 0;
    case TVarType::Double:
        return std::get<double>(value_) != 0.0;
    case TVarType::String: {
        const std::string& s = std::get<std::string>(value_);
        if (SameText(s, "True"))
            return true;
        if (SameText(s, "False"))
            return false;
        CannotConvert(*this, "Boolean");
    }
    }
    return false;
}

std::int64_t Variant::AsInteger() const {
    switch (Type()) {
    case TVarType::Null:
        NullToValue("Integer");
    case TVarType::Boolean:
        // True is -1 as a number; AsBoolean accepts any nonzero number as true, so the value
        // survives the way back.
        return std::get<bool>(value_) ? -1 : 0;
    case TVarType::Integer:
        return std::get<std::int64_t>(value_);
    case TVarType::Double: {
        const double d = std::get<double>(value_);
        // The limit lies just under 2^63 (about 9.223e18), beyond which the cast below is
        // undefined.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            CannotConvert(*this, "Integer");
        // Halves go to the even neighbour, as the classic Round does.
        return static_cast<std::int64_t>(std::nearbyint(d));
    }
    case TVarType::String:
        try {
            // Only whole numbers pass: the string "2.5" fails here although AsDouble reads it.
            return StrToInt64(std::get<std::string>(value_));
        } catch (const EConvertError&) {
            CannotConvert(*this, "Integer");
        }
    }
    return 0;
}

double Variant::AsDouble() const {
    switch (Type()) {
    case TVarType::Null:
        NullToValue("Double");
    case TVarType::Boolean:
        return std::get<bool>(value_) ? -1.0 : 0.0;
    case TVarType::Integer:
        return static_cast<double>(std::get<std::int64_t>(value_));
    case TVarType::Double:
        return std::get<double>(value_);
    case TVarType::String: {
        const std::string s = Trim(std::get<std::string>(value_));
        char* end = nullptr;
        const double d = std::strtod(s.c_str(), &end);
        // strtod stops at the first character it cannot use, so "12abc" ends early and is refused.
        // Empty text needs its own test, as end would match there.
        if (s.empty() || end != s.c_str() + s.size())
            CannotConvert(*this, "Double");
        return d;
    }
    }
    return 0.0;
}

std::string Variant::AsString() const {
    switch (Type()) {
    case TVarType::Null:
        return "";
    case TVarType::Boolean:
        return std::get<bool>(value_) ? "True" : "False";
    case TVarType::Integer:
        return std::to_string(std::get<std::int64_t>(value_));
    case TVarType::Double: {
        std::ostringstream out;
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3.
        out.precision(15);
        out << std::get<double>(value_);
        return out.str();
    }
    case TVarType::String:
        return std::get<std::string>(value_);
    }
    return "";
}

} // namespace fw
