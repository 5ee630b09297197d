#pragma once
// TQelSpecialEdit: the edit with one fixed button, the search button, whose click runs the
// virtual QelDoSearchButtonClick. The button is the edit's default button (Alt+Down and a
// double-click press it) and has the shortcut F3. Derived edits fill QelDoSearchButtonClick and
// may give the button a bitmap of their own after this constructor.

#include "qeledit/components/QelCustomEdit.h"
#include "qeledit/framework/base/Export.h"

class QEL_API TQelSpecialEdit : public TQelEdit {
public:
    static constexpr fw::TClassInfo ClassInfo =
        fw::DescribeClass<TQelSpecialEdit, TQelEdit>("TQelSpecialEdit");
    fw::TClass ClassType() const override { return &ClassInfo; }
    static void Publish(fw::TPropertyBuilder<TQelSpecialEdit>& p);

    explicit TQelSpecialEdit(fw::TComponent* AOwner);

    // The search button while it is an item of the fixed buttons; nullptr once a copy of
    // another collection (SetQelFixedEditButtonCollection) has replaced it.
    TQelEditButton* QelSearchButton() const;

    // The search button's QelOnClick; the sender is not looked at.
    void SearchButtonClick(fw::TObject* Sender);
    // Does nothing here; derived edits act on a search click.
    virtual void QelDoSearchButtonClick();

private:
    // By ID: copying a collection frees its items, and a pointer would dangle.
    int searchButtonId_ = -1;
};
