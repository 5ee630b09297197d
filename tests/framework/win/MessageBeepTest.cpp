/*
 * Checks that a beep reaches the installed hook with its type and still raises the running count
 * once the hook is removed, which is why the count is compared with a starting value.
 */
#include "qeledit/framework/win/MessageBeep.h"

#include "qeledit/framework/win/Messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fw;

namespace {

TEST(MessageBeepTest, BeepsAreCountedAndRungThroughTheHook) {
    const std::size_t before = MessageBeepCount();
    std::vector<UINT> rung;
    SetMessageBeepHook([&](UINT type) { rung.push_back(type); });
    EXPECT_TRUE(MessageBeep(MB_OK));
    EXPECT_TRUE(MessageBeep(MB_ICONERROR));
    SetMessageBeepHook(nullptr);
    MessageBeep(MB_OK);
    EXPECT_EQ(MessageBeepCount() - before, 3u);
    EXPECT_THAT(rung, ::testing::ElementsAre(MB_OK, MB_ICONERROR));
}

} // namespace
