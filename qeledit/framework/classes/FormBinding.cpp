#include "qeledit/framework/classes/FormBinding.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/Component.h"

#include <algorithm>
#include <utility>

namespace fw {

namespace {

struct THandler {
    std::string Name;
    std::any Handler;
};

struct TRootEntry {
    TComponent* Root = nullptr;
    std::vector<THandler> Handlers;
    bool Global = false;
};

// Hears of the destruction of every root that has an entry, through free notification, and
// drops the entry so that a later object at the same address does not inherit it.
class TBindingWatcher : public TComponent {
public:
    TBindingWatcher() : TComponent(nullptr) {}

    std::vector<TRootEntry> Entries;

    TRootEntry* Find(const TComponent* Root) {
        auto it = std::find_if(Entries.begin(), Entries.end(),
                               [Root](const TRootEntry& entry) { return entry.Root == Root; });
        return it != Entries.end() ? &*it : nullptr;
    }

    TRootEntry& Get(TComponent& Root) {
        if (TRootEntry* entry = Find(&Root))
            return *entry;
        Root.FreeNotification(this);
        Entries.push_back(TRootEntry{&Root, {}, false});
        return Entries.back();
    }

    // Forgets Root once it has neither handlers nor a place in the global list.
    void Prune(TComponent& Root) {
        TRootEntry* entry = Find(&Root);
        if (entry != nullptr && entry->Handlers.empty() && !entry->Global) {
            std::erase_if(Entries, [&Root](const TRootEntry& e) { return e.Root == &Root; });
            Root.RemoveFreeNotification(this);
        }
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove)
            std::erase_if(Entries,
                          [AComponent](const TRootEntry& e) { return e.Root == AComponent; });
    }
};

// Deliberately never destroyed: roots may outlive static destruction order.
TBindingWatcher& Watcher() {
    static TBindingWatcher* watcher = new TBindingWatcher();
    return *watcher;
}

TFindGlobalComponent& GlobalHook() {
    static TFindGlobalComponent hook;
    return hook;
}

} // namespace

void RegisterHandler(TComponent& Root, std::string_view Name, std::any Handler) {
    std::vector<THandler>& handlers = Watcher().Get(Root).Handlers;
    for (THandler& handler : handlers) {
        if (SameText(handler.Name, Name)) {
            handler.Handler = std::move(Handler);
            return;
        }
    }
    handlers.push_back(THandler{std::string(Name), std::move(Handler)});
}

void UnRegisterHandler(TComponent& Root, std::string_view Name) {
    if (TRootEntry* entry = Watcher().Find(&Root)) {
        std::erase_if(entry->Handlers,
                      [Name](const THandler& handler) { return SameText(handler.Name, Name); });
        Watcher().Prune(Root);
    }
}

const std::any* FindHandler(const TComponent& Root, std::string_view Name) {
    const TRootEntry* entry = Watcher().Find(&Root);
    if (entry == nullptr)
        return nullptr;
    for (const THandler& handler : entry->Handlers) {
        if (SameText(handler.Name, Name))
            return &handler.Handler;
    }
    return nullptr;
}

std::vector<std::string> HandlerNames(const TComponent& Root) {
    std::vector<std::string> names;
    if (const TRootEntry* entry = Watcher().Find(&Root)) {
        for (const THandler& handler : entry->Handlers)
            names.push_back(handler.Name);
    }
    return names;
}

void RegisterGlobalRoot(TComponent& Root) {
    Watcher().Get(Root).Global = true;
}

void UnRegisterGlobalRoot(TComponent& Root) {
    if (TRootEntry* entry = Watcher().Find(&Root)) {
        entry->Global = false;
        Watcher().Prune(Root);
    }
}

void SetFindGlobalComponent(TFindGlobalComponent Hook) {
    GlobalHook() = std::move(Hook);
}

TComponent* FindGlobalComponent(std::string_view Name) {
    if (Name.empty())
        return nullptr;
    if (GlobalHook()) {
        if (TComponent* found = GlobalHook()(Name))
            return found;
    }
    for (const TRootEntry& entry : Watcher().Entries) {
        if (entry.Global && SameText(entry.Root->Name(), Name))
            return entry.Root;
    }
    return nullptr;
}

} // namespace fw
