/*
 * Tests how components own, notify, name and create one another. TWatcher records what its
 * Notification override is told and holds a peer reference that it clears on removal, while
 * TLogged writes its label when destroyed, so the tests can read both news and freeing order from
 * plain logs. Because the logs keep bare addresses and a flag copied at the time, they can be
 * checked after the components are gone. Later tests cover name lookup and clashes, the designing
 * and loading states, and creation from class info.
 */
#include "qeledit/framework/classes/Component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace fw;

namespace {

// What a watcher was told: the component, the operation, and whether that component was
// already marked csDestroying.
struct THeard {
    const TComponent* Component;
    TOperation Operation;
    bool Destroying;
};
using THeardLog = std::vector<THeard>;

// Compares addresses without following them, so tests can ask about a component that has already
// been deleted. Each match adds 1 through the bool.
int CountHeard(const THeardLog& log, const TComponent* component, TOperation operation) {
    int count = 0;
    for (const THeard& heard : log)
        count += heard.Component == component && heard.Operation == operation;
    return count;
}

// Holds a reference to another component and drops it when told that it goes away. The log
// may outlive the watcher.
class TWatcher : public TComponent {
public:
    // CreateComponent gets this class info and an owner and nothing else, so the constructor below
    // needs defaults for its other parameters.
    static constexpr TClassInfo ClassInfo = DescribeClass<TWatcher, TComponent>("TWatcher");
    TClass ClassType() const override { return &ClassInfo; }

    // Without a Log the watcher writes to ownLog_, which dies with it. A test that deletes the
    // watcher and then reads the log has to pass its own. While the base constructor runs, virtual
    // calls do not reach this class, so log_ is not used before it is set.
    explicit TWatcher(TComponent* Owner, THeardLog* Log = nullptr, bool Listens = true)
        : TComponent(Owner), log_(Log != nullptr ? Log : &ownLog_) {
        // With Listens false, news of the owner's other components does not arrive, but free
        // notification still does.
        ListenToOwner(Listens);
    }

