/*
 * Edits a string list as one block of text: Edit copies the lines out, lets the designer change
 * the copy and stores it only when EditText returns true.
 */
#include "qeledit/framework/design/StringsProperty.h"

#include "qeledit/framework/classes/Strings.h"
#include "qeledit/framework/design/DesignErrors.h"
#include "qeledit/framework/design/Designer.h"

namespace fw {

TPropertyAttributes TStringsProperty::GetAttributes() const {
    return {paMultiSelect, paDialog, paReadOnly};
}

void TStringsProperty::GetProperties(TPropertyEditorList&) const {}

void TStringsProperty::Edit() {
    auto* lines = dynamic_cast<TStrings*>(GetObject());
    if (lines == nullptr)
        throw EDesignError("Property " + GetName() + " holds no string list");
    if (Designer() == nullptr)
        throw EDesignError("Property " + GetName() + " can only be edited in a designer");
    std::string text = lines->Text();
    // Apply is used rather than WriteValue because the list object is changed in place, so the
    // property itself needs no writer.
    if (Designer()->EditText(Instance()->GetNamePath() + "." + GetName(), text))
        Apply([&] { lines->SetText(text); });
}

} // namespace fw
