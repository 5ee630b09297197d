/*
 * Exercises TQelEdit and its button items from outside: clicks and repeats, handlers that throw or
 * destroy what was clicked, published properties, form files and painting. The fixture gives each
 * test a form with one edit and one item; a second fixture removes that edit and registers classes
 * and a handler, so that components come from form text. Tests act through mouse, keys, simulated
 * time or the public setters, then look at a log, at counters, at written text or at pixels. Pump
 * is called after changes to the buttons before panels or inner buttons are looked at.
 */
#include "qeledit/components/QELButton.h"
#include "qeledit/components/QelCustomDBEdit.h"
#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelSpeedbutton.h"
#include "tests/components/ComponentsTestSupport.h"

#include "qeledit/framework/classes/FormBinding.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/graphics/GraphicsClasses.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

using namespace fw;

namespace {

// Starts each test with one edit holding a single item whose properties are untouched, which
// places it on the right.
class QelCustomEditTest : public qel::test::ComponentsFixture {
protected:
    void SetUp() override {
        // The base has to run first, as it creates the form that owns and parents the edit.
        ComponentsFixture::SetUp();
        edit = new TQelEdit(form_);
        edit->SetBounds(10, 10, 150, 21);
        edit->SetParent(form_);
        button = edit->QelButtons()->Add();
        Pump();
    }

    // The middle of the inner speed button, in its own coordinates.
    void ClickButton(TQelEditButton* B) {
        TQelSpeedbutton* inner = B->QelSpeedButton();
        Click(inner, inner->Width() / 2, inner->Height() / 2);
    }

