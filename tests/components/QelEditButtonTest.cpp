/*
 * Checks the buttons embedded in an edit: each collection item wraps an inner speed button,
 * forwards part of its properties to it and reports changes to the collection, which passes them
 * to its owner. Most tests use an edit without a parent, where only the state of the objects
 * matters. The last group puts a window-counting edit on a form and checks which writers make the
 * edit recreate its window. A collection can also serve a plain component through its callbacks,
 * and it stops reporting once it is detached.
 */
#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelSpeedbutton.h"
#include "tests/components/ComponentsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace fw;

namespace {

// Counts the windows it makes, so that a test sees each recreation.
class TCountingEdit : public TQelEdit {
public:
    using TQelEdit::TQelEdit;
    int Creates = 0;

protected:
    // Counts before calling the base class, so a creation is noted as soon as it is attempted.
    void CreateWnd() override {
        ++Creates;
        TQelEdit::CreateWnd();
    }
};

// An edit without a parent: no window, so writers recreate nothing.
class QelEditButtonTest : public ::testing::Test {
protected:
    // A null owner leaves the edit to the unique_ptr alone; the inner buttons are in turn owned by
    // the edit.
    std::unique_ptr<TQelEdit> edit = std::make_unique<TQelEdit>(nullptr);
    TQelEditButton* Add() { return edit->QelButtons()->Add(); }
};

TEST_F(QelEditButtonTest, NewItemHasItsDefaultsAndAnInnerButtonOwnedByTheEdit) {
    TQelEditButton* b = Add();
    EXPECT_EQ(b->QelEdit(), edit.get());
    EXPECT_EQ(b->QelWidth(), 20);
    EXPECT_EQ(b->QelPosition(), ebp_right);
    EXPECT_TRUE(b->QelVisible());
    EXPECT_TRUE(b->QelEnabled());
    EXPECT_FALSE(b->QelAutoHide());
    EXPECT_EQ(b->QelButtonType(), ebt_normal);
    EXPECT_EQ(b->QelShortCut(), 0);
    EXPECT_FALSE(b->QelDefault());
    EXPECT_EQ(b->QelIdName(), "");
    TQelSpeedbutton* inner = b->QelSpeedButton();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Owner(), edit.get());
    // Ownership and parentage differ: the edit owns the inner button from the start, but the
    // button has no parent here.
    EXPECT_EQ(inner->Parent(), nullptr);
    EXPECT_EQ(inner->Width(), 20);
    EXPECT_EQ(inner->Cursor(), crHandPoint);
    EXPECT_TRUE(inner->QelRepeatClick());
    EXPECT_EQ(inner->NumGlyphs(), 2);
}

TEST_F(QelEditButtonTest, DisplayNameShowsIdentifierAndSide) {
    struct Row {
        std::string id;
        TQelEditButtonPosition pos;
        std::string expected;
    };
    // An identifier of blanks only counts as no name, while other identifiers keep their blanks: "
    // a b " gives two spaces before the arrow. The text also ends in a space after the side.
    const std::vector<Row> rows{{"", ebp_right, "<no name> --> Right "},
                                {"   ", ebp_left, "<no name> --> Left "},
                                {"find", ebp_left, "find --> Left "},
                                {" a b ", ebp_right, " a b  --> Right "}};
    TQelEditButton* b = Add();
    for (const Row& row : rows) {
        b->SetQelIdName(row.id);
        b->SetQelPosition(row.pos);
        EXPECT_EQ(b->GetdisplayName(), row.expected) << "'" << row.id << "'";
        EXPECT_EQ(b->DisplayName(), row.expected);
    }
}

// Each sequence starts with a new button. In the first, the identifier "Go" came from the caption,
// so the caption "Run" replaces it; in the second, "x" was set by hand and survives both captions.
TEST_F(QelEditButtonTest, IdentifierFollowsTheCaptionUntilItHasAValueOfItsOwn) {
    struct Step {
        const char* setId; // nullptr: leave it
        std::string caption;
        std::string expectedId;
    };
    const std::vector<std::vector<Step>> sequences{
        {{nullptr, "Go", "Go"}, {nullptr, "Run", "Run"}},
        {{"x", "Go", "x"}, {nullptr, "Run", "x"}},
        {{"go", "Go", "go"}}, // letter case differs: it no longer follows
        {{"  ", "Go", "Go"}}, // a blank identifier counts as none
    };
    for (const auto& sequence : sequences) {
        TQelEditButton* b = Add();
        for (const Step& step : sequence) {
            if (step.setId != nullptr)
                b->SetQelIdName(step.setId);
            b->SetQelCaption(step.caption);
            EXPECT_EQ(b->QelIdName(), step.expectedId) << step.caption;
            EXPECT_EQ(b->QelCaption(), step.caption);
            EXPECT_EQ(b->QelSpeedButton()->Caption(), step.caption);
        }
    }
}

