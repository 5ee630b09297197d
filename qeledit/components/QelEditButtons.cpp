#include "qeledit/components/QelEditButtons.h"

#include "qeledit/framework/classes/Component.h"

using namespace fw;

namespace {

TClass CheckedItemClass(TClass ItemClass) {
    if (ItemClass == nullptr || !ItemClass->InheritsFrom(&TQelEditButton::ClassInfo))
        throw EInvalidOperation(
            (ItemClass != nullptr ? ItemClass->ClassName() : std::string("nil")) +
            " is not an edit button class");
    return ItemClass;
}

} // namespace

TQelEditButtons::TQelEditButtons(TComponent* Edit, TClass ItemClass)
    : TCollection(CheckedItemClass(ItemClass), Edit), edit_(Edit) {}

TQelEditButtons::~TQelEditButtons() {
    // Last first, as each leaves the lists it is in: freeing costs what each button touches.
    const int count = Count();
    for (int i = 0; i < count; ++i)
        delete GetItem(Count() - 1);
}

TQelEditButton* TQelEditButtons::Add() {
    return static_cast<TQelEditButton*>(TCollection::Add());
}

TQelEditButton* TQelEditButtons::GetQELEditButton(int Index) const {
    return AsButton(GetItem(Index));
}

void TQelEditButtons::SetQELEditButton(int Index, const TQelEditButton* Value) {
    GetItem(Index)->Assign(Value);
}

TPersistent* TQelEditButtons::GetOwner() const {
    return edit_;
}

int TQelEditButtons::QelGetWidthForPosition(TQelEditButtonPosition Position,
                                            bool OnlyCurrentlyVisible) const {
    int width = 0;
    for (int i = 0; i < Count(); ++i) {
        const TQelEditButton* button = AsButton(GetItem(i));
        if (button == nullptr || button->QelPosition() != Position)
            continue;
        if (!OnlyCurrentlyVisible || button->GetQelButtonCurrentlyVisible())
            width += button->QelWidth();
    }
    return width;
}

void TQelEditButtons::QELEnableDisableButtons(bool Enable) {
    for (int i = 0; i < Count(); ++i)
        if (TQelEditButton* button = AsButton(GetItem(i)))
            button->QELEnableDisableButton(Enable);
}

void TQelEditButtons::Update(TCollectionItem*) {
    if (edit_ != nullptr && onChanged_)
        onChanged_();
}
