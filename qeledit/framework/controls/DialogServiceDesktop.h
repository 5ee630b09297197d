#pragma once
// The desktop's own file chooser as the dialog service: zenity, else kdialog, whichever is
// found on PATH; where neither is, the framework's own dialog (OpenFileForm.h). The chooser runs
// as a child process started with an argument vector (no shell), and its standard output is read
// back byte for byte. Text goes out as UTF-8 (titles and filter names made valid UTF-8, paths as
// their bytes) and names come back unchanged, as the file system's bytes.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/DialogService.h"

#include <string>
#include <vector>

namespace fw {

class QEL_API TDesktopDialogService : public IDialogService {
public:
    // EDialogError when the chooser cannot be started, it fails or is killed,
    // or its answer is not a usable name. Exit status 1 is the user cancelling.
    TOpenFileResult OpenFile(const TOpenFileRequest& Request) override;

    // "zenity" or "kdialog", the first of them that PATH holds; "" when neither.
    static std::string FindChooser();
    // The argument vector (argv[0] first, UTF-8) that Chooser is run with for Request.
    static std::vector<std::string> ChooserArguments(const std::string& Chooser,
                                                     const TOpenFileRequest& Request);
};

} // namespace fw
