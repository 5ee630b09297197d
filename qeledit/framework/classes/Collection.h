#pragma once
// An ordered list of items of one class, owned by a persistent (a component's Buttons, Columns
// ...). Changes end in the virtual Update(Item): with the item when one item changed, nullptr
// when the whole list did; between BeginUpdate and EndUpdate only once, from EndUpdate.
// Insertion and removal are also told to Notify. Deleting a collection frees its items.
//
// A TCollectionItem's constructor links it into the collection, so a derived constructor already
// knows Collection() (and through it the owner). TCollection::Add and Insert announce the item
// (Notify, Update) once it is fully constructed; an item made directly with
// `new TItem(Collection)` is announced from this constructor, when it is no more than a
// TCollectionItem. Deleting an item removes it from its collection. The two classes share this
// header because each keeps the other's links; CollectionItem.cpp holds the item's code.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Persistent.h"

#include <string>
#include <vector>

namespace fw {

class TCollection;

class QEL_API TCollectionItem : public TPersistent {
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

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class QEL_API TCollection : public TPersistent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TCollection, TPersistent>("TCollection");
    TClass ClassType() const override { return &ClassInfo; }

    // ItemClass must be TCollectionItem or a descendant (EInvalidOperation otherwise).
    explicit TCollection(TClass ItemClass, TPersistent* Owner = nullptr);
    ~TCollection() override;

    TClass ItemClass() const { return itemClass_; }
    // A new item of ItemClass at the end; it is announced once fully constructed.
    TCollectionItem* Add();
    // A new item at Index (0..Count).
    TCollectionItem* Insert(int Index);
    void Delete(int Index);
    void Clear();

    int Count() const { return GetCount(); }
    int GetCount() const { return static_cast<int>(items_.size()); }
    // Raise EListError for an index outside 0..Count-1.
    TCollectionItem* Items(int Index) const { return GetItem(Index); }
    TCollectionItem* GetItem(int Index) const;
    // Copies Value onto the item at Index.
    void SetItem(int Index, const TCollectionItem* Value);
    TCollectionItem* FindItemID(int ID) const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    // From another collection: clears, then adds an item per source item and assigns it.
    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override { return owner_; }
    // "Edit1.Buttons": the owner's path and the owner's property that holds this collection.
    std::string GetNamePath() const override;

protected:
    // The items in order, for a walk over all of them without an index check each.
    const std::vector<TCollectionItem*>& ItemList() const { return items_; }
    // Update(nullptr) unless between BeginUpdate and EndUpdate.
    void Changed();
    virtual void Update(TCollectionItem* Item);
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);

private:
    friend class TCollectionItem;
    TCollectionItem* CreateItem(int Index);
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);
    void ItemChanged(TCollectionItem* Item);

    TClass itemClass_;
    TPersistent* owner_;
    std::vector<TCollectionItem*> items_;
    int updateCount_ = 0;
    int nextId_ = 0;
    bool deferAnnouncement_ = false; // Add and Insert announce once the item is constructed
};

} // namespace fw
