#pragma once
// The object inspector without its window: the published properties (or the events) of one
// component or collection item, as rows of name and value from the framework's property
// editors. Sets and sub-objects unfold into rows of their parts; a value typed is given to the
// editor as one undo step of the designer, and a value the editor refuses leaves the old one
// with the editor's error.

#include "tools/qeldesigner/FormDesigner.h"

#include "qeledit/framework/design/PropertyEditor.h"

#include <string>
#include <vector>

namespace qeldesigner {

struct TInspectorRow {
    std::string Name;
    std::string Value;
    int Depth = 0; // 0 for the instance's own properties
    bool Expandable = false;
    bool Expanded = false;
    bool HasValueList = false;
    bool HasDialog = false;
    bool ReadOnly = false;
};

class TInspectorModel {
public:
    enum class TPage { Properties, Events };

    explicit TInspectorModel(TFormDesigner& Designer);

    // What the rows describe; Component is the component Instance belongs to (Instance itself
    // when nullptr). Forgets the expanded rows.
    void Inspect(fw::TPersistent* Instance, fw::TComponent* Component = nullptr);
    fw::TPersistent* Instance() const { return instance_; }
    void SetPage(TPage Page);
    TPage Page() const { return page_; }

    const std::vector<TInspectorRow>& Rows() const { return rows_; }
    // The row named Path ("Font.Style.fsBold" for unfolded parts), -1 when none is shown.
    int FindRow(const std::string& Path) const;
    // The values a drop-down offers (enumerations, booleans, colours, component references).
    std::vector<std::string> Values(int Row) const;
    void Expand(int Row);
    void Collapse(int Row);
    // "" when the value was taken; otherwise the editor's message, and the value stays.
    std::string SetValue(int Row, const std::string& Text);
    // The row's dialog or default action (a collection opens its editor, an event makes up its
    // handler name); "" or the error.
    std::string Edit(int Row);
    // Reads the rows again, keeping what was unfolded (after any change of the form).
    void Refresh();

    // The form and its components as the selector lists them: "Name: TClass".
    std::vector<std::string> ComponentNames() const;

private:
    struct TNode {
        std::unique_ptr<fw::TPropertyEditor> Editor;
        std::string Path;
        int Depth;
    };
    void Build();
    void AddEditors(fw::TPropertyEditorList Editors, const std::string& Prefix, int Depth,
                    std::vector<TNode>& Into);
    template <class F> std::string Guarded(F Step);

    TFormDesigner& designer_;
    fw::TPersistent* instance_ = nullptr;
    fw::TComponent* component_ = nullptr;
    std::string componentName_; // to find the component again after an undo recreated it
    TPage page_ = TPage::Properties;
    std::vector<std::string> expanded_;
    std::vector<TNode> nodes_;
    std::vector<TInspectorRow> rows_;
    int generation_ = 0;
};

} // namespace qeldesigner
