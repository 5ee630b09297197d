/*
 * Builds a modal dialog that picks files from one folder at a time. Prepare comes before showing:
 * it stores the request and settles the filter, the starting folder and the name. The current
 * folder, filter index and typed pattern are shared state, from which Refill rebuilds the list.
 * Selecting in the list only writes names into the name edit; Accept reads them back from there,
 * so the edit's text decides what is opened. Confirm fills the result and ends the modal loop, and
 * the service hands that result out only after mrOk.
 */
#include "qeledit/framework/controls/OpenFileForm.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/FileDialogList.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/SpeedButton.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/MessageBeep.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/WindowPos.h"

#include <algorithm>
#include <fnmatch.h>
#include <system_error>

namespace fw {

namespace fs = std::filesystem;

namespace {

constexpr int kClientWidth = 460;
constexpr int kClientHeight = 330;

// The form is both owner and parent. Anchors differ per label because one row stays at the top
// while the other follows the bottom edge.
TPanel* MakeLabel(TOpenFileForm* Form, const char* Caption, int Top, TAnchors Anchors) {
    auto* label = new TPanel(Form);
    label->SetParent(Form);
    label->SetBounds(8, Top, 76, 22);
    // A new panel has a raised bevel and a centred caption; both are turned off so that it looks
    // like plain text beside its edit.
    label->SetBevelOuter(bvNone);
    label->SetAlignment(taLeftJustify);
    label->SetCaption(Caption);
    label->SetAnchors(Anchors);
    return label;
}

// Bounds holds corners, while SetBounds wants a size: a top of h - 32 and a bottom of h - 6 give a
// height of 26.
TSpeedButton* MakeButton(TOpenFileForm* Form, const std::string& Caption, RECT Bounds,
                         TAnchors Anchors) {
    auto* button = new TSpeedButton(Form);
    button->SetParent(Form);
    button->SetBounds(Bounds.left, Bounds.top, Bounds.right - Bounds.left,
                      Bounds.bottom - Bounds.top);
    button->SetCaption(Caption);
    button->SetAnchors(Anchors);
    return button;
}

// "\"a.txt\" \"b.txt\"" as the names inside the quotes; a name without quotes as itself.
std::vector<std::string> TypedNames(const std::string& Text) {
    // Without quotes the whole text is one name, spaces included. Empty text gives one empty name,
    // not an empty list, so callers have to test for both.
    if (Text.find('"') == std::string::npos)
        return {Text};
    std::vector<std::string> names;
    std::size_t at = 0;
    // For "a.txt" "b.txt" the first pass finds quotes at 0 and 6, takes the five characters
    // between them and goes on from 7. Text outside the quotes is skipped.
    while ((at = Text.find('"', at)) != std::string::npos) {
        const std::size_t end = Text.find('"', at + 1);
        // With no closing quote the name runs to the end of the text. A quote as the last
        // character is fine too: substr accepts a start equal to the length and returns an empty
        // string.
        const std::string name = Text.substr(at + 1, end == std::string::npos ? end : end - at - 1);
        // Blank names are dropped, so a text of two quotes alone gives an empty list. Names that
        // are kept keep their outer spaces.
        if (!Trim(name).empty())
            names.push_back(name);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return names;
}

// Brackets are special to fnmatch but do not count here, so a file called "a[1].txt" can still be
// typed as a name.
bool HasWildcard(const std::string& Name) {
    return Name.find_first_of("*?") != std::string::npos;
}

// Windows' "*.*" means every file, dot or not; matching ignores case, as there.
bool Matches(const std::string& Name, const std::vector<std::string>& Patterns) {
    for (const std::string& pattern : Patterns) {
        const std::string glob = pattern == "*.*" ? "*" : pattern;
        if (fnmatch(glob.c_str(), Name.c_str(), FNM_CASEFOLD) == 0)
            return true;
    }
    // No patterns at all means no restriction; with patterns, getting here means that none of them
    // matched.
    return Patterns.empty();
}

// Sort order for the list: "..", then folders, then files. Comparing ".." with itself gives false,
// as std::sort requires of its ordering.
bool Before(const TFileDialogEntry& A, const TFileDialogEntry& B) {
    if (A.Name == "..")
        return B.Name != "..";
    if (B.Name == "..")
        return false;
    if (A.Folder != B.Folder)
        return A.Folder;
    // Different names that CompareText calls equal are ordered by plain comparison, so their order
    // does not depend on how the directory was read.
    const int byText = CompareText(A.Name, B.Name);
    return byText != 0 ? byText < 0 : A.Name < B.Name;
}

} // namespace

TOpenFileForm::TOpenFileForm(TComponent* AOwner) : TForm(AOwner) {
    SetBorderStyle(bsSizeable);
    SetCaption("Open");
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);
    // All positions below are worked out from this size once; after that the anchors keep the
    // layout when the form is resized.
    const int w = ClientWidth();
    const int h = ClientHeight();

