/*
 * Fixes the data type at ftDate; the base class branches on it to parse, format and name values,
 * so no conversion is overridden here.
 */
#pragma once
// A calendar day, "2026-12-22".

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/DateTimeField.h"

namespace fw {

class QEL_API TDateField : public TDateTimeField {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TDateField, TDateTimeField>("TDateField");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TDateField(TComponent* AOwner) : TDateTimeField(AOwner, ftDate) {}
};

} // namespace fw
