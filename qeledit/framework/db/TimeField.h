/*
 * Gives TDateTimeField the data type ftTime and a class description of its own; all other
 * behaviour is inherited from that base unchanged.
 */
#pragma once
// A time of day, "10:30:00".

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/DateTimeField.h"

namespace fw {

class QEL_API TTimeField : public TDateTimeField {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TTimeField, TDateTimeField>("TTimeField");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftTime) {}
};

} // namespace fw
