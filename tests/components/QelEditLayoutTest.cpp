/*
 * Checks where a TQelEdit places its button panels, the buttons in them and its text rectangle,
 * and which changes make it lay them out again. A test creates an edit with MakeEdit, fills it
 * with AddButtons, pumps messages and compares one-line descriptions. Describe reads the live
 * controls and the EDIT window, DescribeLayout reads the result of Layout(), and both write the
 * same format so that one expected string serves for both. Other tests look at panel borders,
 * freed panels, window styles and pending repaints.
 */
#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelSpeedbutton.h"
#include "tests/components/ComponentsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace fw;

namespace {

// An edit whose client area is its bounds (no border), 120 x 17, on a shown form.
class QelEditLayoutTest : public qel::test::ComponentsFixture {
protected:
    // Auto-size is turned off before the bounds are set, so that the font cannot replace the
    // requested height. The form owns the edit, so a test need not delete it.
    TQelEdit* MakeEdit(int Width = 120, int Height = 17) {
        auto* edit = new TQelEdit(form_);
        edit->SetAutoSize(false);
        edit->SetBorderStyle(bsNone);
        edit->SetBounds(10, 10, Width, Height);
        edit->SetParent(form_);
        return edit;
    }

    // The first four members are given in each row; the last two default to a plain visible
    // button. {"h", false, ebp_right, 30, false, false} is thus a custom right button, 30 wide,
    // without auto-hide and not visible.
    struct Btn {
        std::string name;
        bool fixed;
        TQelEditButtonPosition pos;
        int width;
        bool autoHide = false;
        bool visible = true;
    };

    static void AddButtons(TQelEdit* Edit, const std::vector<Btn>& Buttons) {
        for (const Btn& b : Buttons) {
            TQelEditButton* item =
                (b.fixed ? Edit->QelFixedEditButtonCollection() : Edit->QelButtons())->Add();
            item->SetQelIdName(b.name);
            item->SetQelPosition(b.pos);
            item->SetQelWidth(b.width);
            item->SetQelAutoHide(b.autoHide);
            item->SetQelVisible(b.visible);
        }
    }

    // "R-" means that there is no panel at all, which differs from a panel of no width such as
    // "R(120,0,0,17)". A side without buttons has no panel, while a side whose buttons are all
    // hidden keeps an empty one.
    static std::string Panel(const char* Side, const TPanel* P) {
        if (P == nullptr)
            return std::string(Side) + "-";
        return std::string(Side) + "(" + std::to_string(P->Left()) + "," +
               std::to_string(P->Top()) + "," + std::to_string(P->Width()) + "," +
               std::to_string(P->Height()) + ")";
    }

