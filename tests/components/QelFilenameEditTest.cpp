// The file-name edit: its search button runs the linked open dialog (answered by the scripted
// dialog service) and puts the chosen name into Text; cancel, no dialog, the dialog or the edit
// destroyed first, form files, and what the user sees.

#include "qeledit/components/QELButton.h"
#include "qeledit/components/QelSpEdit.h"
#include "qeledit/components/QelSpeedbutton.h"
#include "tests/components/ComponentsTestSupport.h"

#include "qeledit/framework/classes/FormBinding.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/DialogServiceScripted.h"
#include "qeledit/framework/graphics/GraphicsClasses.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace fw;

namespace {

// Every test starts with one edit linked to one open dialog, both owned by the form, and a
// scripted service in place of a real file chooser. A test queues an answer on the service,
// presses the button, then reads three records: the service's requests, the edit's text and the
// log written by the button event.
class QelFilenameEditTest : public qel::test::ComponentsFixture {
protected:
    void SetUp() override {
        ComponentsFixture::SetUp();
        auto service = std::make_unique<TScriptedDialogService>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
        // installed service owns the object; chooser only borrows it to queue answers and read
        // requests.
        chooser = service.get();
        SetDialogService(std::move(service));
        dialog = new TOpenDialog(form_);
        dialog->SetName("OpenDialog1");
        // Comes after the dialog is made, because MakeEdit links whatever dialog points to at that
        // moment.
        edit = MakeEdit(10);
    }
    void TearDown() override {
        ComponentsFixture::TearDown();
        SetDialogService(nullptr);
    }

    // Adds an edit 200 by 22 at the given top, linked to the fixture's dialog and logging its
    // clicks. The form owns it, so a test need not delete it. Several edits share one log, and the
    // entries don't tell them apart.
    TQelFilenameEdit* MakeEdit(int Top) {
        auto* e = new TQelFilenameEdit(form_);
        e->SetBounds(10, Top, 200, 22);
        e->SetParent(form_);
        e->SetQelOpenDialog(dialog);
        // Logs the text that QelButtonOnClick sees.
        e->SetQelButtonOnClick([this](TObject* Sender, TQelEditButton*) {
            // Recording the text at the time of the event, rather than a bare mark, shows the
            // order of steps: the chosen name appears here only if it was stored before the event
            // ran.
            log += "button:" + static_cast<TQelFilenameEdit*>(Sender)->Text() + ";";
        });
        Pump();
        return e;
    }
    // Key presses go to the focused control, so tests that use F3 or Alt+Down call this first; the
    // pump lets the focus messages be handled before any key is sent.
    void Focus(TQelFilenameEdit* E) {
        E->SetFocus();
        Pump();
    }

    TScriptedDialogService* chooser = nullptr;
    TOpenDialog* dialog = nullptr;
    TQelFilenameEdit* edit = nullptr;
    // Grows by one "button:<text>;" entry per click. Tests that loop over cases clear it before
    // each press, so that an exact comparison also proves the event ran once.
    std::string log;
};

TEST_F(QelFilenameEditTest, ANewEditShowsTheFileOpenPictureOnItsSearchButton) {
    auto* fresh = new TQelFilenameEdit(form_);
    EXPECT_EQ(fresh->QelOpenDialog(), nullptr);
    ASSERT_EQ(fresh->QelFixedEditButtonCollection()->Count(), 1);
    TQelEditButton* search = fresh->QelSearchButton();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->QelResBmpName(), "qelbmp_fileopen");
    EXPECT_EQ(qel::test::GlyphName(*search->QelGlyph()), "QELBMP_FILEOPEN");
    EXPECT_EQ(search->QelGlyph()->Width(), 32);
    EXPECT_EQ(search->QelGlyph()->Height(), 16);
    // The 32 by 16 bitmap holds two pictures side by side, each 32 / 2 = 16 pixels wide.
    EXPECT_EQ(search->QelNumGlyphs(), 2);
    EXPECT_TRUE(search->QelDefault());
    // 114 is the value of VK_F3, the key the other tests press.
    EXPECT_EQ(search->QelShortCut(), 114);
    EXPECT_EQ(search->QelHint(), "search");
}

