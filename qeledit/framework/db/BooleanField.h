#pragma once
// True or False, shown through DisplayValues "True;False" (the text for True, a semicolon,
// the text for False). Text parses back from either text, or the start of one, ignoring
// letter case; empty text stores Null. SQLite keeps the value as 1 or 0.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/Field.h"

namespace fw {

class QEL_API TBooleanField : public TField {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TBooleanField, TField>("TBooleanField");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TBooleanField(TComponent* AOwner);

    const std::string& DisplayValues() const { return displayValues_; }
    // Raises EDatabaseError when either text is missing.
    void SetDisplayValues(const std::string& Value);

protected:
    std::string GetAsString() const override;
    void SetAsStringValue(const std::string& Value) override;
    bool GetAsBoolean() const override;
    void SetAsBooleanValue(bool Value) override;
    int GetAsInteger() const override;
    void SetAsIntegerValue(int Value) override;
    Variant GetAsVariant() const override;
    void SetAsTypedValue(const Variant& Value) override;

private:
    std::string displayValues_ = "True;False";
    std::string trueText_ = "True";
    std::string falseText_ = "False";
};

} // namespace fw
