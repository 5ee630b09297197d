// The framework's own open dialog, the one TOpenDialog runs where no desktop chooser is
// installed: a folder of its own in the temporary folder, input typed ahead or injected, the
// dialog's answer read back through TOpenDialog.

#include "qeledit/framework/controls/OpenFileForm.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/Dialogs.h"
#include "qeledit/framework/controls/FileDialogList.h"
#include "qeledit/framework/controls/SpeedButton.h"
#include "qeledit/framework/win/MessageBeep.h"
#include "qeledit/framework/win/ScreenPicture.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using namespace fw;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh folder tree, a PATH with nothing to run on it and a TOpenDialog set up
// for that tree. Tests either show a TOpenFileForm directly and drive it step by step, or queue
// input and let the dialog's Execute consume it.
class OpenFileFormTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        SetDialogService(nullptr);
        // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
        // writable string and is read only afterwards.
        std::string pattern = (fs::temp_directory_path() / "qel-open-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = fs::path(pattern);
        // The names each test one rule: Beta.TXT needs a match that ignores case, notes.log fails
        // the text filter, and .hidden.txt passes it, so only its leading dot can keep it out of
        // the list.
        for (const char* name : {"alpha.txt", "Beta.TXT", "notes.log", ".hidden.txt"})
            std::ofstream(dir_ / name) << "x";
        fs::create_directory(dir_ / "sub");
        std::ofstream(dir_ / "sub" / "inner.txt") << "x";
        fs::create_directory(dir_ / ".secret");
        // No desktop chooser on PATH: the own dialog runs.
        if (const char* path = std::getenv("PATH"))
            savedPath_ = path;
        // The empty folder that PATH will point to starts with a dot itself, so it does not turn
        // up in the lists the tests compare.
        fs::create_directory(dir_ / ".nobin");
        ::setenv("PATH", (dir_ / ".nobin").c_str(), 1);
        dialog_ = new TOpenDialog(Application);
        dialog_->SetFilter("Text files|*.txt|All files|*.*");
        dialog_->SetInitialDir(dir_.string());
    }
    void TearDown() override {
        if (savedPath_)
            ::setenv("PATH", savedPath_->c_str(), 1);
        ControlTestFixture::TearDown();
        fs::remove_all(dir_);
    }

    // Folders get a trailing slash, so one comparison covers the names, their order and which
    // entries are folders.
    static std::vector<std::string> Names(const TFileDialogList* List) {
        std::vector<std::string> names;
        for (const TFileDialogEntry& e : List->Entries())
            names.push_back(e.Folder ? e.Name + "/" : e.Name);
        return names;
    }
    // Characters typed ahead, as the keyboard gives them.
    static void TypeAhead(const std::string& Text) {
        // Going through unsigned char keeps a byte above 127 from turning negative where char is
        // signed.
        for (char c : Text)
            InjectChar(static_cast<unsigned char>(c));
    }
    // A shown (not modal) dialog for Request, to look at and drive.
    TOpenFileForm* ShowForm(const TOpenFileRequest& Request) {
        // Application is the owner, so the tests do not delete the form. Prepare comes before
        // Show, so the form already has its folder and filters when it appears.
        auto* form = new TOpenFileForm(Application);
        form->Prepare(Request);
        form->Show();
        Pump();
        return form;
    }
    TOpenFileRequest Request() const {
        TOpenFileRequest r;
        r.InitialDir = dir_.string();
        r.Filters = ParseFilter("Text files|*.txt|All files|*.*");
        // Filters count from 1: 1 is "Text files" and 2 is "All files".
        r.FilterIndex = 1;
        return r;
    }

    fs::path dir_;
    std::optional<std::string> savedPath_;
    TOpenDialog* dialog_ = nullptr;
};

TEST_F(OpenFileFormTest, ListsFoldersThenTheFilesTheFilterPassesWithoutHiddenOnes) {
    TOpenFileForm* form = ShowForm(Request());
    EXPECT_EQ(form->PathEdit()->Text(), fs::weakly_canonical(dir_).string());
    // The parent entry comes first. By byte value "Beta.TXT" would sort before "alpha.txt", so the
    // expected order also shows that sorting ignores case.
    EXPECT_EQ(Names(form->List()),
              (std::vector<std::string>{"../", "sub/", "alpha.txt", "Beta.TXT"}));
    EXPECT_EQ(form->FilterButton()->Caption(), "Files of type: Text files");

    Click(form->FilterButton(), 5, 5); // on to "All files"
    EXPECT_EQ(form->FilterIndex(), 2);
    EXPECT_EQ(Names(form->List()),
              (std::vector<std::string>{"../", "sub/", "alpha.txt", "Beta.TXT", "notes.log"}));

    // A pattern typed as the name becomes the filter.
    form->NameEdit()->SetFocus();
    TypeChars("*.log");
    Press(VK_RETURN);
    // The typed pattern narrows the files only; both folder entries stay, so the user can still
    // move about.
    EXPECT_EQ(Names(form->List()), (std::vector<std::string>{"../", "sub/", "notes.log"}));
    // Enter on a pattern must filter and not close the dialog with "*.log" as its answer.
    EXPECT_FALSE(form->Result().Confirmed);

    // From here on the test only makes a picture to look at, and no expectation reads it. It goes
    // next to dir_ and not into it, so TearDown does not remove it.
    const std::string path = (fs::temp_directory_path() / "open-dialog.png").string();
    form->SetFilterIndex(1);
    form->List()->SetFocus();
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_DOWN);
    WritePng(ComposeScreen(4), path);
    std::cout << "picture: " << path << '\n';
}

