#pragma once
// An exact decimal number, as a server's numeric(p,s) holds it: the value is kept as its
// decimal text, so that every digit the server gave shows, edits and goes back unchanged.
// Precision is the number of digits in all and Size the number after the decimal point
// (the scale); Precision 0 takes any number of digits, as an unconstrained numeric does.
//
// Text is plain decimal notation: a sign, digits and one '.' (no exponent, no grouping).
// Text with more digits than the field holds is refused and the value stays; a float is
// rounded to the scale first, since it is not exact anyway. With a scale, the text shows as
// many decimals as the scale, as the server shows it.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/Field.h"

namespace fw {

class QEL_API TFMTBCDField : public TField {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TFMTBCDField, TField>("TFMTBCDField");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TFMTBCDField(TComponent* AOwner);

    static constexpr int MaxPrecision = 1000; // as the server's numeric allows
    int Precision() const { return precision_; }
    // 0..MaxPrecision.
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
    // Stores plain decimal Text in the field's form; Rounded rounds extra decimals away.
    void SetDecimal(const std::string& Text, bool Rounded);

    int precision_ = 0;
};

} // namespace fw
