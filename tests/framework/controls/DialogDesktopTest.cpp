// The desktop chooser path, run for real: a stand-in program named zenity or kdialog in a
// folder that is the whole PATH records the argument vector it was started with and answers
// with exact bytes, a cancel, a failure or its own death.

#include "qeledit/framework/controls/DialogServiceDesktop.h"
#include "qeledit/framework/controls/Dialogs.h"

#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/Timer.h"
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/WindowPos.h"
#include "tests/framework/controls/ChooserStandIn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace fw;
namespace fs = std::filesystem;

namespace {

// What the stand-in prints for the awkward name: a blank, both quotes, letters of several scripts
// and a leading dash on the last component. It comes back byte for byte.
const std::string kAwkward = "/tmp/dir with space/it's \"q\" é Łódź Київ 東京/-name😀.txt";

class DialogDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        // The default service is the desktop chooser.
        SetDialogService(nullptr);
        standIn_.Start();
        dir_ = standIn_.Dir();
        dialog = new TOpenDialog(Application);
    }
    void TearDown() override {
        ResetApplication();
        standIn_.Stop();
    }

    // Installs the stand-in under Name; Mode as the script reads it ("reply", "killed", "3").
    void InstallChooser(const std::string& Name, const std::string& Mode = "reply") {
        standIn_.Install(Name, Mode);
    }
    void Reply(const std::string& Bytes) { standIn_.Reply(Bytes); }
    // The argument vector the stand-in got, without argv[0].
    std::vector<std::string> Arguments() const { return standIn_.Arguments(); }
    bool ChooserRan() const { return standIn_.Ran(); }

    TOpenDialog* dialog = nullptr;
    test::TChooserStandIn standIn_;
    fs::path dir_;
};

TEST_F(DialogDesktopTest, ZenityGetsEachArgumentWholeAndItsAnswerComesBackExactly) {
    InstallChooser("zenity");
    Reply(kAwkward + "\n");
    // The byte 0xFF cannot occur in UTF-8. It must reach the chooser as U+FFFD, while the quotes
    // and the accented letter pass unchanged.
    dialog->SetTitle("It's a \"title\" é \xFF");
    // A start folder without a file name must be passed on with a slash at its end, so that
    // "-start" is not taken for a file.
    dialog->SetInitialDir("/tmp/dir with space/-start");
    dialog->SetFilter("Text files|*.txt;*.text|All files|*.*");
    // The index counts from 1, so 2 means "All files", which therefore moves ahead of "Text files"
    // in the arguments.
    dialog->SetFilterIndex(2);

    ASSERT_TRUE(dialog->Execute()) << Application->LastExceptionMessage();
    EXPECT_EQ(dialog->FileName(), kAwkward);
    EXPECT_EQ(dialog->Files()->Count(), 1);
    EXPECT_EQ(dialog->Files()->Strings(0), kAwkward);
    EXPECT_EQ(Arguments(),
              (std::vector<std::string>{"--file-selection", "--title=It's a \"title\" é \uFFFD",
                                        "--filename=/tmp/dir with space/-start/",
                                        "--file-filter=All files | *.*",
                                        "--file-filter=Text files | *.txt *.text"}))
        << "the chosen filter is offered first";
    EXPECT_EQ(Application->ExceptionCount(), 0);
}

TEST_F(DialogDesktopTest, OnlyTheSingleTrailingNewlineIsStripped) {
    // One line feed at most is taken off the end. Two leave one behind, "\r\n" leaves the "\r",
    // and blanks at either end belong to the name.
    struct Case {
        std::string reply;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/tmp/a.txt\n", "/tmp/a.txt"},
        {"/tmp/a.txt", "/tmp/a.txt"},
        {"/tmp/a.txt\n\n", "/tmp/a.txt\n"},
        {" /tmp/lead and trail.txt \n", " /tmp/lead and trail.txt "},
        {"-/tmp/x\ty\r\n", "-/tmp/x\ty\r"},
        {"/tmp/€ and ß.txt\n", "/tmp/€ and ß.txt"},
        {"/tmp/\xD0\xB6.txt\n", "/tmp/ж.txt"},
        // Not UTF-8, but a name the file system holds: kept as it is, to be opened.
        {"/tmp/\xFF.txt\n", "/tmp/\xFF.txt"},
    };
    // Installed once for all rows: only the reply changes, and a second copy under the same name
    // would throw.
    InstallChooser("zenity");
    for (const Case& row : cases) {
        Reply(row.reply);
        ASSERT_TRUE(dialog->Execute()) << Application->LastExceptionMessage();
        EXPECT_EQ(dialog->FileName(), row.expected);
    }
}