    // The text rectangle as sent: the EDIT class reports it with its margins inside.
    static RECT TextRect(TQelEdit* Edit) {
        RECT r{};
        SendMessageA(Edit->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
        // The left margin is in the low word and the right one in the high word. With margins of
        // 2, a rectangle sent as 0 to 100 is reported as 2 to 98, and adding the margins back
        // gives 0 to 100 again.
        const LRESULT margins = SendMessageA(Edit->Handle(), EM_GETMARGINS, 0, 0);
        r.left -= LOWORD(margins);
        r.right += HIWORD(margins);
        return r;
    }

    // "L(x,y,w,h) R(...) a:R0,20 b:hidden text 0,0,100,18", compact enough for a table.
    static std::string Describe(TQelEdit* Edit) {
        std::string s = Panel("L", Edit->QelLeftPanel()) + " " + Panel("R", Edit->QelRightPanel());
        // Custom buttons are listed first whatever their order on screen, so "B:R20,20 A:R0,20"
        // puts B first although A stands to its left.
        for (TQelEditButtons* c : {Edit->QelButtons(), Edit->QelFixedEditButtonCollection()}) {
            for (int i = 0; i < c->Count(); ++i) {
                TQelEditButton* b = c->GetQELEditButton(i);
                const TQelSpeedbutton* inner = b->QelSpeedButton();
                s += " " + b->QelIdName() + ":";
                // A hidden button's old bounds mean nothing, so its position is left out of the
                // comparison.
                if (!inner->Visible()) {
                    s += "hidden";
                    continue;
                }
                s += inner->Parent() == Edit->QelLeftPanel() ? "L" : "R";
                // The position is relative to the panel: "b:R20,25" in a right panel at 75 stands
                // at 95 in the edit.
                s += std::to_string(inner->Left()) + "," + std::to_string(inner->Width());
                // A button has to fill the client height. The marker appears only when it does
                // not, which makes the comparison fail without lengthening the usual strings.
                if (inner->Top() != 0 || inner->Height() != Edit->ClientHeight())
                    s += "(bad height)";
            }
        }
        const RECT r = TextRect(Edit);
        s += " text " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
             std::to_string(r.right) + "," + std::to_string(r.bottom);
        return s;
    }

    // The same description from Layout() alone, for checking that it is what the edit uses.
    static std::string DescribeLayout(TQelEdit* Edit) {
        const TQelEditLayout layout = Edit->Layout();
        auto panel = [](const char* Side, bool Needed, const RECT& R) {
            if (!Needed)
                return std::string(Side) + "-";
            return std::string(Side) + "(" + std::to_string(R.left) + "," + std::to_string(R.top) +
                   "," + std::to_string(R.right - R.left) + "," + std::to_string(R.bottom - R.top) +
                   ")";
        };
        std::string s = panel("L", layout.LeftPanelNeeded, layout.LeftPanel) + " " +
                        panel("R", layout.RightPanelNeeded, layout.RightPanel);
        for (TQelEditButtons* c : {Edit->QelButtons(), Edit->QelFixedEditButtonCollection()}) {
            for (int i = 0; i < c->Count(); ++i) {
                TQelEditButton* b = c->GetQELEditButton(i);
                // Searched by pointer, so the description does not depend on the order in which
                // Layout() lists its buttons.
                const auto place = std::find_if(
                    layout.Buttons.begin(), layout.Buttons.end(),
                    [b](const TQelEditLayout::TButtonPlace& P) { return P.Button == b; });
                // Ends the description early with a word that no expected string holds, so a
                // button left out by Layout() fails the test and end() is not dereferenced.
                if (place == layout.Buttons.end())
                    return s + " " + b->QelIdName() + ":missing";
                s += " " + b->QelIdName() + ":";
                if (!place->Shown) {
                    s += "hidden";
                    continue;
                }
                s += std::string(place->Left ? "L" : "R") + std::to_string(place->Bounds.left) +
                     "," + std::to_string(place->Bounds.right - place->Bounds.left);
            }
        }
        const RECT& r = layout.TextBand;
        s += " text " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
             std::to_string(r.right) + "," + std::to_string(r.bottom);
        return s;
    }
};

TEST_F(QelEditLayoutTest, PanelsButtonsAndTextRectangle) {
    struct Case {
        std::string name;
        std::vector<Btn> buttons;
        bool fixedFirst;
        std::string expected;
    };
    // Worked through for "left and two right": the right buttons need 20 + 25 = 45, so their panel
    // starts at 120 - 45 = 75, and the text runs from 18 to 75. The bottom of the text is one more
    // than the client height, 18 for 17.
    const std::vector<Case> cases{
        {"no buttons", {}, false, "L- R- text 0,0,120,18"},
        {"one right button",
         {{"a", false, ebp_right, 20}},
         false,
         "L- R(100,0,20,17) a:R0,20 text 0,0,100,18"},
        {"left and two right",
         {{"l", false, ebp_left, 18}, {"a", false, ebp_right, 20}, {"b", false, ebp_right, 25}},
         false,
         "L(0,0,18,17) R(75,0,45,17) l:L0,18 a:R0,20 b:R20,25 text 18,0,75,18"},
        {"custom before fixed",
         {{"A", true, ebp_right, 20}, {"B", false, ebp_right, 20}},
         false,
         "L- R(80,0,40,17) B:R0,20 A:R20,20 text 0,0,80,18"},
        {"fixed before custom",
         {{"A", true, ebp_right, 20}, {"B", false, ebp_right, 20}},
         true,
         "L- R(80,0,40,17) B:R20,20 A:R0,20 text 0,0,80,18"},
        {"auto-hide while unfocused",
         {{"a", false, ebp_right, 20, true}},
         false,
         "L- R(120,0,0,17) a:hidden text 0,0,120,18"},
        // A hidden button before a visible one takes no room and pushes nothing.
        {"hidden before visible",
         {{"h", false, ebp_right, 30, false, false}, {"a", false, ebp_right, 20}},
         false,
         "L- R(100,0,20,17) h:hidden a:R0,20 text 0,0,100,18"},
        {"all of a side hidden",
         {{"h", false, ebp_left, 30, false, false}},
         false,
         "L(0,0,0,17) R- h:hidden text 0,0,120,18"},
    };
    for (const Case& c : cases) {
        TQelEdit* edit = MakeEdit();
        AddButtons(edit, c.buttons);
        edit->SetQelFixedButtonsBeforeCustom(c.fixedFirst);
        // Describe sends messages to the window, so the window is created here before anything is
        // measured.
        edit->HandleNeeded();
        Pump();
        EXPECT_EQ(Describe(edit), c.expected) << c.name;
        EXPECT_EQ(DescribeLayout(edit), c.expected) << c.name;
        // The next row places its edit at the same spot, so this one is removed first.
        delete edit;
    }
}

TEST_F(QelEditLayoutTest, AutoHideButtonAppearsWithTheFocusAndAlwaysInTheDesigner) {
    TQelEdit* edit = MakeEdit();
    AddButtons(edit, {{"a", false, ebp_right, 20, true}});
    auto* other = new TQelEdit(form_);
    other->SetBounds(10, 40, 120, 21);
    other->SetParent(form_);
    Pump();
    EXPECT_EQ(Describe(edit), "L- R(120,0,0,17) a:hidden text 0,0,120,18");

    edit->SetFocus();
    Pump();
    EXPECT_TRUE(edit->QelEditFocused());
    // The button reports the edit's focus state too, not only the edit itself.
    EXPECT_TRUE(edit->QelButtons()->GetQELEditButton(0)->QelEditFocused());
    EXPECT_EQ(Describe(edit), "L- R(100,0,20,17) a:R0,20 text 0,0,100,18");

    other->SetFocus();
    Pump();
    EXPECT_FALSE(edit->QelEditFocused());
    EXPECT_EQ(Describe(edit), "L- R(120,0,0,17) a:hidden text 0,0,120,18");

    // The other edit still has the focus, yet the string expected next is the focused one: design
    // state alone shows an auto-hide button. The window is recreated after the change so that the
    // edit is set up again under the new state.
    edit->SetDesigning(true);
    edit->RecreateWnd();
    Pump();
    EXPECT_EQ(Describe(edit), "L- R(100,0,20,17) a:R0,20 text 0,0,100,18");
}

TEST_F(QelEditLayoutTest, SettingTheSameFocusStateLaysNothingOut) {
    TQelEdit* edit = MakeEdit();
    AddButtons(edit, {{"a", false, ebp_right, 20}});
    Pump();
    TPanel* panel = edit->QelRightPanel();
    ASSERT_NE(panel, nullptr);
    // Moved by hand: only a layout pass would put it back.
    panel->SetLeft(3);
    // This edit was never focused, so false is the state it already has and the call must return
    // without a layout pass.
    edit->QelSetFocused(false);
    EXPECT_EQ(panel->Left(), 3);
    // A real change of state lays out again and puts the panel back to 120 - 20 = 100.
    edit->QelSetFocused(true);
    EXPECT_EQ(panel->Left(), 100);
}

TEST_F(QelEditLayoutTest, BorderAndBevelFollowCtl3DAndFlat) {
    struct Row {
        bool ctl3d, flat;
        TBorderStyle border;
        TBevelCut outer;
    };
    // The two settings act independently: Ctl3d off gives the panel a single border, and Flat on
    // gives it a raised outer bevel. The loop runs one edit through the rows, so existing panels
    // must follow a change in either direction.
    const std::vector<Row> rows{{true, false, bsNone, bvNone},
                                {false, false, bsSingle, bvNone},
                                {true, true, bsNone, bvRaised},
                                {false, true, bsSingle, bvRaised}};
    TQelEdit* edit = MakeEdit();
    AddButtons(edit, {{"l", false, ebp_left, 18}, {"a", false, ebp_right, 20}});
    for (const Row& row : rows) {
        edit->SetCtl3d(row.ctl3d);
        edit->SetQELFlat(row.flat);
        Pump();
        for (TPanel* panel : {edit->QelLeftPanel(), edit->QelRightPanel()}) {
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->BorderStyle(), row.border) << row.ctl3d << row.flat;
            EXPECT_EQ(panel->BevelOuter(), row.outer) << row.ctl3d << row.flat;
            EXPECT_EQ(panel->BevelInner(), bvNone);
            EXPECT_EQ(panel->BorderWidth(), 0);
            EXPECT_EQ(panel->Parent(), edit);
            EXPECT_EQ(panel->Owner(), edit);
        }
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(edit->QelButtons()->GetQELEditButton(i)->QelSpeedButton()->Flat(), row.flat);
    }
}

TEST_F(QelEditLayoutTest, RemovingTheLastButtonOfASideFreesItsPanel) {
    TQelEdit* edit = MakeEdit();
    AddButtons(edit, {{"l", false, ebp_left, 18}, {"a", false, ebp_right, 20}});
    Pump();
    ASSERT_NE(edit->QelLeftPanel(), nullptr);
    // Counted after the pump, when both panels exist; otherwise the difference taken below would
    // not show the freed panel.
    const int owned = edit->ComponentCount();
    edit->QelButtons()->Delete(0);
    Pump();
    EXPECT_EQ(edit->QelLeftPanel(), nullptr);
    EXPECT_NE(edit->QelRightPanel(), nullptr);
    // The speed button and the panel are gone from the edit's components.
    EXPECT_EQ(edit->ComponentCount(), owned - 2);
    EXPECT_EQ(Describe(edit), "L- R(100,0,20,17) a:R0,20 text 0,0,100,18");
}

// The hidden button starts out on the left side. Once it moves, that side has no buttons and its
// panel is freed, so the speed button must have left the panel by then or it could go down with
// it.
TEST_F(QelEditLayoutTest, ButtonMovedToTheOtherSideSurvivesTheFreedPanel) {
    TQelEdit* edit = MakeEdit();
    AddButtons(edit, {{"a", false, ebp_left, 20, false, false}});
    Pump();
    TQelEditButton* a = edit->QelButtons()->GetQELEditButton(0);
    a->SetQelPosition(ebp_right);
    a->SetQelVisible(true);
    Pump();
    EXPECT_EQ(Describe(edit), "L- R(100,0,20,17) a:R0,20 text 0,0,100,18");
}

// The right panel is placed from the right edge, 30 - 20 = 10, and so overlaps the left one, which
// covers 0 to 20. Neither panel is narrowed to make room.
TEST_F(QelEditLayoutTest, ButtonsWiderThanTheEditAreNotClamped) {
    TQelEdit* edit = MakeEdit(30, 17);
    AddButtons(edit, {{"l", false, ebp_left, 20}, {"a", false, ebp_right, 20}});
    Pump();
    EXPECT_EQ(edit->QelLeftPanel()->Left(), 0);
    EXPECT_EQ(edit->QelLeftPanel()->Width(), 20);
    EXPECT_EQ(edit->QelRightPanel()->Left(), 10);
    EXPECT_EQ(edit->QelRightPanel()->Width(), 20);
}

// A text rectangle can be set only in a multi-line EDIT control, and clipping the children keeps
// the edit's own painting off the panels. Comparing with the full mask requires both bits.
TEST_F(QelEditLayoutTest, WindowStyleIsMultiLineAndClipsChildren) {
    TQelEdit* edit = MakeEdit();
    const LONG style = GetWindowLongA(edit->Handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_CLIPCHILDREN | ES_MULTILINE), WS_CLIPCHILDREN | ES_MULTILINE);
}