// Every way of pressing the button opens the dialog once; the chosen name is in Text before
// QelButtonOnClick runs. The dialog is not given the edit's text.
TEST_F(QelFilenameEditTest, EveryWayOfPressingOpensTheDialogAndTakesTheName) {
    // The client size places the mouse case: the search button is 20 wide at the right edge, so w
    // - 10 falls in its middle. The double-click at 10, 5 lands on the text instead.
    const int w = edit->ClientWidth();
    const int h = edit->ClientHeight();
    struct Case {
        const char* name;
        std::function<void()> press;
        std::string file;
    };
    const Case cases[] = {
        {"F3", [this] { Press(VK_F3); }, "/home/ann/report.txt"},
        {"Alt+Down", [this] { Chord({VK_MENU}, VK_DOWN); }, "/tmp/a b/été Łódź/Київ 東京 😀.csv"},
        {"double-click", [this] { DoubleClick(edit, 10, 5); }, "/srv/data.db"},
        {"mouse on the button", [this, w, h] { Click(edit, w - 10, h / 2); }, "/x"},
    };
    Focus(edit);
    // The service keeps its requests from case to case, so the expected total rises by one per
    // press; a press that opened the dialog twice, or not at all, would break the count.
    int requests = 0;
    for (const Case& c : cases) {
        edit->SetText("old");
        log.clear();
        // The answer is queued before the press because the dialog asks for it while the press is
        // being handled. No answer left pending afterwards means that the dialog really took it.
        chooser->Confirm({c.file});
        c.press();
        EXPECT_EQ(chooser->PendingAnswers(), 0) << c.name;
        ASSERT_EQ(static_cast<int>(chooser->Requests().size()), ++requests) << c.name;
        EXPECT_NE(chooser->Requests().back().FileName, "old") << c.name;
        EXPECT_EQ(edit->Text(), c.file) << c.name;
        EXPECT_EQ(log, "button:" + c.file + ";") << c.name;
    }
}

// A full path in the edit opens the chooser in its folder with its name filled in; any other
// text leaves the dialog's own start. The dialog's settings survive a cancelled choice.
TEST_F(QelFilenameEditTest, TheChooserOpensAtTheFileTheEditHolds) {
    struct Case {
        std::string text;
        std::string initialDir;
        std::string fileName;
    };
    // The folder is what stands before the last slash, except that a file in the root keeps the
    // slash itself: "/top.txt" gives "/" and "top.txt". A bare name or an empty text has no
    // folder, so both of the dialog's own values are used.
    const Case cases[] = {
        {"/home/ann/report.txt", "/home/ann", "report.txt"},
        {"/tmp/a b/été Łódź/東京 😀.csv", "/tmp/a b/été Łódź", "東京 😀.csv"},
        {"/top.txt", "/", "top.txt"},
        {"notes.txt", "/srv/start", "default.txt"},
        {"", "/srv/start", "default.txt"},
    };
    // Set once, outside the loop: a folder or name left behind in the dialog by one of the full
    // paths would show up in the rows after it.
    dialog->SetInitialDir("/srv/start");
    dialog->SetFileName("default.txt");
    Focus(edit);
    for (const Case& c : cases) {
        edit->SetText(c.text);
        chooser->Cancel();
        Press(VK_F3);
        // Stops the test here if nothing was requested, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(chooser->Requests().empty()) << c.text;
        EXPECT_EQ(chooser->Requests().back().InitialDir, c.initialDir) << c.text;
        EXPECT_EQ(chooser->Requests().back().FileName, c.fileName) << c.text;
        EXPECT_EQ(dialog->InitialDir(), "/srv/start") << c.text;
        EXPECT_EQ(dialog->FileName(), "default.txt") << c.text;
        EXPECT_EQ(edit->Text(), c.text) << c.text;
    }
}

