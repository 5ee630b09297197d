#pragma once
// A text field of at most Size characters. Longer text is cut to Size, as the column holds no
// more; an empty text stores Null, so that a required field left empty is caught by Post.

#include "qeledit/framework/db/Field.h"

namespace fw {

class TStringField : public TField {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TStringField, TField>("TStringField");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TStringField(TComponent* AOwner);

protected:
    TStringField(TComponent* AOwner, TFieldType DataType);

    void SetAsStringValue(const std::string& Value) override;
    int GetAsInteger() const override;
    void SetAsIntegerValue(int Value) override;
    double GetAsFloat() const override;
    void SetAsFloatValue(double Value) override;
    bool GetAsBoolean() const override;
    void SetAsBooleanValue(bool Value) override;
};

} // namespace fw
