#include "qeledit/framework/text/ShapeMemo.h"
#include "qeledit/framework/text/FontEngine.h"

#include <gtest/gtest.h>

#include <string>

using namespace fw;

namespace {

ShapedText Marked(std::int64_t mark) {
    ShapedText shaped;
    shaped.width = mark;
    return shaped;
}

RealizedFont* FontOfHeight(LONG height) {
    LOGFONTA font{};
    font.lfHeight = height;
    return FontEngine::Instance().Realize(font);
}

// A shaping is found only for the very font, direction and text it was kept for.
TEST(ShapeMemo, FindsAShapingOnlyForItsFontDirectionAndText) {
    RealizedFont* small = FontOfHeight(-11);
    RealizedFont* large = FontOfHeight(-20);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(small, large);
    ShapeMemo memo;
    memo.Remember(*small, U"Item 1", false, Marked(1));
    memo.Remember(*small, U"Item 1", true, Marked(2));
    memo.Remember(*large, U"Item 1", false, Marked(3));
    ASSERT_NE(memo.Find(*small, U"Item 1", false), nullptr);
    EXPECT_EQ(memo.Find(*small, U"Item 1", false)->width, 1);
    EXPECT_EQ(memo.Find(*small, U"Item 1", true)->width, 2);
    EXPECT_EQ(memo.Find(*large, U"Item 1", false)->width, 3);
    EXPECT_EQ(memo.Find(*large, U"Item 1", true), nullptr);
    EXPECT_EQ(memo.Find(*small, U"Item 2", false), nullptr);
    EXPECT_EQ(memo.Find(*small, U"Item", false), nullptr);
    // A long text is shaped each time, never kept.
    const std::u32string longText(ShapeMemo::kLongestText + 1, U'x');
    memo.Remember(*small, longText, false, Marked(4));
    EXPECT_EQ(memo.Find(*small, longText, false), nullptr);
}

// Far more texts than the memo holds: whatever it still finds is the shaping kept for that
// text, and the texts used last are still there.
TEST(ShapeMemo, ForgetsTheOldestButNeverAnswersWrongly) {
    RealizedFont* font = FontOfHeight(-11);
    ASSERT_NE(font, nullptr);
    ShapeMemo memo;
    const int count = 5000;
    for (int i = 0; i < count; ++i) {
        const std::string text = "Item " + std::to_string(i);
        memo.Remember(*font, std::u32string(text.begin(), text.end()), false, Marked(i));
    }
    int found = 0;
    for (int i = 0; i < count; ++i) {
        const std::string text = "Item " + std::to_string(i);
        const std::shared_ptr<const ShapedText> known =
            memo.Find(*font, std::u32string(text.begin(), text.end()), false);
        if (known == nullptr)
            continue;
        ++found;
        EXPECT_EQ(known->width, i) << text;
    }
    EXPECT_GT(found, 0);
    EXPECT_LT(found, count);
    const std::u32string last = U"Item 4999";
    ASSERT_NE(memo.Find(*font, last, false), nullptr);
    EXPECT_EQ(memo.Find(*font, last, false)->width, count - 1);
}

} // namespace