TEST_F(QelFilenameEditTest, NothingChangesWhenTheUserCancelsOrNoDialogIsLinked) {
    // None queues nothing, which suits the unlinked case: no dialog runs, so an answer would stay
    // pending and spoil the check below.
    enum TAnswer { None, Cancel, Fail };
    struct Case {
        const char* name;
        bool linked;
        TAnswer answer;
    };
    const Case cases[] = {
        {"cancelled", true, Cancel}, {"chooser fails", true, Fail}, {"no dialog", false, None}};
    std::string reported;
    // The chooser's failure ends up in the application's exception handler, not in the test, so
    // its message is caught here and compared word for word.
    Application->SetOnException(
        [&reported](TObject*, const std::exception& E) { reported = E.what(); });
    Focus(edit);
    for (const Case& c : cases) {
        edit->SetQelOpenDialog(c.linked ? dialog : nullptr);
        edit->SetText("keep.txt");
        if (c.answer == Cancel)
            chooser->Cancel();
        if (c.answer == Fail)
            chooser->Fail("No file chooser");
        // Requests pile up over the cases, so each one is judged by the difference: 1 with a
        // dialog linked, even if it is cancelled or fails, and 0 without.
        const std::size_t before = chooser->Requests().size();
        reported.clear();
        log.clear();
        Press(VK_F3);
        EXPECT_EQ(edit->Text(), "keep.txt") << c.name;
        EXPECT_EQ(chooser->Requests().size() - before, c.linked ? 1u : 0u) << c.name;
        EXPECT_EQ(chooser->PendingAnswers(), 0) << c.name;
        EXPECT_EQ(reported, c.answer == Fail ? "No file chooser" : "") << c.name;
        // The button event runs all the same.
        EXPECT_EQ(log, "button:keep.txt;") << c.name;
    }
}

// The dialog destroyed first clears the link; the edit destroyed first leaves the dialog
// working (and nothing of the edit is touched afterwards, which the sanitizer checks).
TEST_F(QelFilenameEditTest, EitherDestructionOrderIsSafe) {
    // Two edits share the dialog, so its destruction has to clear the link in each of them, not
    // just in the last one linked.
    TQelFilenameEdit* second = MakeEdit(40);
    ASSERT_EQ(second->QelOpenDialog(), dialog);
    delete dialog;
    EXPECT_EQ(edit->QelOpenDialog(), nullptr);
    EXPECT_EQ(second->QelOpenDialog(), nullptr);
    Focus(edit);
    edit->SetText("same");
    Press(VK_F3);
    EXPECT_EQ(edit->Text(), "same");
    EXPECT_TRUE(chooser->Requests().empty());

    // Made without an owner, so that it outlives both edits whatever happens to the form; the test
    // deletes it itself.
    auto* other = new TOpenDialog(nullptr);
    edit->SetQelOpenDialog(other);
    second->SetQelOpenDialog(other);
    delete edit;
    delete second;
    Pump();
    chooser->Confirm({"/still/works"});
    // Run directly rather than through an edit, as both edits are gone by now.
    EXPECT_TRUE(other->Execute());
    EXPECT_EQ(other->FileName(), "/still/works");
    delete other;
}

TEST_F(QelFilenameEditTest, ReplacingTheDialogLinksTheNewOne) {
    auto* replacement = new TOpenDialog(form_);
    edit->SetQelOpenDialog(replacement);
    // The old dialog going away no longer concerns the edit.
    delete dialog;
    // Had the edit still been tied to the old dialog, deleting that one could have cleared the new
    // link; the press below then proves that the new dialog is the one that runs.
    EXPECT_EQ(edit->QelOpenDialog(), replacement);
    Focus(edit);
    chooser->Confirm({"/new"});
    Press(VK_F3);
    EXPECT_EQ(edit->Text(), "/new");
}

