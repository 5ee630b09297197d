#pragma once
// The designer host: the component palette, the component editors, the classes registered for
// streaming and the loaded packages. Everything a package registers is remembered with the
// package, so that unloading the package takes it all away again.
//
// Packages reach the host through the free functions of Registration.h, which go to the host
// whose registration is running (Register, LoadPackage).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/ClassInfo.h"
#include "qeledit/framework/design/ComponentEditor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class TPackage;

struct QEL_API TPalettePage {
    std::string Name;
    std::vector<TClass> Classes;
};

class QEL_API TDesignHost {
public:
    TDesignHost();
    TDesignHost(const TDesignHost&) = delete;
    TDesignHost& operator=(const TDesignHost&) = delete;
    // Unloads the packages, the last loaded first, and takes back what this host registered.
    ~TDesignHost();

    // Puts the component classes on Page (made when new, after the pages there are), in order,
    // and registers them for streaming. A class already on the palette keeps its place.
    // EDesignError for a class that is no component or whose name another class has.
    void RegisterComponents(const std::string& Page, const std::vector<TClass>& Classes);
    // Component classes known to the designer and to streaming but shown on no page.
    void RegisterNoIcon(const std::vector<TClass>& Classes);
    void RegisterClass(TClass AClass);
    // Editor classes serve ComponentClass and its descendants; for the same class the later
    // registration wins.
    void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass);
    // Runs a registration procedure with this host taking the free registration functions.
    void Register(const std::function<void()>& Procedure);

    // The pages in the order they were made, with their classes in registration order.
    std::vector<TPalettePage> Palette() const;
    std::vector<std::string> PalettePages() const;
    // Empty for a page that does not exist; the name ignores letter case.
    std::vector<TClass> ClassesOnPage(const std::string& Page) const;
    bool IsNoIcon(TClass AClass) const;
    // A palette or no-icon class by name (ignoring case), nullptr when none.
    TClass FindComponentClass(const std::string& ClassName) const;

    // The editor of the nearest registered ancestor of Component's class, else a
    // TDefaultEditor.
    std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* Component,
                                                         IDesigner* Designer) const;

    // Loads, initializes and registers a package (see PackageAbi.h); EPackageError when it
    // cannot, leaving nothing of it behind.
    const TPackage& LoadPackage(const std::string& Path);
    // Finalizes the package, takes back what it registered and closes the module. EPackageError
    // for a package that is not loaded or that another loaded package requires.
    void UnloadPackage(const std::string& Name);
    const TPackage* FindPackage(const std::string& Name) const;
    std::vector<const TPackage*> Packages() const;
    // Takes back everything registered while Module was registering (nullptr: what was
    // registered outside any package).
    void UnregisterModuleClasses(const TPackage* Module);

    // The host whose registration is running, nullptr outside one.
    static TDesignHost* Active();

private:
    struct TPaletteEntry {
        std::string Page; // "" for a no-icon class
        TClass Class;
        const TPackage* Module;
    };
    struct TEditorEntry {
        TClass ComponentClass;
        TComponentEditorClass EditorClass;
        const TPackage* Module;
    };
    struct TClassEntry {
        TClass Class;
        const TPackage* Module;
    };

    void AddToPalette(const std::string& Page, const std::vector<TClass>& Classes);
    // Runs Step and remembers the classes it added to the class registry with the current module.
    void TrackClasses(const std::function<void()>& Step);
    void RunRegistration(const TPackage* Module, const std::function<void()>& Procedure);
    void CheckComponentClass(TClass AClass) const;

    std::vector<TPaletteEntry> palette_;
    std::vector<TEditorEntry> editors_;
    std::vector<TClassEntry> classes_;
    std::vector<std::unique_ptr<TPackage>> packages_;
    const TPackage* registering_ = nullptr;
};

} // namespace fw
