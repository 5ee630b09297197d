#include "qeledit/framework/classes/Component.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"

#include <algorithm>

namespace fw {

void TComponent::Publish(TPropertyBuilder<TComponent>& p) {
    // The name is part of an object's header in a form file, not one of its properties.
    p.Str("Name", &TComponent::Name, &TComponent::SetName)
        .Stored(false)
        .Int("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
}

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner != nullptr)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    Destroying();
    // Components that hear the owner's news are told by the owner (RemoveComponent below).
    while (!freeNotifies_.Empty()) {
        TComponent* other = freeNotifies_.TakeLast();
        other->freeNotifies_.Remove(this);
        if (!HearsNewsOf(other))
            other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (owner_ != nullptr)
        owner_->RemoveComponent(this);
}

bool TComponent::HearsNewsOf(const TComponent* Other) const {
    if (owner_ == nullptr)
        return false;
    if (Other == owner_)
        return true;
    if (!Other->Reached())
        return false;
    // Other is told when it sits under the owner, and not under this one (freed before).
    for (const TComponent* up = Other->owner_; up != nullptr; up = up->owner_) {
        if (up == this)
            return false;
        if (up == owner_)
            return true;
    }
    return false;
}

void TComponent::ListenToOwner(bool Value) {
    const bool was = Reached();
    listens_ = Value;
    UpdateReached(was);
}

void TComponent::UpdateReached(bool WasReached) {
    // Each step up changes one list; it stops where the owner's state stays the same.
    for (TComponent* c = this; c->owner_ != nullptr && c->Reached() != WasReached;) {
        TComponent* owner = c->owner_;
        const bool ownerWas = owner->Reached();
        auto& list = owner->reached_;
        if (WasReached) {
            std::erase(list, c);
        } else if (!owner->components_.empty() && owner->components_.back() == c) {
            list.push_back(c);
        } else {
            // Keep the list order of the owner's components.
            list.clear();
            for (TComponent* sibling : owner->components_)
                if (sibling->Reached())
                    list.push_back(sibling);
        }
        c = owner;
        WasReached = ownerWas;
    }
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return components_[static_cast<std::size_t>(Index)];
}

int TComponent::ComponentIndex() const {
    if (owner_ == nullptr)
        return -1;
    const auto& list = owner_->components_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TComponent::SetComponentIndex(int Value) {
    if (owner_ == nullptr)
        return;
    auto& list = owner_->components_;
    const int count = static_cast<int>(list.size());
    Value = std::clamp(Value, 0, count - 1);
    const int current = ComponentIndex();
    list.erase(list.begin() + current);
    list.insert(list.begin() + Value, this);
    if (Reached()) {
        owner_->reached_.clear();
        for (TComponent* sibling : list)
            if (sibling->Reached())
                owner_->reached_.push_back(sibling);
    }
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (AComponent == nullptr)
        throw EComponentError("Cannot insert a nil component");
    if (AComponent->owner_ == this)
        return;
    for (const TComponent* owner = this; owner != nullptr; owner = owner->owner_) {
        if (owner == AComponent)
            throw EComponentError("A component cannot own itself or its owner");
    }
    ValidateRename(AComponent, "", AComponent->name_);
    if (AComponent->owner_ != nullptr)
        AComponent->owner_->RemoveComponent(AComponent);
    components_.push_back(AComponent);
    AComponent->owner_ = this;
    IndexName(AComponent);
    if (AComponent->Reached())
        AComponent->UpdateReached(false);
    if (state_.Contains(csDesigning))
        AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent->owner_ != this)
        throw EComponentError("Cannot remove a component that " +
                              (name_.empty() ? ClassName() : name_) + " does not own");
    Notification(AComponent, opRemove);
    if (AComponent->owner_ != this)
        return; // a notification took it elsewhere already
    const bool reached = AComponent->Reached();
    if (reached) {
        const bool was = Reached();
        std::erase(reached_, AComponent);
        UpdateReached(was);
    }
    UnindexName(AComponent);
    // The last inserted goes first: search from the back.
    auto it = std::find(components_.rbegin(), components_.rend(), AComponent);
    components_.erase(std::next(it).base());
    AComponent->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
    // Each component leaves the list in its destructor.
    while (!components_.empty())
        delete components_.back();
}

namespace {

// Names compare ignoring ASCII letter case.
std::string NameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

// Shorter lists are searched.
constexpr std::size_t kNameIndexFrom = 32;

} // namespace

void TComponent::IndexName(TComponent* AComponent) const {
    if (!names_ || AComponent->name_.empty())
        return;
    auto [it, added] = names_->emplace(NameKey(AComponent->name_), AComponent);
    if (!added && it->second != AComponent)
        namesAmbiguous_ = true;
}

void TComponent::UnindexName(const TComponent* AComponent) const {
    if (!names_ || AComponent->name_.empty())
        return;
    if (namesAmbiguous_) {
        names_.reset(); // made again on the next lookup
        return;
    }
    auto it = names_->find(NameKey(AComponent->name_));
    if (it != names_->end() && it->second == AComponent)
        names_->erase(it);
}

void TComponent::ChangeName(const std::string& NewName) {
    if (owner_ != nullptr)
        owner_->UnindexName(this);
    name_ = NewName;
    if (owner_ != nullptr)
        owner_->IndexName(this);
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
    if (AName.empty())
        return nullptr;
    if (components_.size() >= kNameIndexFrom) {
        if (!names_) {
            names_ = std::make_unique<std::unordered_map<std::string, TComponent*>>();
            namesAmbiguous_ = false;
            for (TComponent* component : components_)
                IndexName(component);
        }
        if (!namesAmbiguous_) {
            auto it = names_->find(NameKey(AName));
            return it != names_->end() ? it->second : nullptr;
        }
    }
    for (TComponent* component : components_) {
        if (SameText(component->name_, AName))
            return component;
    }
    return nullptr;
}

void TComponent::SetName(const std::string& NewName) {
    if (name_ == NewName)
        return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("'" + NewName + "' is not a valid component name");
    if (owner_ != nullptr)
        owner_->ValidateRename(this, name_, NewName);
    else
        ValidateRename(nullptr, name_, NewName);
    ChangeName(NewName);
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName,
                                const std::string& NewName) const {
    if (AComponent == nullptr || NewName.empty() || SameText(CurName, NewName))
        return;
    const TComponent* holder = FindComponent(NewName);
    if (holder != nullptr && holder != AComponent)
        throw EComponentError("A component named " + NewName + " already exists");
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
    if (Value)
        state_.Include(csDesigning);
    else
        state_.Exclude(csDesigning);
    if (SetChildren) {
        for (TComponent* component : components_)
            component->SetDesigning(Value, true);
    }
}

namespace {

void Switch(TComponentState& state, TComponentStateItem item, bool on) {
    if (on)
        state.Include(item);
    else
        state.Exclude(item);
}

} // namespace

void TComponent::SetAncestor(bool Value) {
    Switch(state_, csAncestor, Value);
    for (TComponent* component : components_)
        component->SetAncestor(Value);
}

void TComponent::SetInline(bool Value) {
    Switch(state_, csInline, Value);
}

void TComponent::SetDesignInstance(bool Value) {
    Switch(state_, csDesignInstance, Value);
}

void TComponent::Loading() {
    state_.Include(csLoading);
}

void TComponent::Loaded() {
    state_.Exclude(csLoading);
}

void TComponent::SetReading(bool Value) {
    Switch(state_, csReading, Value);
}

void TComponent::SetWriting(bool Value) {
    Switch(state_, csWriting, Value);
}

void TComponent::Updating() {
    state_.Include(csUpdating);
}

void TComponent::Updated() {
    state_.Exclude(csUpdating);
}

void TComponent::Destroying() {
    if (state_.Contains(csDestroying))
        return;
    state_.Include(csDestroying);
    for (TComponent* component : components_)
        component->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr)
        throw EComponentError("FreeNotification needs a component");
    if (AComponent == this)
        return;
    freeNotifies_.Add(AComponent);
    AComponent->freeNotifies_.Add(this);
    state_.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr)
        return;
    Unlink(AComponent);
}

void TComponent::Unlink(TComponent* AComponent) {
    freeNotifies_.Remove(AComponent);
    AComponent->freeNotifies_.Remove(this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent != nullptr)
        Unlink(AComponent);
    // A component told here may free others of the list; keep the index inside it.
    for (int i = static_cast<int>(reached_.size()) - 1; i >= 0;) {
        reached_[static_cast<std::size_t>(i)]->Notification(AComponent, Operation);
        --i;
        if (i >= static_cast<int>(reached_.size()))
            i = static_cast<int>(reached_.size()) - 1;
    }
}

TComponent* CreateComponent(TClass ComponentClass, TComponent* Owner) {
    if (ComponentClass == nullptr || !ComponentClass->InheritsFrom(&TComponent::ClassInfo))
        throw EInvalidOperation(
            (ComponentClass != nullptr ? ComponentClass->ClassName() : std::string("nil")) +
            " is not a component class");
    TObject* instance = ComponentClass->Construct(Owner);
    if (instance == nullptr)
        throw EInvalidOperation("Cannot create an instance of abstract class " +
                                ComponentClass->ClassName());
    return static_cast<TComponent*>(instance);
}

} // namespace fw