    // Leaves the old peer before joining the new one; otherwise the old peer would still report
    // its end to this watcher. The old peer is called here, so it must be alive, which holds
    // because Notification resets peer_ when the peer is removed.
    void SetPeer(TComponent* Value) {
        if (peer_ != nullptr)
            peer_->RemoveFreeNotification(this);
        peer_ = Value;
        if (Value != nullptr)
            Value->FreeNotification(this);
    }
    TComponent* Peer() const { return peer_; }
    int Heard(const TComponent* Component, TOperation Operation) const {
        return CountHeard(*log_, Component, Operation);
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // The state is copied now, since the component may be freed before anyone reads the log.
        log_->push_back(
            {AComponent, Operation, AComponent->ComponentState().Contains(csDestroying)});
        if (Operation == opRemove && AComponent == peer_)
            peer_ = nullptr;
    }

private:
    TComponent* peer_ = nullptr;
    THeardLog ownLog_;
    THeardLog* log_;
};

// Writes its name into a log when it is destroyed, with what it saw of its owner then.
class TLogged : public TComponent {
public:
    TLogged(TComponent* Owner, std::string Label, std::vector<std::string>& Log)
        : TComponent(Owner), label_(std::move(Label)), log_(Log) {}
    // The base part is still whole here, so Owner() can be asked. Deleted directly under a living
    // owner, a component labelled A logs "A"; freed by its owner, it logs "A(owner destroying)".
    ~TLogged() override {
        std::string entry = label_;
        if (Owner() != nullptr && Owner()->ComponentState().Contains(csDestroying))
            entry += "(owner destroying)";
        log_.push_back(entry);
    }

private:
    std::string label_;
    // A reference, so the vector must outlive the component, including one that is freed by its
    // owner.
    std::vector<std::string>& log_;
};

// The pure virtual Paint makes this class impossible to instantiate, which gives the factory test
// a described class it has to refuse.
class TAbstractPart : public TComponent {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TAbstractPart, TComponent>("TAbstractPart");
    TClass ClassType() const override { return &ClassInfo; }
    using TComponent::TComponent;
    virtual void Paint() = 0;
};

// The form frees index 2 first, and C frees its own C1 before the form goes on to B and A. C1 sees
// its owner destroying too, because C is by then in its own destructor.
TEST(ComponentOwnership, OwnerFreesLastCreatedFirst) {
    std::vector<std::string> log;
    auto* form = new TWatcher(nullptr);
    new TLogged(form, "A", log);
    new TLogged(form, "B", log);
    auto* c = new TLogged(form, "C", log);
    new TLogged(c, "C1", log);
    ASSERT_EQ(form->ComponentCount(), 3);
    EXPECT_EQ(form->Components(2), c);
    EXPECT_EQ(c->Owner(), form);
    EXPECT_EQ(c->ComponentIndex(), 2);
    delete form;
    // A derived destructor runs before TComponent's frees what it owns.
    EXPECT_EQ(log, (std::vector<std::string>{"C(owner destroying)", "C1(owner destroying)",
                                             "B(owner destroying)", "A(owner destroying)"}));
}

// With a gone, b moves from index 1 to index 0, and the form itself stays usable.
TEST(ComponentOwnership, DeletedDirectlyLeavesOwnerWhichIsTold) {
    TWatcher form(nullptr);
    auto* a = new TComponent(&form);
    auto* b = new TComponent(&form);
    EXPECT_EQ(form.Heard(a, opInsert), 1);
    delete a;
    EXPECT_EQ(form.Heard(a, opRemove), 1);
    ASSERT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(form.Components(0), b);
}

TEST(ComponentOwnership, InsertAndRemoveTellOwnerAndSiblings) {
    TWatcher form(nullptr);
    auto* sibling = new TWatcher(&form);
    TComponent loose(nullptr);
    form.InsertComponent(&loose);
    EXPECT_EQ(loose.Owner(), &form);
    EXPECT_EQ(form.Heard(&loose, opInsert), 1);
    EXPECT_EQ(sibling->Heard(&loose, opInsert), 1);
    form.RemoveComponent(&loose);
    EXPECT_EQ(loose.Owner(), nullptr);
    EXPECT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(sibling->Heard(&loose, opRemove), 1);
}

// The deep watcher is owned by holder, not by the form, yet it hears of the form's component
// because listening reaches up through the chain of owners.
TEST(ComponentOwnership, OnlyListenersHearOfTheirOwnersOtherComponents) {
    TComponent form(nullptr);
    auto* quiet = new TWatcher(&form, nullptr, false);
    auto* holder = new TComponent(&form);
    auto* deep = new TWatcher(holder); // listens two levels down
    auto* late = new TComponent(&form);
    EXPECT_EQ(quiet->Heard(late, opInsert), 0);
    EXPECT_EQ(deep->Heard(late, opInsert), 1);
    // Each hears of the freed component once: by listening or by free notification.
    deep->SetPeer(late);
    // From here deep can learn of late's end by two routes, listening and free notification, while
    // quiet has just the second.
    quiet->SetPeer(late);
    delete late;
    EXPECT_EQ(deep->Heard(late, opRemove), 1);
    EXPECT_EQ(quiet->Heard(late, opRemove), 1); // through free notification, once
    EXPECT_EQ(deep->Peer(), nullptr);
    EXPECT_EQ(quiet->Peer(), nullptr);
}

TEST(ComponentOwnership, ManyLinksToOneComponentComeAndGoInAnyOrder) {
    // A shared component many others reference: every link is told once, in any freeing order.
    auto* shared = new TComponent(nullptr);
    // Declared before the form, so it is destroyed after it; watchers freed by the form at the end
    // of the test can still write here.
    THeardLog log;
    TComponent form(nullptr);
    std::vector<TWatcher*> watchers;
    for (int i = 0; i < 100; ++i) {
        // Even numbers listen and odd ones do not. The shared component has no owner, so listening
        // to the form brings no news of it, and both kinds depend on free notification.
        watchers.push_back(new TWatcher(&form, &log, i % 2 == 0));
        watchers.back()->SetPeer(shared);
    }
    // Frees 0, 3, 6 up to 99, which is 34 watchers and leaves 66. A link left behind by one of
    // them would make the shared component call into freed memory when it is deleted next.
    for (int i = 0; i < 100; i += 3)
        delete watchers[static_cast<std::size_t>(i)];
    delete shared;
    int told = 0;
    for (int i = 0; i < 100; ++i)
        if (i % 3 != 0) {
            EXPECT_EQ(watchers[static_cast<std::size_t>(i)]->Peer(), nullptr) << i;
            ++told;
        }
    // The log is common to all the watchers, so a count of 66 also shows that no survivor was told
    // twice.
    EXPECT_EQ(CountHeard(log, shared, opRemove), told);
}

// A component has one owner at a time. If the first kept it in its list, both owners would free
// it.
TEST(ComponentOwnership, InsertTakesOverFromPreviousOwner) {
    TComponent first(nullptr);
    TComponent second(nullptr);
    auto* part = new TComponent(&first);
    second.InsertComponent(part);
    EXPECT_EQ(first.ComponentCount(), 0);
    EXPECT_EQ(second.ComponentCount(), 1);
    EXPECT_EQ(part->Owner(), &second);
}

// Owning itself or its own owner would close a loop in which freeing never ends properly, so both
// are refused, as are null and removing a component that this one does not own.
TEST(ComponentOwnership, CannotOwnItselfOrItsOwner) {
    TComponent form(nullptr);
    auto* panel = new TComponent(&form);
    EXPECT_THROW(form.InsertComponent(&form), EComponentError);
    EXPECT_THROW(panel->InsertComponent(&form), EComponentError);
    EXPECT_THROW(form.InsertComponent(nullptr), EComponentError);
    TComponent stranger(nullptr);
    EXPECT_THROW(form.RemoveComponent(&stranger), EComponentError);
}

TEST(ComponentOwnership, ComponentsOutOfRangeRaisesListError) {
    TComponent form(nullptr);
    new TComponent(&form);
    try {
        form.Components(5);
        FAIL() << "no exception";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (5)");
    }
    EXPECT_THROW(form.Components(-1), EListError);
}

// The order a, b, c becomes c, a, b: the moved component takes the index and the others shift up
// without changing their order.
TEST(ComponentOwnership, SetComponentIndexMoves) {
    TComponent form(nullptr);
    auto* a = new TComponent(&form);
    auto* b = new TComponent(&form);
    auto* c = new TComponent(&form);
    c->SetComponentIndex(0);
    EXPECT_EQ(form.Components(0), c);
    EXPECT_EQ(form.Components(1), a);
    EXPECT_EQ(form.Components(2), b);
}

// Who frees first: the two components share an owner or not, are created in either order, and
// go through their owners or directly.
enum class TFirstGone { OwnerOfBoth, Target, Watcher, TargetOwner, WatcherOwner };

struct TFreeOrderCase {
    const char* Label;
    bool SameOwner;
    // Decides who goes first when the common owner is deleted, since owners free the last created
    // component first.
    bool TargetCreatedFirst;
    TFirstGone First;
    bool WatcherHearsTarget; // the target goes while the watcher lives
};

class ComponentFreeNotification : public ::testing::TestWithParam<TFreeOrderCase> {};

// Builds one watcher and one target, lets the case choose which goes first, then frees the rest.
// Two things are checked: a living watcher has lost its reference, and the log holds the expected
// number of removals.
TEST_P(ComponentFreeNotification, ReferenceIsClearedWhicheverGoesFirst) {
    const TFreeOrderCase& c = GetParam();
    THeardLog log;
    auto* watcherOwner = new TComponent(nullptr);
    // With a common owner both pointers name the same object, so the cleanup below must delete it
    // once.
    auto* targetOwner = c.SameOwner ? watcherOwner : new TComponent(nullptr);
    TComponent* target = nullptr;
    TWatcher* watcher = nullptr;
    if (c.TargetCreatedFirst) {
        target = new TComponent(targetOwner);
        watcher = new TWatcher(watcherOwner, &log);
    } else {
        watcher = new TWatcher(watcherOwner, &log);
        target = new TComponent(targetOwner);
    }
    watcher->SetPeer(target);

    // The sanitizer build catches a survivor that still calls into the freed one.
    switch (c.First) {
    case TFirstGone::OwnerOfBoth:
        delete watcherOwner;
        break;
    case TFirstGone::Target:
        delete target;
        EXPECT_EQ(watcher->Peer(), nullptr);
        break;
    case TFirstGone::Watcher:
        delete watcher;
        break;
    case TFirstGone::TargetOwner:
        delete targetOwner;
        EXPECT_EQ(watcher->Peer(), nullptr);
        break;
    case TFirstGone::WatcherOwner:
        delete watcherOwner;
        break;
    }
    // Frees the owners still alive. After OwnerOfBoth nothing is left, and otherwise the owner
    // deleted in the switch is skipped.
    if (c.First != TFirstGone::OwnerOfBoth) {
        if (c.First != TFirstGone::WatcherOwner)
            delete watcherOwner;
        if (!c.SameOwner && c.First != TFirstGone::TargetOwner)
            delete targetOwner;
    }
    // With a common owner the watcher both listens and has asked for free notification, so 1 also
    // proves that the two routes do not add up to 2.
    EXPECT_EQ(CountHeard(log, target, opRemove), c.WatcherHearsTarget ? 1 : 0);
    for (const THeard& heard : log) {
        if (heard.Component == target && heard.Operation == opRemove) {
            // When the removal comes from destruction, the target is already marked, so a receiver
            // can tell it from a plain RemoveComponent.
            EXPECT_TRUE(heard.Destroying);
        }
    }
}

// For example, in SameOwnerWatcherFreedFirst the target is created first, so the watcher is the
// last created, goes first and hears nothing. Swapping the creation order gives the next case,
// where it hears once. The labels become test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Orders, ComponentFreeNotification,
    ::testing::Values(
        TFreeOrderCase{"SameOwnerWatcherFreedFirst", true, true, TFirstGone::OwnerOfBoth, false},
        TFreeOrderCase{"SameOwnerTargetFreedFirst", true, false, TFirstGone::OwnerOfBoth, true},
        TFreeOrderCase{"SameOwnerTargetDeleted", true, true, TFirstGone::Target, true},
        TFreeOrderCase{"SameOwnerWatcherDeleted", true, false, TFirstGone::Watcher, false},
        TFreeOrderCase{"OtherOwnersTargetOwnerFirst", false, true, TFirstGone::TargetOwner, true},
        TFreeOrderCase{"OtherOwnersWatcherOwnerFirst", false, true, TFirstGone::WatcherOwner,
                       false},
        TFreeOrderCase{"OtherOwnersTargetDeleted", false, false, TFirstGone::Target, true},
        TFreeOrderCase{"OtherOwnersWatcherDeleted", false, false, TFirstGone::Watcher, false}),
    [](const auto& info) { return std::string(info.param.Label); });

