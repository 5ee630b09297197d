#pragma once
// TQelEditEditor: the designer's editor of every edit of the family: one context-menu verb,
// "&Buttons editor", that opens the collection editor of QelButtons. A double-click keeps the
// default behaviour.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/DefaultEditor.h"

#include <string>

class QEL_API TQelEditEditor : public fw::TDefaultEditor {
public:
    using fw::TDefaultEditor::TDefaultEditor;

    // The package's own names; the framework's verb operations call them.
    void Executeverb(int Index);
    std::string Getverb(int Index);
    int Getverbcount();

    void ExecuteVerb(int Index) override { Executeverb(Index); }
    std::string GetVerb(int Index) override { return Getverb(Index); }
    int GetVerbCount() override { return Getverbcount(); }

    // True only while Executeverb runs.
    bool EditorActive() const { return editorActive_; }

protected:
    void EditProperty(fw::TPropertyEditor& PropertyEditor, bool& Continue,
                      bool& FreeEditor) override;

private:
    bool editorActive_ = false;
};
