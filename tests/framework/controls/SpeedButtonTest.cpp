/*
 * Checks a speed button through its State, its clicks and its painted pixels. The fixture puts a
 * LoggingButton on a bevel-less panel, and MakeButton adds more of them, all feeding one clicks
 * counter. Input goes in at client coordinates; At and Count then paint the form and read the
 * result back, so a state change is checked as the user would see it. MakeStrip supplies glyph
 * strips in known colours, which lets a test tell from a single pixel which image was drawn. The
 * button is not a window of its own, so the tests also watch who holds the mouse.
 */
#include "qeledit/framework/controls/SpeedButton.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/win/InputFocus.h"

#include <functional>
#include <string>
#include <vector>

using namespace fw;

namespace {

// A speed button that logs its clicks around the inherited one.
class LoggingButton : public TSpeedButton {
public:
    explicit LoggingButton(TComponent* AOwner) : TSpeedButton(AOwner) {}
    // Touches the log after the inherited call returns, so the object must still exist then. A
    // handler that frees its button therefore needs a plain TSpeedButton.
    void Click() override {
        log.push_back("before");
        TSpeedButton::Click();
        log.push_back("after");
    }
    // Shows whether a press still holds the mouse; that hold is what lets moves and the release
    // outside the button reach it.
    bool Capturing() const { return MouseCapture(); }
    std::vector<std::string> log;
};

class SpeedButtonTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form = MakeForm(300, 200);
        panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(10, 10, 260, 80);
        // Without an outer bevel the panel paints no edge lines of its own that pixel checks could
        // mistake for a button's.
        panel->SetBevelOuter(bvNone);
        button = MakeButton(10, 10);
    }
    // X and Y are in the panel's coordinates. The form owns the button, so a test deletes one only
    // when it needs it gone early. GroupIndex 0 means the button belongs to no group.
    LoggingButton* MakeButton(int X, int Y, int GroupIndex = 0) {
        auto* b = new LoggingButton(form);
        b->SetParent(panel);
        b->SetBounds(X, Y, 40, 30);
        b->SetGroupIndex(GroupIndex);
        b->SetOnClick([this, b](TObject* sender) {
            EXPECT_EQ(sender, b);
            b->log.push_back("OnClick");
            ++clicks;
        });
        return b;
    }
    // A pixel of Control, in its client coordinates.
    COLORREF At(const TControl* Control, int X, int Y) {
        // Goes through screen coordinates because the button may sit inside nested parents; taking
        // off the form's origin gives the pixel in the painted surface.
        const POINT p = Control->ClientToScreen(POINT{X, Y});
        return Paint(form).PixelColor(p.x - FormLeft, p.y - FormTop);
    }
    static COLORREF Rgb(TColor Color) { return ColorToRGB(Color); }
    // How many pixels of Control's client area, less Inset on each side, have Color.
    int Count(const TControl* Control, COLORREF Color, int Inset = 0) {
        // Painted once for the whole scan, so all the pixels counted come from the same picture.
        const Surface& s = Paint(form);
        const POINT o = Control->ClientToScreen(POINT{0, 0});
        int n = 0;
        for (int y = Inset; y < Control->Height() - Inset; ++y)
            for (int x = Inset; x < Control->Width() - Inset; ++x)
                n += s.PixelColor(o.x - FormLeft + x, o.y - FormTop + y) == Color;
        return n;
    }
    // A strip of Count 8x8 images: image i is filled with Colors[i], with a 2x2 block of Clear
    // in every image's bottom-left corner.
    static void MakeStrip(TBitmap& strip, const std::vector<TColor>& Colors, TColor Clear) {
        strip.SetSize(8 * static_cast<int>(Colors.size()), 8);
        TCanvas& c = strip.Canvas();
        for (std::size_t i = 0; i < Colors.size(); ++i) {
            const int left = 8 * static_cast<int>(i);
            c.Brush().SetColor(Colors[i]);
            // Image i covers columns 8i to 8i + 7, so the second of two images starts at column 8.
            c.FillRect(RECT{left, 0, left + 8, 8});
            c.Brush().SetColor(Clear);
            // Rows 6 and 7 of the first two columns. The tests set no transparent colour
            // themselves; they rely on the button taking it from this corner.
            c.FillRect(RECT{left, 6, left + 2, 8});
        }
    }

    TForm* form = nullptr;
    TPanel* panel = nullptr;
    LoggingButton* button = nullptr;
    int clicks = 0;
};

