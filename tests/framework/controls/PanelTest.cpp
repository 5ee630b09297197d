/*
 * Checks a bordered, bevelled panel and the Frame3D routine by painting them and comparing single
 * pixels with system colours. The fixture builds a form with one panel on it; the tests change
 * properties, then sample through At, which turns panel coordinates into positions on the painted
 * form. Around the drawing tests sit checks of defaults and published properties, refused values,
 * window recreation and the rule that writing an unchanged value costs no repaint. The Frame3D
 * test needs no form: it draws into small bitmaps twice, once for each colour form, and compares
 * everything the two calls leave behind.
 */
#include "qeledit/framework/controls/Panel.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/SpeedButton.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/graphics/Bitmap.h"
#include "qeledit/framework/win/Window.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace fw;

namespace {

class PanelTest : public test::ControlTestFixture {
protected:
    // The base set-up runs first because MakeForm comes from it. The panel ends up 100 by 50 at
    // (10, 20), and the pixel arithmetic in the tests follows from that size.
    void SetUp() override {
        ControlTestFixture::SetUp();
        form = MakeForm(240, 160);
        form->SetColor(clWhite);
        panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(10, 20, 100, 50);
    }
    // A pixel of the panel, in its client coordinates.
    COLORREF At(int X, int Y) {
        // Going through screen coordinates keeps the origin at the client area. Negative
        // coordinates therefore reach the window frame, which the border test uses with At(-2, 5).
        const POINT p = panel->ClientToScreen(POINT{X, Y});
        return Paint(form).PixelColor(p.x - FormLeft, p.y - FormTop);
    }
    static COLORREF Rgb(TColor Color) { return ColorToRGB(Color); }
    // Pixels inside Rect (panel coordinates) that differ from Color.
    int CountNot(const RECT& Rect, TColor Color) {
        const Surface& s = Paint(form);
        const POINT o = panel->ClientToScreen(POINT{0, 0});
        int n = 0;
        for (int y = Rect.top; y < Rect.bottom; ++y)
            for (int x = Rect.left; x < Rect.right; ++x)
                n += s.PixelColor(o.x - FormLeft + x, o.y - FormTop + y) != Rgb(Color);
        return n;
    }
    // The left and right ends of the non-background pixels inside the panel's inner area.
    std::pair<int, int> InkSpan() {
        // Columns are scanned left to right within the inner rectangle, so bevels never count as
        // ink. Any pixel that is not clBtnFace does, which means the panel must keep that colour.
        // Both ends are inclusive, and a blank area gives {-1, -1}.
        const RECT inner = panel->InnerRect();
        int first = -1;
        int last = -1;
        for (int x = inner.left; x < inner.right; ++x)
            for (int y = inner.top; y < inner.bottom; ++y)
                if (At(x, y) != Rgb(clBtnFace)) {
                    // The first column with ink is kept, while the last one is overwritten as the
                    // scan moves right.
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return {first, last};
    }
    TForm* form = nullptr;
    TPanel* panel = nullptr;
};

TEST_F(PanelTest, DefaultsAndPublishedProperties) {
    EXPECT_EQ(panel->BevelOuter(), bvRaised);
    EXPECT_EQ(panel->BevelInner(), bvNone);
    EXPECT_EQ(panel->BevelWidth(), 1);
    EXPECT_EQ(panel->BorderWidth(), 0);
    EXPECT_EQ(panel->BorderStyle(), bsNone);
    EXPECT_EQ(panel->Alignment(), taCenter);
    EXPECT_EQ(panel->Color(), clBtnFace);
    EXPECT_TRUE(panel->ControlStyle().Contains(csAcceptsControls));
    // The default size has to be read from a new panel, because SetUp has already resized the
    // shared one. It has neither owner nor parent.
    TPanel fresh(nullptr);
    EXPECT_EQ(fresh.Width(), 185);
    EXPECT_EQ(fresh.Height(), 41);

    const TPropList& props = TPanel::ClassInfo.Properties();
    for (const char* name :
         {"Alignment", "BevelInner", "BevelOuter", "BevelWidth", "BorderWidth", "BorderStyle",
          "Caption", "Color", "FullRepaint", "Font", "OnClick", "OnResize"}) {
        SCOPED_TRACE(name);
        // An assertion that ends the test, since the later loop dereferences Find for names taken
        // from this same list.
        ASSERT_NE(props.Find(name), nullptr);
    }
    // The order of these pairs in the property list is part of what is tested, not just their
    // presence.
    EXPECT_LT(props.IndexOf("BevelInner"), props.IndexOf("BevelOuter"));
    EXPECT_LT(props.IndexOf("BevelWidth"), props.IndexOf("BorderWidth"));
    EXPECT_LT(props.IndexOf("BorderWidth"), props.IndexOf("BorderStyle"));
    for (const char* name : {"Alignment", "BevelInner", "BevelOuter", "BevelWidth", "BorderWidth",
                             "BorderStyle", "Color"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(props.Find(name)->IsDefault(fresh));
    }
    EXPECT_EQ(props.Find("BevelOuter")->GetEnumName(fresh), "bvRaised");
    // Registration comes before the lookup by name, which must give back the very same class
    // object.
    RegisterControlsClasses();
    EXPECT_EQ(GetClass("TPanel"), &TPanel::ClassInfo);
}

TEST_F(PanelTest, BevelsOnPixels) {
    struct Case {
        const char* name;
        TPanelBevel outer;
        TPanelBevel inner;
        int bevelWidth;
        int borderWidth;
        // Colours of the top-left ring pixels going inwards along the diagonal, and of the
        // bottom-right ones going inwards; then the face.
        std::vector<TColor> topLeft;
        std::vector<TColor> bottomRight;
    };
    // The lists hold one colour per pixel of depth. With a raised outer bevel, border 2 and a
    // lowered inner bevel, ring 0 is the outer bevel, rings 1 and 2 are border in the face colour
    // and ring 3 is the inner bevel: 1 + 2 + 1 = 4 entries.
    const std::vector<Case> cases = {
        {"raised outer", bvRaised, bvNone, 1, 0, {clBtnHighlight}, {clBtnShadow}},
        {"lowered outer", bvLowered, bvNone, 1, 0, {clBtnShadow}, {clBtnHighlight}},
        {"no bevel", bvNone, bvNone, 1, 0, {}, {}},
        {"wide raised",
         bvRaised,
         bvNone,
         2,
         0,
         {clBtnHighlight, clBtnHighlight},
         {clBtnShadow, clBtnShadow}},
        {"raised outer, lowered inner, border 2",
         bvRaised,
         bvLowered,
         1,
         2,
         {clBtnHighlight, clBtnFace, clBtnFace, clBtnShadow},
         {clBtnShadow, clBtnFace, clBtnFace, clBtnHighlight}},
        {"space outer, raised inner",
         bvSpace,
         bvRaised,
         1,
         0,
         {clBtnFace, clBtnHighlight},
         {clBtnFace, clBtnShadow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One panel serves all the cases, so all four properties are written each time and nothing
        // carries over from the case before.
        panel->SetBevelOuter(c.outer);
        panel->SetBevelInner(c.inner);
        panel->SetBevelWidth(c.bevelWidth);
        panel->SetBorderWidth(c.borderWidth);
        const int w = panel->Width();
        const int h = panel->Height();
        int i = 0;
        for (TColor color : c.topLeft) {
            // The samples sit five pixels along the edge from the ring's corner, because corners
            // follow a rule of their own. Ring 3 is read at (3, 8) on the left edge and (8, 3) on
            // the top edge.
            EXPECT_EQ(At(i, i + 5), Rgb(color)) << "left edge, ring " << i;
            EXPECT_EQ(At(i + 5, i), Rgb(color)) << "top edge, ring " << i;
            ++i;
        }
        // After the loop i equals the number of rings, so this is the first pixel past the
        // innermost one. Without bevels that is (0, 5), at the panel's very edge.
        EXPECT_EQ(At(i, i + 5), Rgb(clBtnFace)) << "inside the rings";
        i = 0;
        for (TColor color : c.bottomRight) {
            // The mirror image of the samples above, counted from the last pixel. On the 100 by 50
            // panel ring 0 is read at (99, 44) and (94, 49), ring 3 at (96, 41) and (91, 46).
            EXPECT_EQ(At(w - 1 - i, h - 6 - i), Rgb(color)) << "right edge, ring " << i;
            EXPECT_EQ(At(w - 6 - i, h - 1 - i), Rgb(color)) << "bottom edge, ring " << i;
            ++i;
        }
        // The number of rings is also the total depth of bevels and border, so InnerRect must
        // start there. Four rings give left 4 and bottom 50 - 4 = 46.
        const int inset = static_cast<int>(c.topLeft.size());
        EXPECT_EQ(panel->InnerRect().left, inset);
        EXPECT_EQ(panel->InnerRect().bottom, h - inset);
    }
}

TEST_F(PanelTest, RaisedBevelCornersBelongToTheShadow) {
    // Frame3D gives the top-right and bottom-left corners to the bottom colour.
    const int w = panel->Width();
    // The default bevel is one pixel wide, so on this panel the corners are exactly (0, 0), (99,
    // 0), (0, 49) and (99, 49), and just the first is highlighted.
    const int h = panel->Height();
    EXPECT_EQ(At(0, 0), Rgb(clBtnHighlight));
    EXPECT_EQ(At(w - 1, 0), Rgb(clBtnShadow));
    EXPECT_EQ(At(0, h - 1), Rgb(clBtnShadow));
    EXPECT_EQ(At(w - 1, h - 1), Rgb(clBtnShadow));
}

TEST_F(PanelTest, SingleBorderStyleFramesAndRecreatesTheWindow) {
    struct Case {
        bool ctl3D;
        // The frame's rings from the outside in, top-left colours; the window draws them
        // outside the client area.
        std::vector<TColor> rings;
        bool clientEdge;
    };
    for (const Case& c :
         {Case{false, {clWindowFrame}, false}, Case{true, {clBtnShadow, cl3DDkShadow}, true}}) {
        SCOPED_TRACE(c.ctl3D ? "Ctl3D" : "flat");
        // The frame is taken off before Ctl3D changes, so the second case starts without the
        // border the first one left.
        panel->SetBorderStyle(bsNone);
        panel->SetCtl3D(c.ctl3D);
        // Read after the Ctl3D change, so that the new handle expected below can be put down to
        // BorderStyle alone.
        const HWND before = panel->Handle();
        panel->SetBorderStyle(bsSingle);
        EXPECT_NE(panel->Handle(), before) << "BorderStyle recreates the window";
        const LONG style = GetWindowLongA(panel->Handle(), GWL_STYLE);
        const LONG exStyle = GetWindowLongA(panel->Handle(), GWL_EXSTYLE);
        // Exactly one of the two window styles may be set: the client edge with Ctl3D, the plain
        // border without it.
        EXPECT_EQ((exStyle & static_cast<LONG>(WS_EX_CLIENTEDGE)) != 0, c.clientEdge);
        EXPECT_EQ((style & static_cast<LONG>(WS_BORDER)) != 0, !c.clientEdge);
        const int frame = static_cast<int>(c.rings.size());
        // The frame takes its rings from both sides: 100 - 2 = 98 pixels remain for the flat
        // border and 100 - 4 = 96 for the three-dimensional one.
        EXPECT_EQ(panel->ClientWidth(), panel->Width() - 2 * frame);
        // The frame lies left of the client area, so its rings have negative X. With two rings, k
        // = 0 reads column -2 and k = 1 reads column -1.
        for (int k = 0; k < frame; ++k)
            EXPECT_EQ(At(k - frame, 5), Rgb(c.rings[static_cast<std::size_t>(k)])) << "ring " << k;
        // The raised bevel follows inside the frame, at the client area's edge.
        EXPECT_EQ(At(0, 5), Rgb(clBtnHighlight));
        // InnerRect is in client coordinates: it allows for the one-pixel bevel but not for the
        // window's frame.
        EXPECT_EQ(panel->InnerRect().left, 1);
    }
}

TEST_F(PanelTest, CaptionIsCentredOrAligned) {
    // Without a font engine the caption cannot be measured, and the test fails instead of being
    // skipped.
    if (!FontEngineAvailable(nullptr))
        FAIL() << "no font engine (scripts/install-deps.sh installs it)";
    // With no bevel the inner area reaches the panel's edges, so the limits below can be stated
    // against the full width.
    panel->SetBevelOuter(bvNone);
    EXPECT_EQ(InkSpan(), std::make_pair(-1, -1)) << "an empty caption draws nothing";
    panel->SetCaption("Mid");
    const auto centred = InkSpan();
    // Guards the centring sum, which would mean nothing with the -1 that stands for no ink.
    ASSERT_GE(centred.first, 0);
    const int w = panel->Width();
    // The sum of the two ends is twice the middle, so it is compared with 99 and a difference of 4
    // allows the text to sit two pixels off centre. Ink from 40 to 61 gives 101 and passes.
    EXPECT_LE(std::abs((centred.first + centred.second) - (w - 1)), 4)
        << centred.first << ".." << centred.second;
    panel->SetAlignment(taLeftJustify);
    EXPECT_LE(InkSpan().first, 2);
    panel->SetAlignment(taRightJustify);
    EXPECT_GE(InkSpan().second, w - 3);
}

// A writer repaints the panel when the value changes, and leaves it alone (no repaint, no new
// window) when it is the one the panel has: layouts write every property on each pass.
TEST_F(PanelTest, WritersInvalidateOnlyForANewValue) {
    struct Case {
        const char* name;
        std::function<void(TPanel&)> write;
        std::function<void(TPanel&)> rewrite; // the value the panel has now
    };
    // The writes derive a new value from the present one, so they change something whatever state
    // earlier cases left the panel in. Caption has no rewrite and is tested for the repaint alone.
    const std::vector<Case> cases = {
        {"BevelOuter",
         [](TPanel& p) { p.SetBevelOuter(p.BevelOuter() == bvRaised ? bvLowered : bvRaised); },
         [](TPanel& p) { p.SetBevelOuter(p.BevelOuter()); }},
        {"BevelInner",
         [](TPanel& p) { p.SetBevelInner(p.BevelInner() == bvNone ? bvLowered : bvNone); },
         [](TPanel& p) { p.SetBevelInner(p.BevelInner()); }},
        {"BevelWidth", [](TPanel& p) { p.SetBevelWidth(p.BevelWidth() + 1); },
         [](TPanel& p) { p.SetBevelWidth(p.BevelWidth()); }},
        {"BorderWidth", [](TPanel& p) { p.SetBorderWidth(p.BorderWidth() + 1); },
         [](TPanel& p) { p.SetBorderWidth(p.BorderWidth()); }},
        {"Alignment",
         [](TPanel& p) { p.SetAlignment(p.Alignment() == taCenter ? taLeftJustify : taCenter); },
         [](TPanel& p) { p.SetAlignment(p.Alignment()); }},
        {"BorderStyle",
         [](TPanel& p) { p.SetBorderStyle(p.BorderStyle() == bsNone ? bsSingle : bsNone); },
         [](TPanel& p) { p.SetBorderStyle(p.BorderStyle()); }},
        {"Caption", [](TPanel& p) { p.SetCaption(p.Caption() + "x"); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Painting clears the pending update region. Without that, the check after the write could
        // be satisfied by an older invalidation.
        Paint(form);
        RECT update;
        ASSERT_FALSE(GetUpdateRect(panel->Handle(), &update, FALSE));
        c.write(*panel);
        // The handle is fetched again here because a BorderStyle change has replaced the window.
        EXPECT_TRUE(GetUpdateRect(panel->Handle(), &update, FALSE));
        if (!c.rewrite)
            continue;
        // Clears what the write invalidated, so that an update region found after the rewrite can
        // come from the rewrite alone.
        Paint(form);
        const HWND window = panel->Handle();
        c.rewrite(*panel);
        EXPECT_FALSE(GetUpdateRect(panel->Handle(), &update, FALSE));
        EXPECT_EQ(panel->Handle(), window);
    }
}

TEST_F(PanelTest, BadValuesAreRefused) {
    EXPECT_THROW(panel->SetBevelWidth(0), EInvalidOperation);
    EXPECT_THROW(panel->SetBorderWidth(-1), EInvalidOperation);
    EXPECT_THROW(panel->SetBorderStyle(bsSizeable), EInvalidOperation);
    // A refused value must leave the property as it was. Zero is too small for a bevel width, yet
    // it is the normal value for the border width.
    EXPECT_EQ(panel->BevelWidth(), 1);
    EXPECT_EQ(panel->BorderWidth(), 0);
    EXPECT_EQ(panel->BorderStyle(), bsNone);
}

TEST_F(PanelTest, HostsWindowlessChildrenPaintedOverItsFace) {
    // The form is the button's owner and the panel its parent, so the bounds below are in panel
    // coordinates.
    auto* button = new TSpeedButton(form);
    button->SetParent(panel);
    button->SetBounds(30, 10, 20, 20);
    // The speed button's raised frame starts at its own top left.
    EXPECT_EQ(At(30, 10), Rgb(cl3DLight));
    EXPECT_EQ(At(31, 11), Rgb(clBtnHighlight));
    // The button covers 30 to 49 across and 10 to 29 down, as right and bottom are exclusive: 30 +
    // 20 - 1 = 49.
    EXPECT_EQ(At(49, 29), Rgb(cl3DDkShadow));
    EXPECT_EQ(At(29, 10), Rgb(clBtnFace)) << "the panel's face next to it";
}

TEST_F(PanelTest, ZeroWidthPanelPaintsNothingAndSurvives) {
    panel->SetBounds(10, 20, 0, 50);
    EXPECT_NO_THROW(Paint(form));
    // One pixel is less than the two opposite bevel edges need, so they meet on the same spot.
    panel->SetBounds(10, 20, 1, 1);
    EXPECT_NO_THROW(Paint(form));
}

// Frame3D in system colours fills rectangles with stock brushes instead of drawing lines; the
// same colours given as RGB take the line path. Both must leave the same pixels, rectangle, pen
// colour, pen position and change notices, at every small size, ring count and clip.
TEST(Frame3D, SystemColoursDrawWhatTheLinesDraw) {
    // Everything a Frame3D call can leave behind: the pixels, the rectangle passed to it, the pen
    // state and the number of change notices.
    struct Drawn {
        std::vector<COLORREF> pixels;
        RECT rect;
        COLORREF penColor;
        POINT penPos;
        int changes;
    };
    auto draw = [](int w, int h, int rings, TColor top, TColor bottom, bool clipped) {
        TBitmap target;
        // The largest frame runs from (2, 1) to (8, 7), which leaves a white margin where stray
        // pixels would show.
        target.SetSize(12, 12);
        TCanvas& c = target.Canvas();
        c.Brush().SetColor(clWhite);
        c.FillRect(RECT{0, 0, 12, 12});
        if (clipped)
            IntersectClipRect(c.Handle(), 3, 2, 8, 6);
        // Counting starts after the background fill, so the count covers the Frame3D call and not
        // the preparation.
        int changes = 0;
        c.OnChange = [&changes](TCanvas*) { ++changes; };
        RECT rect{2, 1, 2 + w, 1 + h};
        Frame3D(c, rect, top, bottom, rings);
        // The state is captured before the pixels are read back, so the reading cannot affect what
        // is compared.
        Drawn d{{}, rect, ColorToRGB(c.Pen().Color()), c.PenPos(), changes};
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                d.pixels.push_back(static_cast<COLORREF>(c.Pixels(x, y)));
        return d;
    };
    const std::pair<TColor, TColor> pairs[] = {{clBtnHighlight, clBtnShadow},
                                               {cl3DDkShadow, cl3DLight}};
    // Sizes start at zero and three rings need six pixels, so the grid includes empty rectangles
    // and frames thicker than their rectangle. It comes to 2 * 7 * 7 * 4 * 2 = 784 combinations,
    // each drawn twice.
    for (const auto& [top, bottom] : pairs)
        for (int w = 0; w <= 6; ++w)
            for (int h = 0; h <= 6; ++h)
                for (int rings = 0; rings <= 3; ++rings)
                    for (bool clipped : {false, true}) {
                        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " rings " +
                                     std::to_string(rings) + (clipped ? " clipped" : ""));
                        const Drawn brushes = draw(w, h, rings, top, bottom, clipped);
                        // ColorToRGB turns the system colour into its plain value: the colour on
                        // screen is the same, but Frame3D no longer sees a system colour.
                        const Drawn lines = draw(w, h, rings, static_cast<TColor>(ColorToRGB(top)),
                                                 static_cast<TColor>(ColorToRGB(bottom)), clipped);
                        EXPECT_EQ(brushes.pixels, lines.pixels);
                        EXPECT_TRUE(EqualRect(&brushes.rect, &lines.rect));
                        EXPECT_EQ(brushes.penColor, lines.penColor);
                        EXPECT_EQ(brushes.penPos.x, lines.penPos.x);
                        EXPECT_EQ(brushes.penPos.y, lines.penPos.y);
                        EXPECT_EQ(brushes.changes, lines.changes);
                    }
}

} // namespace
