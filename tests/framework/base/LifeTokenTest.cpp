// The life tracker: what code after a callback asks to learn whether the caller survived.

#include "qeledit/framework/base/LifeToken.h"

#include <gtest/gtest.h>

#include <memory>

namespace fw {
namespace {

// Only the token ties a tracker to its holder. It is a plain member, so it ends with the holder,
// and no clean-up code is needed here.
struct THolder {
    const TLifeToken& LifeToken() const { return token; }
    TLifeToken token;
};

TEST(LifeTokenTest, TrackersSeeTheirHolderDieAndNoOther) {
    auto first = std::make_unique<THolder>();
    auto second = std::make_unique<THolder>();
    const TLifeTracker ofFirst(first.get());
    const TLifeTracker alsoOfFirst(first->token);
    const TLifeTracker ofSecond(second.get());
    EXPECT_TRUE(ofFirst.Alive());
    EXPECT_TRUE(alsoOfFirst.Alive());

    // The trackers outlive the holder and are asked after its memory is gone, so their answer must
    // not depend on reading it.
    first.reset();
    EXPECT_TRUE(ofFirst.Deleted());
    EXPECT_FALSE(alsoOfFirst.Alive());
    EXPECT_TRUE(ofSecond.Alive());
}

TEST(LifeTokenTest, ATrackerOfNothingIsDeletedFromTheStart) {
    // A typed null takes the pointer form, where no token exists to read.
    const THolder* none = nullptr;
    EXPECT_TRUE(TLifeTracker(none).Deleted());
    EXPECT_TRUE(TLifeTracker(nullptr).Deleted());
    EXPECT_TRUE(TLifeTracker().Deleted());
}

} // namespace
} // namespace fw
