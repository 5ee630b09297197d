#pragma once
// A collection property: shown as "(TQelEditButtons)"; Edit opens the designer's collection
// editor on it.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/ClassProperty.h"

namespace fw {

class QEL_API TCollectionProperty : public TClassProperty {
public:
    using TClassProperty::TClassProperty;

    TPropertyAttributes GetAttributes() const override;
    void GetProperties(TPropertyEditorList& Editors) const override;
    void Edit() override;
};

} // namespace fw
