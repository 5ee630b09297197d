/*
 * Widens the integer field to the full 64-bit range by handing other limits to the protected base
 * constructor; conversions and checks are inherited, so SetAsLargeInt refuses no value its
 * argument can hold.
 */
#pragma once
// A 64-bit whole number, as SQLite stores integers.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/IntegerField.h"

#include <limits>

namespace fw {

class QEL_API TLargeintField : public TIntegerField {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TLargeintField, TIntegerField>("TLargeintField");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TLargeintField(TComponent* AOwner)
        : TIntegerField(AOwner, ftLargeint, std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::int64_t>::max()) {}
};

} // namespace fw
