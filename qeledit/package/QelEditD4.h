#pragma once
// The package module QelEditD4: a shared library that a designer host loads with
// fw::TDesignHost::LoadPackage (see framework/design/PackageAbi.h). Loading it registers it as
// a module of the framework named after its file, holding the package's resources, and makes
// it the module that the components load their bitmaps from; unloading takes that back.
//
// Its identity for the host: name "QelEditD4", description "QelEdit components", the contained
// units in order. The framework the package was first built on came in the runtime packages
// "Vclmid40", "Vclx40", "Vcldb40" and "vcl40"; here the host itself provides the framework, so
// they are named in the PACKAGEINFO resource and not asked of the host.

#include "qeledit/framework/design/PackageAbi.h"

extern "C" const fw::TPackageInfo* qel_package_info();
// The units' start-up: their classes are registered for form files.
extern "C" void qel_package_initialize();
extern "C" void qel_package_finalize();
// Register of unit QelRegEdt.
extern "C" void qel_package_register();