TEST_F(SpeedButtonTest, ClickFiresOnceOnReleaseOverTheButton) {
    MouseDown(button, 5, 5);
    EXPECT_EQ(clicks, 0) << "no click on the press";
    EXPECT_TRUE(button->Capturing());
    EXPECT_EQ(button->State(), bsDown);
    MouseUp(button, 6, 6);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Capturing());
    EXPECT_EQ(button->State(), bsUp);
    // OnClick stands between the two marks, so the handler runs from within the inherited Click
    // and an override can act on both sides of it.
    EXPECT_EQ(button->log, (std::vector<std::string>{"before", "OnClick", "after"}));
}

TEST_F(SpeedButtonTest, ReleasingOutsideGivesNoClickAndMovingShowsTheState) {
    MouseDown(button, 5, 5);
    // x = 60 is beyond the 40-pixel width. The button rises but keeps the mouse, otherwise it
    // could not notice the pointer coming back.
    MouseMove(button, 60, 5);
    EXPECT_EQ(button->State(), bsUp) << "moved out while pressed";
    EXPECT_TRUE(button->Capturing());
    MouseMove(button, 20, 20);
    EXPECT_EQ(button->State(), bsDown) << "moved back in";
    // Negative client coordinates test the left side, where a check against the width alone would
    // wrongly count as inside.
    MouseMove(button, -5, 5);
    MouseUp(button, -5, 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->State(), bsUp);
    EXPECT_FALSE(button->Capturing());
}

TEST_F(SpeedButtonTest, OtherMouseButtonsDoNotPressIt) {
    // A right press must change neither the state nor the click count, so State is read while that
    // button is still held.
    MouseDown(button, 5, 5, MouseButton::Right);
    EXPECT_EQ(button->State(), bsUp);
    MouseUp(button, 5, 5, MouseButton::Right);
    EXPECT_EQ(clicks, 0);
}

TEST_F(SpeedButtonTest, PaintedDownWhilePressed) {
    const int w = button->Width();
    const int h = button->Height();
    EXPECT_EQ(At(button, 1, 1), Rgb(clBtnHighlight)) << "raised: light inner top left";
    EXPECT_EQ(At(button, w - 1, h - 1), Rgb(cl3DDkShadow));
    MouseDown(button, 5, 5);
    // Sinking swaps the lighting: shadow now runs along the top left and the highlight moves to
    // the bottom right corner.
    EXPECT_EQ(At(button, 0, 0), Rgb(clBtnShadow)) << "sunken: the shadow at the top left";
    EXPECT_EQ(At(button, 1, 1), Rgb(cl3DDkShadow));
    EXPECT_EQ(At(button, w - 1, h - 1), Rgb(clBtnHighlight));
    MouseMove(button, 80, 5);
    EXPECT_EQ(At(button, 1, 1), Rgb(clBtnHighlight)) << "moved out: raised again";
    MouseUp(button, 80, 5);
    EXPECT_EQ(At(button, 1, 1), Rgb(clBtnHighlight));
}

