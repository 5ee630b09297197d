/*
 * Runs an open-file dialog against a scripted service that hands back queued answers and records
 * the requests it gets. Execute turns the dialog's properties into a request, and the answer comes
 * back as FileName, Files and FilterIndex, or as an error that Application counts. The service and
 * Application are global state, so the fixture sets them up before a test and resets them after
 * it. Answers must be queued before Execute asks for them. The filter parser is also tested on its
 * own, without the fixture.
 */
#include "qeledit/framework/controls/Dialogs.h"

#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/PropInfo.h"
#include "qeledit/framework/classes/PropList.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/DialogServiceScripted.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace fw;

namespace {

// Copies the list into a vector so that EXPECT_EQ compares count, order and text in one step and
// prints both lists when they differ.
std::vector<std::string> Lines(const TStrings* Strings) {
    std::vector<std::string> lines;
    for (int i = 0; i < Strings->Count(); ++i)
        lines.push_back(Strings->Strings(i));
    return lines;
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        auto service = std::make_unique<TScriptedDialogService>();
        // The raw pointer is taken before the move, because the unique_ptr is null afterwards. It
        // is good for as long as this service stays installed, so a test that installs another
        // service must not use it any more.
        script = service.get();
        SetDialogService(std::move(service));
        // Created after ResetApplication, so that its owner is the new Application and not the one
        // being replaced.
        dialog = new TOpenDialog(Application);
    }
    void TearDown() override {
        SetDialogService(nullptr);
        ResetApplication();
    }

    TScriptedDialogService* script = nullptr;
    TOpenDialog* dialog = nullptr;
};

TEST_F(DialogTest, DefaultsAndPublishedTable) {
    EXPECT_EQ(dialog->FilterIndex(), 1);
    EXPECT_EQ(dialog->Options(), (TOpenOptions{ofHideReadOnly, ofEnableSizing}));
    EXPECT_TRUE(dialog->FileName().empty());
    EXPECT_EQ(dialog->Files()->Count(), 0);
    EXPECT_TRUE(dialog->Ctl3D());

    const std::vector<std::string> expected = {
        "Ctl3D",  "HelpContext", "OnClose",    "OnShow",  "DefaultExt", "FileName",
        "Filter", "FilterIndex", "InitialDir", "Options", "Title"};
    std::vector<std::string> names;
    // Properties() also yields what the ancestors publish, so those declared by TComponent and
    // TPersistent are left out. The vectors are compared in order, which means a property that
    // moves within the table fails here too.
    for (const auto& prop : TOpenDialog::ClassInfo.Properties())
        if (prop->DeclaringClass() != &TComponent::ClassInfo &&
            prop->DeclaringClass() != &TPersistent::ClassInfo)
            names.push_back(prop->Name());
    EXPECT_EQ(names, expected);
    // Has to run while the dialog is still untouched: it checks that the declared defaults agree
    // with what the constructor sets, and the SetValueText call below would break that for
    // Options.
    for (const auto& prop : TOpenDialog::ClassInfo.Properties()) {
        if (prop->HasDefault()) {
            EXPECT_TRUE(prop->IsDefault(*dialog)) << prop->Name();
        }
    }

    const TPropInfo* options = TOpenDialog::ClassInfo.FindProperty("Options");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetValueText(*dialog), "[ofHideReadOnly,ofEnableSizing]");
    // The text replaces the whole set: neither ofHideReadOnly nor ofEnableSizing survives,
    // although the text doesn't mention them.
    options->SetValueText(*dialog, "[ofFileMustExist,ofAllowMultiSelect]");
    EXPECT_EQ(dialog->Options(), (TOpenOptions{ofFileMustExist, ofAllowMultiSelect}));
    EXPECT_FALSE(options->IsDefault(*dialog));

    // The lookup by name goes through the registry, so the classes are registered first. The
    // checks above use ClassInfo directly and don't need it.
    RegisterControlsClasses();
    EXPECT_EQ(GetClass("TOpenDialog"), &TOpenDialog::ClassInfo);
    EXPECT_EQ(TCommonDialog::ClassInfo.Construct(nullptr), nullptr) << "the base is abstract";
}

