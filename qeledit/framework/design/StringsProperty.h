#pragma once
// A string-list property (a memo's Lines, a list's Items): shown as "(TStringList)"; Edit lets
// the designer edit the lines as text.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/ClassProperty.h"

namespace fw {

class QEL_API TStringsProperty : public TClassProperty {
public:
    using TClassProperty::TClassProperty;

    TPropertyAttributes GetAttributes() const override;
    void GetProperties(TPropertyEditorList& Editors) const override;
    void Edit() override;
};

} // namespace fw