// Writes through the item and reads the inner button, then does the reverse. The second half would
// fail if the item kept copies of its own.
TEST_F(QelEditButtonTest, PropertiesOfTheInnerButtonAreReadAndWrittenThere) {
    TQelEditButton* b = Add();
    TQelSpeedbutton* inner = b->QelSpeedButton();
    b->SetQelHint("find it");
    b->SetQelGroupIndex(3);
    b->SetQelAllowAllUp(true);
    b->SetQelDown(true);
    b->SetQelNumGlyphs(1);
    EXPECT_EQ(inner->Hint(), "find it");
    EXPECT_EQ(inner->GroupIndex(), 3);
    EXPECT_TRUE(inner->AllowAllUp());
    EXPECT_TRUE(inner->Down());
    EXPECT_EQ(inner->NumGlyphs(), 1);
    inner->SetHint("other");
    inner->SetDown(false);
    EXPECT_EQ(b->QelHint(), "other");
    EXPECT_FALSE(b->QelDown());
}

// The values and the bitmap names are parallel lists: position 0 holds "0" with the unchecked
// bitmap, position 1 holds "1" with the checked one. Changing the type fills or empties these
// lists and also drops the caption, so the order of the calls matters.
TEST_F(QelEditButtonTest, CheckButtonCyclesItsTwoValuesAndBitmaps) {
    TQelEditButton* b = Add();
    b->SetQelCaption("Go");
    b->SetQelButtonType(ebt_checked);
    TQelSpeedbutton* inner = b->QelSpeedButton();
    EXPECT_FALSE(b->QelChecked());
    // Becoming a check button replaces the default width of 20 with 18 and clears the caption
    // "Go".
    EXPECT_EQ(b->QelWidth(), 18);
    EXPECT_EQ(b->QelCaption(), "");
    EXPECT_EQ(inner->QelValues()->Count(), 2);
    EXPECT_EQ(inner->QelValues()->Strings(0), "0");
    EXPECT_EQ(inner->QelValues()->Strings(1), "1");
    EXPECT_EQ(inner->QelResBmpNames()->Strings(0), "qelbmp_unchecked");
    EXPECT_EQ(inner->QelResBmpNames()->Strings(1), "qelbmp_checked");
    EXPECT_EQ(qel::test::GlyphName(*b->QelGlyph()), "QELBMP_UNCHECKED");
    // The glyph comes from a named resource here, so the bitmap itself need not be stored.
    EXPECT_FALSE(b->QelGlyphStored());

    b->SetQelChecked(true);
    EXPECT_TRUE(b->QelChecked());
    EXPECT_EQ(qel::test::GlyphName(*b->QelGlyph()), "QELBMP_CHECKED");
    // Becoming a check button again starts unchecked.
    b->SetQelButtonType(ebt_checked);
    EXPECT_FALSE(b->QelChecked());

    // Back to a push button: no caption, no glyph, the width stays.
    b->SetQelButtonType(ebt_normal);
    EXPECT_TRUE(b->QelGlyph()->Empty());
    EXPECT_EQ(b->QelCaption(), "");
    EXPECT_EQ(b->QelResBmpName(), "");
    // The earlier width of 20 does not come back, so a caller who wants it must set it again.
    EXPECT_EQ(b->QelWidth(), 18);
    EXPECT_TRUE(b->QelGlyphStored());
    EXPECT_EQ(inner->QelValues()->Count(), 0);
}

TEST_F(QelEditButtonTest, PushButtonHasNoCheckState) {
    TQelEditButton* b = Add();
    // A push button has an empty value list, so there is no checked value to move to and the write
    // has no effect.
    b->SetQelChecked(true);
    EXPECT_FALSE(b->QelChecked());
    EXPECT_EQ(b->QelSpeedButton()->QelValue(), "");
}