// A dialog event that frees the edit ends the click without touching it.
TEST_F(QelFilenameEditTest, ADialogEventMayFreeTheEdit) {
    Focus(edit);
    // OnClose runs inside Execute, while the edit's own click is still in progress. The pointer is
    // cleared so that the test can tell that the handler ran.
    dialog->SetOnClose([this](TObject*) {
        delete edit;
        edit = nullptr;
    });
    chooser->Confirm({"/gone"});
    Press(VK_F3);
    EXPECT_EQ(edit, nullptr);
    // With the edit gone, the click stops before the button event, so nothing is logged even
    // though a name was confirmed.
    EXPECT_EQ(log, "");
    EXPECT_EQ(form_->FindComponent("OpenDialog1"), dialog);
}

// The dialog comes after the edit in the file: the reference is resolved by name at the end.
constexpr const char* kForm = R"(object Main: TForm
  object FileEdit: TQelFilenameEdit
    Left = 8
    Top = 8
    Width = 200
    Height = 22
    QelButtonOnClick = FileEditButtonClick
    Text = 'none'
    QelFixedButtonsBeforeCustom = True
    QelOpenDialog = Chooser
  end
  object Plain: TQelSpecialEdit
    Left = 8
    Top = 40
    Width = 120
    Height = 22
  end
  object Chooser: TOpenDialog
    Filter = 'Text files|*.txt'
    Title = 'Pick a file'
  end
end
)";

// Starts from an empty form and fills it from text. The inherited edit and dialog are deleted so
// that they don't turn up in the written form; their pointers are not reset, so tests here must
// find their components by name.
class QelFilenameEditFormFileTest : public QelFilenameEditTest {
protected:
    void SetUp() override {
        QelFilenameEditTest::SetUp();
        delete edit;
        delete dialog;
        // The reader makes objects from the class names in the text, so the classes and the
        // handler name have to be registered before ReadForm is called. The lambda is turned into
        // a TQelButtonClickEvent first because std::any keeps the exact type it is given.
        RegisterControlsClasses();
        RegisterGraphicsClasses();
        RegisterQELButtonClasses();
        RegisterQelSpEditClasses();
        RegisterHandler(*form_, "FileEditButtonClick",
                        std::any(TQelButtonClickEvent([this](TObject* Sender, TQelEditButton*) {
                            log += "button:" + static_cast<TQelFilenameEdit*>(Sender)->Text();
                        })));
    }
};