    // Plain pointers that do not notice deletion. After a test or a derived fixture deletes the
    // edit, both dangle unless reset, so such tests must work with other components.
    TQelEdit* edit = nullptr;
    TQelEditButton* button = nullptr;
    std::string log;
};

// Both handlers log the check state they see. "0" in both entries with a checked button afterwards
// proves that the toggle comes after the two events, and the senders prove that each gets the
// edit, not the item or inner button.
TEST_F(QelCustomEditTest, ClickFiresItemEventThenEditEventBothWithTheEditThenToggles) {
    button->SetQelButtonType(ebt_checked);
    Pump();
    auto state = [this] { return std::string(button->QelChecked() ? "1" : "0"); };
    button->SetQelOnClick([&](TObject* Sender) {
        log += std::string("item ") + (Sender == edit ? "edit " : "other ") + state() + ";";
    });
    edit->SetQelButtonOnClick([&](TObject* Sender, TQelEditButton* B) {
        log += std::string("edit ") + (Sender == edit ? "edit " : "other ") +
               (B == button ? "item " : "other ") + state() + ";";
    });
    ClickButton(button);
    EXPECT_EQ(log, "item edit 0;edit edit item 0;");
    EXPECT_TRUE(button->QelChecked());
    log.clear();
    // A click made by code takes the same course: events see "1", then the button is unchecked.
    button->QelDoClick();
    EXPECT_EQ(log, "item edit 1;edit edit item 1;");
    EXPECT_FALSE(button->QelChecked());
}

// An exception in the item's handler must cut off everything behind it: the edit's event, the
// toggle and further repeats.
TEST_F(QelCustomEditTest, ThrowingItemEventStopsTheClickAndTheRepeat) {
    button->SetQelButtonType(ebt_checked);
    Pump();
    std::vector<std::string> errors;
    // Collects what reaches the application's handler, so the test can tell that the exception
    // arrived there exactly once.
    Application->SetOnException(
        [&errors](TObject*, const std::exception& E) { errors.push_back(E.what()); });
    int itemClicks = 0;
    int editClicks = 0;
    button->SetQelOnClick([&itemClicks](TObject*) {
        ++itemClicks;
        throw Exception("no");
    });
    edit->SetQelButtonOnClick([&editClicks](TObject*, TQelEditButton*) { ++editClicks; });

    TQelSpeedbutton* inner = button->QelSpeedButton();
    MouseDown(inner, 5, 5);
    Advance(400); // the first repeat, which throws
    EXPECT_EQ(itemClicks, 1);
    // Repeats follow every 100 once started, as RepeatClicksWhileHeld shows, so this span would
    // bring about ten more clicks if the repeat were still running.
    Advance(1000);
    EXPECT_EQ(itemClicks, 1);
    MouseUp(inner, 30, 30); // released outside: no click
    EXPECT_EQ(editClicks, 0);
    EXPECT_FALSE(button->QelChecked());
    EXPECT_EQ(errors, std::vector<std::string>{"no"});
}

// The first repeat comes after 400 and the next ones after 100 each, which makes three; releasing
// inside the button adds the ordinary click as the fourth.
TEST_F(QelCustomEditTest, RepeatClicksWhileHeld) {
    int clicks = 0;
    button->SetQelOnClick([&clicks](TObject*) { ++clicks; });
    TQelSpeedbutton* inner = button->QelSpeedButton();
    MouseDown(inner, 5, 5);
    Advance(400);
    Advance(100);
    Advance(100);
    EXPECT_EQ(clicks, 3);
    MouseUp(inner, 5, 5);
    EXPECT_EQ(clicks, 4);
}

TEST_F(QelCustomEditTest, HandlerThatFreesTheEditEndsTheClickSafely) {
    bool editEvent = false;
    edit->SetQelButtonOnClick([&editEvent](TObject*, TQelEditButton*) { editEvent = true; });
    // The handler runs in the middle of the click it answers, so the edit, the item and the inner
    // button are gone when control returns to the component's code. Clearing the pointer lets the
    // test see that the handler ran.
    button->SetQelOnClick([this](TObject*) {
        delete edit;
        edit = nullptr;
    });
    ClickButton(button);
    EXPECT_EQ(edit, nullptr);
    // The edit's event normally follows the item's, so a false flag shows the click ended right
    // after the deletion.
    EXPECT_FALSE(editEvent);
}

TEST_F(QelCustomEditTest, HandlerThatDeletesItsItemEndsTheClickSafely) {
    bool editEvent = false;
    edit->SetQelButtonOnClick([&editEvent](TObject*, TQelEditButton*) { editEvent = true; });
    // Here the edit outlives its item, so its own event could still be called; the test requires
    // that it is not.
    button->SetQelOnClick([this](TObject*) { edit->QelButtons()->Delete(0); });
    button->QelDoClick();
    EXPECT_EQ(edit->QelButtons()->Count(), 0);
    EXPECT_FALSE(editEvent);
    Pump();
    // The deleted item was the only one on the right, and a side without items has no panel.
    EXPECT_EQ(edit->QelRightPanel(), nullptr);
}

// Order matters beyond looks: in an item, QelWidth precedes QelButtonType and QelChecked follows
// it, the order in which the form text below sets them.
TEST_F(QelCustomEditTest, PublishedPropertiesInDeclaredOrderWithDefaultsAndStoredRules) {
    std::vector<std::string> names;
    for (const auto& prop : TQelEdit::ClassInfo.Properties())
        names.push_back(prop->Name());
    const std::vector<std::string> own{"QelFlat",    "QelAlignment",     "QelChecked",
                                       "QelButtons", "QelButtonOnClick", "Anchors",
                                       "AutoSelect", "AutoSize"};
    // Searching for the first own property leaves room for others before it; from there eight
    // names must follow without a gap.
    const auto first = std::find(names.begin(), names.end(), "QelFlat");
    ASSERT_NE(first, names.end());
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(own.size())), own);
    const std::vector<std::string> tail{"OnMouseUp", "OnStartDock", "OnStartDrag"};
    // Compared from the end, so the properties between the two checked stretches may change
    // without breaking the test.
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()), tail);

    const TPropList& props = TQelEdit::ClassInfo.Properties();
    EXPECT_FALSE(props.Find("QelChecked")->IsStored(*edit));
    EXPECT_TRUE(props.Find("QelFlat")->IsDefault(*edit));
    EXPECT_TRUE(props.Find("QelAlignment")->IsDefault(*edit));
    EXPECT_FALSE(props.Find("Ctl3D")->HasDefault());
    // Switched off first, so that the true value afterwards can only come from the write through
    // the property.
    edit->SetCtl3d(false);
    props.Find("Ctl3D")->SetOrdValue(*edit, 1);
    EXPECT_TRUE(edit->Ctl3D());

    std::vector<std::string> items;
    for (const auto& prop : TQelEditButton::ClassInfo.Properties())
        items.push_back(prop->Name());
    // The item's list is compared whole, so adding, removing or moving a published property of
    // TQelEditButton means changing it here too.
    const std::vector<std::string> expectedItems{
        "QelGroupIndex", "QelIdName",  "QelOnClick",   "QelWidth",      "QelPosition",
        "QelCaption",    "QelGlyph",   "QelNumGlyphs", "QelResBmpName", "QelShortCut",
        "QelDefault",    "QelEnabled", "QelHint",      "QelDown",       "QelAllowAllUp",
        "QelButtonType", "QelChecked", "QelVisible",   "QelAutoHide"};
    EXPECT_EQ(items, expectedItems);
}

