#pragma once
// A floating-point number, right-justified, shown with up to Precision significant digits
// (15 by default). Text parses with '.' as the decimal separator; typing accepts digits,
// signs, the separator and an exponent.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/Field.h"

namespace fw {

class QEL_API TFloatField : public TField {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TFloatField, TField>("TFloatField");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TFloatField(TComponent* AOwner);

    int Precision() const { return precision_; }
    // 1..17 significant digits.
    void SetPrecision(int Value);

    bool IsValidChar(char32_t InputChar) const override;

protected:
    std::string GetAsString() const override;
    void SetAsStringValue(const std::string& Value) override;
    int GetAsInteger() const override;
    void SetAsIntegerValue(int Value) override;
    double GetAsFloat() const override;
    void SetAsFloatValue(double Value) override;
    Variant GetAsVariant() const override;
    void SetAsTypedValue(const Variant& Value) override;
    std::string GetText(bool Display) const override;

private:
    int precision_ = 15;
};

} // namespace fw
