#pragma once
// A persistent object with an owner, a name and free notification. An owner deletes the
// components it owns in its destructor, the last inserted first. A component is made with
// `new T(Owner)` and may be deleted directly; it then leaves its owner.
//
// Notification(AComponent, Operation) tells a component that AComponent was inserted into or
// removed from it, or that a component it asked FreeNotification of is going away. A component
// that called ListenToOwner(true) also hears of every insert and remove anywhere under its owner
// (the owner passes the news down to those that listen, and to those holding listeners). A
// reference to another component is kept safe with FreeNotification, which costs only the two
// components it links; listening costs every change of the owner's family.
// It comes before the other component's memory is freed, but from TComponent's destructor,
// after the other's derived destructors ran: compare the pointer, do not call into it.
// Likewise opInsert comes from TComponent's constructor.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/Set.h"
#include "qeledit/framework/classes/ComponentLinks.h"
#include "qeledit/framework/classes/Persistent.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fw {

enum TComponentStateItem {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance
};
using TComponentState = TSet<TComponentStateItem>;

enum TOperation { opInsert, opRemove };

class QEL_API TComponent : public TPersistent {
public:
    using TCreateArg = TComponent;
    static constexpr TClassInfo ClassInfo = DescribeClass<TComponent, TPersistent>("TComponent");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TComponent>& p);

    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    // Raises EListError for an index outside 0..ComponentCount-1.
    TComponent* Components(int Index) const;
    // The place in the owner's list, -1 without owner.
    int ComponentIndex() const;
    void SetComponentIndex(int Value);
    // Takes AComponent over from its current owner; its name must be free here.
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    void DestroyComponents();
    // Ignoring letter case; nullptr when none.
    TComponent* FindComponent(std::string_view AName) const;

    const std::string& Name() const { return name_; }
    // An identifier (or empty), unique among the owner's components ignoring letter case.
    virtual void SetName(const std::string& NewName);
    int Tag() const { return tag_; }
    void SetTag(int Value) { tag_ = Value; }

    TComponentState ComponentState() const { return state_; }
    // Also for the owned components when SetChildren is true.
    void SetDesigning(bool Value, bool SetChildren = true);
    void SetAncestor(bool Value);
    void SetInline(bool Value);
    void SetDesignInstance(bool Value);
    // The form reader's brackets: Loading sets csLoading, Loaded (after all properties and
    // references are read) clears it.
    void Loading();
    virtual void Loaded();
    void SetReading(bool Value);
    void SetWriting(bool Value);
    void Updating();
    void Updated();
    // Sets csDestroying here and in all owned components. The destructor calls it; a derived
    // destructor may call it first so that its own steps already see the state.
    void Destroying();

    // AComponent is told (opRemove) before this component goes away, and this one before
    // AComponent goes away.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    TPersistent* GetOwner() const override { return owner_; }
    std::string GetNamePath() const override { return name_; }

    // The component this one sits inside (a control's parent), for form files: the writer nests
    // a component under it, the reader hands each component the one whose block encloses it.
    // A plain component has none and ignores the call; the controls layer overrides both.
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* /*Value*/) {}

protected:
    // Overrides call the base, which passes the news on to the owned components that listen.
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Also hear of the inserts and removes of the owner's other components (see above).
    void ListenToOwner(bool Value);
    bool ListensToOwner() const { return listens_; }
    // Raises EComponentError when NewName is taken among this owner's components.
    virtual void ValidateRename(TComponent* AComponent, const std::string& CurName,
                                const std::string& NewName) const;
    void ChangeName(const std::string& NewName);

private:
    void Unlink(TComponent* AComponent);
    // Listens itself or owns a component that is reached: the owner passes the news here.
    bool Reached() const { return listens_ || !reached_.empty(); }
    // Keeps the owner's list of reached components right after Reached() may have changed.
    void UpdateReached(bool WasReached);
    // Whether the owner's news comes to Other (a component other than the owner).
    bool HearsNewsOf(const TComponent* Other) const;
    // The index of the owned components by name, kept for long lists.
    void IndexName(TComponent* AComponent) const;
    void UnindexName(const TComponent* AComponent) const;

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> reached_; // the owned components that are Reached(), in list order
    TComponentLinks freeNotifies_;
    // Upper-case name to owned component; names_ambiguous_ when two share a name (the list is
    // searched then, so that the first one is found).
    mutable std::unique_ptr<std::unordered_map<std::string, TComponent*>> names_;
    mutable bool namesAmbiguous_ = false;
    bool listens_ = false;
    std::string name_;
    int tag_ = 0;
    TComponentState state_;
};

// An instance of ComponentClass owned by Owner, for the registry, form files and designers.
// Raises EInvalidOperation for a class that is abstract or not a component class.
QEL_API TComponent* CreateComponent(TClass ComponentClass, TComponent* Owner);

} // namespace fw
