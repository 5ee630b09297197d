#pragma once
// The framework's own open-file dialog, for desktops without a file chooser: a form with the
// folder's path (an edit: type a folder and press Enter to go there), the list of its folders
// and of its files that pass the chosen filter (hidden ones left out), the file name, the
// filter (a button that steps through the filters; a pattern typed as the file name, "*.log",
// becomes the filter), OK and Cancel. Tab moves between path, list and name; Enter in the list
// opens a folder or takes a file, anywhere else OK; Esc cancels.
//
// The dialog answers the request as any chooser does (TOpenFileResult): the full path of the
// file (of each file with ofAllowMultiSelect, where Ctrl and Shift select several in the list
// and the name edit shows them quoted: "a.txt" "b.txt"), and the filter it ended with. A single
// name without an extension gets the request's DefaultExt. With ofFileMustExist (or
// ofPathMustExist) a name that is not there, so extended, is refused with a beep and the dialog
// stays open.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/DialogService.h"
#include "qeledit/framework/controls/Form.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fw {

class TEdit;
class TFileDialogList;
class TPanel;
class TSpeedButton;

class QEL_API TOpenFileForm : public TForm {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TOpenFileForm, TForm>("TOpenFileForm");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TOpenFileForm(TComponent* AOwner);

    // Starts in the folder of the request's FileName (inside InitialDir when relative), else in
    // InitialDir, else in the current directory, with its FileName's name in the name edit.
    void Prepare(const TOpenFileRequest& Request);
    // Confirmed after OK; the chosen file and the filter in use.
    const TOpenFileResult& Result() const { return result_; }

    const std::filesystem::path& Folder() const { return folder_; }
    // Lists Path; false (and a beep) when it is no folder that can be read.
    bool SetFolder(const std::filesystem::path& Path);
    // 1-based, as TOpenDialog counts; 0 while a typed pattern is the filter.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int Index);

    TEdit* PathEdit() const { return pathEdit_; }
    TFileDialogList* List() const { return list_; }
    TEdit* NameEdit() const { return nameEdit_; }
    TSpeedButton* FilterButton() const { return filterButton_; }
    TSpeedButton* OkButton() const { return okButton_; }
    TSpeedButton* CancelButton() const { return cancelButton_; }

    // What OK does: open a folder, take a pattern as the filter, or accept a file.
    void Accept();
    // In the middle of Window (the screen for none), inside the screen.
    void CenterOver(HWND Window);

private:
    void Refill();
    void OpenSelected();
    void Confirm(const std::vector<std::filesystem::path>& Files);
    std::vector<std::string> Patterns() const;
    std::string FilterCaption() const;

    TEdit* pathEdit_ = nullptr;
    TFileDialogList* list_ = nullptr;
    TEdit* nameEdit_ = nullptr;
    TSpeedButton* filterButton_ = nullptr;
    TSpeedButton* okButton_ = nullptr;
    TSpeedButton* cancelButton_ = nullptr;
    std::filesystem::path folder_;
    TOpenFileRequest request_;
    int filterIndex_ = 1;
    std::string typedPattern_; // a pattern typed as the name, in place of the filters
    TOpenFileResult result_;
};

// Runs TOpenFileForm modally: the dialog service where no desktop chooser is installed.
class QEL_API TOwnDialogService : public IDialogService {
public:
    TOpenFileResult OpenFile(const TOpenFileRequest& Request) override;
};

} // namespace fw
