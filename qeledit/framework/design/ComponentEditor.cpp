/*
 * Supplies the defaults of a component editor, which has no verbs. Edit therefore does nothing
 * until a descendant overrides GetVerbCount to return more than 0 and ExecuteVerb to act on index
 * 0.
 */
#include "qeledit/framework/design/ComponentEditor.h"

#include "qeledit/framework/design/DesignErrors.h"

namespace fw {

TComponentEditor::TComponentEditor(TComponent* AComponent, IDesigner* ADesigner)
    : component_(AComponent), designer_(ADesigner) {
    if (AComponent == nullptr)
        throw EDesignError("A component editor needs a component");
}

void TComponentEditor::Edit() {
    if (GetVerbCount() > 0)
        ExecuteVerb(0);
}

void TComponentEditor::ExecuteVerb(int) {}

std::string TComponentEditor::GetVerb(int) {
    return "";
}

int TComponentEditor::GetVerbCount() {
    return 0;
}

void TComponentEditor::Copy() {}

} // namespace fw