TEST_F(DialogDesktopTest, ZenityMultipleSelection) {
    InstallChooser("zenity");
    // The names are parted by the byte 0x1F, which the arguments below ask for as separator, so
    // blanks in names do no harm. A hex escape runs on over hex digits; here the slash ends it. A
    // name starting with a letter from a to f right behind it would be swallowed.
    Reply("/d/one.txt\x1f/d/two words.txt\x1f/d/-three\n");
    dialog->SetOptions({ofAllowMultiSelect});
    // The file name is joined to the initial folder as "/d/start.txt". With no filter set, no
    // filter argument may appear either.
    dialog->SetFileName("start.txt");
    dialog->SetInitialDir("/d");
    ASSERT_TRUE(dialog->Execute()) << Application->LastExceptionMessage();
    EXPECT_EQ(dialog->FileName(), "/d/one.txt");
    ASSERT_EQ(dialog->Files()->Count(), 3);
    EXPECT_EQ(dialog->Files()->Strings(1), "/d/two words.txt");
    EXPECT_EQ(dialog->Files()->Strings(2), "/d/-three");
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"--file-selection", "--title=Open",
                                                     "--filename=/d/start.txt", "--multiple",
                                                     "--separator=\x1f"}));
}

TEST_F(DialogDesktopTest, KDialogWhenZenityIsMissing) {
    InstallChooser("kdialog");
    // The bin folder holds nothing but kdialog, so the search must go on after failing to find
    // zenity.
    EXPECT_EQ(TDesktopDialogService::FindChooser(), "kdialog");
    Reply(kAwkward + "\n");
    // The title is an argument of its own behind --title and may keep its leading dash. The folder
    // stands alone, so "-dir" has to become "./-dir/". All filters share one argument, a line for
    // each, with the patterns ahead of the label.
    dialog->SetTitle("-Pick");
    dialog->SetInitialDir("-dir");
    dialog->SetFilter("Text files|*.txt;*.text|All files|*.*");
    ASSERT_TRUE(dialog->Execute()) << Application->LastExceptionMessage();
    EXPECT_EQ(dialog->FileName(), kAwkward);
    EXPECT_EQ(Arguments(),
              (std::vector<std::string>{"--title", "-Pick", "--getopenfilename", "./-dir/",
                                        "*.txt *.text|Text files\n*.*|All files"}))
        << "a relative folder must not look like an option";
}

TEST_F(DialogDesktopTest, CancelIsNoError) {
    // Exit status 1 is read as the user's cancel. The file name set beforehand stays and no
    // exception is recorded.
    InstallChooser("zenity", "1");
    dialog->SetFileName("/kept.txt");
    EXPECT_FALSE(dialog->Execute());
    // Without this check a false result could also come from a chooser that was never started.
    EXPECT_TRUE(ChooserRan());
    EXPECT_EQ(dialog->FileName(), "/kept.txt");
    EXPECT_EQ(dialog->Files()->Count(), 0);
    EXPECT_EQ(Application->ExceptionCount(), 0);
}

