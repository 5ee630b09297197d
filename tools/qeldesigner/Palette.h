#pragma once
// The designer's palette: the framework's standard controls on a page of their own, then the
// pages of every package module loaded (the project's QelEditD4 by default, as qelform design
// finds it, and any given with --package).

#include "qeledit/framework/design/DesignHost.h"
#include "qeledit/framework/graphics/Bitmap.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qeldesigner {

// Registers the standard page and loads Packages in order; EPackageError for one that cannot
// be loaded.
void BuildPalette(fw::TDesignHost& Host, const std::vector<std::string>& Packages);

// The palette's pictures by class: a package module holds a bitmap resource named after each of
// its classes in upper case (TQELEDIT). Classes without one are left out (they get a text button).
using TPaletteImages = std::map<fw::TClass, std::shared_ptr<fw::TBitmap>>;
TPaletteImages LoadPaletteImages(const fw::TDesignHost& Host);

} // namespace qeldesigner
