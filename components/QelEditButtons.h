#pragma once
// TQelEditButtons: the collection of an edit's buttons. It ties its items to the edit: any
// change of an item (added, removed, a notifying writer) recreates the edit's window, which lays
// the buttons out again. The edit clears the reference before it frees the collection, so that
// removing the items then recreates nothing.

#include "qeledit/components/QelEditButton.h"
#include "qeledit/components/QelEditTypes.h"
#include "qeledit/framework/classes/Collection.h"

class TQelCustomEdit;

class TQelEditButtons : public fw::TCollection {
public:
    static constexpr fw::TClassInfo ClassInfo =
        fw::DescribeClass<TQelEditButtons, fw::TCollection>("TQelEditButtons");
    fw::TClass ClassType() const override { return &ClassInfo; }

    // ItemClass must be TQelEditButton or a descendant (EInvalidOperation otherwise).
    TQelEditButtons(TQelCustomEdit* Edit, fw::TClass ItemClass);
    ~TQelEditButtons() override;

    TQelEditButton* Add();
    // EListError for an index outside 0..Count-1.
    TQelEditButton* GetQELEditButton(int Index) const;
    // The item at Index copies Value.
    void SetQELEditButton(int Index, const TQelEditButton* Value);

    TQelCustomEdit* QelEdit() const { return edit_; }
    void SetQelEdit(TQelCustomEdit* Value) { edit_ = Value; }
    fw::TPersistent* GetOwner() const override;

    // The summed QelWidth of the buttons at Position; with OnlyCurrentlyVisible only those that
    // take room now.
    int QelGetWidthForPosition(TQelEditButtonPosition Position, bool OnlyCurrentlyVisible) const;
    // Passes the edit's enabled state to every button.
    void QELEnableDisableButtons(bool Enable);

protected:
    void Update(fw::TCollectionItem* Item) override;

private:
    TQelCustomEdit* edit_;
};
