/*
 * Drives collections and their items and checks the notifications, order, ids, copying and
 * lifetime that result. A spy collection logs each Notify and Update call, and most tests clear
 * that log after their setup so that only the step under test is counted. A change to one item
 * reports that item, while a change to the list reports null, meaning all items. BeginUpdate holds
 * the reports back until the matching outermost EndUpdate sends a single one for all. Items join a
 * collection either through Add or Insert, or by being constructed with the collection as
 * argument.
 */
#include "qeledit/framework/classes/Collection.h"
#include "qeledit/framework/classes/Component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace fw;

namespace {

class TSpyCollection;

// An item that copies its Width, and records at construction what a derived constructor can
// already see of its collection.
class TButtonItem : public TCollectionItem {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TButtonItem, TCollectionItem>("TButtonItem");
    TClass ClassType() const override { return &ClassInfo; }

    // The base constructor links the item to the collection before these members are set, so the
    // owner can already be read here. Constructed turns true only after that base step.
    explicit TButtonItem(TCollection* Collection)
        : TCollectionItem(Collection),
          OwnerAtConstruction(Collection != nullptr ? Collection->GetOwner() : nullptr),
          Constructed(true) {}

    int Width() const { return width_; }
    // Reports the change even when the value stays the same; false means that only this item
    // changed, so Update receives the item.
    void SetWidth(int Value) {
        width_ = Value;
        Changed(false);
    }
    // Copies the field directly instead of calling SetWidth, so copying an item sends no report of
    // its own. A source of another type goes to the base method.
    void Assign(const TPersistent* Source) override {
        if (const auto* item = dynamic_cast<const TButtonItem*>(Source)) {
            width_ = item->width_;
            return;
        }
        TCollectionItem::Assign(Source);
    }

    TPersistent* OwnerAtConstruction;
    bool Constructed;

private:
    int width_ = 0;
};

// Item is null in an "update" meant for all items. The pointer is kept after the item is deleted,
// so tests may compare it but must not follow it.
struct TEvent {
    std::string What; // "update", "added", "extracting", "deleting"
    TCollectionItem* Item;
};

// Logs Update and Notify; for cnAdded also whether the item was fully constructed.
class TSpyCollection : public TCollection {
public:
    explicit TSpyCollection(TPersistent* Owner = nullptr)
        : TCollection(&TButtonItem::ClassInfo, Owner) {}

    std::vector<TEvent> Log;
    // Both flags start true and are combined with each new result, so a single bad item leaves
    // them false for good.
    bool AddedItemsWereConstructed = true;
    bool AddedItemsWereLinked = true;
    int Updates() const {
        int count = 0;
        for (const TEvent& event : Log)
            count += event.What == "update";
        return count;
    }
    using TCollection::Changed;

protected:
    void Update(TCollectionItem* Item) override { Log.push_back({"update", Item}); }
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override {
        // Indexed by the notification value, so the names must stay in the order of
        // TCollectionNotification.
        static const char* const names[] = {"added", "extracting", "deleting"};
        Log.push_back({names[Action], Item});
        if (Action == cnAdded) {
            // An item made directly is announced from the base constructor: it is no
            // TButtonItem yet, but already linked.
            const auto* button = dynamic_cast<const TButtonItem*>(Item);
            AddedItemsWereConstructed =
                AddedItemsWereConstructed && button != nullptr && button->Constructed;
            // Being last is what an appended item should show; the tests read this flag only after
            // Add or a direct construction.
            AddedItemsWereLinked =
                AddedItemsWereLinked && Item->Collection() == this && Item->Index() == Count() - 1;
        }
    }
};

// A component that publishes its collection, for name paths.
class THost : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<THost, TComponent>("THost");
    TClass ClassType() const override { return &ClassInfo; }
    // The published name is what becomes the second part of the path "Edit1.Buttons".
    static void Publish(TPropertyBuilder<THost>& p) { p.Object("Buttons", &THost::Buttons); }
    using TComponent::TComponent;
    TSpyCollection* Buttons() const { return buttons_.get(); }

private:
    std::unique_ptr<TSpyCollection> buttons_ = std::make_unique<TSpyCollection>(this);
};

