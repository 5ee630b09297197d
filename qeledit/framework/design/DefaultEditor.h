#pragma once
// The component editor of every component without an editor of its own. Its Edit offers the
// property editors of the component's published properties to EditProperty, one after another
// while Continue holds, and then edits the event it found best: OnCreate, else OnChange, else
// OnClick, else the first event. Editing an event creates or shows its handler, so a
// double-click on a component leads to its main event's code.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/ComponentEditor.h"
#include "qeledit/framework/design/PropertyEditor.h"

namespace fw {

class QEL_API TDefaultEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;

    void Edit() override;

protected:
    // Called once per property editor by Edit. Continue = false offers no further property and
    // skips the default edit of the best event; FreeEditor = false keeps the editor alive until
    // Edit ends (editors kept this way may be remembered).
    virtual void EditProperty(TPropertyEditor& PropertyEditor, bool& Continue, bool& FreeEditor);

private:
    TPropertyEditor* first_ = nullptr; // the first event
    TPropertyEditor* best_ = nullptr;  // the best-named event so far
};

} // namespace fw
