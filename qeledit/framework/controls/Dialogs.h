#pragma once
// The common dialogs. TCommonDialog is the base with OnShow/OnClose around Execute;
// TOpenDialog asks the application's dialog service (DialogService.h) for files to open.
//
// Execute returns true when the user confirmed: FileName and Files then hold the choice.
// Cancelling leaves both as they were. A dialog that cannot run (no chooser installed, a
// chooser that failed, a malformed Filter) returns false and reports the reason through
// Application->HandleException.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/LifeToken.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/controls/DialogService.h"

#include <memory>
#include <string>
#include <vector>

namespace fw {

class QEL_API TCommonDialog : public TComponent {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TCommonDialog, TComponent>("TCommonDialog");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TCommonDialog>& p);

    explicit TCommonDialog(TComponent* AOwner);

    virtual bool Execute() = 0;

    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool Value) { ctl3D_ = Value; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int Value) { helpContext_ = Value; }
    const TNotifyEvent& OnShow() const { return onShow_; }
    void SetOnShow(TNotifyEvent Value) { onShow_ = std::move(Value); }
    const TNotifyEvent& OnClose() const { return onClose_; }
    void SetOnClose(TNotifyEvent Value) { onClose_ = std::move(Value); }

protected:
    virtual void DoShow();
    virtual void DoClose();

private:
    bool ctl3D_ = true;
    int helpContext_ = 0;
    TNotifyEvent onShow_;
    TNotifyEvent onClose_;
};

class QEL_API TOpenDialog : public TCommonDialog {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TOpenDialog, TCommonDialog>("TOpenDialog");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TOpenDialog>& p);

    static constexpr TOpenOptions DefaultOptions{ofHideReadOnly, ofEnableSizing};

    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    bool Execute() override;
    // Execute, opened at StartFile (a full path: its folder, with its name filled in) instead
    // of InitialDir and FileName, which stay as they are unless the user confirms.
    bool ExecuteAt(const std::string& StartFile);

    // Without a leading dot ("txt"); added to a single chosen name that has no extension.
    const std::string& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const std::string& Value) { defaultExt_ = Value; }
    // The first chosen name.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& Value) { fileName_ = Value; }
    // Every chosen name: several with ofAllowMultiSelect, else the one.
    TStrings* Files() const { return files_.get(); }
    // "Text files|*.txt|All files|*.*".
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& Value) { filter_ = Value; }
    // Filter as pairs; EDialogError when it is malformed.
    std::vector<TFileFilter> Filters() const { return ParseFilter(filter_); }
    // 1-based into Filters.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int Value) { filterIndex_ = Value; }
    const std::string& InitialDir() const { return initialDir_; }
    void SetInitialDir(const std::string& Value) { initialDir_ = Value; }
    // ofFileMustExist and ofPathMustExist are checked on the chosen names. The current
    // directory is never changed, as if ofNoChangeDir were always set: other code in the
    // process relies on it.
    TOpenOptions Options() const { return options_; }
    void SetOptions(TOpenOptions Value) { options_ = Value; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& Value) { title_ = Value; }

private:
    TOpenFileRequest MakeRequest() const;
    // Execute; a StartFile not empty replaces InitialDir and FileName in the request.
    bool Run(const std::string& StartFile);
    // The names to take over: DefaultExt added, the options' rules checked (EDialogError).
    std::vector<std::string> AcceptedNames(const TOpenFileResult& Result) const;

    std::string defaultExt_;
    std::string fileName_;
    std::unique_ptr<TStringList> files_;
    std::string filter_;
    int filterIndex_ = 1;
    std::string initialDir_;
    TOpenOptions options_ = DefaultOptions;
    std::string title_;
    TLifeToken lifeToken_; // OnShow and OnClose may free the dialog
};

} // namespace fw
