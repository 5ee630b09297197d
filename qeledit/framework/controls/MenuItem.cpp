/*
 * Holds a menu as a tree of items linked by plain pointers, and keeps the links and the radio
 * groups consistent. Insert and Remove change an item's parent pointer and its parent's list
 * together, and the destructor unlinks both ways. The setters that can bring two checked radio
 * items into one group end in UncheckGroup. A menu owns a root item that alone points back to it;
 * lookups climb to that root or descend from it.
 */
#include "qeledit/framework/controls/MenuItem.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/classes/PropertyBuilder.h"

#include <algorithm>

namespace fw {

void TMenuItem::Publish(TPropertyBuilder<TMenuItem>& p) {
    p.Str("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
        .Bool("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
        .Bool("Default", &TMenuItem::Default, &TMenuItem::SetDefault, false)
        .Bool("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
        .Int("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex, 0)
        .Str("Hint", &TMenuItem::Hint, &TMenuItem::SetHint, "")
        .Bool("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, false)
        .Int("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, 0)
        .Bool("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
        .Event("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    if (parent_ != nullptr)
        parent_->Remove(this);
    // The children are only unlinked here. A parent pointer left in them would make their own
    // destructors call Remove on a freed item.
    for (TMenuItem* item : items_)
        item->parent_ = nullptr;
}

void TMenuItem::SetChecked(bool Value) {
    checked_ = Value;
    if (Value && radioItem_)
        UncheckGroup();
}

// Publish lists Checked before RadioItem, so an item may already be checked when it becomes a
// radio item; the group rule is therefore applied here too.
void TMenuItem::SetRadioItem(bool Value) {
    radioItem_ = Value;
    if (Value && checked_)
        UncheckGroup();
}

void TMenuItem::SetGroupIndex(int Value) {
    groupIndex_ = Value;
    if (radioItem_ && checked_)
        UncheckGroup();
}

void TMenuItem::UncheckGroup() {
    if (parent_ == nullptr)
        return;
    // With A and B in group 1 and C in group 2, checking B clears A and leaves C.
    for (TMenuItem* other : parent_->items_)
        if (other != this && other->radioItem_ && other->groupIndex_ == groupIndex_)
            other->checked_ = false;
}

TMenuItem* TMenuItem::Items(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return items_[static_cast<std::size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) {
    Insert(Count(), Item);
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
    // Climbs to the root, since an ancestor put in here would close the tree into a ring and the
    // loops over parents would not end.
    for (const TMenuItem* p = this; p != nullptr; p = p->parent_)
        if (p == Item)
            throw EInvalidOperation("Menu item '" + Item->Name() +
                                    "' cannot be put into itself or one of its items");
    if (Item->parent_ != nullptr)
        Item->parent_->Remove(Item);
    // Clamped after the removal, which may have shortened this same list: moving A to index 3 of
    // A, B, C leaves two items, so 3 becomes 2 and the order is B, C, A.
    Index = std::clamp(Index, 0, Count());
    items_.insert(items_.begin() + Index, Item);
    Item->parent_ = this;
    if (Item->radioItem_ && Item->checked_)
        Item->UncheckGroup();
}

void TMenuItem::Remove(TMenuItem* Item) {
    const auto it = std::find(items_.begin(), items_.end(), Item);
    if (it == items_.end())
        return;
    items_.erase(it);
    Item->parent_ = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
    const auto it = std::find(items_.begin(), items_.end(), Item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* root = this;
    while (root->parent_ != nullptr)
        root = root->parent_;
    return root->menu_;
}

// In "Save && E&xit" the pair is skipped and the result is 'X'. The loop stops one short of the
// end, so a lone '&' there marks nothing; characters outside a to z come back unchanged.
char32_t TMenuItem::Mnemonic() const {
    const std::u32string chars = Utf8ToCodePoints(caption_);
    for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
        if (chars[i] != U'&')
            continue;
        if (chars[i + 1] != U'&') {
            const char32_t c = chars[i + 1];
            return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
        }
        ++i; // "&&" is an ampersand
    }
    return 0;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut Key) {
    // Tested before the children, so a disabled or hidden item also cuts off the shortcuts of its
    // whole sub-menu.
    if (Key == scNone || !enabled_ || !visible_)
        return nullptr;
    if (shortCut_ == Key)
        return this;
    for (TMenuItem* item : items_)
        if (TMenuItem* found = item->FindShortCut(Key))
            return found;
    return nullptr;
}

void TMenuItem::Click() {
    if (radioItem_)
        SetChecked(true);
    // A copy: the handler may free the item.
    if (const TNotifyEvent onClick = onClick_)
        onClick(this);
}

TComponent* TMenuItem::GetParentComponent() const {
    if (parent_ != nullptr && parent_->menu_ != nullptr)
        return parent_->menu_;
    return parent_;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
    if (auto* menu = dynamic_cast<TMenu*>(Value))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(Value))
        item->Add(this);
    else if (Value != nullptr)
        throw EInvalidOperation("Menu item '" + Name() +
                                "' can only sit in a menu or an item, not in '" + Value->Name() +
                                "'");
}

TMenu::TMenu(TComponent* AOwner)
    : TComponent(AOwner), items_(std::make_unique<TMenuItem>(nullptr)) {
    items_->menu_ = this;
}

TMenu::~TMenu() = default;

bool TMenu::IsShortCut(TShortCut Key) const {
    TMenuItem* item = FindShortCut(Key);
    if (item == nullptr)
        return false;
    item->Click();
    return true;
}

} // namespace fw
