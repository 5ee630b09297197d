#pragma once
// What a package module exports for TDesignHost::LoadPackage.
//
// A package is a shared library (a CMake MODULE made with qel_package_module) that exports
// these C entry points:
//
//   extern "C" const fw::TPackageInfo* qel_package_info();  // identity; must not throw
//   extern "C" void qel_package_initialize();  // after loading: the units' start-up work
//   extern "C" void qel_package_finalize();    // before unloading: the units' clean-up
//   extern "C" void qel_package_register();    // design time only: the package's Register
//
// The host calls them in the order info, initialize, register, and finalize before it unloads
// the module. initialize, register and finalize may throw fw::Exception; the host reports it as
// EPackageError. qel_package_register may be left out by a run-time-only package.
//
// Sharing the framework. The package does not link the framework libraries: its references to
// framework classes, class information and registration functions stay undefined in the module
// and are bound, when the host loads it (dlopen with RTLD_NOW), to the host executable's own
// copies. So there is one class tree, one class registry and one designer: a class of the
// package descends from the host's TComponent, and the package's Register reaches the
// TDesignHost that is loading it through the free functions of Registration.h. For that the
// host executable exports the framework (qel_design_host in framework/design/CMakeLists.txt:
// ENABLE_EXPORTS and the whole framework archives linked in), and host and package are built
// from the same sources with the same compiler and options.

#include "qeledit/framework/base/Export.h"

#include <cstdint>

namespace fw {

// The version of this interface that a package was built for (TPackageInfo::AbiVersion).
inline constexpr std::uint32_t PackageAbiVersion = 1;

// TPackageInfo::Flags.
inline constexpr std::uint32_t pfNeverBuild = 0x1;
inline constexpr std::uint32_t pfDesignOnly = 0x2;
inline constexpr std::uint32_t pfRunOnly = 0x4;

// Plain C data, all strings static in the module. Requires and Contains end with a nullptr.
struct QEL_API TPackageInfo {
    std::uint32_t AbiVersion;    // PackageAbiVersion
    std::uint32_t Flags;         // pf* bits
    const char* Name;            // the package's name, unique among the loaded packages
    const char* Description;     // shown in the designer's list of packages
    const char* const* Requires; // names of packages that must be loaded first
    const char* const* Contains; // the units the package contains, in initialization order
};

inline constexpr const char* PackageInfoEntry = "qel_package_info";
inline constexpr const char* PackageInitializeEntry = "qel_package_initialize";
inline constexpr const char* PackageFinalizeEntry = "qel_package_finalize";
inline constexpr const char* PackageRegisterEntry = "qel_package_register";

using TPackageInfoProc = const TPackageInfo* (*)();
using TPackageProc = void (*)();

} // namespace fw
