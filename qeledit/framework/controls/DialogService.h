#pragma once
// What an open-file dialog asks of the desktop, and the service that answers it. The
// application chooses the service (SetDialogService); the default runs the desktop's own file
// chooser. Tests and headless runs install a scripted service instead.
//
// All text here is UTF-8, like the rest of the framework; file names are the file system's bytes,
// which may not be valid UTF-8.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/Set.h"
#include "qeledit/framework/base/WinTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// A dialog could not run or gave an answer the dialog cannot accept.
class QEL_API EDialogError : public Exception {
public:
    using Exception::Exception;
};

enum TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing
};
using TOpenOptions = TSet<TOpenOption>;

// The element names by value, for the published-property table.
QEL_API const std::vector<std::string>& OpenOptionNames();

// One entry of a filter: "Text files" with the globs {"*.txt", "*.text"}.
struct QEL_API TFileFilter {
    std::string Description;
    std::vector<std::string> Patterns;
    bool operator==(const TFileFilter&) const = default;
};

// "Text files|*.txt;*.text|All files|*.*" as description/pattern pairs. Globs are separated by
// ';' and trimmed. A single trailing '|' is allowed; a description without a pattern, or a
// pattern without any glob, raises EDialogError. An empty filter has no entries.
QEL_API std::vector<TFileFilter> ParseFilter(std::string_view Filter);

// Name with DefaultExt ("txt" or ".txt") added when the last component of Name has no
// extension, as a dialog treats a typed name; Name as it is when DefaultExt is empty.
QEL_API std::string WithDefaultExt(const std::string& Name, const std::string& DefaultExt);

struct QEL_API TOpenFileRequest {
    std::string Title;
    std::string InitialDir;
    std::string FileName;
    std::string DefaultExt;
    std::vector<TFileFilter> Filters;
    int FilterIndex = 1; // 1-based into Filters
    TOpenOptions Options;
    // The window the chooser belongs to (the active one when the dialog runs); 0 for none.
    HWND Owner = nullptr;
};

struct QEL_API TOpenFileResult {
    bool Confirmed = false;
    // The chosen names, full paths where the chooser gives them; one unless multi-select.
    std::vector<std::string> Files;
    // The filter the user ended with, 1-based; 0 when the chooser does not tell.
    int FilterIndex = 0;
};

class QEL_API IDialogService {
public:
    virtual ~IDialogService() = default;
    // Runs modally. Confirmed false means the user cancelled; a chooser that cannot run or
    // fails raises EDialogError.
    virtual TOpenFileResult OpenFile(const TOpenFileRequest& Request) = 0;
};

// Installs Service for every dialog; nullptr goes back to the desktop chooser.
QEL_API void SetDialogService(std::unique_ptr<IDialogService> Service);
QEL_API IDialogService& DialogService();

} // namespace fw