// The dialog opens in the folder of the request's file name, as the desktop choosers do: a full
// name stands alone, a relative one lies inside InitialDir; the name goes into the name edit.
TEST_F(OpenFileFormTest, OpensInTheFolderOfTheFileNameWithTheNameFilledIn) {
    const fs::path dir = fs::weakly_canonical(dir_);
    struct Case {
        std::string fileName;
        fs::path folder;
        std::string name;
    };
    const Case cases[] = {
        {(dir / "sub" / "inner.txt").string(), dir / "sub", "inner.txt"},
        {"sub/inner.txt", dir / "sub", "inner.txt"},
        {"alpha.txt", dir, "alpha.txt"},
        {"", dir, ""},
    };
    for (const Case& c : cases) {
        TOpenFileRequest request = Request();
        request.FileName = c.fileName;
        TOpenFileForm* form = ShowForm(request);
        EXPECT_EQ(fs::weakly_canonical(form->Folder()), c.folder) << c.fileName;
        EXPECT_EQ(form->PathEdit()->Text(), form->Folder().string()) << c.fileName;
        EXPECT_EQ(form->NameEdit()->Text(), c.name) << c.fileName;
        if (&c == &cases[0])
            std::cout << "picture: " << SavePng(form, "open-dialog-at-file.png") << '\n';
        delete form;
    }
}

TEST_F(OpenFileFormTest, TheKeyboardAloneChoosesAFileInASubfolder) {
    // Shift+Tab from the name to the list; Down to "sub", Enter opens it; Down to its file,
    // Enter takes it. A last Esc ends the dialog should any step go wrong.
    InjectKeyDown(VK_SHIFT);
    // Shift is held for the Tab alone. Still down, it would turn the arrow keys that follow into
    // Shift+arrow.
    InjectKeyPress(VK_TAB);
    InjectKeyUp(VK_SHIFT);
    InjectKeyPress(VK_DOWN); // ".."
    InjectKeyPress(VK_DOWN); // "sub"
    InjectKeyPress(VK_RETURN);
    // The subfolder's list starts afresh, so the first Down lands on its ".." and the second on
    // its only file.
    InjectKeyPress(VK_DOWN); // ".."
    InjectKeyPress(VK_DOWN); // "inner.txt"
    InjectKeyPress(VK_RETURN);
    InjectKeyPress(VK_ESCAPE);
    // Execute returns only when the dialog has closed, so every key has to be queued before this
    // call.
    ASSERT_TRUE(dialog_->Execute()) << Application->LastExceptionMessage();
    // The expected path is canonical because the dialog resolves its folder, and the temporary
    // folder may be reached through a symbolic link.
    EXPECT_EQ(dialog_->FileName(), (fs::weakly_canonical(dir_) / "sub" / "inner.txt").string());
    EXPECT_EQ(dialog_->FilterIndex(), 1);
}

TEST_F(OpenFileFormTest, ANameTypedAheadIsTakenWithTheDialogsRules) {
    struct Case {
        const char* what;
        std::string typed;
        TOpenOptions options;
        std::string want; // "" for cancelled
        int beeps;
    };
    const std::string folder = fs::weakly_canonical(dir_).string();
    const Case cases[] = {
        {"a listed file", "alpha.txt", {}, folder + "/alpha.txt", 0},
        {"a new name, nothing required", "new.txt", {}, folder + "/new.txt", 0},
        {"the default extension added", "report", {}, folder + "/report.txt", 0},
        {"a name into a subfolder",
         "sub/inner.txt",
         {ofFileMustExist},
         folder + "/sub/inner.txt",
         0},
        {"a missing file refused, then cancelled", "missing.txt", {ofFileMustExist}, "", 1},
        {"the default extension added before looking",
         "alpha",
         {ofFileMustExist},
         folder + "/alpha.txt",
         0},
        {"a name missing also with the extension refused", "gamma", {ofFileMustExist}, "", 1},
    };
    dialog_->SetDefaultExt("txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog_->SetFileName("");
        dialog_->SetOptions(c.options);
        const std::size_t beepsBefore = MessageBeepCount();
        TypeAhead(c.typed);
        InjectKeyPress(VK_RETURN);
        InjectKeyPress(VK_ESCAPE); // cancels a dialog that is still open
        EXPECT_EQ(dialog_->Execute(), !c.want.empty()) << Application->LastExceptionMessage();
        EXPECT_EQ(dialog_->FileName(), c.want);
        EXPECT_EQ(MessageBeepCount() - beepsBefore, static_cast<std::size_t>(c.beeps));
        EXPECT_EQ(Application->ExceptionCount(), 0);
        Pump();
    }
}

