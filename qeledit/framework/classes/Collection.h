#pragma once
// An ordered list of items of one class, owned by a persistent (a component's Buttons, Columns
// ...). Changes end in the virtual Update(Item): with the item when one item changed, nullptr
// when the whole list did; between BeginUpdate and EndUpdate only once, from EndUpdate.
// Insertion and removal are also told to Notify. Deleting a collection frees its items.

#include "qeledit/framework/classes/CollectionItem.h"
#include "qeledit/framework/classes/Persistent.h"

#include <vector>

namespace fw {

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollection : public TPersistent {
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
