// The package's program icon: its edit picture at the three sizes a desktop asks for, with the
// picture's background transparent.

#include "qeledit/components/QelPackageIcon.h"
#include "tests/components/ComponentsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class QelPackageIconTest : public qel::test::ComponentsFixture {};

TEST_F(QelPackageIconTest, TheEditPictureAtSixteenThirtyTwoAndFortyEight) {
    const std::vector<fw::TIconImage> icon = QelPackageIcon();
    ASSERT_EQ(icon.size(), 3u);
    // Points on the picture's frame and in its field, at each size.
    struct Point {
        int x, y;
        std::uint32_t argb;
    };
    struct Case {
        int size;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {16, {{1, 6, 0xFF000000u}, {6, 6, 0xFFFFFFFFu}}},
        {32, {{1, 9, 0xFF808080u}, {3, 9, 0xFF000000u}, {14, 11, 0xFFFFFFFFu}}},
        {48, {{2, 13, 0xFF808080u}, {4, 14, 0xFF000000u}, {20, 16, 0xFFFFFFFFu}}},
    };
    for (std::size_t i = 0; i < icon.size(); ++i) {
        const Case& c = cases[i];
        const fw::TIconImage& image = icon[i];
        EXPECT_EQ(image.Width, c.size);
        EXPECT_EQ(image.Height, c.size);
        ASSERT_EQ(image.Pixels.size(), static_cast<std::size_t>(c.size * c.size));
        // The background is transparent.
        EXPECT_EQ(image.Pixel(0, 0), 0u) << c.size;
        EXPECT_EQ(image.Pixel(c.size - 1, c.size - 1), 0u) << c.size;
        for (const Point& p : c.points)
            EXPECT_EQ(image.Pixel(p.x, p.y), p.argb) << c.size << " at " << p.x << "," << p.y;
    }
}

} // namespace