// Each is registered with the other, so whichever goes first must also withdraw its own
// registration; otherwise the survivor would call a freed component at its own end.
TEST(ComponentFreeNotificationOrder, TwoComponentsReferencingEachOther) {
    for (bool deleteFirst : {true, false}) {
        auto* form = new TComponent(nullptr);
        auto* a = new TWatcher(nullptr);
        auto* b = new TWatcher(form);
        a->SetPeer(b);
        b->SetPeer(a);
        if (deleteFirst) {
            delete a;
            EXPECT_EQ(b->Peer(), nullptr);
            delete form;
        } else {
            delete form;
            EXPECT_EQ(a->Peer(), nullptr);
            delete a;
        }
    }
}

// The watcher has no owner to listen to, so once the registration is withdrawn no news can reach
// it. Its peer pointer is left dangling and is just compared, not followed.
TEST(ComponentFreeNotificationOrder, RemoveFreeNotificationStopsTheNews) {
    auto* target = new TComponent(nullptr);
    TWatcher watcher(nullptr);
    watcher.SetPeer(target);
    target->RemoveFreeNotification(&watcher);
    delete target;
    EXPECT_EQ(watcher.Heard(target, opRemove), 0);
    EXPECT_EQ(watcher.Peer(), target); // it asked not to be told
}

