/*
 * Moves the ordinal between property and editor through the property information; writes go
 * through WriteValue, a path the derived editors thus share.
 */
#include "qeledit/framework/design/OrdinalProperty.h"

#include "qeledit/framework/classes/Persistent.h"
#include "qeledit/framework/classes/PropInfo.h"

namespace fw {

long long TOrdinalProperty::GetOrdValue() const {
    return PropInfo().GetOrdValue(*Instance());
}

void TOrdinalProperty::SetOrdValue(long long Value) {
    WriteValue([&] { PropInfo().SetOrdValue(*Instance(), Value); });
}

} // namespace fw
