#include "qeledit/components/QelEditEditor.h"

#include "qeledit/framework/base/StringUtils.h"

using namespace fw;

namespace {

// Clears the flag when the verb ends, also by an exception that goes on to the designer.
struct TClearFlag {
    bool& Flag;
    ~TClearFlag() { Flag = false; }
};

} // namespace

void TQelEditEditor::Executeverb(int) {
    editorActive_ = true;
    TClearFlag clear{editorActive_};
    Edit();
}

std::string TQelEditEditor::Getverb(int) {
    return "&Buttons editor";
}

int TQelEditEditor::Getverbcount() {
    return 1;
}

void TQelEditEditor::EditProperty(TPropertyEditor& PropertyEditor, bool& Continue,
                                  bool& FreeEditor) {
    if (!editorActive_) {
        TDefaultEditor::EditProperty(PropertyEditor, Continue, FreeEditor);
        return;
    }
    if (CompareText(PropertyEditor.GetName(), "QelButtons") == 0) {
        PropertyEditor.Edit();
        Continue = false;
    }
}
