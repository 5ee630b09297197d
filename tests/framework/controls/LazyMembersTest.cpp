// The parts a control makes on first use (erase brush, canvas, size constraints) behave as if
// they had been there from the start.

#include "tests/framework/controls/ControlTestFixture.h"

#include "qeledit/framework/controls/CustomControl.h"
#include "qeledit/framework/controls/GraphicControl.h"

#include <gtest/gtest.h>

namespace fw::test {
namespace {

class LazyMembersTest : public ControlTestFixture {};

TEST_F(LazyMembersTest, BrushMadeAfterAColourChangeHasThatColourAndFollowsTheNext) {
    TCustomControl control(nullptr);
    control.SetColor(clRed);
    EXPECT_EQ(control.Brush()->Color(), clRed);
    control.SetColor(clBlue);
    EXPECT_EQ(control.Brush()->Color(), clBlue);
}

TEST_F(LazyMembersTest, CanvasIsMadeOnceForItsControl) {
    TCustomControl windowed(nullptr);
    TGraphicControl windowless(nullptr);
    TControlCanvas* const canvases[] = {windowed.Canvas(), windowless.Canvas()};
    EXPECT_EQ(canvases[0]->Control(), &windowed);
    EXPECT_EQ(canvases[1]->Control(), &windowless);
    EXPECT_EQ(windowed.Canvas(), canvases[0]);
    EXPECT_EQ(windowless.Canvas(), canvases[1]);
}

// A windowless control that draws a line across its top with whatever pen and brush its canvas
// holds, then, when told to, leaves the canvas with a red pen and a clear brush.
class TLineControl : public TGraphicControl {
public:
    TLineControl(TComponent* AOwner, bool Spoils) : TGraphicControl(AOwner), spoils_(Spoils) {}
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        Canvas()->FillRect(ClientRect());
        Canvas()->MoveTo(0, 0);
        Canvas()->LineTo(Width(), 0);
        if (spoils_) {
            Canvas()->Pen().SetColor(clRed);
            Canvas()->Brush().SetStyle(bsClear);
        }
    }

private:
    bool spoils_;
};

TEST_F(LazyMembersTest, APaintOnABorrowedCanvasStartsAsOnAFreshOne) {
    TForm* form = MakeForm(100, 60);
    form->SetColor(clBlue);
    auto* spoiler = new TLineControl(form, true);
    auto* plain = new TLineControl(form, false);
    spoiler->SetBounds(0, 0, 40, 20);
    plain->SetBounds(50, 0, 40, 20);
    for (TControl* control : {static_cast<TControl*>(spoiler), static_cast<TControl*>(plain)}) {
        control->SetColor(clYellow);
        control->SetParent(form);
    }
    for (int round = 0; round < 2; ++round) {
        form->Invalidate();
        const Surface& pixels = Paint(form);
        // Neither paint sees the red pen or the clear brush the spoiler left, whichever came
        // first: both draw black on their own yellow.
        for (const TControl* control :
             {static_cast<TControl*>(spoiler), static_cast<TControl*>(plain)}) {
            EXPECT_EQ(pixels.PixelColor(control->Left() + 5, 0), ColorToRGB(clBlack));
            EXPECT_EQ(pixels.PixelColor(control->Left() + 5, 10), ColorToRGB(clYellow));
        }
    }
    EXPECT_EQ(spoiler->Paints, 2);
    EXPECT_EQ(plain->Paints, 2);
}

TEST_F(LazyMembersTest, AControlWithACanvasOfItsOwnKeepsItsStateBetweenPaints) {
    TForm* form = MakeForm(100, 60);
    auto* control = new TLineControl(form, true);
    control->SetBounds(0, 0, 40, 20);
    control->SetColor(clYellow);
    control->SetParent(form);
    TControlCanvas* own = control->Canvas(); // asked for outside a paint: kept
    Paint(form);
    form->Invalidate();
    const Surface& pixels = Paint(form);
    EXPECT_EQ(control->Canvas(), own);
    // The second paint drew with the pen the first one left.
    EXPECT_EQ(pixels.PixelColor(5, 0), ColorToRGB(clRed));
}

TEST_F(LazyMembersTest, UnlimitedControlStillRefusesNegativeSizes) {
    TGraphicControl control(nullptr);
    control.SetBounds(3, 4, -5, -7);
    EXPECT_EQ(control.BoundsRect(), (RECT{3, 4, 3, 4}));
    control.SetBounds(3, 4, 5000, 7000);
    EXPECT_EQ(control.BoundsRect(), (RECT{3, 4, 5003, 7004}));
}

} // namespace
} // namespace fw::test