TEST(DialogFilterTest, ParsesDescriptionPatternPairs) {
    struct Case {
        const char* filter;
        std::vector<TFileFilter> expected;
    };
    // Blanks around a pattern are trimmed and empty patterns dropped, so "*.c;;*.h;" gives two
    // patterns. A bar at the very end adds no further pair, and an empty description is allowed.
    // The \xE9 byte must come through unchanged, although it is not valid UTF-8 there.
    const std::vector<Case> cases = {
        {"", {}},
        {"Text files|*.txt|All files|*.*", {{"Text files", {"*.txt"}}, {"All files", {"*.*"}}}},
        {"Pascal|*.pas; *.dpr ;*.inc", {{"Pascal", {"*.pas", "*.dpr", "*.inc"}}}},
        {"Text|*.txt|", {{"Text", {"*.txt"}}}},
        {"Sources|*.c;;*.h;", {{"Sources", {"*.c", "*.h"}}}},
        {"|*.log", {{"", {"*.log"}}}},
        {"Caf\xE9 menus (*.mnu)|*.mnu", {{"Caf\xE9 menus (*.mnu)", {"*.mnu"}}}},
    };
    for (const Case& row : cases)
        EXPECT_EQ(ParseFilter(row.filter), row.expected) << row.filter;
}

TEST(DialogFilterTest, MalformedFiltersAreErrors) {
    struct Case {
        const char* filter;
        const char* message;
    };
    // Two kinds of error: an odd part at the end is a description without a pattern, while a
    // pattern part that is there but holds nothing usable, such as " ; " or the empty part in
    // "Text||", names its description. One bad pair rejects the filter even if a good pair follows
    // or precedes it.
    const std::vector<Case> cases = {
        {"Text files", "The filter \"Text files\" has the description \"Text files\" without a "
                       "pattern"},
        {"Text|*.txt|All", "The filter \"Text|*.txt|All\" has the description \"All\" without a "
                           "pattern"},
        {"Text| ; |All|*.*", "The filter \"Text| ; |All|*.*\" has no pattern for \"Text\""},
        {"Text||", "The filter \"Text||\" has no pattern for \"Text\""},
    };
    for (const Case& row : cases) {
        try {
            ParseFilter(row.filter);
            // Reached when ParseFilter returns normally; without it a filter that is wrongly
            // accepted would pass unnoticed.
            ADD_FAILURE() << "no error for " << row.filter;
        } catch (const EDialogError& e) {
            EXPECT_EQ(e.Message(), row.message);
        }
    }
}

TEST_F(DialogTest, ConfirmedTakesTheChoiceAndTellsTheServiceTheConfiguration) {
    dialog->SetTitle("Pick a menu");
    dialog->SetInitialDir("/srv/menus");
    dialog->SetFileName("old.mnu");
    dialog->SetFilter("Menus|*.mnu;*.men|All files|*.*");
    dialog->SetFilterIndex(2);
    dialog->SetDefaultExt("mnu");
    dialog->SetOptions({ofReadOnly, ofNoChangeDir});
    // No filter index is given here, so the 2 set above has to survive. The chosen name already
    // has an extension, so the default "mnu" is not added to it.
    script->Confirm({"/srv/menus/lunch.men"});

    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->FileName(), "/srv/menus/lunch.men");
    EXPECT_EQ(Lines(dialog->Files()), std::vector<std::string>{"/srv/menus/lunch.men"});
    EXPECT_EQ(dialog->FilterIndex(), 2) << "an answer without a filter index keeps it";

    ASSERT_EQ(script->Requests().size(), 1u);
    const TOpenFileRequest& asked = script->Requests()[0];
    EXPECT_EQ(asked.Title, "Pick a menu");
    EXPECT_EQ(asked.InitialDir, "/srv/menus");
    EXPECT_EQ(asked.FileName, "old.mnu");
    EXPECT_EQ(asked.DefaultExt, "mnu");
    // The service gets the filter already parsed into descriptions and pattern lists, not the
    // bar-separated text.
    EXPECT_EQ(asked.Filters,
              (std::vector<TFileFilter>{{"Menus", {"*.mnu", "*.men"}}, {"All files", {"*.*"}}}));
    EXPECT_EQ(asked.FilterIndex, 2);
    EXPECT_EQ(asked.Options, (TOpenOptions{ofReadOnly, ofNoChangeDir}));
    EXPECT_EQ(Application->ExceptionCount(), 0);
}

TEST_F(DialogTest, CancelLeavesFileNameAndFilesAsTheyWere) {
    // Answers are queued and used up in order: the first Execute takes the confirmation with
    // filter index 3, the second the cancellation.
    script->Confirm({"/data/first.txt"}, 3).Cancel();
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->FilterIndex(), 3) << "the answer's filter index is taken over";

    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(dialog->FileName(), "/data/first.txt");
    EXPECT_EQ(Lines(dialog->Files()), std::vector<std::string>{"/data/first.txt"});
    EXPECT_EQ(dialog->FilterIndex(), 3);
    EXPECT_EQ(Application->ExceptionCount(), 0) << "cancelling is no error";
    // Zero shows that both runs took an answer from the queue; a false result that came about
    // before the service was asked would leave one behind.
    EXPECT_EQ(script->PendingAnswers(), 0);
}

