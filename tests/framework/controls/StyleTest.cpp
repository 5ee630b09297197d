// The look a program chooses, on real controls: Application.Style and QEL_STYLE, the modern
// colours and 1-pixel frames, the focus ring that follows the focus, the edit's text centred
// with its side padding, and shown forms repainting when the style changes.

#include "ControlTestFixture.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/controls/Button.h"
#include "qeledit/framework/controls/CheckBox.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/StdCtrlPaint.h"
#include "qeledit/framework/draw/Style.h"
#include "qeledit/framework/graphics/Color.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace fw;

namespace {

// The colour the tests expect under "modern" for the focus ring, the checked mark and the
// selection, written as 0xRRGGBB.
constexpr std::uint32_t kAccent = 0x3584E4;

// 0..255, the way the eye weighs the channels.
int Luminance(std::uint32_t Rgb) {
    // The weights add up to 1000, so white gives 255 and black 0. The accent gives (53 * 299 + 132
    // * 587 + 228 * 114) / 1000 = 119. The largest sum, 255000, is far from overflowing.
    return static_cast<int>(
        (((Rgb >> 16) & 0xFF) * 299 + ((Rgb >> 8) & 0xFF) * 587 + (Rgb & 0xFF) * 114) / 1000);
}

// Tests set the style first and then call Build, so the controls are created under it; the repaint
// test instead changes the style after Build. The form owns the edits and the button: deleting it
// frees them too, and the member pointers are stale until the next Build.
class StyleTest : public test::ControlTestFixture {
protected:
    // Builds the form in the current style: two edits and a button, none focused.
    void Build() {
        form = MakeForm(240, 100);
        form->SetColor(clBtnFace);
        first = AddEdit(10);
        second = AddEdit(50);
        button = new TButton(form);
        button->SetParent(form);
        button->SetBounds(130, 10, 75, 25);
        button->SetCaption("OK");
        Pump();
    }
    TEdit* AddEdit(int Top) {
        auto* edit = new TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, Top, 100, 26);
        edit->SetText("Hg");
        return edit;
    }
    // Adds only the control's own position, so it works for direct children of the form alone.
    // At(first, 0, 13) reads the form's pixel (10, 23).
    std::uint32_t At(const TControl* Control, int X, int Y) {
        return Pixel(form, Control->Left() + X, Control->Top() + Y);
    }
    // The box of the pixels inside Edit's 2-pixel frame in Color.
    RECT Box(const TEdit* Edit, std::uint32_t Color) {
        // Starts inside out, so the first match sets all four sides. With no match the top stays
        // at the height and the bottom at -1, which callers detect as top >= bottom. Right and
        // bottom are one past the last match.
        RECT ink{Edit->Width(), Edit->Height(), -1, -1};
        for (int y = 2; y < Edit->Height() - 2; ++y)
            for (int x = 2; x < Edit->Width() - 2; ++x)
                if (At(Edit, x, y) == Color) {
                    ink.left = std::min<int>(ink.left, x);
                    ink.top = std::min<int>(ink.top, y);
                    ink.right = std::max<int>(ink.right, x + 1);
                    ink.bottom = std::max<int>(ink.bottom, y + 1);
                }
        return ink;
    }

    // Null until Build runs, so the loops below can delete it at the start of their first round as
    // well.
    TForm* form = nullptr;
    TEdit* first = nullptr;
    TEdit* second = nullptr;
    TButton* button = nullptr;
};

