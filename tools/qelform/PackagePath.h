#pragma once
// Where qelform finds the package module: installed beside qelform's own installation, else
// where the build tree made it.

#include <string>

namespace qelform {

std::string PackageModulePath();

} // namespace qelform