// The cast is unchecked, so the collection must hold TButtonItem objects at the index asked for.
TButtonItem* Button(TCollection& collection, int index) {
    return static_cast<TButtonItem*>(collection.Items(index));
}

std::vector<int> Widths(TCollection& collection) {
    std::vector<int> widths;
    for (int i = 0; i < collection.Count(); ++i)
        widths.push_back(Button(collection, i)->Width());
    return widths;
}

TEST(CollectionUpdates, AddAnnouncesTheConstructedItemThenUpdatesAll) {
    TComponent edit(nullptr);
    TSpyCollection buttons(&edit);
    auto* item = static_cast<TButtonItem*>(buttons.Add());
    EXPECT_EQ(item->ClassName(), "TButtonItem");
    EXPECT_EQ(item->OwnerAtConstruction, &edit);
    ASSERT_EQ(buttons.Log.size(), 2u);
    EXPECT_EQ(buttons.Log[0].What, "added");
    EXPECT_EQ(buttons.Log[0].Item, item);
    EXPECT_EQ(buttons.Log[1].What, "update");
    EXPECT_EQ(buttons.Log[1].Item, nullptr);
    EXPECT_TRUE(buttons.AddedItemsWereConstructed);
    EXPECT_TRUE(buttons.AddedItemsWereLinked);
}

TEST(CollectionUpdates, ConstructingAnItemDirectlyLinksItFirst) {
    TComponent edit(nullptr);
    TSpyCollection buttons(&edit);
    auto* item = new TButtonItem(&buttons);
    EXPECT_EQ(item->OwnerAtConstruction, &edit);
    EXPECT_EQ(item->Collection(), &buttons);
    EXPECT_EQ(buttons.Count(), 1);
    EXPECT_EQ(buttons.Updates(), 1);
    EXPECT_EQ(buttons.Log[0].What, "added");
    EXPECT_TRUE(buttons.AddedItemsWereLinked);
    // During the base constructor the object is not yet a TButtonItem, so the dynamic_cast in
    // Notify gives null and the flag drops to false.
    EXPECT_FALSE(buttons.AddedItemsWereConstructed);
    delete item; // removes itself
    EXPECT_EQ(buttons.Count(), 0);
    EXPECT_EQ(buttons.Log.back().What, "update");
}

TEST(CollectionUpdates, CountedInsideAndOutsideBeginUpdate) {
    struct TRow {
        const char* Label;
        bool Bracketed;
        int Updates;
        bool LastIsFirstItem; // else the last Update is for all items
    };
    // Outside a bracket the five changes below send five updates, the last one for item 0. Inside,
    // they merge into one update for all items.
    const TRow rows[] = {
        {"outside", false, 5, true},
        {"inside", true, 1, false},
    };
    for (const TRow& row : rows) {
        TSpyCollection buttons;
        buttons.Add();
        buttons.Add();
        // The two setup calls to Add logged their own updates, which would spoil the counts.
        buttons.Log.clear();
        if (row.Bracketed)
            buttons.BeginUpdate();
        Button(buttons, 0)->SetWidth(5); // Update(item)
        buttons.Add();                   // Update(nullptr)
        buttons.Delete(2);               // Update(nullptr)
        // Moves the second item to the front, so the next line changes a different item than the
        // first SetWidth did.
        buttons.Items(1)->SetIndex(0);   // Update(nullptr)
        Button(buttons, 0)->SetWidth(6); // Update(item)
        if (row.Bracketed) {
            EXPECT_EQ(buttons.Updates(), 0) << row.Label;
            buttons.EndUpdate();
        }
        EXPECT_EQ(buttons.Updates(), row.Updates) << row.Label;
        EXPECT_EQ(buttons.Log.back().What, "update");
        EXPECT_EQ(buttons.Log.back().Item, row.LastIsFirstItem ? buttons.Items(0) : nullptr)
            << row.Label;
    }
}

