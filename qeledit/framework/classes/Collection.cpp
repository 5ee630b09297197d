#include "qeledit/framework/classes/Collection.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/classes/PropList.h"

namespace fw {

namespace {

void CheckIndex(int index, int count) {
    if (index < 0 || index >= count)
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// EndUpdate also when the bracketed work throws.
class TUpdateScope {
public:
    explicit TUpdateScope(TCollection& collection) : collection_(collection) {
        collection_.BeginUpdate();
    }
    ~TUpdateScope() { collection_.EndUpdate(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    TCollection& collection_;
};

} // namespace

TCollection::TCollection(TClass ItemClass, TPersistent* Owner)
    : itemClass_(ItemClass), owner_(Owner) {
    if (ItemClass == nullptr || !ItemClass->InheritsFrom(&TCollectionItem::ClassInfo))
        throw EInvalidOperation(
            (ItemClass != nullptr ? ItemClass->ClassName() : std::string("nil")) +
            " is not a collection item class");
}

TCollection::~TCollection() {
    // No Update while the items go: the derived collection is already gone.
    updateCount_ = 1;
    while (!items_.empty())
        delete items_.back();
}

TCollectionItem* TCollection::CreateItem(int Index) {
    TObject* instance = nullptr;
    {
        deferAnnouncement_ = true;
        const TScopeGuard announce([this] { deferAnnouncement_ = false; });
        instance = itemClass_->Construct(this);
    }
    auto* item = dynamic_cast<TCollectionItem*>(instance);
    if (item == nullptr || item->collection_ != this) {
        delete instance;
        throw EInvalidOperation("Cannot create an item of class " + itemClass_->ClassName());
    }
    if (Index != Count() - 1) {
        items_.pop_back();
        items_.insert(items_.begin() + Index, item);
    }
    Notify(item, cnAdded);
    Changed();
    return item;
}

TCollectionItem* TCollection::Add() {
    return CreateItem(Count());
}

TCollectionItem* TCollection::Insert(int Index) {
    if (Index < 0 || Index > Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return CreateItem(Index);
}

void TCollection::Delete(int Index) {
    CheckIndex(Index, Count());
    TCollectionItem* item = items_[static_cast<std::size_t>(Index)];
    Notify(item, cnDeleting);
    delete item;
}

void TCollection::Clear() {
    if (items_.empty())
        return;
    TUpdateScope scope(*this);
    while (!items_.empty())
        Delete(Count() - 1);
}

TCollectionItem* TCollection::GetItem(int Index) const {
    CheckIndex(Index, Count());
    return items_[static_cast<std::size_t>(Index)];
}

void TCollection::SetItem(int Index, const TCollectionItem* Value) {
    GetItem(Index)->Assign(Value);
}

TCollectionItem* TCollection::FindItemID(int ID) const {
    for (TCollectionItem* item : items_) {
        if (item->id_ == ID)
            return item;
    }
    return nullptr;
}

void TCollection::BeginUpdate() {
    ++updateCount_;
}

void TCollection::EndUpdate() {
    if (updateCount_ == 0)
        throw EInvalidOperation("EndUpdate without BeginUpdate");
    --updateCount_;
    Changed();
}

void TCollection::Assign(const TPersistent* Source) {
    const auto* source = dynamic_cast<const TCollection*>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    if (source == this)
        return;
    TUpdateScope scope(*this);
    Clear();
    for (const TCollectionItem* item : source->items_)
        Add()->Assign(item);
}

std::string TCollection::GetNamePath() const {
    const TPersistent* owner = GetOwner();
    if (owner == nullptr)
        return ClassName();
    const std::string ownerPath = owner->GetNamePath();
    if (ownerPath.empty())
        return ClassName();
    for (const auto& prop : owner->ClassType()->Properties()) {
        if (prop->Kind() == TPropertyKind::Class && prop->GetObjectValue(*owner) == this)
            return ownerPath + "." + prop->Name();
    }
    return ClassName();
}

void TCollection::Changed() {
    if (updateCount_ == 0)
        Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::InsertItem(TCollectionItem* Item) {
    items_.push_back(Item);
    Item->collection_ = this;
    Item->id_ = nextId_++;
    if (deferAnnouncement_) {
        deferAnnouncement_ = false;
        return;
    }
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
    Notify(Item, cnExtracting);
    // Items mostly go last first: search from the back.
    if (auto at = std::find(items_.rbegin(), items_.rend(), Item); at != items_.rend())
        items_.erase(std::next(at).base());
    Item->collection_ = nullptr;
    Changed();
}

void TCollection::ItemChanged(TCollectionItem* Item) {
    if (updateCount_ == 0)
        Update(Item);
}

} // namespace fw
