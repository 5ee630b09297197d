#pragma once
// The designer's palette: the framework's standard controls on a page of their own, then the
// pages of every package module loaded (the project's QelEditD4 by default, as qelform design
// finds it, and any given with --package).

#include "qeledit/framework/design/DesignHost.h"

#include <string>
#include <vector>

namespace qeldesigner {

// Registers the standard page and loads Packages in order; EPackageError for one that cannot
// be loaded.
void BuildPalette(fw::TDesignHost& Host, const std::vector<std::string>& Packages);

} // namespace qeldesigner
