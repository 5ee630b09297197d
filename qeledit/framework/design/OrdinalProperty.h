#pragma once
// The common ground of the ordinal kinds (integer, char, enumeration, set): the value as a
// number, written through the property's ordinal writer.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/PropertyEditor.h"

namespace fw {

class QEL_API TOrdinalProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;

    long long GetOrdValue() const;
    // Writes Value; a value outside the property's range raises EPropertyError.
    void SetOrdValue(long long Value);
};

} // namespace fw
