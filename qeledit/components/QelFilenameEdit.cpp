#include "qeledit/components/QelFilenameEdit.h"

#include "qeledit/components/QelEditButtons.h"
#include "qeledit/framework/classes/PropertyBuilder.h"
#include "qeledit/framework/controls/ControlsTracker.h"

#include <string>

using namespace fw;

void TQelFilenameEdit::Publish(TPropertyBuilder<TQelFilenameEdit>& p) {
    using E = TQelFilenameEdit;
    // No default: stored whenever set.
    p.Component("QelOpenDialog", &E::QelOpenDialog, &E::SetQelOpenDialog);
}

TQelFilenameEdit::TQelFilenameEdit(TComponent* AOwner) : TQelSpecialEdit(AOwner) {
    QelSearchButton()->SetQelResBmpName("qelbmp_fileopen");
}

void TQelFilenameEdit::SetQelOpenDialog(TOpenDialog* Value) {
    openDialog_ = Value;
    if (Value != nullptr)
        Value->FreeNotification(this);
}

void TQelFilenameEdit::QelDoSearchButtonClick() {
    TOpenDialog* dialog = openDialog_;
    if (dialog == nullptr)
        return;
    // The dialog's OnShow and OnClose may free this edit or the dialog itself.
    const TControlTracker alive(this);
    // A full path opens the chooser at that file; a relative one would be resolved against
    // the process's working folder, which the user never sees, so the dialog's own start holds.
    const std::string current = Text();
    const bool confirmed =
        current.starts_with('/') ? dialog->ExecuteAt(current) : dialog->Execute();
    if (!confirmed || alive.Deleted() || openDialog_ != dialog)
        return;
    SetText(dialog->FileName());
}

void TQelFilenameEdit::Notification(TComponent* AComponent, TOperation Operation) {
    TQelSpecialEdit::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == openDialog_)
        SetQelOpenDialog(nullptr);
}