    MakeLabel(this, "Look in:", 8, {akLeft, akTop});
    pathEdit_ = new TEdit(this);
    pathEdit_->SetParent(this);
    pathEdit_->SetBounds(88, 8, w - 96, 22);
    pathEdit_->SetAnchors({akLeft, akTop, akRight});

    list_ = new TFileDialogList(this);
    list_->SetParent(this);
    // The list ends at h - 70, 8 pixels above the name row at h - 62.
    list_->SetBounds(8, 38, w - 16, h - 38 - 70);
    list_->SetAnchors({akLeft, akTop, akRight, akBottom});
    // An empty selection changes nothing, so a name the user has typed survives. The handler reads
    // nameEdit_ through this when it runs, which is why the edit can be created further down.
    list_->OnSelect = [this] {
        const std::vector<std::string> files = list_->MarkedFiles();
        if (files.size() == 1) {
            nameEdit_->SetText(files.front());
        } else if (files.size() > 1) {
            // Several names are quoted and separated by spaces, the form that TypedNames takes
            // apart again in Accept.
            std::string quoted;
            for (const std::string& file : files)
                quoted += (quoted.empty() ? "\"" : " \"") + file + "\"";
            nameEdit_->SetText(quoted);
        }
    };
    list_->OnOpen = [this] { OpenSelected(); };

    MakeLabel(this, "File name:", h - 62, {akLeft, akBottom});
    nameEdit_ = new TEdit(this);
    nameEdit_->SetParent(this);
    nameEdit_->SetBounds(88, h - 62, w - 96, 22);
    nameEdit_->SetAnchors({akLeft, akRight, akBottom});

    filterButton_ =
        MakeButton(this, "", RECT{8, h - 32, w - 184, h - 6}, {akLeft, akRight, akBottom});
    // Steps through the 1-based filters and wraps: with three of them, 3 is followed by 1.
    // SetFilterIndex also drops a typed pattern.
    filterButton_->SetOnClick([this](TObject*) {
        const int count = static_cast<int>(request_.Filters.size());
        if (count > 0)
            SetFilterIndex(filterIndex_ >= count ? 1 : filterIndex_ + 1);
    });
    okButton_ = MakeButton(this, "OK", RECT{w - 172, h - 32, w - 92, h - 6}, {akRight, akBottom});
    okButton_->SetOnClick([this](TObject*) { Accept(); });
    cancelButton_ =
        MakeButton(this, "Cancel", RECT{w - 84, h - 32, w - 8, h - 6}, {akRight, akBottom});
    cancelButton_->SetOnClick([this](TObject*) { SetModalResult(mrCancel); });

