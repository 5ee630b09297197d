/*
 * Keeps what packages and direct callers register with the designer: palette classes, component
 * editors and other classes. Each entry carries the module found in registering_, nullptr outside
 * a package, so that UnregisterModuleClasses can take back one module's entries. RunRegistration
 * sets registering_ and the active host while a procedure runs; TrackClasses finds new classes by
 * comparing the registry before and after a step. LoadPackage and UnloadPackage build on these,
 * and a module's entries are taken back before its package object is destroyed.
 */
#include "qeledit/framework/design/DesignHost.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/design/DefaultEditor.h"
#include "qeledit/framework/design/DesignErrors.h"
#include "qeledit/framework/design/Package.h"

#include <algorithm>

namespace fw {

namespace {

// Set only while RunRegistration is at work, so Active() gives nullptr outside a registration.
TDesignHost* activeHost = nullptr;

// Steps from Class up to Ancestor, -1 when Class does not descend from it.
int Distance(TClass Class, TClass Ancestor) {
    // A class is 0 steps from itself and 1 from its parent; GetComponentEditor takes the smallest
    // distance.
    int steps = 0;
    for (TClass c = Class; c != nullptr; c = c->Parent, ++steps) {
        if (c == Ancestor)
            return steps;
    }
    return -1;
}

} // namespace

TDesignHost::TDesignHost() = default;

TDesignHost::~TDesignHost() {
    // Goes from the newest back: LoadPackage accepts a package only after those it requires, so
    // the last one has no dependents left.
    while (!packages_.empty()) {
        const TPackage* last = packages_.back().get();
        try {
            UnloadPackage(last->Name());
        } catch (const Exception&) {
            // A failing finalization already closed the module; anything else must not keep it
            // open past the host.
            if (!packages_.empty() && packages_.back().get() == last) {
                UnregisterModuleClasses(last);
                packages_.pop_back();
            }
        }
    }
    // What was registered outside any package carries a null module and goes last.
    UnregisterModuleClasses(nullptr);
}

TDesignHost* TDesignHost::Active() {
    return activeHost;
}

void TDesignHost::CheckComponentClass(TClass AClass) const {
    if (AClass == nullptr)
        throw EDesignError("Cannot register a component class that is nil");
    if (!AClass->InheritsFrom(&TComponent::ClassInfo))
        throw EDesignError(AClass->ClassName() + " is not a component class");
    for (const TPaletteEntry& entry : palette_) {
        // The same class may come again, but not another class of the same name:
        // FindComponentClass goes by name and returns the first match.
        if (entry.Class != AClass && SameText(entry.Class->Name, AClass->Name))
            throw EDesignError("A class named " + AClass->ClassName() +
                               " is already registered in the designer");
    }
}

void TDesignHost::TrackClasses(const std::function<void()>& Step) {
    const std::vector<TClass> before = RegisteredClasses();
    // Record what appeared even when Step fails part way, so that it can be taken back.
    auto record = [&] {
        for (TClass cls : RegisteredClasses()) {
            // A nested call, as when the procedure itself calls RegisterComponents, may have
            // recorded the class already. Without the search in classes_ the outer call would add
            // it a second time.
            const bool known = std::find(before.begin(), before.end(), cls) != before.end() ||
                               std::any_of(classes_.begin(), classes_.end(),
                                           [cls](const TClassEntry& e) { return e.Class == cls; });
            if (!known)
                classes_.push_back({cls, registering_});
        }
    };
    const TScopeGuard recording(record);
    Step();
}

void TDesignHost::AddToPalette(const std::string& Page, const std::vector<TClass>& Classes) {
    // The whole list is checked before the first class is registered, so a class refused here
    // leaves nothing of this call behind.
    for (TClass cls : Classes)
        CheckComponentClass(cls);
    TrackClasses([&] {
        for (TClass cls : Classes) {
            fw::RegisterClass(cls);
            const bool listed =
                std::any_of(palette_.begin(), palette_.end(),
                            [cls](const TPaletteEntry& e) { return e.Class == cls; });
            // A class registered again keeps its first page and module.
            if (!listed)
                palette_.push_back({Page, cls, registering_});
        }
    });
}

void TDesignHost::RegisterComponents(const std::string& Page, const std::vector<TClass>& Classes) {
    if (Trim(Page).empty())
        throw EDesignError("Components must be registered on a palette page with a name");
    AddToPalette(Page, Classes);
}

void TDesignHost::RegisterNoIcon(const std::vector<TClass>& Classes) {
    // The empty page marks a class that FindComponentClass finds but Palette and ClassesOnPage
    // leave out. RegisterComponents refuses blank page names, so the two kinds stay apart.
    AddToPalette("", Classes);
}

void TDesignHost::RegisterClass(TClass AClass) {
    TrackClasses([&] { fw::RegisterClass(AClass); });
}

void TDesignHost::RegisterComponentEditor(TClass ComponentClass,
                                          TComponentEditorClass EditorClass) {
    if (ComponentClass == nullptr || !ComponentClass->InheritsFrom(&TComponent::ClassInfo))
        throw EDesignError("A component editor must be registered for a component class");
    if (!EditorClass)
        throw EDesignError("The component editor for " + ComponentClass->ClassName() + " is empty");
    editors_.push_back({ComponentClass, std::move(EditorClass), registering_});
}

// Calls may nest: the previous host and module are put back when the procedure returns or throws.
// TrackClasses has finished recording by then, so new classes are still entered under Module.
void TDesignHost::RunRegistration(const TPackage* Module, const std::function<void()>& Procedure) {
    TDesignHost* previousHost = activeHost;
    const TPackage* previousModule = registering_;
    activeHost = this;
    registering_ = Module;
    struct TRestore {
        TDesignHost*& Host;
        TDesignHost* OldHost;
        const TPackage*& Module;
        const TPackage* OldModule;
        ~TRestore() {
            Host = OldHost;
            Module = OldModule;
        }
    } restore{activeHost, previousHost, registering_, previousModule};
    TrackClasses(Procedure);
}

void TDesignHost::Register(const std::function<void()>& Procedure) {
    // Passes on the current module, so a call made during a package's registration still counts
    // for that package.
    RunRegistration(registering_, Procedure);
}

std::vector<TPalettePage> TDesignHost::Palette() const {
    std::vector<TPalettePage> pages;
    for (const TPaletteEntry& entry : palette_) {
        if (entry.Page.empty())
            continue;
        // Pages appear in the order they were first used and keep the first spelling: "Data"
        // followed by "data" gives one page, "Data".
        auto page = std::find_if(pages.begin(), pages.end(), [&](const TPalettePage& p) {
            return SameText(p.Name, entry.Page);
        });
        if (page == pages.end())
            page = pages.insert(pages.end(), TPalettePage{entry.Page, {}});
        page->Classes.push_back(entry.Class);
    }
    return pages;
}

std::vector<std::string> TDesignHost::PalettePages() const {
    std::vector<std::string> names;
    for (const TPalettePage& page : Palette())
        names.push_back(page.Name);
    return names;
}

std::vector<TClass> TDesignHost::ClassesOnPage(const std::string& Page) const {
    std::vector<TClass> classes;
    for (const TPaletteEntry& entry : palette_) {
        if (!entry.Page.empty() && SameText(entry.Page, Page))
            classes.push_back(entry.Class);
    }
    return classes;
}

bool TDesignHost::IsNoIcon(TClass AClass) const {
    return std::any_of(palette_.begin(), palette_.end(), [AClass](const TPaletteEntry& e) {
        return e.Class == AClass && e.Page.empty();
    });
}

TClass TDesignHost::FindComponentClass(const std::string& ClassName) const {
    for (const TPaletteEntry& entry : palette_) {
        if (SameText(entry.Class->Name, ClassName))
            return entry.Class;
    }
    return nullptr;
}

std::unique_ptr<TComponentEditor> TDesignHost::GetComponentEditor(TComponent* Component,
                                                                  IDesigner* Designer) const {
    if (Component == nullptr)
        throw EDesignError("There is no component to edit");
    const TEditorEntry* best = nullptr;
    int bestDistance = -1;
    for (const TEditorEntry& entry : editors_) {
        const int distance = Distance(Component->ClassType(), entry.ComponentClass);
        // The nearest ancestor wins: an editor for the parent class (1) beats one for the
        // grandparent (2) in either order. With equal distances the <= lets the later registration
        // replace the earlier.
        if (distance >= 0 && (best == nullptr || distance <= bestDistance)) {
            best = &entry;
            bestDistance = distance;
        }
    }
    if (best == nullptr)
        return std::make_unique<TDefaultEditor>(Component, Designer);
    std::unique_ptr<TComponentEditor> editor = best->EditorClass(Component, Designer);
    if (!editor)
        throw EDesignError("The component editor for " + best->ComponentClass->ClassName() +
                           " made no editor");
    return editor;
}

// The package joins packages_ only after its registration succeeded, so a failure at any step
// leaves the list as it was, and FindPackage does not find the package while it registers.
const TPackage& TDesignHost::LoadPackage(const std::string& Path) {
    std::unique_ptr<TPackage> package = TPackage::Open(Path);
    if (FindPackage(package->Name()) != nullptr)
        throw EPackageError("Package " + package->Name() + " is already loaded");
    for (const std::string& required : package->Requires()) {
        if (FindPackage(required) == nullptr)
            throw EPackageError("Package " + package->Name() + " requires package " + required +
                                ", which is not loaded");
    }
    if (!package->HasRegister())
        throw EPackageError("Package " + package->Name() +
                            " is run-time only and cannot be installed in the designer");
    const TPackage* module = package.get();
    bool initialized = false;
    {
        // Taken back when the registration fails; its error is the one to report.
        const TScopeGuard undo(
            [&] {
                UnregisterModuleClasses(module);
                // The flag is set only once Initialize has returned, so a package whose Initialize
                // threw is not finalized.
                if (initialized)
                    package->Finalize();
            },
            TGuardRun::OnFailure);
        RunRegistration(module, [&] {
            package->Initialize();
            initialized = true;
            package->Register();
        });
    }
    packages_.push_back(std::move(package));
    return *packages_.back();
}

void TDesignHost::UnloadPackage(const std::string& Name) {
    auto it = std::find_if(packages_.begin(), packages_.end(),
                           [&](const auto& p) { return SameText(p->Name(), Name); });
    if (it == packages_.end())
        throw EPackageError("Package " + Name + " is not loaded");
    // Checked before anything changes, so a refusal leaves the package loaded with all its
    // registrations.
    for (const auto& other : packages_) {
        for (const std::string& required : other->Requires()) {
            if (SameText(required, Name))
                throw EPackageError("Package " + (*it)->Name() + " cannot be unloaded: package " +
                                    other->Name() + " requires it");
        }
    }
    // Declared before takeBack and so destroyed after it: the entries go while the package object
    // still exists, also when Finalize throws.
    std::unique_ptr<TPackage> package = std::move(*it);
    packages_.erase(it);
    // Whatever finalization does, nothing of the module may stay registered once it is closed.
    struct TTakeBack {
        TDesignHost& Host;
        const TPackage* Module;
        ~TTakeBack() { Host.UnregisterModuleClasses(Module); }
    } takeBack{*this, package.get()};
    package->Finalize();
}

const TPackage* TDesignHost::FindPackage(const std::string& Name) const {
    for (const auto& package : packages_) {
        if (SameText(package->Name(), Name))
            return package.get();
    }
    return nullptr;
}

std::vector<const TPackage*> TDesignHost::Packages() const {
    std::vector<const TPackage*> list;
    for (const auto& package : packages_)
        list.push_back(package.get());
    return list;
}

void TDesignHost::UnregisterModuleClasses(const TPackage* Module) {
    std::erase_if(palette_, [Module](const TPaletteEntry& e) { return e.Module == Module; });
    std::erase_if(editors_, [Module](const TEditorEntry& e) { return e.Module == Module; });
    // Classes are unregistered in the reverse of the order they were recorded. classes_ is erased
    // from only after the loop, since erasing would invalidate its iterators.
    for (auto it = classes_.rbegin(); it != classes_.rend(); ++it) {
        if (it->Module == Module)
            UnRegisterClass(it->Class);
    }
    std::erase_if(classes_, [Module](const TClassEntry& e) { return e.Module == Module; });
}

} // namespace fw
