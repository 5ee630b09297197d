// Check boxes and radio buttons as a user drives them: clicks, Space, arrows and mnemonics
// injected through the window system, the radio group's single choice and tab stop, and the
// look of each state.

#include "qeledit/framework/controls/CheckBox.h"
#include "qeledit/framework/controls/RadioButton.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/controls/GroupBox.h"
#include "qeledit/framework/controls/StdCtrlPaint.h"
#include "qeledit/framework/graphics/Color.h"

#include <functional>
#include <string>
#include <vector>

using namespace fw;

namespace {

using test::Rgb;

// A form with one check box whose OnClick is counted. Radio buttons are added by the tests that
// need them, and pixels are read from the painted form.
class CheckBoxTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form = MakeForm(320, 200);
        form->SetColor(clBtnFace);
        box = new TCheckBox(form);
        box->SetParent(form);
        box->SetBounds(10, 10, 120, 17);
        box->SetCaption("&Bold");
        box->SetOnClick([this](TObject*) { ++clicks; });
        Pump();
    }
    // The form owns each radio button whatever its Parent is. Parent decides where it is shown and
    // which buttons it shares its single choice with.
    TRadioButton* AddRadio(TWinControl* Parent, const std::string& Caption, int Y) {
        auto* radio = new TRadioButton(form);
        radio->SetParent(Parent);
        radio->SetBounds(10, Y, 120, 17);
        radio->SetCaption(Caption);
        return radio;
    }
    // The box's tick and well, at the mark's top left inside the frame.
    std::uint32_t MarkPixel(TControl* Control, int X, int Y) {
        // A control may sit inside a group box, so its parent's client origin is compared with the
        // form's in screen coordinates. For a direct child the two are equal: point (2, 2) of a
        // check box at (10, 40) is read at form pixel (12, 44). The extra 2 is the space above a
        // 13 pixel mark centred in a control 17 high.
        const POINT origin = Control->Parent()->ClientToScreen(POINT{0, 0});
        const POINT formOrigin = form->ClientToScreen(POINT{0, 0});
        return Pixel(form, origin.x - formOrigin.x + Control->Left() + X,
                     origin.y - formOrigin.y + Control->Top() + 2 + Y);
    }

    TForm* form = nullptr;
    TCheckBox* box = nullptr;
    int clicks = 0;
};

TEST_F(CheckBoxTest, ClicksSpaceAndTheMnemonicToggleThroughTheStates) {
    struct Case {
        const char* name;
        bool allowGrayed;
        std::vector<TCheckBoxState> states; // after each toggle
    };
    // The order matters: the click comes first and gives the box the focus, which Space needs in
    // order to reach it. Toggle i is checked against states[i].
    const std::function<void()> toggles[] = {
        [&] { Click(box, 5, 8); },
        [&] { Press(VK_SPACE); },
        [&] { Chord({VK_MENU}, 'B'); },
    };
    // Starting from unchecked, two states alternate, so three toggles end at checked. With grayed
    // allowed the round is grayed, checked, unchecked, and three toggles come back to the start.
    for (const Case& c : {Case{"two states", false, {cbChecked, cbUnchecked, cbChecked}},
                          Case{"with grayed", true, {cbGrayed, cbChecked, cbUnchecked}}}) {
        SCOPED_TRACE(c.name);
        box->SetState(cbUnchecked);
        box->SetAllowGrayed(c.allowGrayed);
        // Reset after the state has been set up, so the count covers the three toggles alone.
        clicks = 0;
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            toggles[i]();
            EXPECT_EQ(box->State(), c.states[i]) << "toggle " << i;
            EXPECT_TRUE(box->Focused());
        }
        EXPECT_EQ(clicks, 3) << "OnClick on every change";
    }
    // Released outside, the press does nothing.
    const bool before = box->Checked();
    // The box is 120 wide, so x = 200 lies outside it and the release cancels the press.
    MouseDown(box, 5, 8);
    MouseMove(box, 200, 8);
    MouseUp(box, 200, 8);
    EXPECT_EQ(box->Checked(), before);
}

