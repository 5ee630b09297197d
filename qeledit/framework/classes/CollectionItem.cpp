#include "qeledit/framework/classes/Collection.h"

#include "qeledit/framework/base/Exception.h"

#include <algorithm>

namespace fw {

TCollectionItem::TCollectionItem(TCollection* Collection) {
    if (Collection != nullptr)
        Collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() {
    if (collection_ != nullptr)
        collection_->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* Value) {
    if (Value == collection_)
        return;
    if (Value != nullptr && !InheritsFrom(Value->ItemClass()))
        throw EInvalidOperation("A " + ClassName() + " cannot be an item of a collection of " +
                                Value->ItemClass()->ClassName());
    if (collection_ != nullptr)
        collection_->RemoveItem(this);
    if (Value != nullptr)
        Value->InsertItem(this);
}

int TCollectionItem::Index() const {
    if (collection_ == nullptr)
        return -1;
    const auto& items = collection_->items_;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int Value) {
    const int current = Index();
    if (current < 0 || current == Value)
        return;
    auto& items = collection_->items_;
    if (Value < 0 || Value >= static_cast<int>(items.size()))
        throw EListError("List index out of bounds (" + std::to_string(Value) + ")");
    items.erase(items.begin() + current);
    items.insert(items.begin() + Value, this);
    Changed(true);
}

void TCollectionItem::SetDisplayName(const std::string&) {
    Changed(false);
}

TPersistent* TCollectionItem::GetOwner() const {
    return collection_;
}

std::string TCollectionItem::GetNamePath() const {
    if (collection_ == nullptr)
        return ClassName();
    return collection_->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

void TCollectionItem::Changed(bool AllItems) {
    if (collection_ != nullptr)
        collection_->ItemChanged(AllItems ? nullptr : this);
}

std::string TCollectionItem::GetDisplayName() const {
    return ClassName();
}

} // namespace fw
