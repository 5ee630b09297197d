#pragma once
// qelform design: the designer from the command line. Loads the package module into this
// process (a design host), reads the form file keeping handler names it cannot bind, and runs
// subcommands given as arguments (one argument each) or, when there are none, as lines of
// standard input:
//   palette                       the palette pages and their classes
//   verbs COMPONENT               the component editor's verbs, by index
//   verb COMPONENT INDEX [ACTION] runs a verb; a collection editor it opens takes ACTION:
//                                 list (the default), add, delete N, move FROM TO,
//                                 set N PROP VALUE
//   set COMPONENT PROP VALUE      sets a published property as the object inspector does
//   save [FILE]                   writes the form to FILE, or back over its own file
// Words are separated by blanks; "double quotes" keep blanks in a word.

#include "qeledit/framework/design/DesignHost.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace qelform {

// Args: FILE, then --package PATH and the subcommands. Returns 0 done, 1 the form file has an
// error, 2 wrong usage or a subcommand failed (the first failure stops the run).
int Design(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err);

// A design host with the package module loaded, so that form files can hold the package's
// components; nullptr (with the reason on err) when the module cannot be loaded. The host must
// outlive every component read.
std::unique_ptr<fw::TDesignHost> LoadPackageModule(std::ostream& err);

} // namespace qelform
