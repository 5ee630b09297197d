/*
 * Narrows TIntegerField to -32768 through 32767 by passing its constructor ftSmallint and both
 * limits; apart from the class information, it leaves everything else to the base class.
 */
#pragma once
// A 16-bit signed whole number.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/IntegerField.h"

#include <limits>

namespace fw {

class QEL_API TSmallintField : public TIntegerField {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TSmallintField, TIntegerField>("TSmallintField");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TSmallintField(TComponent* AOwner)
        : TIntegerField(AOwner, ftSmallint, -32768, 32767) {}
};

} // namespace fw