TEST_F(QelEditButtonTest, EnabledStateCombinesTheItemsAndTheEdits) {
    TQelEditButton* b = Add();
    TQelSpeedbutton* inner = b->QelSpeedButton();
    b->SetQelEnabled(false);
    EXPECT_FALSE(inner->Enabled());
    // Enabling from the side of the edit must not override an item that is itself disabled.
    edit->QelButtons()->QELEnableDisableButtons(true);
    EXPECT_FALSE(inner->Enabled());
    EXPECT_FALSE(b->QelEnabled());

    // Enabling the item while the edit is disabled holds until the edit's state next changes.
    edit->SetEnabled(false);
    b->SetQelEnabled(true);
    EXPECT_TRUE(inner->Enabled());
    // The edit is already disabled, so it has to be enabled first for the next line to be a real
    // change. That change combines both states again and disables the inner button, although the
    // item's own flag is true.
    edit->SetEnabled(true);
    edit->SetEnabled(false);
    EXPECT_FALSE(inner->Enabled());
    edit->SetEnabled(true);
    EXPECT_TRUE(inner->Enabled());
}

TEST_F(QelEditButtonTest, CurrentVisibilityFollowsVisibleAutoHideFocusAndDesigner) {
    struct Row {
        bool visible, autoHide, focused, designing, expected;
    };
    // The designer shows every button. Otherwise a button must be visible and, if it hides
    // automatically, the edit must have the focus: visible and auto-hide without focus gives
    // false, and the same row with focus gives true.
    const std::vector<Row> rows{
        {true, false, false, false, true}, {false, false, true, false, false},
        {true, true, false, false, false}, {true, true, true, false, true},
        {false, true, true, false, false}, {false, false, false, true, true},
        {true, true, false, true, true},
    };
    TQelEditButton* b = Add();
    for (const Row& row : rows) {
        b->SetQelVisible(row.visible);
        b->SetQelAutoHide(row.autoHide);
        b->SetQelEditFocused(row.focused);
        edit->SetDesigning(row.designing);
        // On failure the four flags are printed as digits, so 1100 means visible, auto-hide, not
        // focused, not designing.
        EXPECT_EQ(b->GetQelButtonCurrentlyVisible(), row.expected)
            << row.visible << row.autoHide << row.focused << row.designing;
    }
}

TEST_F(QelEditButtonTest, WidthForPositionSumsOneSide) {
    TQelEditButtons* buttons = edit->QelButtons();
    buttons->Add()->SetQelWidth(20);
    TQelEditButton* hiding = buttons->Add();
    hiding->SetQelWidth(18);
    hiding->SetQelAutoHide(true);
    TQelEditButton* left = buttons->Add();
    left->SetQelWidth(25);
    left->SetQelPosition(ebp_left);
    // With true, only buttons showing at present count. The auto-hide button has no focus, so the
    // right side is 20; with false its 18 is added, giving 38.
    EXPECT_EQ(buttons->QelGetWidthForPosition(ebp_right, true), 20);
    EXPECT_EQ(buttons->QelGetWidthForPosition(ebp_right, false), 38);
    EXPECT_EQ(buttons->QelGetWidthForPosition(ebp_left, true), 25);
    // The edit's own totals agree with the sums of the buttons showing at present.
    EXPECT_EQ(edit->QelGetRightButtonsWidth(), 20);
    EXPECT_EQ(edit->QelGetLeftButtonsWidth(), 25);
}

TEST_F(QelEditButtonTest, CollectionBelongsToItsEditAndCopiesItems) {
    TQelEditButtons* buttons = edit->QelButtons();
    EXPECT_EQ(buttons->GetOwner(), edit.get());
    // The item class must be the edit button class or derive from it; the plain collection item is
    // refused.
    EXPECT_THROW(TQelEditButtons(edit.get(), &TCollectionItem::ClassInfo), EInvalidOperation);
    TQelEditButton* a = buttons->Add();
    TQelEditButton* b = buttons->Add();
    a->SetQelCaption("Go");
    a->SetQelWidth(31);
    // Assigning to an index copies the properties into the item already there. The item at 1 is
    // still b, so pointers to it stay valid.
    buttons->SetQELEditButton(1, a);
    EXPECT_EQ(buttons->GetQELEditButton(1), b);
    EXPECT_EQ(b->QelCaption(), "Go");
    EXPECT_EQ(b->QelWidth(), 31);
    EXPECT_THROW(buttons->GetQELEditButton(2), EListError);
}

