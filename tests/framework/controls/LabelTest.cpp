// Labels and group boxes: the label's size and text placement, its mnemonic focusing its
// FocusControl, and the group box's frame and mnemonic; pixels read from the painted form.

#include "qeledit/framework/controls/Label.h"
#include "qeledit/framework/controls/GroupBox.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/graphics/Color.h"

#include <algorithm>
#include <string>

using namespace fw;

namespace {

using test::Rgb;

// Checks a label and a group box by their sizes, by the pixels of the painted form and by which
// control becomes active after a key. SetUp places one label on a form of a known colour, with two
// edits to its right that serve as the focus before and after a mnemonic. InkBounds and InkCount
// paint the form and then compare the pixels of a control's rectangle with a background colour
// given by the caller, so that colour must be the one the text is drawn on. Tests that need a
// fixed rectangle turn AutoSize off before they set the bounds.
class LabelTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form = MakeForm(320, 200);
        form->SetColor(clBtnFace);
        label = new TLabel(form);
        label->SetParent(form);
        label->SetBounds(10, 10, 0, 0);
        edit = new TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(120, 10, 100, 22);
        other = new TEdit(form);
        other->SetParent(form);
        other->SetBounds(120, 40, 100, 22);
        Pump();
    }
    // The rows of the label that hold ink (a pixel not in the background colour).
    // The smallest rectangle round the label's ink (pixels not in the background colour), in
    // its own coordinates.
    RECT InkBounds(TControl* Control, std::uint32_t Background) {
        Paint(form);
        // Starts inside out, so the first ink pixel sets all four sides: one pixel at (3, 5) gives
        // {3, 5, 4, 6}, right and bottom being exclusive. With no ink at all, left stays at the
        // width and right at -1.
        RECT ink{Control->Width(), Control->Height(), -1, -1};
        for (int y = 0; y < Control->Height(); ++y)
            for (int x = 0; x < Control->Width(); ++x)
                if (Pixel(form, Control->Left() + x, Control->Top() + y) != Background) {
                    ink.left = std::min<int>(ink.left, x);
                    ink.top = std::min<int>(ink.top, y);
                    ink.right = std::max<int>(ink.right, x + 1);
                    ink.bottom = std::max<int>(ink.bottom, y + 1);
                }
        return ink;
    }

    // Adds one for each differing pixel. Left and Top are used as form coordinates, so the control
    // must sit directly on the form. The totals are meant for comparing one caption with another,
    // not as exact values.
    int InkCount(TControl* Control, std::uint32_t Background) {
        Paint(form);
        int count = 0;
        for (int y = 0; y < Control->Height(); ++y)
            for (int x = 0; x < Control->Width(); ++x)
                count += Pixel(form, Control->Left() + x, Control->Top() + y) != Background;
        return count;
    }

    TForm* form = nullptr;
    TLabel* label = nullptr;
    TEdit* edit = nullptr;
    TEdit* other = nullptr;
};

TEST_F(LabelTest, AutoSizeFitsTheTextAndWordWrapKeepsTheWidth) {
    label->SetCaption("&Name:");
    // The height of one line in the current font, kept as the unit for the wrapped caption below,
    // so the test does not depend on a font size.
    const int oneLine = label->Height();
    const int width = label->Width();
    EXPECT_GT(width, 20);
    EXPECT_GT(oneLine, 8);
    label->SetCaption("&Name and more:");
    EXPECT_GT(label->Width(), width) << "a longer caption widens it";

    label->SetWordWrap(true);
    label->SetWidth(60);
    label->SetCaption("one two three four five");
    EXPECT_EQ(label->Width(), 60);
    EXPECT_GE(label->Height(), 3 * oneLine) << "the lines break at the width";

    // AutoSize goes off before the bounds are set; otherwise the short caption "x" would shrink
    // the label and the 50 by 50 size would not last.
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 50, 50);
    label->SetCaption("x");
    EXPECT_EQ(label->Width(), 50);
    EXPECT_EQ(label->Height(), 50);
}

TEST_F(LabelTest, LayoutPlacesTheTextVertically) {
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 100, 60);
    label->SetCaption("Text");
    struct Case {
        TTextLayout layout;
        int minTop;
        int maxTop;
    };
    for (const Case& c : {Case{tlTop, 0, 6}, Case{tlCenter, 18, 30}, Case{tlBottom, 40, 60}}) {
        SCOPED_TRACE(c.layout);
        label->SetLayout(c.layout);
        const RECT ink = InkBounds(label, Rgb(clBtnFace));
        EXPECT_GE(ink.top, c.minTop);
        EXPECT_LE(ink.top, c.maxTop);
    }
}

TEST_F(LabelTest, AlignmentPlacesTheTextAcross) {
    label->SetAutoSize(false);
    label->SetBounds(10, 80, 200, 20); // clear of the edits
    label->SetCaption("Text");
    struct Case {
        TAlignment alignment;
        int minLeft;
        int maxRight;
    };
    // Each range is 60 pixels wide within the 200 of the label: at the left edge, round the middle
    // at 100, and at the right edge. The caption must be narrower than that for the test to hold.
    for (const Case& c :
         {Case{taLeftJustify, 0, 60}, Case{taCenter, 70, 130}, Case{taRightJustify, 140, 200}}) {
        SCOPED_TRACE(c.alignment);
        label->SetAlignment(c.alignment);
        const RECT ink = InkBounds(label, Rgb(clBtnFace));
        EXPECT_GE(ink.left, c.minLeft);
        EXPECT_LE(ink.right, c.maxRight);
        // Fails when nothing was drawn, since InkBounds then returns left 200 and right -1.
        EXPECT_LT(ink.left, ink.right);
    }
    // An auto-sized right-aligned label keeps its right edge as its caption grows.
    label->SetAutoSize(true);
    const int right = label->Left() + label->Width();
    // The loop ended with taRightJustify, so the label is still right-aligned here. Left has to
    // move back by as much as the width grows.
    label->SetCaption("A longer text");
    EXPECT_EQ(label->Left() + label->Width(), right);
}

