#pragma once
// A text field of at most Size characters, or of any length when Size is 0. Longer text is
// refused (EDatabaseError) and the value stays as it was: cutting it would save what nobody
// typed. A longer value read from the database is kept whole. An empty text stores Null, so
// that a required field left empty is caught by Post.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/Field.h"

namespace fw {

class QEL_API TStringField : public TField {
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