// The collection needs no edit: any component may own it and hear of changes and clicks.
TEST(QelEditButtonsOwnerTest, ACollectionTellsItsOwnerThroughItsSlots) {
    // Declared before the collection, so it is destroyed after it; the inner buttons belong to
    // this component.
    TComponent owner(nullptr);
    TQelEditButtons buttons(&owner, &TQelEditButton::ClassInfo);
    int changes = 0;
    std::vector<std::string> log;
    buttons.SetOnChanged([&changes] { ++changes; });
    buttons.SetOnButtonClick(
        [&log](TQelEditButton* Button) { log.push_back("collection:" + Button->QelIdName()); });

    TQelEditButton* button = buttons.Add();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(button->QelEdit(), &owner);
    EXPECT_EQ(button->QelSpeedButton()->Owner(), &owner);
    button->SetQelIdName("go");
    button->SetQelWidth(30);
    // One change for Add, one for the identifier and one for the width make three.
    EXPECT_EQ(changes, 3);
    button->SetQelOnClick([&log, &owner](TObject* Sender) {
        log.push_back(Sender == &owner ? "item:owner" : "item:other");
    });
    button->QelDoClick();
    // The item's handler runs first and gets the collection's owner as Sender, not the button; the
    // collection's callback follows with the item.
    EXPECT_EQ(log, (std::vector<std::string>{"item:owner", "collection:go"}));

    // Detached, it tells nothing.
    buttons.SetQelEdit(nullptr);
    button->SetQelWidth(20);
    // Still three: setting the handler and clicking report no change, and the width written after
    // detaching is no longer passed on.
    EXPECT_EQ(changes, 3);
}

// Every published property of the source arrives, a check button's width and state included.
TEST_F(QelEditButtonTest, AssignCopiesEveryPublishedPropertyAndTheEvent) {
    TQelEditButton* src = Add();
    int clicks = 0;
    src->SetQelCaption("Find");
    src->SetQelIdName("finder");
    src->SetQelPosition(ebp_left);
    src->SetQelGroupIndex(2);
    src->SetQelAllowAllUp(true);
    src->SetQelShortCut(ShortCut(VK_F3, {}));
    src->SetQelDefault(true);
    src->SetQelEnabled(false);
    src->SetQelHint("search");
    src->SetQelVisible(false);
    src->SetQelAutoHide(true);
    src->SetQelOnClick([&clicks](TObject*) { ++clicks; });
    // The type is set before the width and the state because it resets both, to 18 and unchecked.
    // Assign faces the same dependency: if it copied the type last, the 24 and the checked state
    // expected below would be lost.
    src->SetQelButtonType(ebt_checked);
    src->SetQelWidth(24);
    src->SetQelChecked(true);

    TQelEdit other(nullptr);
    TQelEditButton* dst = other.QelButtons()->Add();
    dst->Assign(src);
    EXPECT_EQ(dst->QelEdit(), &other);
    EXPECT_EQ(dst->QelIdName(), "finder");
    EXPECT_EQ(dst->QelPosition(), ebp_left);
    EXPECT_EQ(dst->QelGroupIndex(), 2);
    EXPECT_TRUE(dst->QelAllowAllUp());
    EXPECT_EQ(dst->QelShortCut(), ShortCut(VK_F3, {}));
    EXPECT_TRUE(dst->QelDefault());
    EXPECT_FALSE(dst->QelEnabled());
    EXPECT_EQ(dst->QelHint(), "search");
    EXPECT_FALSE(dst->QelVisible());
    EXPECT_TRUE(dst->QelAutoHide());
    EXPECT_EQ(dst->QelButtonType(), ebt_checked);
    EXPECT_EQ(dst->QelWidth(), 24);
    EXPECT_TRUE(dst->QelChecked());
    EXPECT_EQ(qel::test::GlyphName(*dst->QelGlyph()), "QELBMP_CHECKED");
    ASSERT_TRUE(dst->QelOnClick());
    // Calling the copied handler raises the counter that the source's lambda refers to, which
    // shows that the handler itself arrived.
    dst->QelOnClick()(nullptr);
    EXPECT_EQ(clicks, 1);

    // A whole collection through the edit's writer.
    TQelEdit third(nullptr);
    third.SeTQELEditButtons(edit->QelButtons());
    ASSERT_EQ(third.QelButtons()->Count(), 1);
    EXPECT_EQ(third.QelButtons()->GetQELEditButton(0)->QelIdName(), "finder");
    // The items are copied, not moved or shared: the new inner button belongs to the receiving
    // edit.
    EXPECT_EQ(third.QelButtons()->GetQELEditButton(0)->QelSpeedButton()->Owner(), &third);
}