TEST(ComponentNames, ManyComponentsAreFoundByNameThroughRenamesAndRemovals) {
    // Enough components for the lookup by name; names compare ignoring letter case.
    TComponent form(nullptr);
    std::vector<TComponent*> parts;
    for (int i = 0; i < 200; ++i) {
        parts.push_back(new TComponent(&form));
        parts.back()->SetName("Part" + std::to_string(i));
    }
    EXPECT_EQ(form.FindComponent("PART7"), parts[7]);
    EXPECT_EQ(form.FindComponent("part199"), parts[199]);
    // The name is held by parts[4] in another case. The failed rename must leave parts[3] as it
    // was.
    EXPECT_THROW(parts[3]->SetName("pArT4"), EComponentError);
    parts[3]->SetName("Renamed");
    EXPECT_EQ(form.FindComponent("part3"), nullptr);
    EXPECT_EQ(form.FindComponent("RENAMED"), parts[3]);
    parts[5]->SetName("Part3"); // the freed name is free again
    EXPECT_EQ(form.FindComponent("Part3"), parts[5]);
    // Deleting a component, moving it to another owner and clearing its name must each take it out
    // of the form's lookup, or a search would return a stale pointer.
    delete parts[8];
    EXPECT_EQ(form.FindComponent("Part8"), nullptr);
    TComponent other(nullptr);
    other.InsertComponent(parts[9]);
    EXPECT_EQ(form.FindComponent("Part9"), nullptr);
    EXPECT_EQ(other.FindComponent("Part9"), parts[9]);
    parts[10]->SetName("");
    EXPECT_EQ(form.FindComponent(""), nullptr);
    EXPECT_EQ(form.FindComponent("Part10"), nullptr);
    // Once removed it has no owner to free it, so the test deletes it by hand.
    other.RemoveComponent(parts[9]);
    delete parts[9];
}

