#pragma once
// One loaded package module: its handle, its identity and its entry points (see PackageAbi.h).
// TDesignHost loads, registers and unloads packages; the module is closed when the TPackage is
// destroyed.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/PackageAbi.h"

#include <memory>
#include <string>
#include <vector>

namespace fw {

class QEL_API TPackage {
public:
    // Opens the module at Path and reads its identity. Raises EPackageError (with the loader's
    // text) for a file that cannot be loaded, is not a package or lacks an entry point.
    static std::unique_ptr<TPackage> Open(const std::string& Path);
    TPackage(const TPackage&) = delete;
    TPackage& operator=(const TPackage&) = delete;
    ~TPackage();

    const std::string& Path() const { return path_; }
    const std::string& Name() const { return name_; }
    const std::string& Description() const { return description_; }
    std::uint32_t Flags() const { return flags_; }
    const std::vector<std::string>& Requires() const { return requires_; }
    const std::vector<std::string>& Contains() const { return contains_; }
    bool HasRegister() const { return register_ != nullptr; }

    // Run the entry points; an exception becomes EPackageError naming the package and the step.
    void Initialize();
    void Register();
    void Finalize();

private:
    TPackage(std::string Path, void* Handle);
    void Run(TPackageProc Proc, const char* Step);

    std::string path_;
    void* handle_;
    std::string name_;
    std::string description_;
    std::uint32_t flags_ = 0;
    std::vector<std::string> requires_;
    std::vector<std::string> contains_;
    TPackageProc initialize_ = nullptr;
    TPackageProc finalize_ = nullptr;
    TPackageProc register_ = nullptr;
};

} // namespace fw