TEST_F(SpeedButtonTest, ExclusiveGroups) {
    struct Case {
        bool allowAllUp;
        bool downAfterSecondClick;
    };
    // The pairs read: with AllowAllUp off, a second click on the down button leaves it down; with
    // it on, the same click raises it.
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.allowAllUp ? "AllowAllUp" : "one always down");
        auto* a = MakeButton(60, 10, 1);
        auto* b = MakeButton(110, 10, 1);
        auto* other = MakeButton(160, 10, 2);
        // The button in group 2 starts down, so a click in group 1 that raised too much would
        // show.
        other->SetDown(true);
        // Set on one member only; the next check reads it from the other, since members of a group
        // must agree on the rule.
        a->SetAllowAllUp(c.allowAllUp);
        EXPECT_EQ(b->AllowAllUp(), c.allowAllUp) << "the group shares AllowAllUp";

        Click(a, 5, 5);
        EXPECT_TRUE(a->Down());
        EXPECT_EQ(a->State(), bsExclusive);
        Click(b, 5, 5);
        EXPECT_TRUE(b->Down());
        EXPECT_FALSE(a->Down()) << "pressing one raises the others";
        EXPECT_EQ(a->State(), bsUp);
        EXPECT_TRUE(other->Down()) << "another group is left alone";

        // The counter runs on through both rounds, so the difference is compared and not the
        // total.
        const int before = clicks;
        Click(b, 5, 5);
        EXPECT_EQ(clicks, before + 1) << "the click fires either way";
        EXPECT_EQ(b->Down(), c.downAfterSecondClick);
        EXPECT_EQ(b->State(), c.downAfterSecondClick ? bsExclusive : bsUp);
        // The next round makes its buttons at the same places and in the same groups; survivors
        // would take part in its exclusion and lie under its clicks.
        delete a;
        delete b;
        delete other;
        Pump();
    }
}

TEST_F(SpeedButtonTest, DoubleClickReachesOnlyAButtonThatStaysDown) {
    auto* grouped = MakeButton(60, 10, 1);
    int doubles = 0;
    for (TSpeedButton* b :
         {static_cast<TSpeedButton*>(button), static_cast<TSpeedButton*>(grouped)})
        b->SetOnDblClick([&](TObject*) { ++doubles; });
    // A button without a group does not stay down, so the second press counts as an ordinary one:
    // two clicks and no OnDblClick.
    DoubleClick(button, 5, 5);
    EXPECT_EQ(doubles, 0);
    EXPECT_EQ(clicks, 2) << "each press and release clicks";
    // The first click puts this one down, and the second press finds it already down, which is the
    // case that gives OnDblClick.
    DoubleClick(grouped, 5, 5);
    EXPECT_EQ(doubles, 1);
    EXPECT_TRUE(grouped->Down());
}

TEST_F(SpeedButtonTest, DownNeedsAGroupAndSettingItRaisesTheOthers) {
    // GroupIndex is 0 here, so the request is dropped silently and raises no exception.
    button->SetDown(true);
    EXPECT_FALSE(button->Down()) << "a button outside a group cannot stay down";
    auto* a = MakeButton(60, 10, 3);
    auto* b = MakeButton(110, 10, 3);
    a->SetDown(true);
    b->SetDown(true);
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
    // Code is held to the same rule as the mouse: the last down button of a group cannot be raised
    // until AllowAllUp is set.
    b->SetDown(false);
    EXPECT_TRUE(b->Down()) << "without AllowAllUp the down button stays down";
    b->SetAllowAllUp(true);
    b->SetDown(false);
    EXPECT_FALSE(b->Down());
}

TEST_F(SpeedButtonTest, ExclusiveDownButtonPaintsADitheredFace) {
    auto* a = MakeButton(60, 10, 1);
    a->SetDown(true);
    EXPECT_EQ(At(a, 0, 0), Rgb(clBtnShadow));
    // Inside the frame, highlight and face alternate.
    EXPECT_NE(At(a, 10, 10), At(a, 11, 10));
    // Side and lower neighbours differ while the diagonal one matches, which makes a checkerboard
    // and rules out plain stripes.
    EXPECT_NE(At(a, 10, 10), At(a, 10, 11));
    EXPECT_EQ(At(a, 10, 10), At(a, 11, 11));
}