// The new size gives a panel at 200 - 20 = 180 with the full height of 19, and a text bottom of 19
// + 1 = 20.
TEST_F(QelEditLayoutTest, ResizingLaysOutAgain) {
    TQelEdit* edit = MakeEdit();
    AddButtons(edit, {{"a", false, ebp_right, 20}});
    Pump();
    edit->SetBounds(10, 10, 200, 19);
    Pump();
    EXPECT_EQ(Describe(edit), "L- R(180,0,20,19) a:R0,20 text 0,0,180,20");
}

TEST_F(QelEditLayoutTest, AlignmentRepaintsWithoutNewWindowAndFocusChangesRepaint) {
    TQelEdit* edit = MakeEdit();
    Pump();
    const HWND before = edit->Handle();
    RECT update{};
    edit->SetQelAlignment(taCenter);
    // An unchanged handle shows that the new alignment did not recreate the window; the pending
    // update region checked next shows that it takes effect by repainting.
    EXPECT_EQ(edit->Handle(), before);
    EXPECT_TRUE(GetUpdateRect(edit->Handle(), &update, FALSE));
    Pump();
    // Confirms that the pump did the pending paint; without this, the region found after the focus
    // change could be left over from the alignment.
    EXPECT_FALSE(GetUpdateRect(edit->Handle(), &update, FALSE));
    edit->QelSetFocused(true);
    EXPECT_TRUE(GetUpdateRect(edit->Handle(), &update, FALSE));
}

} // namespace