TEST(CollectionUpdates, NestedBracketsUpdateOnceAtTheOutermostEnd) {
    TSpyCollection buttons;
    buttons.BeginUpdate();
    buttons.BeginUpdate();
    buttons.Add();
    buttons.EndUpdate();
    EXPECT_EQ(buttons.Updates(), 0);
    buttons.EndUpdate();
    EXPECT_EQ(buttons.Updates(), 1);
    // Both brackets are closed by now, so one more EndUpdate has nothing to match and must raise.
    EXPECT_THROW(buttons.EndUpdate(), EInvalidOperation);
}

TEST(CollectionUpdates, DeleteAnnouncesDeletingThenExtracting) {
    TSpyCollection buttons;
    buttons.Add();
    TCollectionItem* second = buttons.Add();
    buttons.Log.clear();
    buttons.Delete(1);
    ASSERT_EQ(buttons.Log.size(), 3u);
    EXPECT_EQ(buttons.Log[0].What, "deleting");
    EXPECT_EQ(buttons.Log[0].Item, second);
    EXPECT_EQ(buttons.Log[1].What, "extracting");
    EXPECT_EQ(buttons.Log[2].What, "update");
    EXPECT_EQ(buttons.Count(), 1);
}

TEST(CollectionItems, SetIndexMoves) {
    struct TRow {
        int From;
        int To;
        std::vector<int> Widths;
    };
    // To is the item's final position, counted after it has left its old one. For 0 to 3, taking
    // out 0 leaves 1, 2, 3, and placing it at index 3 gives 1, 2, 3, 0.
    const TRow rows[] = {
        {0, 3, {1, 2, 3, 0}}, {3, 0, {3, 0, 1, 2}}, {1, 2, {0, 2, 1, 3}},
        {2, 2, {0, 1, 2, 3}}, {2, 1, {0, 2, 1, 3}},
    };
    for (const TRow& row : rows) {
        TSpyCollection buttons;
        for (int i = 0; i < 4; ++i)
            static_cast<TButtonItem*>(buttons.Add())->SetWidth(i);
        TCollectionItem* moved = buttons.Items(row.From);
        moved->SetIndex(row.To);
        EXPECT_EQ(Widths(buttons), row.Widths) << row.From << "->" << row.To;
        EXPECT_EQ(moved->Index(), row.To);
    }
    TSpyCollection buttons;
    buttons.Add();
    try {
        buttons.Items(0)->SetIndex(4);
        FAIL() << "no exception";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (4)");
    }
}

TEST(CollectionItems, InsertPlacesTheItemBeforeAnnouncingIt) {
    TSpyCollection buttons;
    static_cast<TButtonItem*>(buttons.Add())->SetWidth(1);
    static_cast<TButtonItem*>(buttons.Add())->SetWidth(2);
    buttons.Log.clear();
    auto* inserted = static_cast<TButtonItem*>(buttons.Insert(1));
    inserted->SetWidth(9);
    EXPECT_EQ(Widths(buttons), (std::vector<int>{1, 9, 2}));
    EXPECT_EQ(buttons.Log[0].What, "added");
    EXPECT_EQ(inserted->Index(), 1);
    EXPECT_THROW(buttons.Insert(4), EListError);
    EXPECT_THROW(buttons.Insert(-1), EListError);
    // With three items, index 3 is already one past the last for Delete and Items. The refused
    // calls must leave the count at three.
    EXPECT_THROW(buttons.Delete(3), EListError);
    EXPECT_THROW(buttons.Items(3), EListError);
    EXPECT_EQ(buttons.Count(), 3);
}

TEST(CollectionItems, IdsAreUniqueAndNeverReused) {
    TSpyCollection buttons;
    const int first = buttons.Add()->ID();
    const int second = buttons.Add()->ID();
    buttons.Delete(1);
    // The deleted item had the highest id; the new one must not take it over, or an id kept from
    // before would find the wrong item.
    const int third = buttons.Add()->ID();
    EXPECT_NE(first, second);
    EXPECT_NE(third, second);
    EXPECT_NE(third, first);
    EXPECT_EQ(buttons.FindItemID(third), buttons.Items(1));
    EXPECT_EQ(buttons.FindItemID(second), nullptr);
}