TEST_F(SpeedButtonTest, FlatShowsNoFrameUntilTheMouseEnters) {
    button->SetFlat(true);
    // Parks the pointer on the panel, clear of the button's 40 by 30 area, so that the first
    // pixels are read in the cold state.
    MouseMove(panel, 200, 70);
    EXPECT_EQ(At(button, 0, 0), Rgb(clBtnFace));
    EXPECT_EQ(At(button, 39, 29), Rgb(clBtnFace));
    EXPECT_FALSE(button->MouseInControl());
    MouseMove(button, 10, 10);
    EXPECT_TRUE(button->MouseInControl());
    EXPECT_EQ(At(button, 0, 0), Rgb(clBtnHighlight));
    // (39, 29) is the last pixel of the 40 by 30 button. The hot flat frame uses clBtnShadow
    // there, lighter than the cl3DDkShadow of a raised button.
    EXPECT_EQ(At(button, 39, 29), Rgb(clBtnShadow));
    MouseDown(button, 10, 10);
    EXPECT_EQ(At(button, 0, 0), Rgb(clBtnShadow)) << "flat and pressed: sunken";
    MouseUp(button, 10, 10);
    EXPECT_EQ(At(button, 0, 0), Rgb(clBtnHighlight)) << "still under the mouse";
    MouseMove(panel, 200, 70);
    EXPECT_FALSE(button->MouseInControl());
    EXPECT_EQ(At(button, 0, 0), Rgb(clBtnFace));
    EXPECT_EQ(GetCapture(), nullptr) << "a cold button holds no mouse";
    MouseMove(button, 10, 10);
    // Hiding brings no mouse move to say that the pointer left, so the button has to drop its hot
    // state and the capture by itself.
    button->SetVisible(false);
    EXPECT_FALSE(button->MouseInControl());
    EXPECT_EQ(GetCapture(), nullptr) << "nor does a hidden one";
}

TEST_F(SpeedButtonTest, TransparentFlatButtonShowsItsParent) {
    // White sets the panel apart from clBtnFace, so the sampled colour tells whose background is
    // showing.
    panel->SetColor(clWhite);
    button->SetFlat(true);
    struct Case {
        bool transparent;
        TColor face;
    };
    for (const Case& c : {Case{true, clWhite}, Case{false, clBtnFace}}) {
        SCOPED_TRACE(c.transparent ? "transparent" : "opaque");
        button->SetTransparent(c.transparent);
        // csOpaque declares that a control covers its whole area, so a transparent button has to
        // drop it for the parent to be painted behind.
        EXPECT_EQ(button->ControlStyle().Contains(csOpaque), !c.transparent);
        EXPECT_EQ(At(button, 10, 10), Rgb(c.face));
        EXPECT_EQ(At(button, 0, 0), Rgb(c.face)) << "no frame while the mouse is away";
    }
    button->SetFlat(false);
    EXPECT_EQ(At(button, 10, 10), Rgb(clBtnFace)) << "a raised button always paints its face";
}

TEST_F(SpeedButtonTest, DisabledPaintsGreyedAndIgnoresClicks) {
    if (!FontEngineAvailable(nullptr))
        FAIL() << "no font engine (scripts/install-deps.sh installs it)";
    // Inside the 2-pixel frame, whose dark lines share the text's colours; a large bold font
    // gives solid strokes of exactly the text colours.
    TFont big;
    big.SetSize(16);
    big.SetStyle({fsBold});
    button->SetFont(&big);
    button->SetBounds(10, 10, 80, 40);
    button->SetCaption("Go");
    // The text colours are counted first on the enabled button; clBtnShadow at 0 proves that the
    // shadow pixels found later come from the greyed caption.
    EXPECT_GT(Count(button, Rgb(clBtnText), 2), 0);
    EXPECT_EQ(Count(button, Rgb(clBtnShadow), 2), 0);
    button->SetEnabled(false);
    EXPECT_EQ(button->State(), bsDisabled);
    EXPECT_EQ(Count(button, Rgb(clBtnText), 2), 0) << "no black text left";
    EXPECT_GT(Count(button, Rgb(clBtnShadow), 2), 0) << "greyed text";
    EXPECT_GT(Count(button, Rgb(clBtnHighlight), 2), 0) << "with its etched edge";
    Click(button, 5, 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->State(), bsDisabled);
    button->SetEnabled(true);
    // Enabling has to take the state out of bsDisabled again, or the button would go on painting
    // grey.
    EXPECT_EQ(button->State(), bsUp);
    EXPECT_GT(Count(button, Rgb(clBtnText), 2), 0);
}

