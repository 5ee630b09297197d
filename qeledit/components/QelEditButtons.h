#pragma once
// TQelEditButtons: the collection of an edit's buttons. It knows its edit only as the component
// that owns it, and tells the edit through two slots the edit sets: OnChanged after any change of
// an item (added, removed, a notifying writer), on which the edit recreates its window and so
// lays the buttons out again, and OnButtonClick (of TQelEditButtonHost, where the items find it)
// after a button's own QelOnClick. The edit clears the owner before it frees the collection, so
// that removing the items then tells nothing.

#include "qeledit/components/QelEditButton.h"
#include "qeledit/components/QelEditTypes.h"
#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Collection.h"

#include <functional>

namespace fw {
class TComponent;
}

class QEL_API TQelEditButtons : public fw::TCollection, public TQelEditButtonHost {
public:
    static constexpr fw::TClassInfo ClassInfo =
        fw::DescribeClass<TQelEditButtons, fw::TCollection>("TQelEditButtons");
    fw::TClass ClassType() const override { return &ClassInfo; }

    // ItemClass must be TQelEditButton or a descendant (EInvalidOperation otherwise).
    TQelEditButtons(fw::TComponent* Edit, fw::TClass ItemClass);
    ~TQelEditButtons() override;

    TQelEditButton* Add();
    // EListError for an index outside 0..Count-1.
    TQelEditButton* GetQELEditButton(int Index) const;
    // The item at Index copies Value.
    void SetQELEditButton(int Index, const TQelEditButton* Value);

    // The owning edit; while it is nullptr the collection tells nothing.
    fw::TComponent* QelEdit() const { return edit_; }
    void SetQelEdit(fw::TComponent* Value) { edit_ = Value; }
    fw::TPersistent* GetOwner() const override;

    const std::function<void()>& OnChanged() const { return onChanged_; }
    void SetOnChanged(std::function<void()> Value) { onChanged_ = std::move(Value); }

    // The summed QelWidth of the buttons at Position; with OnlyCurrentlyVisible only those that
    // take room now.
    int QelGetWidthForPosition(TQelEditButtonPosition Position, bool OnlyCurrentlyVisible) const;
    // Passes the edit's enabled state to every button.
    void QELEnableDisableButtons(bool Enable);

    // Each item that is an edit button, in order (the walk of every layout). Visit must leave
    // the collection as it is.
    template <typename Visit> void ForEachButton(Visit&& visit) const {
        for (fw::TCollectionItem* item : ItemList())
            if (TQelEditButton* button = AsButton(item))
                visit(button);
    }
    // An item announced from its base constructor is not an edit button yet: it counts as none.
    static TQelEditButton* AsButton(fw::TCollectionItem* Item) {
        return fw::ClassCast<TQelEditButton>(Item);
    }

protected:
    void Update(fw::TCollectionItem* Item) override;

private:
    fw::TComponent* edit_;
    std::function<void()> onChanged_;
};