TEST_F(StyleTest, ModernLooksPaintTheirColoursInOnePixelFrames) {
    struct Case {
        const char* style;
        std::uint32_t face, border, window;
        bool darkBackground;
    };
    for (const Case& c : {Case{"modern", 0xF6F5F4, 0xCDC7C2, 0xFFFFFF, false},
                          Case{"modern-dark", 0x353535, 0x1B1B1B, 0x2D2D2D, true}}) {
        SCOPED_TRACE(c.style);
        // Frees the previous round's form before the style changes, so each round examines
        // controls created under its own style.
        delete form;
        Application->SetStyle(c.style);
        Build();
        // No control reaches this point: the edits end at x = 110 and the button at x = 205, so
        // the form's own background shows.
        EXPECT_EQ(Pixel(form, 230, 90), c.face);
        // Row 13 is halfway down the 26-pixel edit, clear of the corners, where the face colour
        // shows instead of the border.
        EXPECT_EQ(At(first, 0, 13), c.border);
        EXPECT_EQ(At(first, 1, 13), c.window) << "the frame is one pixel";
        EXPECT_EQ(At(first, 0, 0), c.face) << "a cut corner";
        EXPECT_EQ(At(button, 0, 12), c.border);
        EXPECT_EQ(At(button, 1, 12), c.face) << "the button's frame is one pixel";
        // The text's strongest ink stands out against the window the right way round.
        int strongest = Luminance(c.window);
        // Keeps the luminance furthest from the window's: the lightest for the dark style, the
        // darkest for the light one. The scan leaves out two pixels on each side, so the frame
        // can't pass for text. If no text were painted, the value would stay at the window's own,
        // 45 or 255, and miss the limit.
        for (int y = 2; y < first->Height() - 2; ++y)
            for (int x = 2; x < first->Width() - 2; ++x) {
                const int l = Luminance(At(first, x, y));
                if (c.darkBackground ? l > strongest : l < strongest)
                    strongest = l;
            }
        if (c.darkBackground)
            EXPECT_GT(strongest, 0xC0) << "light text";
        else
            EXPECT_LT(strongest, 0x50) << "dark text";
    }
}

TEST_F(StyleTest, TheFocusRingFollowsTheFocus) {
    Application->SetStyle("modern");
    Build();
    // Build leaves nothing focused, so the ring has to come from this call.
    first->SetFocus();
    Pump();
    EXPECT_EQ(At(first, 0, 13), kAccent);
    EXPECT_EQ(At(first, 1, 13), kAccent) << "a 2-pixel ring";
    EXPECT_EQ(At(second, 0, 13), 0xCDC7C2u);
    // Tab goes from the first edit to the second and then to the button, the order in which Build
    // parented them.
    Press(VK_TAB);
    ASSERT_TRUE(second->Focused());
    EXPECT_EQ(At(first, 0, 13), 0xCDC7C2u) << "the ring left with the focus";
    // The ring was two pixels wide, so the inner one must turn back into window background, not
    // just the outer one into border.
    EXPECT_EQ(At(first, 1, 13), 0xFFFFFFu);
    EXPECT_EQ(At(second, 0, 13), kAccent);
    Press(VK_TAB);
    ASSERT_TRUE(button->Focused());
    EXPECT_EQ(At(button, 0, 12), kAccent);
    EXPECT_EQ(At(button, 1, 12), kAccent) << "the button's face shows the ring";
    EXPECT_EQ(At(second, 0, 13), 0xCDC7C2u);
}

TEST_F(StyleTest, TheModernCheckMarkFillsWithTheAccentWhenChecked) {
    Application->SetStyle("modern");
    Build();
    auto* check = new TCheckBox(form);
    check->SetParent(form);
    check->SetBounds(130, 50, 97, 17);
    check->SetCaption("Ripe");
    Pump();
    RECT mark;
    RECT text;
    // Asks the layout code where the mark goes, so the points below are relative to the mark and
    // not to the check box.
    LayOutCheckControl(check->ClientRect(), true, mark, text);
    const auto at = [&](int X, int Y) { return At(check, mark.left + X, mark.top + Y); };
    EXPECT_EQ(at(0, 6), 0xCDC7C2u) << "a 1-pixel frame";
    EXPECT_EQ(at(1, 6), 0xFFFFFFu);
    EXPECT_EQ(at(3, 5), 0xFFFFFFu) << "no tick";
    Click(check, mark.left + 6, mark.top + 6);
    ASSERT_EQ(check->State(), cbChecked);
    EXPECT_EQ(at(0, 6), kAccent);
    EXPECT_EQ(at(6, 1), kAccent) << "filled";
    // This pixel was white before the click too, as empty background. It shows a tick only
    // together with the accent fill checked just above.
    EXPECT_EQ(at(3, 5), 0xFFFFFFu) << "the tick, in the highlight's text colour";
    EXPECT_EQ(at(6, 8), 0xFFFFFFu) << "the tick's low point";
}

