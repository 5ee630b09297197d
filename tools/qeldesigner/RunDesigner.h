#pragma once
// qeldesigner on the X display: the designer's windows until the main one is closed. Args:
// [FILE] [--package PATH]...; the project's QelEditD4 module is always loaded, as qelform design
// finds it, and each --package module after it. Returns 0 done, 1 FILE could not be opened,
// 2 wrong usage, no display or a package that does not load (the reason on Err).

#include <iosfwd>
#include <string>
#include <vector>

namespace qeldesigner {

int RunDesigner(const std::vector<std::string>& Args, std::ostream& Err);

} // namespace qeldesigner
