#pragma once
// An event: shown by the name of its handler. Setting a name makes the designer create (or
// find) that handler; Edit, as a double-click in the inspector does, makes up a name when the
// event has none ("Edit1Change") and shows the handler.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/PropertyEditor.h"

namespace fw {

class QEL_API TMethodProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;

    TPropertyAttributes GetAttributes() const override;
    std::string GetValue() const override;
    // "" clears the event; any other text must be an identifier (EPropertyError otherwise).
    void SetValue(const std::string& Value) override;
    void Edit() override;

    // The name a new handler of this event gets.
    std::string GetFormMethodName() const;
};

} // namespace fw