TEST_F(DialogTest, MultiSelectFillsFilesAndFileNameIsTheFirst) {
    dialog->SetOptions({ofAllowMultiSelect});
    dialog->SetDefaultExt("txt");
    // Two of these names have no extension, yet they stay as they are: with several names chosen,
    // the default extension is not applied.
    script->Confirm({"/d/Makefile", "/d/b.txt", "/d/c"});
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->FileName(), "/d/Makefile") << "picked names keep theirs";
    EXPECT_EQ(Lines(dialog->Files()),
              (std::vector<std::string>{"/d/Makefile", "/d/b.txt", "/d/c"}));

    // A new choice replaces the old list.
    script->Confirm({"/e/one"});
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(Lines(dialog->Files()), std::vector<std::string>{"/e/one.txt"});
}

TEST_F(DialogTest, DefaultExtIsAddedToANameWithoutExtension) {
    struct Case {
        const char* chosen;
        const char* defaultExt;
        const char* expected;
    };
    // A leading dot in the default is not doubled, so "txt" and ".txt" both give "/a/readme.txt".
    // The dot in "/a.dir/readme" belongs to the directory and doesn't count, whereas the final dot
    // of "/a/notes." does and keeps the name unchanged.
    const std::vector<Case> cases = {
        {"/a/readme", "txt", "/a/readme.txt"},   {"/a/readme", ".txt", "/a/readme.txt"},
        {"/a/readme.md", "txt", "/a/readme.md"}, {"/a.dir/readme", "txt", "/a.dir/readme.txt"},
        {"/a/notes.", "txt", "/a/notes."},       {"/a/readme", "", "/a/readme"},
        {"plain", "pas", "plain.pas"},
    };
    for (const Case& row : cases) {
        dialog->SetDefaultExt(row.defaultExt);
        script->Confirm({row.chosen});
        ASSERT_TRUE(dialog->Execute()) << row.chosen;
        EXPECT_EQ(dialog->FileName(), row.expected) << row.chosen << " + " << row.defaultExt;
        EXPECT_EQ(Lines(dialog->Files()), std::vector<std::string>{row.expected});
    }
}

TEST_F(DialogTest, FailuresAreReportedThroughTheApplication) {
    struct Case {
        const char* name;
        std::string filter;
        std::function<void(TScriptedDialogService&)> script;
        const char* message;
        // How many requests the service must have seen. It is 0 for the malformed filter, because
        // that error is raised before the service is asked, and 1 where the service or its answer
        // fails.
        std::size_t requests;
    };
    const std::vector<Case> cases = {
        {"chooser failed", "", [](TScriptedDialogService& s) { s.Fail("The chooser broke"); },
         "The chooser broke", 1},
        {"no answer left", "", [](TScriptedDialogService&) {},
         "The scripted dialog service has no answer left for \"Open it\"", 1},
        {"several names without multi-select", "",
         [](TScriptedDialogService& s) {
             s.Confirm({"/a", "/b"});
         },
         "The scripted dialog chose several files, but the dialog does not allow multiple "
         "selection",
         1},
        {"malformed filter", "Text files|*.txt|Odd",
         [](TScriptedDialogService& s) { s.Confirm({"/a"}); },
         "The filter \"Text files|*.txt|Odd\" has the description \"Odd\" without a pattern", 0},
    };
    for (const Case& row : cases) {
        // A new Application per row brings the exception count back to zero, so that the check for
        // exactly 1 holds in each round.
        ResetApplication();
        auto service = std::make_unique<TScriptedDialogService>();
        row.script(*service);
        // The reference stays valid after the move below, since only ownership changes hands and
        // the service object stays where it is.
        const TScriptedDialogService& asked = *service;
        SetDialogService(std::move(service));
        // Has no owner and lives on the stack, so it doesn't depend on the Application that each
        // round replaces.
        TOpenDialog open(nullptr);
        // The title turns up in the message for the row without an answer.
        open.SetTitle("Open it");
        // FileName and Files are filled beforehand to show that a failed run leaves both alone.
        open.SetFileName("/kept.txt");
        open.Files()->Add("/kept.txt");
        open.SetFilter(row.filter);

        EXPECT_FALSE(open.Execute()) << row.name;
        EXPECT_EQ(Application->ExceptionCount(), 1) << row.name;
        EXPECT_EQ(Application->LastExceptionMessage(), row.message) << row.name;
        EXPECT_EQ(open.FileName(), "/kept.txt") << row.name;
        EXPECT_EQ(Lines(open.Files()), std::vector<std::string>{"/kept.txt"}) << row.name;
        EXPECT_EQ(asked.Requests().size(), row.requests) << row.name;
    }
}