TEST(CollectionItems, DisplayNameAndNamePath) {
    THost edit(nullptr);
    edit.SetName("Edit1");
    edit.Buttons()->Add();
    TCollectionItem* item = edit.Buttons()->Add();
    EXPECT_EQ(item->DisplayName(), "TButtonItem");
    EXPECT_EQ(edit.Buttons()->GetNamePath(), "Edit1.Buttons");
    EXPECT_EQ(item->GetNamePath(), "Edit1.Buttons[1]");
    EXPECT_EQ(item->GetOwner(), edit.Buttons());
    TSpyCollection loose;
    // Without an owner there is no path, so the class name is returned. It reads TCollection
    // because the spy declares no ClassInfo of its own.
    EXPECT_EQ(loose.GetNamePath(), "TCollection");
}

TEST(CollectionAssign, CopiesItemByItemInOneUpdate) {
    TSpyCollection source;
    for (int width : {3, 1, 4})
        static_cast<TButtonItem*>(source.Add())->SetWidth(width);
    TSpyCollection target;
    // Gives the target an item beforehand, so the three widths expected below also prove that
    // Assign replaces the old content.
    target.Add();
    target.Log.clear();
    target.Assign(&source);
    EXPECT_EQ(Widths(target), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(Widths(source), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(target.Updates(), 1);
    EXPECT_EQ(target.Log.back().Item, nullptr);
    // Assigning a collection to itself must keep its items; emptying the target first would also
    // empty the source.
    target.Assign(&target);
    EXPECT_EQ(target.Count(), 3);
    TComponent notACollection(nullptr);
    EXPECT_THROW(target.Assign(&notACollection), EConvertError);
}

TEST(CollectionAssign, ItemsWithoutCopyRaise) {
    // Plain items do not override Assign, so copying the first one raises in the middle of the
    // collection's Assign.
    TCollection plain(&TCollectionItem::ClassInfo);
    plain.Add();
    TCollection other(&TCollectionItem::ClassInfo);
    try {
        other.Assign(&plain);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TCollectionItem to a TCollectionItem");
    }
    EXPECT_EQ(other.UpdateCount(), 0); // the bracket closed although the copy failed
}

TEST(CollectionLifetime, DeletingTheCollectionFreesItsItems) {
    // Counts living items through a reference, so the counter must outlive them; it is declared
    // before the collection for that reason. Add would create plain TButtonItem objects, so these
    // are constructed directly.
    struct TCounted : TButtonItem {
        TCounted(TCollection* Collection, int& Alive) : TButtonItem(Collection), alive(Alive) {
            ++alive;
        }
        ~TCounted() override { --alive; }
        int& alive;
    };
    int alive = 0;
    auto buttons = std::make_unique<TSpyCollection>();
    new TCounted(buttons.get(), alive);
    new TCounted(buttons.get(), alive);
    buttons->Delete(0);
    EXPECT_EQ(alive, 1);
    // One item was freed by Delete; destroying the collection must free the other.
    buttons.reset();
    EXPECT_EQ(alive, 0);
}

TEST(CollectionLifetime, ItemsMoveBetweenCollectionsAndClearEmpties) {
    TSpyCollection first;
    TSpyCollection second;
    TCollectionItem* item = first.Add();
    item->SetCollection(&second);
    EXPECT_EQ(first.Count(), 0);
    EXPECT_EQ(second.Items(0), item);
    // A second item makes Clear remove two, which must still send only one update.
    second.Add();
    second.Log.clear();
    second.Clear();
    EXPECT_EQ(second.Count(), 0);
    EXPECT_EQ(second.Updates(), 1);
    TCollection plain(&TCollectionItem::ClassInfo);
    TCollectionItem* base = plain.Add();
    // The target was set up for TButtonItem, so a plain TCollectionItem must be refused.
    EXPECT_THROW(base->SetCollection(&first), EInvalidOperation);
    // TComponent is not a collection item class, so the constructor itself must refuse it.
    EXPECT_THROW(TCollection{&TComponent::ClassInfo}, EInvalidOperation);
}

} // namespace