TEST_F(SpeedButtonTest, GlyphImagesPerStateHonourTheTransparentColour) {
    TBitmap strip;
    // The strip is 16 by 8, so 16 / 8 gives two square images: red for up and blue for disabled.
    MakeStrip(strip, {clRed, clBlue}, clLime);
    button->SetGlyph(&strip);
    EXPECT_EQ(button->NumGlyphs(), 2) << "a strip of square images counts itself";
    const TButtonGeometry g = button->ContentGeometry();
    ASSERT_EQ(g.GlyphRect.right - g.GlyphRect.left, 8);
    // Offsets from this corner are image pixels: (4, 2) is in the solid fill, (0, 7) in the clear
    // block.
    const POINT at{g.GlyphRect.left, g.GlyphRect.top};
    EXPECT_EQ(At(button, at.x + 4, at.y + 2), Rgb(clRed)) << "up: the first image";
    EXPECT_EQ(At(button, at.x, at.y + 7), Rgb(clBtnFace)) << "its clear corner shows the face";
    // Lime appears only in the clear blocks, so a single lime pixel would mean that the
    // transparent colour was drawn.
    EXPECT_EQ(Count(button, Rgb(clLime)), 0);
    button->SetEnabled(false);
    EXPECT_EQ(At(button, at.x + 4, at.y + 2), Rgb(clBlue)) << "disabled: the second image";
    EXPECT_EQ(Count(button, Rgb(clRed)), 0);
    EXPECT_EQ(Count(button, Rgb(clLime)), 0);
}

TEST_F(SpeedButtonTest, MissingDisabledImageIsEmbossed) {
    TBitmap strip;
    // One 8 by 8 image, so there is none for the disabled state and the button has to derive one
    // from the navy shape.
    MakeStrip(strip, {clNavy}, clWhite);
    button->SetGlyph(&strip);
    EXPECT_EQ(button->NumGlyphs(), 1);
    button->SetEnabled(false);
    const TButtonGeometry g = button->ContentGeometry();
    const POINT at{g.GlyphRect.left, g.GlyphRect.top};
    EXPECT_EQ(Count(button, Rgb(clNavy)), 0);
    EXPECT_EQ(At(button, at.x + 3, at.y + 3), Rgb(clBtnShadow));
    // Column 8 is just outside the 8-pixel image. The highlight shows there because it is the same
    // shape drawn one pixel further right and down, with the shadow on top.
    EXPECT_EQ(At(button, at.x + 8, at.y + 3), Rgb(clBtnHighlight)) << "the etched edge";
    // The clear corner takes no part in either drawing, so the face stays visible through it.
    EXPECT_EQ(At(button, at.x, at.y + 7), Rgb(clBtnFace)) << "clear pixels stay clear";
}

TEST_F(SpeedButtonTest, DownStateUsesTheThirdImageWhenThereIsOne) {
    TBitmap strip;
    MakeStrip(strip, {clRed, clBlue, clYellow}, clLime);
    button->SetGlyph(&strip);
    EXPECT_EQ(button->NumGlyphs(), 3);
    MouseDown(button, 2, 2);
    // Read while the button is held, so the sampled point belongs to the pressed picture.
    const TButtonGeometry g = button->ContentGeometry();
    EXPECT_EQ(At(button, g.GlyphRect.left + 4, g.GlyphRect.top + 2), Rgb(clYellow));
    EXPECT_EQ(g.GlyphRect.left, button->ContentGeometry().GlyphRect.left);
    MouseUp(button, 2, 2);
    // Yellow must vanish with the release, when the first image comes back.
    EXPECT_EQ(Count(button, Rgb(clYellow)), 0);
}

