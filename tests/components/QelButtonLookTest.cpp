// How the package's check buttons look in their states: the glyph keeps clear of the button's
// bevel, and a disabled button shows it greyed (no black ink). Pixels are read back from the
// painted form.

#include "qeledit/components/QELButton.h"
#include "qeledit/components/QelEdit.h"
#include "tests/components/ComponentsTestSupport.h"

#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/win/ScreenPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

using namespace fw;

namespace {

// Turns pixels of the painted form into two measures, black ink in the glyph and a clean ring
// inside the bevel, so the tests need no stored reference picture.
class QelButtonLookTest : public qel::test::ComponentsFixture {
protected:
    // The button's pixels, by its client coordinates.
    COLORREF At(const Surface& Pixels, const TControl* Button, int X, int Y) {
        // Going through screen coordinates makes the nesting of the button's parents irrelevant;
        // subtracting the form's origin gives a position on the painted surface. The mask drops
        // the top byte, so black compares equal to 0.
        const POINT p = Button->ClientToScreen(POINT{X, Y});
        const POINT origin = form_->ClientToScreen(POINT{0, 0});
        return Pixels.PixelColor(p.x - origin.x, p.y - origin.y) & 0xFFFFFF;
    }
    // Black pixels of the button's glyph area, inside the bevel (whose dark side is black).
    int BlackInk(const Surface& Pixels, TSpeedButton* Button) {
        // The glyph rectangle is cut to what lies inside the bevel, 1 pixel wide on a flat button
        // and 2 otherwise. A caption outside that rectangle adds no ink.
        const RECT g = Button->ContentGeometry().GlyphRect;
        const int frame = Button->Flat() ? 1 : 2;
        int ink = 0;
        for (int y = std::max<int>(g.top, frame);
             y < std::min<int>(g.bottom, Button->Height() - frame); ++y)
            for (int x = std::max<int>(g.left, frame);
                 x < std::min<int>(g.right, Button->Width() - frame); ++x)
                ink += At(Pixels, Button, x, y) == 0 ? 1 : 0;
        return ink;
    }
    // The ring of pixels just inside the bevel is all of one colour, the button's face (a flat
    // button shows what lies below it): nothing drawn there touches the bevel.
    bool ClearOfTheBevel(const Surface& Pixels, TSpeedButton* Button) {
        const int frame = Button->Flat() ? 1 : 2;
        // The ring's top left pixel is the reference for all others; if something is drawn over it
        // alone, the rest of the ring is reported.
        const COLORREF face = At(Pixels, Button, frame, frame);
        bool clear = true;
        for (int ring = 0; ring < 1; ++ring) {
            const int l = frame + ring, t = frame + ring;
            const int r = Button->Width() - 1 - frame - ring;
            const int b = Button->Height() - 1 - frame - ring;
            // A mismatch is recorded without stopping, so one run lists each bad position; a bad
            // corner shows up twice, as both loops visit it.
            const auto check = [&](int X, int Y) {
                if (At(Pixels, Button, X, Y) != face) {
                    ADD_FAILURE() << "at " << X << "," << Y << " of " << Button->Width() << " x "
                                  << Button->Height();
                    clear = false;
                }
            };
            for (int x = l; x <= r; ++x) {
                check(x, t);
                check(x, b);
            }
            for (int y = t; y <= b; ++y) {
                check(l, y);
                check(r, y);
            }
        }
        return clear;
    }
};

// The enabled cases also prove the measure: they must find ink, so a count of 0 on a disabled
// button cannot come merely from looking in the wrong place.
TEST_F(QelButtonLookTest, CheckGlyphsKeepTheirMarginAndGreyOutWhenDisabled) {
    form_->SetColor(clBtnFace);
    struct Case {
        bool enabled, checked, flat;
    };
    const Case cases[] = {
        {true, false, false}, {true, true, false}, {false, false, false},
        {false, true, false}, {true, true, true},  {false, true, true},
    };
    int row = 0;
    std::vector<std::pair<const Case*, TQelEditButton*>> made;
    for (const Case& c : cases) {
        auto* edit = new TQelEdit(form_);
        edit->SetParent(form_);
        // Edits are 24 high and 30 apart, with tops at 10, 40 and so on to 160, so none covers
        // another in the shared painting.
        edit->SetBounds(10, 10 + 30 * row++, 200, 24);
        edit->SetQELFlat(c.flat);
        TQelEditButton* check = edit->QelButtons()->Add();
        check->SetQelButtonType(ebt_checked);
        check->SetQelPosition(ebp_left);
        check->SetQelChecked(c.checked);
        edit->SetText(c.enabled ? "enabled" : "disabled");
        edit->SetEnabled(c.enabled);
        // The stored pointer stays valid because the loop variable is a reference into the cases
        // array, which outlives the second loop.
        made.emplace_back(&c, check);
    }
    // Painted once, after the last edit is set up; the six cases are then read from this one
    // surface.
    const Surface& pixels = Paint(form_);
    for (const auto& [c, check] : made) {
        SCOPED_TRACE(std::string(c->enabled ? "enabled" : "disabled") +
                     (c->checked ? ", checked" : ", unchecked") + (c->flat ? ", flat" : ""));
        TSpeedButton* button = check->QelSpeedButton();
        EXPECT_TRUE(ClearOfTheBevel(pixels, button));
        if (c->enabled)
            EXPECT_GT(BlackInk(pixels, button), 0) << "an enabled glyph draws in black";
        else
            EXPECT_EQ(BlackInk(pixels, button), 0) << "a disabled glyph is greyed";
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / "qel-check-looks.png").string();
    // The expectations above do not end the test when they fail, so the picture is written for a
    // failing run too. Nothing is checked against it.
    WritePng(ComposeScreen(4), path);
    std::cout << "picture: " << path << '\n';
}

TEST_F(QelButtonLookTest, ADisabledCyclingButtonGreysItsValuesGlyph) {
    form_->SetColor(clBtnFace);
    auto* button = new TQelSpeedbutton(form_);
    button->SetParent(form_);
    button->SetBounds(10, 10, 90, 26);
    // Each list is a temporary that is destroyed at the end of its statement, so a setter that
    // kept only the pointer would be left with a dead list.
    button->SetQelValues(qel::test::Lines({"0", "1"}).get());
    button->SetQelResBmpNames(qel::test::Lines({"qelbmp_unchecked", "qelbmp_checked"}).get());
    button->SetQelCaptions(qel::test::Lines({"Off", "On"}).get());
    // "1" is the second value, at the same position as the checked bitmap and the caption "On".
    button->SetQelValue("1");
    // Ink must be there first, or the 0 after disabling would also pass for a button with no
    // glyph.
    EXPECT_GT(BlackInk(Paint(form_), button), 0);
    button->SetEnabled(false);
    EXPECT_EQ(BlackInk(Paint(form_), button), 0);
}

} // namespace
