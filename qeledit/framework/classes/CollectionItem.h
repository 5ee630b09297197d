#pragma once
// An item of a TCollection. Its constructor links it into the collection, so a derived
// constructor already knows Collection() (and through it the owner). TCollection::Add and Insert
// announce the item (Notify, Update) once it is fully constructed; an item made directly with
// `new TItem(Collection)` is announced from this constructor, when it is no more than a
// TCollectionItem. Deleting an item removes it from its collection.

#include "qeledit/framework/classes/Persistent.h"

#include <string>

namespace fw {

class TCollection;

class TCollectionItem : public TPersistent {
public:
    using TCreateArg = TCollection;
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TCollectionItem, TPersistent>("TCollectionItem");
    TClass ClassType() const override { return &ClassInfo; }

    // Collection may be nullptr: an item of no collection.
    explicit TCollectionItem(TCollection* Collection);
    ~TCollectionItem() override;

    TCollection* Collection() const { return collection_; }
    // Moves the item to the end of Value (or out of any collection for nullptr).
    void SetCollection(TCollection* Value);
    // Unique in its collection and never reused there.
    int ID() const { return id_; }
    // The place in the collection, -1 without one.
    int Index() const;
    // Raises EListError for a place outside the collection.
    virtual void SetIndex(int Value);
    std::string DisplayName() const { return GetDisplayName(); }
    virtual void SetDisplayName(const std::string& Value);

    TPersistent* GetOwner() const override;
    // "Edit1.Buttons[2]".
    std::string GetNamePath() const override;

protected:
    // Tells the collection: Update(this), or Update(nullptr) when AllItems.
    void Changed(bool AllItems);
    // The class name unless a derived class names its items.
    virtual std::string GetDisplayName() const;

private:
    friend class TCollection;

    TCollection* collection_ = nullptr;
    int id_ = 0;
};

} // namespace fw
