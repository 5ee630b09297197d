#pragma once
// TQelFilenameEdit: a search edit whose search button runs the linked open dialog and puts the
// chosen file name into Text, before the edit's QelButtonOnClick runs. When Text is a full path
// the dialog opens in its folder with its name filled in; otherwise (empty or relative) it opens
// where it is configured to. The dialog's own InitialDir and FileName are left as they are.
// Cancelling changes nothing, and so does a click while no dialog is linked. The link is
// cleared when the dialog is destroyed.

#include "qeledit/components/QelSpecialEdit.h"
#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/Dialogs.h"

class QEL_API TQelFilenameEdit : public TQelSpecialEdit {
public:
    static constexpr fw::TClassInfo ClassInfo =
        fw::DescribeClass<TQelFilenameEdit, TQelSpecialEdit>("TQelFilenameEdit");
    fw::TClass ClassType() const override { return &ClassInfo; }
    static void Publish(fw::TPropertyBuilder<TQelFilenameEdit>& p);

    explicit TQelFilenameEdit(fw::TComponent* AOwner);

    fw::TOpenDialog* QelOpenDialog() const { return openDialog_; }
    // Asks the dialog for its free notification.
    void SetQelOpenDialog(fw::TOpenDialog* Value);

    void QelDoSearchButtonClick() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
    fw::TOpenDialog* openDialog_ = nullptr; // not owned; cleared by free notification
};
