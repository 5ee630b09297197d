#pragma once
// A whole number within the type's range (32-bit here; TSmallintField, TWordField and
// TLargeintField narrow or widen it), right-justified. Text parses as an integer; a value
// outside the range raises "70000 is not a valid value for field 'x'. The allowed range is
// -32768 to 32767". Typing accepts digits and signs only.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/Field.h"

#include <cstdint>

namespace fw {

class QEL_API TIntegerField : public TField {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TIntegerField, TField>("TIntegerField");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TIntegerField(TComponent* AOwner);

    std::int64_t AsLargeInt() const;
    void SetAsLargeInt(std::int64_t Value);
    std::int64_t MinValue() const { return min_; }
    std::int64_t MaxValue() const { return max_; }

    bool IsValidChar(char32_t InputChar) const override;

protected:
    TIntegerField(TComponent* AOwner, TFieldType DataType, std::int64_t Min, std::int64_t Max);

    std::string GetAsString() const override;
    void SetAsStringValue(const std::string& Value) override;
    int GetAsInteger() const override;
    void SetAsIntegerValue(int Value) override;
    double GetAsFloat() const override;
    void SetAsFloatValue(double Value) override;
    Variant GetAsVariant() const override;
    void SetAsTypedValue(const Variant& Value) override;

private:
    std::int64_t min_;
    std::int64_t max_;
};

} // namespace fw
