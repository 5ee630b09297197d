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

TEST_F(LazyMembersTest, UnlimitedControlStillRefusesNegativeSizes) {
    TGraphicControl control(nullptr);
    control.SetBounds(3, 4, -5, -7);
    EXPECT_EQ(control.BoundsRect(), (RECT{3, 4, 3, 4}));
    control.SetBounds(3, 4, 5000, 7000);
    EXPECT_EQ(control.BoundsRect(), (RECT{3, 4, 5003, 7004}));
}

} // namespace
} // namespace fw::test
