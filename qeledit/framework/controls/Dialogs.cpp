/*
 * Runs the open-file dialog component from its published settings to its stored result. Run builds
 * a request, calls OnShow, asks the current dialog service, calls OnClose and checks the returned
 * names. The component's file list, file name and filter index change after all of that has
 * succeeded, so a cancelled or refused dialog leaves the earlier result in place. Event handlers
 * may delete the component along the way, which is why Run tracks its own lifetime.
 */
#include "qeledit/framework/controls/Dialogs.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/win/InputFocus.h"

#include <filesystem>
#include <system_error>

namespace fw {

namespace {

// On POSIX a path keeps the bytes of the string, so a name that is not valid UTF-8 still reaches
// the file system unchanged.
std::filesystem::path FsPath(const std::string& Name) {
    return std::filesystem::path(Name);
}

} // namespace

void TCommonDialog::Publish(TPropertyBuilder<TCommonDialog>& p) {
    p.Bool("Ctl3D", &TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D, true)
        .Int("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext, 0)
        .Event("OnClose", &TCommonDialog::OnClose, &TCommonDialog::SetOnClose)
        .Event("OnShow", &TCommonDialog::OnShow, &TCommonDialog::SetOnShow);
}

TCommonDialog::TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

void TCommonDialog::DoShow() {
    if (onShow_)
        onShow_(this);
}

void TCommonDialog::DoClose() {
    if (onClose_)
        onClose_(this);
}

void TOpenDialog::Publish(TPropertyBuilder<TOpenDialog>& p) {
    p.Str("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt, "")
        .Str("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName, "")
        .Str("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter, "")
        .Int("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex, 1)
        .Str("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir, "")
        .Set("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions, OpenOptionNames(),
             DefaultOptions)
        .Str("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle, "");
}

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), files_(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

TOpenFileRequest TOpenDialog::MakeRequest() const {
    TOpenFileRequest request;
    request.Title = title_;
    request.InitialDir = initialDir_;
    request.FileName = fileName_;
    request.DefaultExt = defaultExt_;
    // Raises EDialogError for a malformed filter. Run calls this before DoShow, so such a dialog
    // fails with neither OnShow nor OnClose called.
    request.Filters = ParseFilter(filter_);
    request.FilterIndex = filterIndex_;
    request.Options = options_;
    request.Owner = GetActiveWindow();
    return request;
}

std::vector<std::string> TOpenDialog::AcceptedNames(const TOpenFileResult& Result) const {
    std::vector<std::string> names = Result.Files;
    if (names.empty())
        throw EDialogError("The dialog was confirmed without a file name");
    // Like a name typed into the classic dialog; names picked from a list keep theirs.
    if (names.size() == 1)
        names[0] = WithDefaultExt(names[0], defaultExt_);
    // The default extension is already in place here, so "notes" with "txt" is looked up as
    // "notes.txt". The first name that fails refuses the whole answer. Passing error keeps the
    // file system calls from throwing: a folder that cannot be examined counts as missing. A bare
    // name has no parent path and skips the folder test.
    for (const std::string& name : names) {
        std::error_code error;
        const std::filesystem::path path = FsPath(name);
        if (options_.Contains(ofPathMustExist) && path.has_parent_path() &&
            !std::filesystem::is_directory(path.parent_path(), error))
            throw EDialogError(name + "\nPath does not exist.\nCheck the path and try again.");
        if (options_.Contains(ofFileMustExist) && !std::filesystem::exists(path, error))
            throw EDialogError(name + "\nFile not found.\nCheck the file name and try again.");
    }
    return names;
}

bool TOpenDialog::Execute() {
    // The empty start file tells Run to keep the component's own InitialDir and FileName.
    return Run("");
}

bool TOpenDialog::ExecuteAt(const std::string& StartFile) {
    return Run(StartFile);
}

bool TOpenDialog::Run(const std::string& StartFile) {
    // OnShow, OnClose and whatever runs during the modal dialog can delete this object, so members
    // may be touched after those calls only once alive has been asked.
    const TLifeTracker alive(lifeToken_);
    std::vector<std::string> names;
    int filterIndex = 0;
    try {
        TOpenFileRequest request = MakeRequest();
        // Changes the request but not the component's properties. "/data/in/a.txt" gives the
        // folder "/data/in" and the name "a.txt"; a bare "a.txt" gives an empty folder, which also
        // replaces InitialDir.
        if (!StartFile.empty()) {
            const std::filesystem::path start = FsPath(StartFile);
            request.InitialDir = start.parent_path().string();
            request.FileName = start.filename().string();
        }
        DoShow();
        if (alive.Deleted())
            return false;
        TOpenFileResult result;
        {
            // OnClose belongs to every show, also one whose chooser failed.
            const TScopeGuard close([this] { DoClose(); });
            result = DialogService().OpenFile(request);
        }
        if (alive.Deleted() || !result.Confirmed)
            return false;
        names = AcceptedNames(result);
        filterIndex = result.FilterIndex;
    } catch (...) {
        // A deleted dialog must not be handed on as the sender. Without an Application there is
        // nobody to report to, so the exception goes to the caller instead.
        TObject* sender = alive.Deleted() ? nullptr : this;
        if (!Application)
            throw;
        Application->HandleException(sender);
        return false;
    }
    files_->BeginUpdate();
    files_->Clear();
    for (const std::string& name : names)
        files_->Add(name);
    files_->EndUpdate();
    // AcceptedNames has refused an empty list, so there is a first name; with several files
    // chosen, FileName holds the first of them.
    fileName_ = names.front();
    // Zero means the chooser did not tell which filter was used, so the previous index stays.
    if (filterIndex > 0)
        filterIndex_ = filterIndex;
    return true;
}

} // namespace fw
