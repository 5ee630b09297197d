/*
 * Runs list commands on one collection and keeps selected_ in step with it. The constructor finds
 * the collection through the component's property information; the commands then work on that
 * pointer directly. The selection is an index, not an item, so a command that shifts items has to
 * work it out again before it ends with Changed.
 */
#include "qeledit/framework/design/CollectionEditorModel.h"

#include "qeledit/framework/classes/Collection.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/PropInfo.h"
#include "qeledit/framework/design/DesignErrors.h"
#include "qeledit/framework/design/Designer.h"
#include "qeledit/framework/design/PropertyEditors.h"

namespace fw {

TCollectionEditorModel::TCollectionEditorModel(IDesigner* Designer, TComponent* Component,
                                               const std::string& PropertyName)
    : designer_(Designer), component_(Component), propertyName_(PropertyName) {
    if (Component == nullptr)
        throw EDesignError("The collection editor needs a component");
    const TPropInfo* prop = Component->ClassType()->FindProperty(PropertyName);
    // A class property that holds no object, or one that is not a collection, leaves collection_
    // null and is refused below like an unknown name.
    if (prop != nullptr && prop->Kind() == TPropertyKind::Class)
        collection_ = dynamic_cast<TCollection*>(prop->GetObjectValue(*Component));
    if (collection_ == nullptr)
        throw EDesignError(Component->ClassName() + " has no collection property named '" +
                           PropertyName + "'");
    propertyName_ = prop->Name();
}

std::string TCollectionEditorModel::Caption() const {
    const std::string owner = component_->Name();
    return "Editing " + (owner.empty() ? std::string() : owner + ".") + propertyName_;
}

int TCollectionEditorModel::Count() const {
    return collection_->Count();
}

std::string TCollectionEditorModel::ItemText(int Index) const {
    CheckIndex(Index, Count() - 1);
    return std::to_string(Index) + " - " + collection_->Items(Index)->DisplayName();
}

std::vector<std::string> TCollectionEditorModel::Items() const {
    std::vector<std::string> texts;
    for (int i = 0; i < Count(); ++i)
        texts.push_back(ItemText(i));
    return texts;
}

int TCollectionEditorModel::Add() {
    selected_ = collection_->Add()->Index();
    Changed();
    return selected_;
}

int TCollectionEditorModel::Insert(int Index) {
    // The limit is Count(), not Count() - 1, so the place just after the last item is accepted,
    // which is 0 in an empty list.
    CheckIndex(Index, Count());
    selected_ = collection_->Insert(Index)->Index();
    Changed();
    return selected_;
}

void TCollectionEditorModel::Delete(int Index) {
    CheckIndex(Index, Count() - 1);
    collection_->Delete(Index);
    // Count() is already the new count. With three items and 2 selected, deleting 0 gives 1, the
    // same item; deleting 2 also gives 1, the new last item. With 1 selected, deleting 1 keeps 1,
    // the item that moved up.
    if (selected_ > Index || selected_ >= Count())
        --selected_;
    if (Count() == 0)
        selected_ = -1;
    Changed();
}

void TCollectionEditorModel::Move(int FromIndex, int ToIndex) {
    CheckIndex(FromIndex, Count() - 1);
    CheckIndex(ToIndex, Count() - 1);
    TCollectionItem* item = collection_->Items(FromIndex);
    // Taken before the move, since SetIndex can shift the selected item even when another one
    // moves; its new index is read afterwards.
    TCollectionItem* selected = SelectedItem();
    item->SetIndex(ToIndex);
    selected_ = selected != nullptr ? selected->Index() : -1;
    Changed();
}

void TCollectionEditorModel::SelectItem(int Index) {
    if (Index != -1)
        CheckIndex(Index, Count() - 1);
    selected_ = Index;
}

TCollectionItem* TCollectionEditorModel::SelectedItem() const {
    return selected_ >= 0 && selected_ < Count() ? collection_->Items(selected_) : nullptr;
}

TPropertyEditorList TCollectionEditorModel::PropertyEditors() const {
    TCollectionItem* item = SelectedItem();
    if (item == nullptr)
        return {};
    return GetPropertyEditors(designer_, item, component_);
}

void TCollectionEditorModel::CheckIndex(int Index, int Limit) const {
    if (Index < 0 || Index > Limit)
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

void TCollectionEditorModel::Changed() {
    // The model also works without a designer; only the notice is left out.
    if (designer_ != nullptr)
        designer_->Modified();
}

} // namespace fw