TEST(ComponentNames, InvalidNamesAreRejected) {
    for (const char* bad : {"1abc", "a b", "Edit-1", "\xE9t\xE9", " Edit1", "Edit1."}) {
        TComponent component(nullptr);
        try {
            component.SetName(bad);
            // Records the failure without leaving the test, so the remaining names are still
            // tried; FAIL would return at once.
            ADD_FAILURE() << bad;
        } catch (const EComponentError& e) {
            EXPECT_EQ(e.Message(), "'" + std::string(bad) + "' is not a valid component name");
        }
        EXPECT_EQ(component.Name(), "");
    }
    for (const char* good : {"Edit1", "_x", "a_1", "QelEdit", ""}) {
        TComponent component(nullptr);
        // Starting from a name makes the empty string a real case: it must clear the name, not
        // just leave it empty.
        component.SetName("Start");
        EXPECT_NO_THROW(component.SetName(good)) << good;
        EXPECT_EQ(component.Name(), good);
    }
}

TEST(ComponentNames, UniqueAmongOwnersComponentsIgnoringCase) {
    TComponent form(nullptr);
    auto* edit1 = new TComponent(&form);
    auto* edit2 = new TComponent(&form);
    edit1->SetName("Edit1");
    try {
        edit2->SetName("EDIT1");
        FAIL() << "no exception";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "A component named EDIT1 already exists");
    }
    EXPECT_EQ(edit2->Name(), "");
    // A component does not clash with itself, so changing the case of its own name is allowed and
    // the new spelling is kept.
    edit1->SetName("edit1"); // itself in another case
    EXPECT_EQ(edit1->Name(), "edit1");
    EXPECT_EQ(form.FindComponent("EDIT1"), edit1);
    EXPECT_EQ(form.FindComponent("Edit2"), nullptr);
    // The second component is still unnamed, yet an empty name finds nothing.
    EXPECT_EQ(form.FindComponent(""), nullptr);
    TComponent unowned(nullptr);
    EXPECT_NO_THROW(unowned.SetName("Edit1"));
}