TEST_F(QelFilenameEditFormFileTest, ReadsClicksAndWritesTheEditBack) {
    ReadForm(kForm, *form_);
    auto* read = dynamic_cast<TQelFilenameEdit*>(form_->FindComponent("FileEdit"));
    auto* chooserDialog = dynamic_cast<TOpenDialog*>(form_->FindComponent("Chooser"));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(chooserDialog, nullptr);
    // The edit stands before the chooser in the text, so this link can only be made once the
    // chooser has been read.
    EXPECT_EQ(read->QelOpenDialog(), chooserDialog);
    EXPECT_TRUE(read->QelFixedButtonsBeforeCustom());
    EXPECT_EQ(read->Text(), "none");
    // The search button is made by the constructor, not read.
    EXPECT_EQ(read->QelFixedEditButtonCollection()->Count(), 1);
    auto* plain = dynamic_cast<TQelSpecialEdit*>(form_->FindComponent("Plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->QelFixedButtonsBeforeCustom());

    Pump();
    chooser->Confirm({"/docs/Łódź/notes 東京.txt"});
    Click(read, read->ClientWidth() - 10, read->ClientHeight() / 2);
    ASSERT_EQ(chooser->Requests().size(), 1u);
    EXPECT_EQ(chooser->Requests()[0].Title, "Pick a file");
    EXPECT_EQ(read->Text(), "/docs/Łódź/notes 東京.txt");
    EXPECT_EQ(log, "button:/docs/Łódź/notes 東京.txt");

    // Written after the click, so the text must hold the chosen path and no longer the 'none' that
    // was read.
    const std::string written = WriteComponent(*form_);
    EXPECT_NE(written.find("QelOpenDialog = Chooser"), std::string::npos) << written;
    EXPECT_NE(written.find("Text = '/docs/Łódź/notes 東京.txt'"), std::string::npos) << written;
    // Stored only when True.
    EXPECT_NE(written.find("QelFixedButtonsBeforeCustom = True"), std::string::npos) << written;
    // The plain edit has the value False, and this shows that it left no line for it.
    EXPECT_EQ(written.find("QelFixedButtonsBeforeCustom = False"), std::string::npos) << written;
    // The fixed buttons are not published.
    EXPECT_EQ(written.find("QelShortCut"), std::string::npos) << written;

    // Read back into a fresh form: the same text again.
    TForm* again = MakeForm();
    // The text names this handler, so the second form needs it registered too. An empty event is
    // enough, as nothing is clicked on that form.
    RegisterHandler(*again, "FileEditButtonClick", std::any(TQelButtonClickEvent()));
    std::string renamed = written;
    // Only the first "Main" changes, the form's name in the opening line: "object Main: TForm"
    // becomes "object Other: TForm". The second writing is therefore compared with the renamed
    // text.
    renamed.replace(renamed.find("Main"), 4, "Other");
    ReadForm(renamed, *again);
    auto* copy = dynamic_cast<TQelFilenameEdit*>(again->FindComponent("FileEdit"));
    ASSERT_NE(copy, nullptr);
    // The link must lead to the second form's own chooser, not to the one of the same name on the
    // first form.
    EXPECT_EQ(copy->QelOpenDialog(), again->FindComponent("Chooser"));
    EXPECT_EQ(WriteComponent(*again), renamed);
}

// What a user sees: unfocused, focused, and a path longer than the edit.
TEST_F(QelFilenameEditTest, RendersTheEdit) {
    edit->SetText("/home/ann/report.txt");
    // Tops of 10, 44 and 78 leave 12 pixels between edits 22 high; the blank edit added later
    // follows at 112.
    TQelFilenameEdit* focused = MakeEdit(44);
    focused->SetText("/home/ann/Łódź 東京.txt");
    TQelFilenameEdit* longPath = MakeEdit(78);
    longPath->SetText("/home/ann/projects/2026/quarterly/reports/final/summary-of-everything.txt");
    Focus(focused);
    const std::string path = SavePng(form_, "qel_filename_edit.png");
    std::printf("rendered %s\n", path.c_str());

    // The file-open picture makes the difference to a search edit, whose button is blank.
    auto* blank = new TQelSpecialEdit(form_);
    blank->SetBounds(10, 112, 200, 22);
    blank->SetParent(form_);
    blank->SetText("/home/ann/report.txt");
    // Painted anew because the blank edit was added after the picture was saved.
    const Surface& surface = Paint(form_);
    auto buttonPixels = [&](TQelSpecialEdit* E) {
        TQelSpeedbutton* button = E->QelSearchButton()->QelSpeedButton();
        EXPECT_TRUE(button->Visible());
        // Goes through screen coordinates to get the button's corner on the form, since the
        // button's own origin is relative to the button and the surface is that of the whole form.
        const POINT at = form_->ScreenToClient(button->ClientToScreen(POINT{0, 0}));
        // Filled row by row, so an index means the same spot in every button: with a width of 20,
        // x 3 and y 2 give 2 * 20 + 3 = 43.
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < button->Height(); ++y)
            for (int x = 0; x < button->Width(); ++x)
                pixels.push_back(surface.Pixel(at.x + x, at.y + y));
        return pixels;
    };
    const std::vector<std::uint32_t> without = buttonPixels(blank);
    for (TQelFilenameEdit* e : {edit, focused, longPath}) {
        const std::vector<std::uint32_t> with = buttonPixels(e);
        // The loop below uses one index for both lists, so unequal sizes must stop the test before
        // it reads past the end of the shorter one.
        ASSERT_EQ(with.size(), without.size());
        int differing = 0;
        for (std::size_t i = 0; i < with.size(); ++i)
            differing += with[i] != without[i] ? 1 : 0;
        EXPECT_GT(differing, 20) << e->Text();
    }
}

} // namespace
