#pragma once
// The commands of qelform. Each returns the exit status: 0 done, 1 the form file has an error
// (reported as FILE:LINE:COLUMN: message), 2 the command cannot run as asked.

#include <iosfwd>
#include <optional>
#include <string>

namespace qelform {

// Prints the components of the file as an indented tree of "Name: TClass".
int Check(const std::string& path, std::ostream& out, std::ostream& err);
// Writes the file back in canonical form, to out or (InPlace) over the file.
int Format(const std::string& path, bool inPlace, std::ostream& out, std::ostream& err);

struct TRenderRequest {
    std::string Path;
    std::string Output;
    std::string Focus; // the component to focus first, or ""
    int Width = 0;     // 0: the form's own size
    int Height = 0;
};
int Render(const TRenderRequest& request, std::ostream& out, std::ostream& err);

// Registers the classes of every framework layer this build has.
void RegisterKnownClasses();

} // namespace qelform