    // Enter: the list opens what it has selected, everywhere else OK; Esc cancels.
    SetOnDefaultAction([this](TObject*) {
        // With the list focused but nothing selected, Enter ends up in Accept and uses the name
        // edit.
        if (ActiveControl() == list_ && list_->Selected() != nullptr)
            OpenSelected();
        else if (ActiveControl() == pathEdit_)
            SetFolder(fs::path(pathEdit_->Text()));
        else
            Accept();
    });
    SetOnCancelAction([this](TObject*) { SetModalResult(mrCancel); });
    SetActiveControl(nameEdit_);
}

// Everything left from an earlier request is reset. The filter state has to be set before
// SetFolder, whose Refill already filters by it.
void TOpenFileForm::Prepare(const TOpenFileRequest& Request) {
    request_ = Request;
    result_ = TOpenFileResult{};
    SetCaption(Request.Title.empty() ? std::string("Open") : Request.Title);
    const int count = static_cast<int>(Request.Filters.size());
    // With three filters, 0 becomes 1 and 9 becomes 3. No filters gives 0, which Patterns treats
    // as no restriction; the separate case is needed because std::clamp is undefined when the
    // upper bound is below the lower.
    filterIndex_ = count == 0 ? 0 : std::clamp(Request.FilterIndex, 1, count);
    typedPattern_.clear();
    filterButton_->SetEnabled(count > 1);
    list_->SetMultiSelect(Request.Options.Contains(ofAllowMultiSelect));

    std::error_code error;
    // As the desktop choosers take it: a full FileName stands alone, a relative one lies
    // inside InitialDir.
    fs::path start = Request.InitialDir.empty() ? fs::path() : fs::path(Request.InitialDir);
    // With InitialDir "/home", "src/a.txt" starts in "/home/src" and "/tmp/a.txt" in "/tmp"; a
    // bare "a.txt" leaves InitialDir as it is.
    const fs::path given(Request.FileName);
    if (given.has_parent_path())
        start = given.is_absolute() || start.empty() ? given.parent_path()
                                                     : start / given.parent_path();
    if (start.empty() || !fs::is_directory(start, error))
        start = fs::current_path(error);
    nameEdit_->SetText(given.filename().string());
    // Cleared so that a relative start is resolved against the process's current directory and not
    // against the folder of an earlier run.
    folder_.clear();
    if (!SetFolder(start))
        SetFolder(fs::path("/"));
    // SetFolder refills the list but leaves the button alone, so its caption is set here.
    filterButton_->SetCaption(FilterCaption());
}

// A typed pattern outranks the chosen filter. An empty result lets every name pass in Matches.
std::vector<std::string> TOpenFileForm::Patterns() const {
    if (!typedPattern_.empty())
        return {typedPattern_};
    if (filterIndex_ >= 1 && filterIndex_ <= static_cast<int>(request_.Filters.size()))
        return request_.Filters[static_cast<std::size_t>(filterIndex_ - 1)].Patterns;
    return {};
}

std::string TOpenFileForm::FilterCaption() const {
    if (!typedPattern_.empty())
        return "Files of type: " + typedPattern_;
    if (filterIndex_ < 1 || filterIndex_ > static_cast<int>(request_.Filters.size()))
        return "Files of type: all files";
    return "Files of type: " +
           request_.Filters[static_cast<std::size_t>(filterIndex_ - 1)].Description;
}

// Index is stored unchecked; one outside the filters lists all files, since both Patterns and
// FilterCaption test the range.
void TOpenFileForm::SetFilterIndex(int Index) {
    filterIndex_ = Index;
    typedPattern_.clear();
    filterButton_->SetCaption(FilterCaption());
    Refill();
}

// All checks come before folder_ is changed, so a refused path leaves folder and list as they were
// and only puts the old path back in the edit.
bool TOpenFileForm::SetFolder(const fs::path& Path) {
    std::error_code error;
    // A relative path is taken from the folder on show: "src" typed in "/home" means "/home/src".
    fs::path target = Path.is_relative() && !folder_.empty() ? folder_ / Path : Path;
    // Resolves links and ".." parts, so that parent_path later gives the real parent. A path that
    // does not exist is no error for this call, hence the is_directory test after it.
    target = fs::weakly_canonical(target, error);
    if (error || !fs::is_directory(target, error)) {
        MessageBeep(0);
        pathEdit_->SetText(folder_.string());
        return false;
    }
    // A folder that cannot be read is refused before the list is emptied.
    fs::directory_iterator probe(target, error);
    if (error) {
        MessageBeep(0);
        pathEdit_->SetText(folder_.string());
        return false;
    }
    folder_ = target;
    pathEdit_->SetText(folder_.string());
    Refill();
    return true;
}

void TOpenFileForm::Refill() {
    std::vector<TFileDialogEntry> entries;
    if (folder_.has_parent_path() && folder_ != folder_.root_path())
        entries.push_back(TFileDialogEntry{"..", true});
    // An error while reading ends the loop, and the entries read so far are still shown.
    std::error_code error;
    const std::vector<std::string> patterns = Patterns();
    for (fs::directory_iterator it(folder_, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') // hidden
            continue;
        // A separate error code, so that one entry that cannot be examined does not end the loop;
        // it is treated as a file. Folders are listed whatever the patterns say, or they could not
        // be entered.
        std::error_code kind;
        if (it->is_directory(kind))
            entries.push_back(TFileDialogEntry{name, true});
        else if (Matches(name, patterns))
            entries.push_back(TFileDialogEntry{name, false});
    }
    std::sort(entries.begin(), entries.end(), Before);
    list_->SetEntries(std::move(entries));
}

void TOpenFileForm::OpenSelected() {
    const TFileDialogEntry* entry = list_->Selected();
    if (entry == nullptr)
        return;
    if (entry->Folder) {
        // The new path is built first because SetFolder replaces the list's entries; entry is not
        // read after that.
        const fs::path next = entry->Name == ".." ? folder_.parent_path() : folder_ / entry->Name;
        SetFolder(next);
        return;
    }
    // The edit is overwritten with this one name, so opening takes a single file even when several
    // are marked.
    nameEdit_->SetText(entry->Name);
    Accept();
}

// The order of the tests matters: a pattern becomes the filter, a folder is entered, and only what
// remains is treated as files.
void TOpenFileForm::Accept() {
    const std::vector<std::string> names = TypedNames(Trim(nameEdit_->Text()));
    if (names.empty() || names.front().empty()) {
        MessageBeep(0);
        return;
    }
    const std::string& name = names.front();
    if (names.size() == 1 && HasWildcard(name)) {
        typedPattern_ = name;
        filterButton_->SetCaption(FilterCaption());
        Refill();
        return;
    }
    std::error_code error;
    // Joining with an absolute path yields that path alone, so typing "/tmp" leaves the current
    // folder altogether.
    if (names.size() == 1 && fs::is_directory(folder_ / fs::path(name), error)) {
        if (SetFolder(folder_ / fs::path(name)))
            nameEdit_->SetText("");
        return;
    }
    if (names.size() > 1 && !request_.Options.Contains(ofAllowMultiSelect)) {
        MessageBeep(0);
        return;
    }
    // Requiring the file implies requiring its folder. With neither option a name that does not
    // exist is accepted.
    const bool mustExist = request_.Options.Contains(ofFileMustExist);
    const bool pathMustExist = mustExist || request_.Options.Contains(ofPathMustExist);
    std::vector<fs::path> files;
    for (const std::string& each : names) {
        // A single typed name gets the default extension before it is looked for, as the
        // caller will read it.
        const std::string named =
            names.size() == 1 ? WithDefaultExt(each, request_.DefaultExt) : each;
        // Folds ".." by text alone, without asking the disk: "../a.txt" in "/home/src" becomes
        // "/home/a.txt".
        const fs::path full = (folder_ / fs::path(named)).lexically_normal();
        // One bad name refuses them all; Confirm is reached only when the whole list has passed.
        if ((mustExist && !fs::exists(full, error)) ||
            (pathMustExist && !fs::is_directory(full.parent_path(), error))) {
            MessageBeep(0);
            nameEdit_->SelectAll();
            return;
        }
        files.push_back(full);
    }
    Confirm(files);
}

void TOpenFileForm::Confirm(const std::vector<fs::path>& Files) {
    result_.Confirmed = true;
    result_.Files.clear();
    for (const fs::path& file : Files)
        result_.Files.push_back(file.string());
    // 0 tells the caller that a typed pattern, not one of its filters, was in use.
    result_.FilterIndex = typedPattern_.empty() ? filterIndex_ : 0;
    SetModalResult(mrOk);
}

void TOpenFileForm::CenterOver(HWND Window) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (Window != nullptr)
        GetWindowRect(Window, &area);
    // For a window from 100 to 900 and a form 460 wide, x is 100 + (800 - 460) / 2 = 270. The
    // upper limit below is kept at 0 or more, so a form larger than the screen starts at 0.
    const int x = area.left + (area.right - area.left - Width()) / 2;
    const int y = area.top + (area.bottom - area.top - Height()) / 2;
    // On the screen even when the window below it is not.
    SetBounds(std::clamp(x, 0, std::max(GetSystemMetrics(SM_CXSCREEN) - Width(), 0)),
              std::clamp(y, 0, std::max(GetSystemMetrics(SM_CYSCREEN) - Height(), 0)), Width(),
              Height());
}

// Each call has its own form, destroyed on return; the result is copied out before that. The
// active window is asked for before the form is shown.
TOpenFileResult TOwnDialogService::OpenFile(const TOpenFileRequest& Request) {
    TOpenFileForm form(nullptr);
    form.Prepare(Request);
    form.CenterOver(GetActiveWindow());
    if (form.ShowModal() != mrOk)
        return TOpenFileResult{};
    return form.Result();
}

} // namespace fw