TEST_F(DialogTest, OnShowAndOnCloseBracketEveryRun) {
    std::vector<std::string> log;
    dialog->SetOnShow(
        [&](TObject* sender) { log.push_back(sender == dialog ? "show" : "show from elsewhere"); });
    dialog->SetOnClose([&](TObject* sender) {
        log.push_back(sender == dialog ? "close" : "close from elsewhere");
    });
    // One confirmed, one cancelled and one failed run. The log must hold a show and close pair for
    // each, so OnClose also fires when the service reports an error.
    script->Confirm({"/x"}).Cancel().Fail("broken");
    EXPECT_TRUE(dialog->Execute());
    EXPECT_FALSE(dialog->Execute());
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(log, (std::vector<std::string>{"show", "close", "show", "close", "show", "close"}));
    EXPECT_EQ(Application->LastExceptionMessage(), "broken");
}

TEST_F(DialogTest, AHandlerMayFreeTheDialog) {
    for (bool inShow : {true, false}) {
        auto* open = new TOpenDialog(Application);
        // Captures the pointer by value. Once the handler has run, the pointer dangles, so the
        // lines after Execute don't touch the dialog; Execute itself must not use its members
        // after either event without noticing that it is gone.
        const TNotifyEvent destroy = [open](TObject*) { delete open; };
        if (inShow)
            open->SetOnShow(destroy);
        else
            open->SetOnClose(destroy);
        script->Confirm({"/never/taken"});
        // False in both rounds, although a confirming answer was queued: there is no dialog left
        // to hold a choice.
        EXPECT_FALSE(open->Execute()) << (inShow ? "OnShow" : "OnClose");
        EXPECT_EQ(Application->ExceptionCount(), 0);
    }
}

TEST_F(DialogTest, MustExistOptionsCheckTheChosenName) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qel-dialog-XXXXXX").string();
    // Replaces the six X characters in the string itself, so the string is the directory's real
    // name from here on.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // the dialog looks for it.
    std::ofstream(dir / "there.txt") << "x";
    const std::string there = (dir / "there.txt").string();
    // Names in several scripts, and one that is not UTF-8, are the file system's own bytes.
    const std::string named = (dir / "Łódź Київ 東京 😀.txt").string();
    std::ofstream(named) << "x";
    const std::string odd = (dir / "odd\xFF.txt").string();
    std::ofstream(odd) << "x";
    const std::string missing = (dir / "missing.txt").string();
    // The directory "nowhere" is never created, so this name fails the path check, while
    // "missing.txt" in the existing directory passes it.
    const std::string noDir = (dir / "nowhere" / "missing.txt").string();

    struct Case {
        TOpenOptions options;
        std::string chosen;
        std::string message; // empty: accepted
    };
    const std::vector<Case> cases = {
        {{ofFileMustExist}, there, ""},
        {{ofFileMustExist}, named, ""},
        {{ofFileMustExist}, odd, ""},
        {{ofFileMustExist},
         missing,
         missing + "\nFile not found.\nCheck the file name and try again."},
        {{ofPathMustExist}, missing, ""},
        {{ofPathMustExist}, noDir, noDir + "\nPath does not exist.\nCheck the path and try again."},
        {{}, noDir, ""},
    };
    for (const Case& row : cases) {
        // Clears the last message, since accepted rows expect an empty one and would otherwise see
        // that of the row before. The scripted service stays installed, so the fixture's pointer
        // is still usable.
        ResetApplication();
        TOpenDialog open(nullptr);
        open.SetOptions(row.options);
        script->Confirm({row.chosen});
        EXPECT_EQ(open.Execute(), row.message.empty()) << row.chosen;
        EXPECT_EQ(Application->LastExceptionMessage(), row.message) << row.chosen;
        // A refused name is not stored, and because the dialog is new in each round its FileName
        // is then still empty.
        EXPECT_EQ(open.FileName(), row.message.empty() ? row.chosen : "") << row.chosen;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