TEST_F(LabelTest, AnOpaqueLabelFillsItsColourAndATransparentOneDoesNot) {
    label->SetAutoSize(false);
    label->SetBounds(10, 100, 80, 30);
    label->SetCaption("&Name");
    label->SetParentColor(false);
    label->SetColor(clWindow);
    Pump();
    // Two pixels in from the bottom right corner of the 80 by 30 label, away from the caption, so
    // the colour read is the fill and not a letter.
    EXPECT_EQ(Pixel(form, 10 + 78, 100 + 28), Rgb(clWindow));
    SavePng(form, "label-opaque.png");
    label->SetTransparent(true);
    Pump();
    EXPECT_EQ(Pixel(form, 10 + 78, 100 + 28), Rgb(clBtnFace));
    // The accelerator's underline is ink of its own; with ShowAccelChar false the '&' shows.
    const int underlined = InkCount(label, Rgb(clBtnFace));
    SavePng(form, "label-transparent.png");
    label->SetCaption("Name");
    EXPECT_LT(InkCount(label, Rgb(clBtnFace)), underlined);
    label->SetCaption("&Name");
    label->SetShowAccelChar(false);
    // Three amounts of ink are put in order: "Name" has the least, the underline adds some, and a
    // drawn ampersand adds more than the underline did.
    EXPECT_GT(InkCount(label, Rgb(clBtnFace)), underlined) << "the ampersand drawn";
    label->SetEnabled(false);
    Pump();
    SavePng(form, "label-disabled.png");
}

TEST_F(LabelTest, TheMnemonicFocusesTheFocusControl) {
    label->SetCaption("&Name:");
    label->SetFocusControl(other);
    edit->SetFocus();
    Pump();
    struct Case {
        const char* name;
        bool showAccelChar;
        bool enabled;
        bool visible;
        TWinControl* focused;
    };
    for (const Case& c :
         {Case{"Alt+N", true, true, true, other}, Case{"no accelerator", false, true, true, edit},
          Case{"disabled label", true, false, true, edit},
          Case{"hidden label", true, true, false, edit}}) {
        SCOPED_TRACE(c.name);
        // The first row moves the focus to other, so each row starts again from edit. In the rows
        // where the mnemonic must do nothing, edit is also the expected result.
        edit->SetFocus();
        Pump();
        label->SetShowAccelChar(c.showAccelChar);
        label->SetEnabled(c.enabled);
        label->SetVisible(c.visible);
        Chord({VK_MENU}, 'N');
        EXPECT_EQ(form->ActiveControl(), c.focused);
    }
    // A typed N stays in the edit, which takes characters.
    label->SetShowAccelChar(true);
    label->SetEnabled(true);
    label->SetVisible(true);
    edit->SetFocus();
    Pump();
    TypeChars("n");
    EXPECT_EQ(form->ActiveControl(), edit);
    EXPECT_EQ(edit->Text(), "n");

    delete other;
    EXPECT_EQ(label->FocusControl(), nullptr) << "cleared when the control goes";
    // The label no longer has a control to focus, so the key must leave edit active. The fixture's
    // own pointer to other is not cleared by the delete and must not be used from here on.
    Chord({VK_MENU}, 'N');
    EXPECT_EQ(form->ActiveControl(), edit);
}

TEST_F(LabelTest, AGroupBoxFramesItsChildrenAndItsMnemonicEntersIt) {
    auto* group = new TGroupBox(form);
    group->SetParent(form);
    group->SetBounds(10, 80, 200, 100);
    group->SetCaption("&Options");
    auto* inside = new TEdit(form);
    inside->SetParent(group);
    inside->SetAlign(alTop);
    Pump();
    EXPECT_GT(inside->Top(), 8) << "aligned children stay below the caption";
    EXPECT_GE(inside->Left(), 2);

    // The etched line: shadow, then highlight inside it, on the left edge below the caption.
    EXPECT_EQ(Pixel(form, 10, 80 + 60), Rgb(clBtnShadow));
    EXPECT_EQ(Pixel(form, 11, 80 + 60), Rgb(clBtnHighlight));
    // The caption breaks the top line.
    const int lineY = 80 + (inside->Top() - 2) / 2;
    // The line sought lies halfway down the caption: with the child at 18, for example, 80 + (18 -
    // 2) / 2 = 88. One pixel between x 19 and 49 that is not shadow, be it letter or background,
    // proves the gap.
    bool broken = false;
    for (int x = 10 + 9; x < 10 + 40; ++x)
        broken = broken || Pixel(form, x, lineY) != Rgb(clBtnShadow);
    EXPECT_TRUE(broken);
    SavePng(form, "groupbox.png");

    edit->SetFocus();
    Pump();
    Chord({VK_MENU}, 'O');
    EXPECT_EQ(form->ActiveControl(), inside);
}

} // namespace
