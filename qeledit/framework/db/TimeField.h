#pragma once
// A time of day, "10:30:00".

#include "qeledit/framework/db/DateTimeField.h"

namespace fw {

class TTimeField : public TDateTimeField {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TTimeField, TDateTimeField>("TTimeField");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftTime) {}
};

} // namespace fw
