#pragma once
// A date and time, held as the fixed text "2026-12-22 10:30:00" that SQLite stores; TDateField
// keeps only "2026-12-22" and TTimeField only "10:30:00". Text parses in that form (a 'T'
// separator, a time without seconds and fractions of a second are accepted and normalized);
// anything else raises "'abc' is not a valid date and time" (or date, or time).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/Field.h"

namespace fw {

class QEL_API TDateTimeField : public TField {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TDateTimeField, TField>("TDateTimeField");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TDateTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftDateTime) {}

    bool IsValidChar(char32_t InputChar) const override;

protected:
    TDateTimeField(TComponent* AOwner, TFieldType DataType) : TField(AOwner, DataType) {}

    std::string GetAsString() const override;
    void SetAsStringValue(const std::string& Value) override;
    TDateTime GetAsDateTime() const override;
    void SetAsDateTimeValue(TDateTime Value) override;
    double GetAsFloat() const override;
    void SetAsFloatValue(double Value) override;
    void SetAsTypedValue(const Variant& Value) override;

private:
    // Parses text in this field's form; false when it is not one.
    bool Parse(const std::string& Text, TDateTime& Value) const;
    std::string Format(TDateTime Value) const;
    const char* KindName() const;
};

} // namespace fw
