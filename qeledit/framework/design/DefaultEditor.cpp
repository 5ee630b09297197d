/*
 * Turns a double-click into editing one event of the component. Edit makes the property editors
 * and passes them in turn to EditProperty, which notes candidates in first_ and best_ and asks for
 * them to be kept. These two pointers own nothing and are valid only while Edit runs.
 */
#include "qeledit/framework/design/DefaultEditor.h"

#include "qeledit/framework/classes/Component.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/design/MethodProperty.h"
#include "qeledit/framework/design/PropertyEditors.h"

namespace fw {

namespace {

// Lower is better; events with other names do not compete.
int Rank(const std::string& Name) {
    if (CompareText(Name, "OnCreate") == 0)
        return 0;
    if (CompareText(Name, "OnChange") == 0)
        return 1;
    if (CompareText(Name, "OnClick") == 0)
        return 2;
    return 3;
}

// Clears a pointer member when Edit leaves, also by an exception.
struct TClearOnExit {
    TPropertyEditor*& First;
    TPropertyEditor*& Best;
    ~TClearOnExit() { First = Best = nullptr; }
};

} // namespace

void TDefaultEditor::Edit() {
    TPropertyEditorList editors = GetPropertyEditors(Designer(), Component(), Component());
    TPropertyEditorList kept; // freed when Edit ends, after first_ and best_ are done with
    TClearOnExit clear{first_, best_};
    first_ = best_ = nullptr;
    bool proceed = true;
    for (auto& editor : editors) {
        bool freeEditor = true;
        EditProperty(*editor, proceed, freeEditor);
        if (!freeEditor)
            kept.push_back(std::move(editor));
        // Frees an editor that was not kept before the next is offered; after the move above it
        // does nothing.
        editor.reset();
        if (!proceed)
            break;
    }
    if (!proceed)
        return;
    if (best_ != nullptr)
        best_->Edit();
    else if (first_ != nullptr)
        first_->Edit();
}

void TDefaultEditor::EditProperty(TPropertyEditor& PropertyEditor, bool&, bool& FreeEditor) {
    if (dynamic_cast<TMethodProperty*>(&PropertyEditor) == nullptr)
        return;
    if (first_ == nullptr) {
        first_ = &PropertyEditor;
        FreeEditor = false;
    }
    const int rank = Rank(PropertyEditor.GetName());
    // A strictly lower rank is needed, so the earlier of two equals stays. For OnClick, OnChange
    // and OnCreate in that order, best_ passes through ranks 2, 1 and 0.
    if (rank < 3 && (best_ == nullptr || rank < Rank(best_->GetName()))) {
        best_ = &PropertyEditor;
        FreeEditor = false;
    }
}

} // namespace fw
