#pragma once
// Menus as data: TMenuItem, the items of a menu (each may hold items of its own, a sub-menu),
// TMenu, the base of the menus a form or a control shows, and TMainMenu, the menu a form shows
// as its menu bar (TCustomForm::SetMenu). How a menu is drawn and operated is MenuWindow.h.
//
// Items are components: their owner (the form, in a form file) frees them; the item or menu they
// sit in only lists them, and a parent going first leaves its items without one. In a form file
// each item is nested in the block of the item or menu it belongs to.
//
// A caption of "-" makes a separator; an "&" marks the next letter as the item's mnemonic ("&&"
// is an ampersand). A radio item that is checked unchecks the radio items of the same
// GroupIndex beside it.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/LifeToken.h"
#include "qeledit/framework/base/ShortCut.h"
#include "qeledit/framework/classes/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace fw {

class TMenu;

class QEL_API TMenuItem : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TMenuItem, TComponent>("TMenuItem");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TMenuItem>& p);

    explicit TMenuItem(TComponent* AOwner);
    // Leaves its parent; its own items stay with their owner, without a parent.
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& Value) { caption_ = Value; }
    bool IsLine() const { return caption_ == "-"; }
    bool Checked() const { return checked_; }
    void SetChecked(bool Value);
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool Value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int Value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value) { enabled_ = Value; }
    bool Visible() const { return visible_; }
    void SetVisible(bool Value) { visible_ = Value; }
    // Drawn in bold; a double click on a menu's owner would choose it.
    bool Default() const { return default_; }
    void SetDefault(bool Value) { default_ = Value; }
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut Value) { shortCut_ = Value; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& Value) { hint_ = Value; }

    // The items of this item's sub-menu, in order.
    int Count() const { return static_cast<int>(items_.size()); }
    // EListError for an index outside 0..Count-1.
    TMenuItem* Items(int Index) const;
    // Adds Item at the end (Insert: before Index), taking it from its old parent. EInvalidOperation
    // for this item itself or one of its parents.
    void Add(TMenuItem* Item);
    void Insert(int Index, TMenuItem* Item);
    void Remove(TMenuItem* Item);
    int IndexOf(const TMenuItem* Item) const;
    TMenuItem* Parent() const { return parent_; }
    // The menu whose tree holds this item, or nullptr.
    TMenu* GetParentMenu() const;

    // The letter after a single '&' of the caption, upper case; 0 for none.
    char32_t Mnemonic() const;
    // The item of this sub-menu (itself included) whose ShortCut is Key, that is enabled and
    // visible with all its parents; nullptr for none.
    TMenuItem* FindShortCut(TShortCut Key);

    // What choosing the item does: a radio item becomes checked, then OnClick runs. An item with
    // a sub-menu runs it as the sub-menu opens.
    virtual void Click();

    const TNotifyEvent& OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent Value) { onClick_ = std::move(Value); }

    // Dies with the item: a handler may free the item it was called for.
    const TLifeToken& LifeToken() const { return lifeToken_; }

    TComponent* GetParentComponent() const override;
    // A TMenuItem or a TMenu; EInvalidOperation for another component.
    void SetParentComponent(TComponent* Value) override;

private:
    friend class TMenu;
    void UncheckGroup();

    std::string caption_;
    bool checked_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    bool default_ = false;
    TShortCut shortCut_ = scNone;
    std::string hint_;
    TNotifyEvent onClick_;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr; // set on the root item of a menu only
    TLifeToken lifeToken_;
};

class QEL_API TMenu : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TMenu, TComponent>("TMenu");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    // The root, without caption, that holds the menu's top items.
    TMenuItem* Items() const { return items_.get(); }
    // The item of the menu whose ShortCut is Key (see TMenuItem::FindShortCut); nullptr for none.
    TMenuItem* FindShortCut(TShortCut Key) const { return items_->FindShortCut(Key); }
    // Runs the OnClick of the item with that shortcut; true when there was one.
    bool IsShortCut(TShortCut Key) const;

private:
    std::unique_ptr<TMenuItem> items_;
};

class QEL_API TMainMenu : public TMenu {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TMainMenu, TMenu>("TMainMenu");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}
};

} // namespace fw