TEST_F(OpenFileFormTest, ThePathEditGoesToAFolderAndRefusesWhatIsNone) {
    TOpenFileForm* form = ShowForm(Request());
    form->PathEdit()->SetFocus();
    form->PathEdit()->SetText((dir_ / "sub").string());
    Press(VK_RETURN);
    EXPECT_EQ(form->Folder(), fs::weakly_canonical(dir_ / "sub"));
    EXPECT_EQ(Names(form->List()), (std::vector<std::string>{"../", "inner.txt"}));

    const std::size_t beeps = MessageBeepCount();
    form->PathEdit()->SetText((dir_ / "nowhere").string());
    Press(VK_RETURN);
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    EXPECT_EQ(form->Folder(), fs::weakly_canonical(dir_ / "sub")) << "stays where it was";
    // A refused path is also taken out of the edit, which shows the current folder again.
    EXPECT_EQ(form->PathEdit()->Text(), form->Folder().string());

    // A double click on ".." goes up.
    const int height = form->List()->ItemHeight();
    // Half an item height down is the middle of row 0, the ".." entry.
    DoubleClick(form->List(), 30, height / 2);
    EXPECT_EQ(form->Folder(), fs::weakly_canonical(dir_));
}

TEST_F(OpenFileFormTest, SeveralFilesWithMultiSelect) {
    TOpenFileRequest request = Request();
    request.Options = TOpenOptions{ofAllowMultiSelect, ofFileMustExist};
    TOpenFileForm* form = ShowForm(request);
    TFileDialogList* list = form->List();
    const int height = list->ItemHeight();
    // Rows count from 0: "..", "sub", "alpha.txt", "Beta.TXT". Row 2 is hit in its middle, so an
    // item height of 16 would give y = 2 * 16 + 8 = 40.
    Click(list, 40, 2 * height + height / 2); // alpha.txt
    InjectKeyDown(VK_CONTROL);
    Click(list, 40, 3 * height + height / 2); // and Beta.TXT
    InjectKeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(list->MarkedFiles(), (std::vector<std::string>{"alpha.txt", "Beta.TXT"}));
    // Marking files fills the name edit with quoted names, the same form that is typed further
    // down.
    EXPECT_EQ(form->NameEdit()->Text(), "\"alpha.txt\" \"Beta.TXT\"");
    // The Ctrl+click left the list on Beta.TXT, so Up moves to alpha.txt and drops the other mark.
    Press(VK_UP); // the keys start a single selection again
    EXPECT_EQ(list->MarkedFiles(), std::vector<std::string>{"alpha.txt"});
    Chord({VK_SHIFT}, VK_DOWN); // Shift extends it
    EXPECT_EQ(list->MarkedFiles(), (std::vector<std::string>{"alpha.txt", "Beta.TXT"}));

    // Through TOpenDialog, typed: both come back, in the order given.
    const std::string folder = fs::weakly_canonical(dir_).string();
    dialog_->SetOptions(TOpenOptions{ofAllowMultiSelect, ofFileMustExist});
    // Beta.TXT is typed first although the list shows it second, so the result shows that the
    // order comes from the text.
    TypeAhead("\"Beta.TXT\" \"alpha.txt\"");
    InjectKeyPress(VK_RETURN);
    InjectKeyPress(VK_ESCAPE);
    ASSERT_TRUE(dialog_->Execute()) << Application->LastExceptionMessage();
    ASSERT_EQ(dialog_->Files()->Count(), 2);
    EXPECT_EQ(dialog_->Files()->Strings(0), folder + "/Beta.TXT");
    EXPECT_EQ(dialog_->Files()->Strings(1), folder + "/alpha.txt");
    // Clears an Esc that Enter left unused before the next Execute could read it.
    Pump();

    // Without the option several names are refused.
    dialog_->SetOptions({});
    // Both files exist and the options are empty, so the refusal is about the number of names.
    // Enter beeps once and Esc then cancels.
    const std::size_t beeps = MessageBeepCount();
    TypeAhead("\"Beta.TXT\" \"alpha.txt\"");
    InjectKeyPress(VK_RETURN);
    InjectKeyPress(VK_ESCAPE);
    EXPECT_FALSE(dialog_->Execute());
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
}

} // namespace
