/*
 * Wraps the dynamic loader calls for one package module. Open loads the library, checks its
 * information record and copies it, then resolves the entry points. Neither Open nor the
 * destructor runs Initialize, Register or Finalize, so the owner has to call them in order. The
 * destructor closes the module, after which its code and static data must no longer be used.
 */
#include "qeledit/framework/design/Package.h"

#include "qeledit/framework/design/DesignErrors.h"

#include <dlfcn.h>

namespace fw {

namespace {

// dlerror also clears the pending message, so each failure can be read only once.
std::string LoaderError() {
    const char* text = dlerror();
    return text != nullptr ? text : "unknown loader error";
}

std::vector<std::string> Names(const char* const* List) {
    std::vector<std::string> names;
    for (; List != nullptr && *List != nullptr; ++List)
        names.emplace_back(*List);
    return names;
}

} // namespace

TPackage::TPackage(std::string Path, void* Handle) : path_(std::move(Path)), handle_(Handle) {}

TPackage::~TPackage() {
    dlclose(handle_);
}

std::unique_ptr<TPackage> TPackage::Open(const std::string& Path) {
    if (Path.empty())
        throw EPackageError("Cannot load a package without a file name");
    dlerror();
    // RTLD_NOW makes an unresolved function reference fail here instead of at a later call;
    // RTLD_LOCAL keeps the identically named entry points of different packages apart.
    void* handle = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        throw EPackageError("Cannot load package " + Path + ": " + LoaderError());
    // From here the object owns the handle, so each throw below closes the module.
    std::unique_ptr<TPackage> package(new TPackage(Path, handle));

    auto lookup = [&](const char* Entry) { return dlsym(handle, Entry); };
    dlerror();
    auto info = reinterpret_cast<TPackageInfoProc>(lookup(PackageInfoEntry));
    if (info == nullptr)
        throw EPackageError(Path + " is not a package: " + LoaderError());
    const TPackageInfo* data = info();
    if (data == nullptr || data->Name == nullptr || *data->Name == '\0')
        throw EPackageError(Path + " is not a package: its package information is empty");
    // A mismatch is rejected before the remaining fields are read and the other entry points are
    // looked up.
    if (data->AbiVersion != PackageAbiVersion)
        throw EPackageError("Package " + std::string(data->Name) + " (" + Path +
                            ") was built for package interface " +
                            std::to_string(data->AbiVersion) + ", this designer uses " +
                            std::to_string(PackageAbiVersion));
    package->name_ = data->Name;
    package->description_ = data->Description != nullptr ? data->Description : "";
    package->flags_ = data->Flags;
    package->requires_ = Names(data->Requires);
    package->contains_ = Names(data->Contains);

    // Register may be absent only with pfRunOnly set: Flags 0x5 & 0x4 is nonzero, so a missing
    // entry stays nullptr, while Flags 0x2 makes it an error.
    auto entry = [&](const char* Entry, bool Required) {
        dlerror();
        auto proc = reinterpret_cast<TPackageProc>(lookup(Entry));
        if (proc == nullptr && Required)
            throw EPackageError("Package " + package->name_ + " (" + Path +
                                ") lacks the entry point " + Entry + ": " + LoaderError());
        return proc;
    };
    package->initialize_ = entry(PackageInitializeEntry, true);
    package->finalize_ = entry(PackageFinalizeEntry, true);
    package->register_ = entry(PackageRegisterEntry, (package->flags_ & pfRunOnly) == 0);
    return package;
}

void TPackage::Run(TPackageProc Proc, const char* Step) {
    // Only exceptions derived from std::exception are translated; others pass through.
    try {
        Proc();
    } catch (const std::exception& e) {
        throw EPackageError("Package " + name_ + " failed to " + Step + ": " + e.what());
    }
}

void TPackage::Initialize() {
    Run(initialize_, "initialize");
}

void TPackage::Register() {
    if (register_ == nullptr)
        throw EPackageError("Package " + name_ + " is run-time only and registers nothing");
    Run(register_, "register");
}

void TPackage::Finalize() {
    Run(finalize_, "finalize");
}

} // namespace fw