TEST_F(DialogDesktopTest, FailuresAreReportedThroughTheApplication) {
    struct Case {
        const char* name;
        const char* mode;
        std::string reply;
        std::string message;
    };
    // A signal, a status other than 0 or 1, and success without a name each get their own message.
    // In the last row the reply is a lone line feed, and stripping it leaves an empty name.
    const std::vector<Case> cases = {
        {"killed", "killed", "", "The file chooser zenity was ended by signal 9"},
        {"exit status 5", "5", "", "The file chooser zenity failed with exit status 5"},
        {"empty answer", "reply", "\n", "The file chooser zenity confirmed without a file name"},
    };
    for (const Case& row : cases) {
        // Starts each row with a fresh exception count, so exactly 1 can be expected every time.
        ResetApplication();
        fs::remove_all(dir_ / "bin");
        fs::create_directory(dir_ / "bin");
        InstallChooser("zenity", row.mode);
        Reply(row.reply);
        // Has no owner, unlike the fixture's dialog, which was created under the Application of
        // SetUp, before the reset above.
        TOpenDialog open(nullptr);
        open.SetFileName("/kept.txt");

        EXPECT_FALSE(open.Execute()) << row.name;
        EXPECT_EQ(Application->ExceptionCount(), 1) << row.name;
        EXPECT_EQ(Application->LastExceptionMessage(), row.message) << row.name;
        EXPECT_EQ(open.FileName(), "/kept.txt") << row.name;
    }
}

TEST_F(DialogDesktopTest, AChooserThatCannotStartIsReported) {
    // Executable, so it is found, but its interpreter does not exist.
    const fs::path broken = dir_ / "bin" / "zenity";
    // The missing interpreter makes the system refuse to run the script with "No such file or
    // directory", although the script itself exists.
    std::ofstream(broken) << "#!/nonexistent/interpreter\n";
    fs::permissions(broken, fs::perms::owner_all);
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(Application->LastExceptionMessage(),
              "The file chooser zenity could not be started: No such file or directory");
}

TEST_F(DialogDesktopTest, AFileNamedLikeAChooserButNotExecutableIsNotOne) {
    std::ofstream(dir_ / "bin" / "zenity") << "#!/bin/sh\n";
    // Leaves the file readable and writable but not executable, so its name alone must not be
    // enough.
    fs::permissions(dir_ / "bin" / "zenity", fs::perms::owner_read | fs::perms::owner_write);
    // A folder usually carries execute bits too, so a check of permissions alone would accept it.
    // The search has to insist on a file.
    fs::create_directory(dir_ / "bin" / "kdialog");
    EXPECT_EQ(TDesktopDialogService::FindChooser(), "");
    // The framework's own dialog runs instead; Esc typed ahead cancels it.
    InjectKeyPress(VK_ESCAPE);
    // The key has to be waiting before this call, which would otherwise sit in the dialog with
    // nobody to close it.
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(Application->ExceptionCount(), 0) << Application->LastExceptionMessage();
}

// While the chooser runs, the application's loop goes on: a form whose timer changes what it
// paints keeps showing new pixels, and is disabled until the answer comes. The stand-in answers
// only once the form has shown three different pictures.
TEST_F(DialogDesktopTest, TheApplicationKeepsPaintingWhileTheChooserWaits) {
    InstallChooser("zenity", "wait");
    Reply("/tmp/chosen.txt\n");
    auto* form = new TForm(Application);
    form->SetBounds(10, 10, 80, 60);
    int frame = 0;
    form->SetOnPaint([&](TObject*) {
        form->Canvas()->Brush().SetColor(frame % 2 == 0 ? clRed : clBlue);
        form->Canvas()->FillRect(RECT{0, 0, 80, 60});
        form->Canvas()->TextOut(4, 4, std::to_string(frame));
    });
    form->Show();
    std::set<std::vector<std::uint32_t>> pictures;
    bool enabledMeanwhile = false;
    auto* ticker = new TTimer(Application);
    ticker->SetInterval(10);
    ticker->SetOnTimer([&](TObject*) {
        if (!ChooserRan())
            return;
        if (const Surface* surface = GetWindowSurface(form->Handle()))
            pictures.insert(surface->Pixels());
        enabledMeanwhile = enabledMeanwhile || IsWindowEnabled(form->Handle()) != FALSE;
        ++frame;
        form->Invalidate();
        if (pictures.size() >= 3)
            standIn_.Release();
    });
    ASSERT_TRUE(dialog->Execute()) << Application->LastExceptionMessage();
    EXPECT_EQ(dialog->FileName(), "/tmp/chosen.txt");
    EXPECT_GE(pictures.size(), 3u);
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
}

} // namespace