// One item per side. The first has shortcut 114, which is VK_F3, and keeps its width of 30; the
// second states 25, a width that its button type replaces. The indentation follows that of written
// form files.
constexpr const char* kForm = R"(object Main: TForm
  object Edit1: TQelEdit
    Left = 8
    Top = 8
    Width = 160
    Height = 21
    QelFlat = True
    QelButtons = <
      item
        QelIdName = 'go'
        QelWidth = 30
        QelCaption = 'Go'
        QelShortCut = 114
      end
      item
        QelWidth = 25
        QelPosition = ebp_left
        QelButtonType = ebt_checked
        QelChecked = True
      end>
    QelButtonOnClick = EditButtonClick
    Text = 'abc'
  end
end
)";

// Replaces the ready-made edit with what form text needs: registered classes and a handler known
// by name.
class QelEditFormFileTest : public QelCustomEditTest {
protected:
    void SetUp() override {
        QelCustomEditTest::SetUp();
        // The form is written out whole in these tests, so an edit left over from the base fixture
        // would appear in the text. The inherited edit and button pointers are not to be used from
        // here on.
        delete edit;
        RegisterControlsClasses();
        RegisterGraphicsClasses();
        RegisterQELButtonClasses();
        RegisterQelEditClasses();
        // The lambda is wrapped in the event type explicitly because std::any gives its content
        // back only as the exact type stored.
        RegisterHandler(*form_, "EditButtonClick",
                        std::any(TQelButtonClickEvent(
                            [this](TObject*, TQelEditButton* B) { log += B->QelIdName() + ";"; })));
    }
};

