/*
 * Builds a flat list of rows from a tree of property editors and sends edits back through the
 * designer. nodes_ holds the editors and rows_ the texts and flags taken from them, index for
 * index, so a row number serves for both. Build recreates both lists, which destroys the editors
 * and invalidates references to earlier rows. What is unfolded lives in expanded_ as paths, so it
 * survives a rebuild.
 */
#include "tools/qeldesigner/InspectorModel.h"

#include "tools/qeldesigner/IdentProperty.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/PropInfo.h"
#include "qeledit/framework/design/PropertyEditors.h"

#include <algorithm>

namespace qeldesigner {

using namespace fw;

TInspectorModel::TInspectorModel(TFormDesigner& Designer) : designer_(Designer) {}

void TInspectorModel::Inspect(TPersistent* Instance, TComponent* Component) {
    instance_ = Instance;
    // Something that is not a component leaves component_ null here unless the caller names its
    // owner.
    component_ = Component != nullptr ? Component : dynamic_cast<TComponent*>(Instance);
    componentName_ = component_ != nullptr ? component_->Name() : std::string();
    generation_ = designer_.Generation();
    expanded_.clear();
    Build();
}

void TInspectorModel::SetPage(TPage Page) {
    page_ = Page;
    // expanded_ is kept, so returning to a page shows its rows unfolded as before.
    Build();
}

void TInspectorModel::Refresh() {
    // The old pointers may be dangling by now, so only the saved name is used for the search. If a
    // collection item was inspected, its component takes its place; a null result leaves the list
    // empty.
    if (generation_ != designer_.Generation()) {
        // The components were made anew: find ours by name; a part of it is gone with it.
        generation_ = designer_.Generation();
        TComponent& root = *designer_.GetRoot();
        TComponent* found = CompareText(root.Name(), componentName_) == 0
                                ? &root
                                : root.FindComponent(componentName_);
        instance_ = found;
        component_ = found;
    }
    Build();
}

void TInspectorModel::AddEditors(TPropertyEditorList Editors, const std::string& Prefix, int Depth,
                                 std::vector<TNode>& Into) {
    for (auto& editor : Editors) {
        // Swapped before the attributes are read, so that the row gets the replacement's drop-down
        // list.
        if (TIdentProperty::IdentsOf(*editor) != nullptr)
            editor = std::make_unique<TIdentProperty>(&designer_, editor->Instance(),
                                                      editor->PropInfo(), editor->Component());
        const bool isEvent = editor->PropInfo().Kind() == TPropertyKind::Event;
        // The page filter applies to the top level alone; parts of an unfolded property are listed
        // whatever their kind.
        if (Depth == 0 && isEvent != (page_ == TPage::Events))
            continue;
        const std::string path =
            Prefix.empty() ? editor->GetName() : Prefix + "." + editor->GetName();
        const bool open = editor->GetAttributes().Contains(paSubProperties) &&
                          std::find(expanded_.begin(), expanded_.end(), path) != expanded_.end();
        TPropertyEditorList parts;
        // Must happen before the editor is moved into its node. Adding the node before its parts
        // places them directly below it: "Font", then "Font.Style" at depth 1.
        if (open)
            editor->GetProperties(parts);
        Into.push_back(TNode{std::move(editor), path, Depth});
        if (open)
            AddEditors(std::move(parts), path, Depth + 1, Into);
    }
}

void TInspectorModel::Build() {
    nodes_.clear();
    rows_.clear();
    if (instance_ == nullptr)
        return;
    AddEditors(GetPropertyEditors(&designer_, instance_, component_), "", 0, nodes_);
    for (const TNode& node : nodes_) {
        const TPropertyAttributes a = node.Editor->GetAttributes();
        TInspectorRow row;
        row.Name = node.Editor->GetName();
        // A getter that fails costs its own row a bracketed message, and the other rows are still
        // built.
        try {
            row.Value = node.Editor->GetValue();
        } catch (const Exception& error) {
            row.Value = "(" + error.Message() + ")";
        }
        row.Depth = node.Depth;
        row.Expandable = a.Contains(paSubProperties);
        row.Expanded = std::find(expanded_.begin(), expanded_.end(), node.Path) != expanded_.end();
        row.HasValueList = a.Contains(paValueList);
        row.HasDialog = a.Contains(paDialog);
        row.ReadOnly = a.Contains(paReadOnly);
        rows_.push_back(std::move(row));
    }
}

int TInspectorModel::FindRow(const std::string& Path) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (CompareText(nodes_[i].Path, Path) == 0)
            return static_cast<int>(i);
    return -1;
}

std::vector<std::string> TInspectorModel::Values(int Row) const {
    std::vector<std::string> values;
    // at() throws for a row outside the list, as it does in the other methods that take a row.
    const TPropertyEditor& editor = *nodes_.at(static_cast<std::size_t>(Row)).Editor;
    if (editor.GetAttributes().Contains(paValueList))
        editor.GetValues(values);
    // Without paSortList the values keep the order in which the editor gave them.
    if (editor.GetAttributes().Contains(paSortList))
        std::sort(values.begin(), values.end(),
                  [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    return values;
}

void TInspectorModel::Expand(int Row) {
    const TNode& node = nodes_.at(static_cast<std::size_t>(Row));
    // The search keeps a path from being stored twice.
    if (node.Editor->GetAttributes().Contains(paSubProperties) &&
        std::find(expanded_.begin(), expanded_.end(), node.Path) == expanded_.end())
        expanded_.push_back(node.Path);
    Build();
}

void TInspectorModel::Collapse(int Row) {
    const std::string path = nodes_.at(static_cast<std::size_t>(Row)).Path;
    // The parts unfolded inside go with it.
    std::erase_if(expanded_, [&](const std::string& p) {
        // The dot in the comparison limits this to real parts: folding "Font" also forgets
        // "Font.Style" but keeps "FontSize".
        return p == path ||
               (p.size() > path.size() && p.compare(0, path.size() + 1, path + ".") == 0);
    });
    Build();
}

template <class F> std::string TInspectorModel::Guarded(F Step) {
    std::string error;
    try {
        designer_.Change(Step);
    } catch (const Exception& e) {
        error = e.Message();
    }
    // Runs after a refused value as well, so the rows show what the property holds now. It
    // destroys the editor that Step used, so callers must not touch that editor afterwards.
    Refresh();
    return error;
}

std::string TInspectorModel::SetValue(int Row, const std::string& Text) {
    TPropertyEditor& editor = *nodes_.at(static_cast<std::size_t>(Row)).Editor;
    // Answered before Guarded, so a refused edit does not reach the designer's Change.
    if (editor.GetAttributes().Contains(paReadOnly))
        return editor.GetName() + " is read-only";
    return Guarded([&] { editor.SetValue(Text); });
}

std::string TInspectorModel::Edit(int Row) {
    TPropertyEditor& editor = *nodes_.at(static_cast<std::size_t>(Row)).Editor;
    return Guarded([&] { editor.Edit(); });
}

std::vector<std::string> TInspectorModel::ComponentNames() const {
    const TComponent& root = *designer_.GetRoot();
    // The form comes first. The grid's selector takes the text before the colon as the name, so
    // this format must stay in step with it.
    std::vector<std::string> names{root.Name() + ": " + root.ClassType()->ClassName()};
    for (int i = 0; i < root.ComponentCount(); ++i) {
        const TComponent* c = root.Components(i);
        names.push_back(c->Name() + ": " + c->ClassType()->ClassName());
    }
    return names;
}

} // namespace qeldesigner