TEST_F(SpeedButtonTest, LayoutPlacesGlyphAndCaption) {
    if (!FontEngineAvailable(nullptr))
        FAIL() << "no font engine (scripts/install-deps.sh installs it)";
    TBitmap strip;
    MakeStrip(strip, {clRed}, clLime);
    button->SetBounds(10, 10, 80, 60);
    button->SetGlyph(&strip);
    button->SetCaption("Ok");
    button->SetSpacing(4);
    struct Case {
        TButtonLayout layout;
        int margin;
        // glyph is left of / right of / above / below the text, Spacing apart
    };
    // Margin -1 centres glyph and text as one block; 0 or more fixes the distance from the edge.
    // The fixed margins are tried with the glyph at the left and the top only, because the check
    // below measures from those edges.
    for (const Case& c : {Case{blGlyphLeft, -1}, Case{blGlyphRight, -1}, Case{blGlyphTop, -1},
                          Case{blGlyphBottom, -1}, Case{blGlyphLeft, 5}, Case{blGlyphTop, 3}}) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " margin " << c.margin);
        button->SetLayout(c.layout);
        button->SetMargin(c.margin);
        const TButtonGeometry g = button->ContentGeometry();
        const RECT& gl = g.GlyphRect;
        const RECT& t = g.TextBounds;
        switch (c.layout) {
        case blGlyphLeft:
            EXPECT_EQ(t.left - gl.right, 4);
            break;
        case blGlyphRight:
            EXPECT_EQ(gl.left - t.right, 4);
            break;
        case blGlyphTop:
            EXPECT_EQ(t.top - gl.bottom, 4);
            break;
        case blGlyphBottom:
            EXPECT_EQ(gl.top - t.bottom, 4);
            break;
        }
        const bool horizontal = c.layout == blGlyphLeft || c.layout == blGlyphRight;
        // Inside the 2-pixel frame: the content area is 76 x 56 from (2, 2).
        const int first = horizontal ? std::min(gl.left, t.left) : std::min(gl.top, t.top);
        // first and last are the outer ends of glyph and text together along the layout's axis,
        // whichever of the two comes first.
        const int last = horizontal ? std::max(gl.right, t.right) : std::max(gl.bottom, t.bottom);
        const int room = horizontal ? 76 : 56;
        // The two gaps may differ by one when the spare room is odd. With a text 13 wide the block
        // takes 8 + 4 + 13 = 25 of 76, leaving 51, which splits into 25 and 26.
        if (c.margin < 0)
            EXPECT_LE(std::abs((first - 2) - (2 + room - last)), 1) << "centred";
        else
            EXPECT_EQ(first - 2, c.margin);
    }
    // -1 is the lowest value with a meaning, so -2 is refused.
    EXPECT_THROW(button->SetMargin(-2), EInvalidOperation);
}

TEST_F(SpeedButtonTest, NumGlyphsOutOfRangeIsRefused) {
    for (int bad : {0, 5, -1}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(button->SetNumGlyphs(bad), EInvalidOperation);
    }
    // The refused values must leave the count at the 1 it started with.
    EXPECT_EQ(button->NumGlyphs(), 1);
}

TEST_F(SpeedButtonTest, OnClickMayFreeTheButton) {
    // After the handler returns, the release still has to unwind through the button's own code
    // without touching the freed object. A LoggingButton would write to its log at that point.
    auto* plain = new TSpeedButton(form);
    plain->SetParent(panel);
    plain->SetBounds(100, 10, 30, 30);
    plain->SetOnClick([&](TObject* sender) {
        ++clicks;
        delete static_cast<TSpeedButton*>(sender);
    });
    const int before = panel->ControlCount();
    // Aimed through the panel: (110, 20) falls inside the button, and the helper is never handed a
    // pointer that dies during the click.
    Click(panel, 110, 20);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(panel->ControlCount(), before - 1);
    // A panel that still listed the freed button would try to paint it here.
    EXPECT_NO_THROW(Paint(form));
}