// Goes full circle: read, operate, write, read into a second form and write again.
TEST_F(QelEditFormFileTest, ReadsEditAndButtonsAndWritesThemBack) {
    ReadForm(kForm, *form_);
    auto* read = dynamic_cast<TQelEdit*>(form_->FindComponent("Edit1"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->QelFlat());
    EXPECT_EQ(read->Text(), "abc");
    ASSERT_EQ(read->QelButtons()->Count(), 2);
    TQelEditButton* go = read->QelButtons()->GetQELEditButton(0);
    TQelEditButton* check = read->QelButtons()->GetQELEditButton(1);
    EXPECT_EQ(go->QelIdName(), "go");
    EXPECT_EQ(go->QelCaption(), "Go");
    EXPECT_EQ(go->QelWidth(), 30);
    // The type is read after the width: a check button is 18 wide whatever was stored.
    EXPECT_EQ(check->QelWidth(), 18);
    EXPECT_EQ(check->QelPosition(), ebp_left);
    EXPECT_TRUE(check->QelChecked());
    EXPECT_EQ(check->QelCaption(), "");
    // Compares pixels, so it proves that the checked state chose the picture, not merely that a
    // bitmap name was set.
    EXPECT_EQ(qel::test::GlyphName(*check->QelGlyph()), "QELBMP_CHECKED");

    Pump();
    ASSERT_NE(read->QelLeftPanel(), nullptr);
    EXPECT_EQ(read->QelLeftPanel()->Width(), 18);
    EXPECT_EQ(go->QelSpeedButton()->Parent(), read->QelRightPanel());
    EXPECT_TRUE(go->QelSpeedButton()->Flat());
    // The shortcut is tried with the focus in the edit; the log then shows that the handler named
    // in the form text was bound and received the right item.
    read->SetFocus();
    Pump();
    Press(VK_F3);
    EXPECT_EQ(log, "go;");

    const std::string written = WriteComponent(*form_);
    EXPECT_NE(written.find("QelButtonType = ebt_checked"), std::string::npos) << written;
    // The width in force is written, not the 25 that was read.
    EXPECT_NE(written.find("QelWidth = 18"), std::string::npos) << written;
    EXPECT_NE(written.find("QelButtonOnClick = EditButtonClick"), std::string::npos);
    EXPECT_NE(written.find("QelFlat = True"), std::string::npos);
    // The collective check state is never stored; the item's is.
    EXPECT_EQ(written.find("\n    QelChecked"), std::string::npos) << written;
    // The spaces tell the levels apart: four after a line break is a property of the edit, eight
    // is one of an item.
    EXPECT_NE(written.find("        QelChecked = True"), std::string::npos) << written;
    // No glyph data for a glyph that came from a resource.
    EXPECT_EQ(written.find("QelGlyph"), std::string::npos) << written;

    // Read back into a fresh form: the same edit.
    TForm* again = MakeForm();
    // Handlers are registered for each form, so the second one needs the name as well; an empty
    // event will do because nothing is clicked there.
    RegisterHandler(*again, "EditButtonClick", std::any(TQelButtonClickEvent()));
    std::string renamed = written;
    // Only the first "Main" is replaced, the form's name in the opening line; the result is also
    // what the last comparison expects.
    renamed.replace(renamed.find("Main"), 4, "Other");
    ReadForm(renamed, *again);
    auto* copy = dynamic_cast<TQelEdit*>(again->FindComponent("Edit1"));
    ASSERT_NE(copy, nullptr);
    // Equality of the whole text catches any property lost, added or reordered, which the single
    // searches above would miss.
    EXPECT_EQ(WriteComponent(*again), renamed);
}

// Both published edits put the input method's properties right after Font, and a form file
// holds them only when they differ from the defaults.
TEST_F(QelEditFormFileTest, InputMethodPropertiesStandAfterFontAndAreStoredWhenSet) {
    for (const TPropList* props :
         {&TQelEdit::ClassInfo.Properties(), &TQelDBEdit::ClassInfo.Properties()}) {
        EXPECT_EQ(props->IndexOf("ImeMode"), props->IndexOf("Font") + 1);
        EXPECT_EQ(props->IndexOf("ImeName"), props->IndexOf("Font") + 2);
        EXPECT_EQ(props->IndexOf("MaxLength"), props->IndexOf("Font") + 3);
    }
    // One edit keeps the defaults and the other changes both properties, so the text shows the two
    // storing rules side by side.
    auto* plain = new TQelEdit(form_);
    plain->SetName("Plain");
    auto* quiet = new TQelEdit(form_);
    quiet->SetName("Quiet");
    EXPECT_EQ(quiet->ImeMode(), imDontCare);
    quiet->SetImeMode(imDisable);
    quiet->SetImeName("Anthy");

    const std::string written = WriteComponent(*form_);
    // First and last occurrence being equal means at most one; the next search rules out none.
    EXPECT_EQ(written.find("ImeMode"), written.rfind("ImeMode")) << written;
    // The literal also fixes the order and that nothing stands between the two lines.
    EXPECT_NE(written.find("    ImeMode = imDisable\n    ImeName = 'Anthy'\n"), std::string::npos)
        << written;
    TForm* again = MakeForm();
    ReadForm(written, *again);
    auto* read = dynamic_cast<TQelEdit*>(again->FindComponent("Quiet"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ImeMode(), imDisable);
    EXPECT_EQ(read->ImeName(), "Anthy");
    EXPECT_EQ(dynamic_cast<TQelEdit*>(again->FindComponent("Plain"))->ImeMode(), imDontCare);
}

// What a user sees: edits with buttons on both sides, flat, without 3D look, disabled, focused.
TEST_F(QelCustomEditTest, RendersEditsWithButtons) {
    // The fixture's edit lies at the same place as the first one made here and would overlap it.
    delete edit;
    // Each edit is 24 high and the tops are 34 apart, so they do not touch. Each gets a check
    // button on the left and two captions on the right, of which "X" is the auto-hide one.
    auto make = [this](int Top, bool Flat, bool Ctl3D, bool Enabled) {
        auto* e = new TQelEdit(form_);
        e->SetBounds(10, Top, 200, 24);
        e->SetParent(form_);
        e->SetText("Some text");
        TQelEditButton* left = e->QelButtons()->Add();
        left->SetQelPosition(ebp_left);
        left->SetQelButtonType(ebt_checked);
        left->SetQelChecked(true);
        TQelEditButton* a = e->QelButtons()->Add();
        a->SetQelCaption("...");
        TQelEditButton* b = e->QelButtons()->Add();
        b->SetQelCaption("X");
        b->SetQelAutoHide(true);
        e->SetQELFlat(Flat);
        e->SetCtl3d(Ctl3D);
        e->SetEnabled(Enabled);
        return e;
    };
    TQelEdit* first = make(10, false, true, true);
    make(44, true, true, true);
    make(78, false, false, true);
    make(112, false, true, false);
    TQelEdit* focused = make(146, false, true, true);
    Pump();
    focused->SetFocus();
    Pump();
    // The path is attached to the pixel checks below, so a failure points to the picture to look
    // at.
    const std::string path = SavePng(form_, "qeledit_buttons.png");
    const Surface& s = Paint(form_);
    // The focused edit shows its auto-hide button: the right panel is 40 wide.
    EXPECT_EQ(focused->QelRightPanel()->Width(), 40);
    // Each panel shows its buttons: the check glyph on the left, the "..." caption on the right,
    // in the unfocused edit as in the focused one.
    const POINT formOrigin = form_->ClientToScreen(POINT{0, 0});
    // Converts the panel's position to the form's through the screen, then counts pixels whose
    // lowest byte is under 0x60. That is one colour channel, so a strong colour with little of it
    // counts as dark too.
    auto darkPixels = [&](const TPanel* P) {
        const POINT origin = P->ClientToScreen(POINT{0, 0});
        int dark = 0;
        for (int y = 0; y < P->Height(); ++y)
            for (int x = 0; x < P->Width(); ++x)
                if ((s.Pixel(origin.x - formOrigin.x + x, origin.y - formOrigin.y + y) & 0xFF) <
                    0x60)
                    ++dark;
        return dark;
    };
    // The limits only prove that something is drawn on each panel. The flat, the non-3D and the
    // disabled edit are not measured; they appear in the picture alone.
    for (TQelEdit* e : {first, focused}) {
        EXPECT_GT(darkPixels(e->QelLeftPanel()), 10) << path;
        EXPECT_GT(darkPixels(e->QelRightPanel()), 3) << path;
    }
}

} // namespace
