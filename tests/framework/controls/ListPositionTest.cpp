// The list position model: the selection scrolls into view, the top keeps a full page, moves
// stay inside the list.

#include "qeledit/framework/controls/ListPosition.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

TEST(ListPositionTest, SelectionScrollsIntoViewAndMovesStayInside) {
    struct Step {
        const char* what;
        int select; // -2: move by delta instead
        int delta;
        int wantIndex, wantTop;
    };
    // Ten lines, four a page.
    const Step steps[] = {
        {"down from none selects the first", -2, 1, 0, 0},
        {"the last line of the page", 3, 0, 3, 0},
        {"one below scrolls by one", -2, 1, 4, 1},
        {"far down scrolls it to the bottom", 9, 0, 9, 6},
        {"past the end stays at the last", -2, 5, 9, 6},
        {"up above the top scrolls up", 2, 0, 2, 2},
        {"out of range selects nothing, keeps the top", 12, 0, -1, 2},
        {"up from none selects the last", -2, -1, 9, 6},
    };
    TListPosition p;
    p.Reset(10);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        p.SetItemIndex(s.select == -2 ? p.Moved(s.delta) : s.select, 4);
        EXPECT_EQ(p.ItemIndex(), s.wantIndex);
        EXPECT_EQ(p.TopIndex(), s.wantTop);
    }
    EXPECT_FALSE(p.SetTopIndex(20, 4)) << "the top already shows the last page";
    EXPECT_TRUE(p.SetTopIndex(-3, 4));
    EXPECT_EQ(p.TopIndex(), 0);
    p.Reset(2);
    EXPECT_FALSE(p.SetTopIndex(1, 4)) << "a short list never scrolls";
    p.Reset(0);
    EXPECT_EQ(p.Moved(1), -1);
}

} // namespace
