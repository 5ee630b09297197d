/*
 * Reads and writes a string property directly; writes go through WriteValue, which refuses
 * read-only properties and notifies the designer afterwards.
 */
#include "qeledit/framework/design/StringProperty.h"

#include "qeledit/framework/classes/Persistent.h"
#include "qeledit/framework/classes/PropInfo.h"

namespace fw {

std::string TStringProperty::GetValue() const {
    return PropInfo().GetStrValue(*Instance());
}

void TStringProperty::SetValue(const std::string& Value) {
    WriteValue([&] { PropInfo().SetStrValue(*Instance(), Value); });
}

} // namespace fw