TEST_F(QelEditButtonTest, CopiedGlyphIsStoredAndForgetsTheResourceName) {
    TQelEditButton* src = Add();
    src->SetQelResBmpName("qelbmp_checked");
    TQelEditButton* dst = Add();
    dst->Assign(src);
    // A glyph that came from a resource travels by its name, so the copy is not stored as a bitmap
    // either.
    EXPECT_EQ(dst->QelResBmpName(), "qelbmp_checked");
    EXPECT_FALSE(dst->QelGlyphStored());

    TBitmap own;
    own.SetSize(4, 4);
    // A bitmap of one's own replaces the resource, so the name is cleared and the glyph has to be
    // stored from now on.
    src->SetQelGlyph(&own);
    EXPECT_EQ(src->QelResBmpName(), "");
    EXPECT_TRUE(src->QelGlyphStored());
    // The target still holds the resource name from the first copy, and this Assign has to clear
    // it along with replacing the glyph.
    dst->Assign(src);
    EXPECT_EQ(dst->QelGlyph()->Width(), 4);
    EXPECT_EQ(dst->QelResBmpName(), "");
}

TEST_F(QelEditButtonTest, NegativeWidthIsRefused) {
    TQelEditButton* b = Add();
    // The refusal must come before the width is changed, so the default of 20 remains.
    EXPECT_THROW(b->SetQelWidth(-1), EInvalidOperation);
    EXPECT_EQ(b->QelWidth(), 20);
}

// Which writers recreate the edit's window, on an edit that has one.
class QelEditButtonRecreateTest : public qel::test::ComponentsFixture {};

TEST_F(QelEditButtonRecreateTest, NotifyingWritersRecreateTheEditsWindow) {
    auto* edit = new TCountingEdit(form_);
    edit->SetParent(form_);
    TQelEditButton* b = edit->QelButtons()->Add();
    // Creates the window up front, so that the counts below concern recreation and not the first
    // creation.
    edit->HandleNeeded();
    struct Row {
        std::string name;
        std::function<void()> write;
        bool recreates;
    };
    // The rows run in this order on one edit and depend on it. Several write the value already in
    // place, such as width 20, and still recreate the window, so those writers do not skip equal
    // values. Delete removes index 1, the item the Add row made, and so leaves the button held by
    // the lambdas alive.
    const std::vector<Row> rows{
        {"QelWidth", [b] { b->SetQelWidth(20); }, true},
        {"QelPosition", [b] { b->SetQelPosition(ebp_right); }, true},
        {"QelVisible", [b] { b->SetQelVisible(true); }, true},
        {"QelAutoHide", [b] { b->SetQelAutoHide(false); }, true},
        {"QelIdName", [b] { b->SetQelIdName("x"); }, true},
        {"QelCaption", [b] { b->SetQelCaption("x"); }, true},
        {"QelButtonType checked", [b] { b->SetQelButtonType(ebt_checked); }, true},
        {"QelButtonType normal", [b] { b->SetQelButtonType(ebt_normal); }, false},
        {"QelShortCut", [b] { b->SetQelShortCut(ShortCut(VK_F3, {})); }, false},
        {"QelDefault", [b] { b->SetQelDefault(true); }, false},
        {"QelHint", [b] { b->SetQelHint("h"); }, false},
        {"QelEnabled", [b] { b->SetQelEnabled(false); }, false},
        {"QelChecked", [b] { b->SetQelChecked(true); }, false},
        {"Add", [edit] { edit->QelButtons()->Add(); }, true},
        {"Delete", [edit] { edit->QelButtons()->Delete(1); }, true},
        {"QelFlat", [edit] { edit->SetQELFlat(false); }, true},
        {"Ctl3D", [edit] { edit->SetCtl3d(edit->Ctl3D()); }, true},
        {"QelFixedButtonsBeforeCustom", [edit] { edit->SetQelFixedButtonsBeforeCustom(false); },
         true},
        {"QelAlignment", [edit] { edit->SetQelAlignment(taCenter); }, false},
    };
    for (const Row& row : rows) {
        // Taken anew for each row, so recreations by earlier rows do not count.
        const int before = edit->Creates;
        row.write();
        EXPECT_EQ(edit->Creates > before, row.recreates) << row.name;
    }
}

TEST_F(QelEditButtonRecreateTest, DetachedCollectionRecreatesNothing) {
    auto* edit = new TCountingEdit(form_);
    edit->SetParent(form_);
    TQelEditButton* b = edit->QelButtons()->Add();
    edit->HandleNeeded();
    const int before = edit->Creates;
    // From here the collection has no edit to notify, although the edit still holds it and its
    // window exists.
    edit->QelButtons()->SetQelEdit(nullptr);
    b->SetQelWidth(30);
    edit->QelButtons()->Add();
    // Index 0 is the button b points to, so b must not be used after this.
    edit->QelButtons()->Delete(0);
    EXPECT_EQ(edit->Creates, before);
    edit->QelButtons()->SetQelEdit(edit);
}

} // namespace