TEST(ComponentNames, InsertingAClashingNameIsRefused) {
    TComponent form(nullptr);
    (new TComponent(&form))->SetName("Button1");
    auto* other = new TComponent(nullptr);
    other->SetName("button1");
    EXPECT_THROW(form.InsertComponent(other), EComponentError);
    // The refusal comes before any change of ownership, so the component still belongs to the
    // test, which has to delete it.
    EXPECT_EQ(other->Owner(), nullptr);
    EXPECT_EQ(form.ComponentCount(), 1);
    delete other;
}

TEST(ComponentState, DesigningReachesOwnedAndInsertedComponents) {
    TComponent form(nullptr);
    auto* panel = new TComponent(&form);
    auto* button = new TComponent(panel);
    form.SetDesigning(true);
    EXPECT_TRUE(button->ComponentState().Contains(csDesigning));
    auto* late = new TComponent(&form);
    EXPECT_TRUE(late->ComponentState().Contains(csDesigning));
    // The second argument keeps the change from the owned components: the form leaves design mode
    // and the panel stays in it.
    form.SetDesigning(false, false);
    EXPECT_FALSE(form.ComponentState().Contains(csDesigning));
    EXPECT_TRUE(panel->ComponentState().Contains(csDesigning));
}

TEST(ComponentState, LoadedClearsLoadingThroughOverride) {
    struct TLoadSpy : TComponent {
        using TComponent::TComponent;
        void Loaded() override {
            stateBefore = ComponentState();
            TComponent::Loaded();
        }
        TComponentState stateBefore;
    } spy(nullptr);
    spy.Loading();
    spy.SetReading(true);
    EXPECT_TRUE(spy.ComponentState().Contains(csLoading));
    // Calling through the base type shows that Loaded is virtual. The override sees csLoading
    // still set, because the base version is what clears it, and csReading is left alone.
    TComponent& base = spy;
    base.Loaded();
    EXPECT_TRUE(spy.stateBefore.Contains(csLoading));
    EXPECT_FALSE(spy.ComponentState().Contains(csLoading));
    EXPECT_TRUE(spy.ComponentState().Contains(csReading));
}

TEST(ComponentClassInfo, FactoryCreatesOwnedInstanceOfTheClass) {
    TComponent form(nullptr);
    TComponent* made = CreateComponent(&TWatcher::ClassInfo, &form);
    EXPECT_EQ(made->ClassName(), "TWatcher");
    EXPECT_EQ(made->Owner(), &form);
    EXPECT_NE(dynamic_cast<TWatcher*>(made), nullptr);
    // Neither an abstract class nor TPersistent can be created as a component. Both failures leave
    // the form with the one component made above.
    EXPECT_THROW(CreateComponent(&TAbstractPart::ClassInfo, &form), EInvalidOperation);
    EXPECT_THROW(CreateComponent(&TPersistent::ClassInfo, &form), EInvalidOperation);
    EXPECT_EQ(form.ComponentCount(), 1);
}

TEST(ComponentClassInfo, NamePathIsTheName) {
    TComponent form(nullptr);
    auto* edit = new TComponent(&form);
    edit->SetName("Edit1");
    EXPECT_EQ(edit->GetNamePath(), "Edit1");
    EXPECT_EQ(edit->GetOwner(), &form);
}

} // namespace
