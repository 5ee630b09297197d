#pragma once
// The commands of qelform. Each returns the exit status: 0 done, 1 the form file has an error
// (reported as FILE:LINE:COLUMN: message), 2 the command cannot run as asked.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace fw {
class TComponent;
class TCustomForm;
struct TFormObject;
} // namespace fw

namespace qelform {

// Check and Format load with connections deferred: a database or dataset in the file keeps
// Connected and Active as written but opens nothing, so neither touches a file or a server.
// Prints the components of the file as an indented tree of "Name: TClass".
int Check(const std::string& path, std::ostream& out, std::ostream& err);
// Writes the file back in canonical form, to out or (InPlace) over the file.
int Format(const std::string& path, bool inPlace, std::ostream& out, std::ostream& err);

struct TRenderRequest {
    std::string Path;
    std::string Output;
    std::string Focus; // the control to focus, or ""
    int Width = 0;     // 0: the form's own size
    int Height = 0;
    bool Connect = false; // open the form's databases and datasets; deferred otherwise
};
// Shows the form without a display, paints it and writes its pixels to Output.
int Render(const TRenderRequest& request, std::ostream& out, std::ostream& err);
// Shows the form in a real window on $DISPLAY until it is closed.
int Run(const std::string& path, std::ostream& out, std::ostream& err);

// The components of the file, or nullptr after reporting why not with the exit status in
// status.
std::unique_ptr<fw::TComponent> LoadComponents(const std::string& path, std::ostream& err,
                                               int& status);
// The same for a file whose root object is a form (TForm or a registered descendant). Inspect,
// when set, sees the file's tree before any object is made.
std::unique_ptr<fw::TCustomForm>
LoadForm(const std::string& path, std::ostream& err, int& status,
         const std::function<void(const fw::TFormObject&)>& inspect = nullptr);

// LoadComponents with connections deferred (see Check).
std::unique_ptr<fw::TComponent> LoadComponentsDeferred(const std::string& path, std::ostream& err,
                                                       int& status);

// The file at path opens with a UTF-8 byte order mark; a rewrite of the file keeps it.
bool StartsWithByteOrderMark(const std::string& path);

// Registers the classes of every framework layer this build has.
void RegisterKnownClasses();

} // namespace qelform
