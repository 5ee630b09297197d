/*
 * Narrows TIntegerField to 0..65535 by passing these bounds, with the type ftWord, to its
 * constructor; the class adds no checks of its own.
 */
#pragma once
// A 16-bit unsigned whole number.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/IntegerField.h"

#include <limits>

namespace fw {

class QEL_API TWordField : public TIntegerField {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TWordField, TIntegerField>("TWordField");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TWordField(TComponent* AOwner) : TIntegerField(AOwner, ftWord, 0, 65535) {}
};

} // namespace fw