TEST_F(SpeedButtonTest, PublishedPropertiesInTheClassicOrder) {
    const TPropList& props = TSpeedButton::ClassInfo.Properties();
    const std::vector<std::string> order = {
        "AllowAllUp",     "Anchors",    "BiDiMode",    "Constraints", "GroupIndex",
        "Down",           "Caption",    "Enabled",     "Flat",        "Font",
        "Layout",         "Margin",     "NumGlyphs",   "ParentFont",  "ParentShowHint",
        "ParentBiDiMode", "ShowHint",   "Spacing",     "Transparent", "Visible",
        "OnClick",        "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"};
    // Starting at -1 lets the first name sit at index 0. Indexes only have to rise, so other
    // properties may stand between the listed ones.
    int last = -1;
    for (const std::string& name : order) {
        SCOPED_TRACE(name);
        const int index = props.IndexOf(name);
        ASSERT_GE(index, 0);
        EXPECT_GT(index, last);
        last = index;
    }
    TSpeedButton fresh(nullptr);
    for (const char* name : {"AllowAllUp", "GroupIndex", "Down", "Flat", "Layout", "Margin",
                             "NumGlyphs", "Spacing", "Transparent"}) {
        SCOPED_TRACE(name);
        // The form writer leaves out values equal to their declared default, so a new button must
        // really start with them or a saved form would read back differently. Find has these
        // names, as the loop above ends the test on a missing one.
        EXPECT_TRUE(props.Find(name)->IsDefault(fresh));
    }
    EXPECT_EQ(props.Find("Layout")->GetEnumName(fresh), "blGlyphLeft");
    RegisterControlsClasses();
    EXPECT_EQ(GetClass("TSpeedButton"), &TSpeedButton::ClassInfo);
}

TEST_F(SpeedButtonTest, RenderedGallery) {
    button->SetCaption("Normal");
    button->SetBounds(10, 10, 70, 26);
    // It needs a group, as SetDown has no effect on a button outside one.
    auto* down = MakeButton(90, 10, 1);
    down->SetCaption("Down");
    down->SetBounds(90, 10, 60, 26);
    down->SetDown(true);
    auto* flat = MakeButton(160, 10);
    flat->SetCaption("Flat");
    flat->SetFlat(true);
    auto* flatHot = MakeButton(210, 10);
    flatHot->SetCaption("Hot");
    flatHot->SetFlat(true);
    auto* disabled = MakeButton(10, 44);
    disabled->SetBounds(10, 44, 80, 26);
    disabled->SetCaption("Disabled");
    disabled->SetEnabled(false);
    TBitmap strip;
    MakeStrip(strip, {clRed, clBlue}, clLime);
    auto* glyph = MakeButton(100, 44);
    glyph->SetBounds(100, 44, 70, 26);
    glyph->SetGlyph(&strip);
    glyph->SetCaption("Glyph");
    auto* glyphOff = MakeButton(180, 44);
    glyphOff->SetBounds(180, 44, 70, 26);
    glyphOff->SetGlyph(&strip);
    glyphOff->SetCaption("&Off");
    glyphOff->SetEnabled(false);
    panel->SetBevelOuter(bvRaised);
    panel->SetBevelInner(bvLowered);
    // Moved last, so that this button is the hot one in the picture while the other flat button
    // stays cold.
    MouseMove(flatHot, 5, 5);
    const std::string path = SavePng(form, "speedbuttons.png");
    EXPECT_TRUE(std::filesystem::exists(path));
    // Three times as large, to look at single pixels.
    const Surface& shown = Paint(form);
    Surface large(shown.Width() * 3, shown.Height() * 3);
    for (int y = 0; y < large.Height(); ++y)
        for (int x = 0; x < large.Width(); ++x)
            large.SetPixel(x, y, shown.Pixel(x / 3, y / 3));
    WritePng(large, (std::filesystem::temp_directory_path() / "speedbuttons-x3.png").string());
    EXPECT_EQ(At(down, 0, 0), Rgb(clBtnShadow));
    EXPECT_EQ(At(flatHot, 0, 0), Rgb(clBtnHighlight));
    EXPECT_EQ(At(flat, 0, 0), Rgb(clBtnFace));
}

} // namespace