TEST_F(StyleTest, TheModernEditCentresItsLineWithPaddingBeside) {
    struct Case {
        const char* style;
        std::uint32_t highlight;
        bool centred;
    };
    // Each style has its own selection colour, which Box searches for to find the line.
    for (const Case& c : {Case{"classic", 0x000080, false}, Case{"modern", kAccent, true}}) {
        SCOPED_TRACE(c.style);
        delete form;
        Application->SetStyle(c.style);
        Build();
        // The selection fills the line's box: the text's line height at the text's place.
        second->SetFocus();
        second->SelectAll();
        Pump();
        // In the modern style the focused edit's ring has the same accent colour as the selection.
        // Box skips the 2-pixel frame, so the ring isn't counted as part of the line.
        const RECT line = Box(second, c.highlight);
        ASSERT_LT(line.top, line.bottom) << "no selection painted";
        // Counts the free rows between the frame and the line, out of the 22 inside a 26-pixel
        // edit. A 16-pixel line from 5 to 21 leaves 3 above and 3 below; a 15-pixel line leaves 7
        // rows, which can only split 3 and 4, hence the tolerance of one.
        const int above = line.top - 2;
        const int below = second->Height() - 2 - line.bottom;
        if (c.centred) {
            EXPECT_LE(std::abs(above - below), 1) << above << " above, " << below << " below";
            EXPECT_GE(line.left - 2, 4) << "side padding";
        } else {
            EXPECT_EQ(above, 0) << "the classic line sits at the top";
            EXPECT_GE(below, 3);
        }
    }
}

TEST_F(StyleTest, ChangingTheStyleRepaintsTheShownForms) {
    // Builds without choosing a style, so this starts from the classic look.
    Build();
    EXPECT_EQ(Pixel(form, 230, 90), 0xC0C0C0u);
    EXPECT_EQ(At(first, 0, 13), 0x808080u) << "the classic sunken edge";
    // The form isn't rebuilt here: the same windows have to show the new colours after the pump.
    Application->SetStyle("modern-dark");
    Pump();
    EXPECT_EQ(Pixel(form, 230, 90), 0x353535u);
    EXPECT_EQ(At(first, 0, 13), 0x1B1B1Bu);
    EXPECT_EQ(At(first, 5, 4), 0x2D2D2Du) << "the edit's own background";
    Application->SetStyle("classic");
    Pump();
    EXPECT_EQ(Pixel(form, 230, 90), 0xC0C0C0u);
    EXPECT_EQ(At(first, 0, 13), 0x808080u);
    // The classic edge has two tones, grey outside and black inside, so the second pixel tells it
    // from a 1-pixel modern frame.
    EXPECT_EQ(At(first, 1, 13), 0x000000u);
}

TEST_F(StyleTest, ControlsMadeUnderTheModernStyleStartInItsFont) {
    // Made before the style changes, so it shows the classic defaults.
    const TFont classic;
    EXPECT_EQ(classic.Name(), "MS Sans Serif");
    EXPECT_EQ(classic.Size(), 8);
    Application->SetStyle("modern");
    Build();
    EXPECT_EQ(form->Font()->Name(), "sans-serif");
    EXPECT_EQ(first->Font()->Size(), 10);
}

TEST_F(StyleTest, AnUnknownStyleIsRefusedAndTheLookStays) {
    Application->SetStyle("modern");
    try {
        // A known style is already in force, so the checks after the catch can tell whether the
        // failed call changed anything.
        Application->SetStyle("aqua");
        FAIL() << "no error";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Unknown style 'aqua' (known: classic, modern, modern-dark)");
    }
    EXPECT_EQ(Application->Style(), "modern");
    // The application's style name and the style the drawing code uses are read separately, and
    // both must have stayed.
    EXPECT_EQ(CurrentStyle().Name(), "modern");
}

TEST(StyleEnvironment, QelStyleChoosesTheLookOfANewApplication) {
    // Removes the variable however the test ends, so later tests don't start in the last case's
    // style.
    const TScopeGuard restore([] { unsetenv("QEL_STYLE"); });
    struct Case {
        const char* value;
        const char* style;
    };
    for (const Case& c : {Case{"modern-dark", "modern-dark"}, Case{"modern", "modern"},
                          Case{"", "classic"}, Case{"sparkly", "classic"}}) {
        SCOPED_TRACE(c.value);
        // The last argument makes setenv overwrite the previous round's value.
        setenv("QEL_STYLE", c.value, 1);
        // Made after the variable is set and destroyed at the end of each round, so every case
        // gets an application that reads its own value. An unknown name such as "sparkly" falls
        // back to classic here, where SetStyle throws.
        const THeadlessHarness harness; // a new application
        EXPECT_EQ(Application->Style(), c.style);
        EXPECT_EQ(CurrentStyle().Name(), c.style);
    }
}

} // namespace