TEST_F(CheckBoxTest, PaintsItsStates) {
    auto* other = new TCheckBox(form);
    other->SetParent(form);
    other->SetBounds(10, 40, 120, 17);
    other->SetCaption("Italic");
    struct Case {
        const char* name;
        std::function<void()> set;
        std::uint32_t well; // inside the box, off the tick
        std::uint32_t tick; // in the tick's middle column
        const char* png;
    };
    // Each case builds on the one before. The pushed case leaves the mouse button down, and the
    // disabled case releases it outside, so the box is still checked when it is disabled. The two
    // sampled pixels tell the states apart: a checked box keeps its dark tick while it is pushed,
    // but its well turns to the face colour.
    const Case cases[] = {
        {"unchecked", [] {}, Rgb(clWindow), Rgb(clWindow), "checkbox-unchecked.png"},
        {"checked", [&] { other->SetChecked(true); }, Rgb(clWindow), Rgb(clWindowText),
         "checkbox-checked.png"},
        {"grayed", [&] { other->SetState(cbGrayed); }, Rgb(clBtnFace), Rgb(clBtnShadow),
         "checkbox-grayed.png"},
        {"pushed",
         [&] {
             other->SetChecked(true);
             MouseDown(other, 5, 8);
         },
         Rgb(clBtnFace), Rgb(clWindowText), "checkbox-pushed.png"},
        {"disabled",
         [&] {
             MouseUp(other, 200, 8); // released outside: no toggle
             other->SetEnabled(false);
         },
         Rgb(clBtnFace), Rgb(clBtnShadow), "checkbox-disabled.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        Pump();
        // The box is 13 pixels, its well from 2 to 10; the tick's middle column is its lowest.
        EXPECT_EQ(MarkPixel(other, 2, 2), c.well);
        EXPECT_EQ(MarkPixel(other, 6, 7), c.tick);
        SavePng(form, c.png);
    }
    // Focused, a dotted frame runs round the caption, one pixel out; the mark and a gap of 4
    // come before it.
    auto frameDots = [&] {
        // Counts dark pixels down a single column, the left edge of the focus frame. The caption
        // starts 4 pixels after the mark and the frame lies one pixel outside it, hence the 3. The
        // column misses the caption's text, so it holds none before the focus arrives.
        int dots = 0;
        for (int y = 0; y < box->Height(); ++y)
            dots +=
                Pixel(form, box->Left() + kCheckMarkSize + 3, box->Top() + y) == Rgb(clWindowText);
        return dots;
    };
    EXPECT_EQ(frameDots(), 0);
    box->SetFocus();
    Pump();
    // The frame is dotted, so only some of the column's 17 rows are dark; a lower bound is checked
    // and not an exact number.
    EXPECT_GE(frameDots(), 5);
    SavePng(form, "checkbox-focused.png");
}

TEST_F(CheckBoxTest, RadioButtonsKeepOneChoicePerParent) {
    auto* group = new TGroupBox(form);
    group->SetParent(form);
    group->SetBounds(150, 10, 160, 110);
    group->SetCaption("&Size");
    TRadioButton* small = AddRadio(group, "S&mall", 20);
    TRadioButton* medium = AddRadio(group, "M&edium", 45);
    TRadioButton* large = AddRadio(group, "&Large", 70);
    TRadioButton* alone = AddRadio(form, "Alone", 60); // another parent, another group
    // Checked from the start and looked at again after every case, to show that a choice inside
    // the group box leaves the form's own radio button alone.
    alone->SetChecked(true);
    Pump();
    EXPECT_TRUE(small->TabStop() && medium->TabStop() && large->TabStop())
        << "while none is checked, each is a tab stop";

    struct Case {
        const char* name;
        std::function<void()> act;
        TRadioButton* checked;
    };
    // The cases form one chain, each starting from the choice before it. The click picks the
    // second button, Down goes to the third, Right passes the end to the first and Up goes back
    // over the start to the third. The mnemonic is E, the letter after the ampersand in "M&edium";
    // M belongs to "S&mall".
    const Case cases[] = {
        {"a click", [&] { Click(medium, 5, 8); }, medium},
        {"Down moves on and checks", [&] { Press(VK_DOWN); }, large},
        {"Right wraps round", [&] { Press(VK_RIGHT); }, small},
        {"Up wraps back", [&] { Press(VK_UP); }, large},
        {"the mnemonic", [&] { Chord({VK_MENU}, 'E'); }, medium},
        {"Space on the focused one",
         [&] {
             small->SetFocus();
             Pump();
             Press(VK_SPACE);
         },
         small},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        // All three are looked at each time, so a button that kept its old check or tab stop would
        // be noticed too.
        for (TRadioButton* r : {small, medium, large}) {
            EXPECT_EQ(r->Checked(), r == c.checked) << r->Caption();
            EXPECT_EQ(r->TabStop(), r == c.checked) << "only the choice is a tab stop";
        }
        EXPECT_TRUE(c.checked->Focused());
        EXPECT_TRUE(alone->Checked());
    }
    SavePng(form, "radio-group.png");
}

TEST_F(CheckBoxTest, RadioButtonsPaintTheirMark) {
    TRadioButton* off = AddRadio(form, "Off", 40);
    TRadioButton* on = AddRadio(form, "On", 60);
    // Both radio buttons have the form as parent, so checking this one leaves the other clear, and
    // each look is there to compare.
    on->SetChecked(true);
    Pump();
    // The mark is 12 pixels round with the dot at its centre.
    EXPECT_EQ(MarkPixel(on, 6, 4), Rgb(clWindowText));
    // The same point as in the checked button above; with no dot there, the window colour of the
    // well shows.
    EXPECT_EQ(MarkPixel(off, 6, 4), Rgb(clWindow));
    EXPECT_EQ(MarkPixel(off, 6, 0), Rgb(clBtnShadow)) << "the ring's top is in shadow";
    EXPECT_EQ(MarkPixel(off, 6, 11), Rgb(clBtnHighlight)) << "its bottom is lit";
    on->SetEnabled(false);
    Pump();
    // Disabling keeps the dot but paints it in the shadow colour.
    EXPECT_EQ(MarkPixel(on, 6, 4), Rgb(clBtnShadow));
    SavePng(form, "radio-states.png");
}

} // namespace
