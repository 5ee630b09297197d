/*
 * Exercises TRecordBuffer on its own, without a database: rows with a key each, one of them
 * current, and at most one edit or insert under way. Reset and AddRow load the rows; BeginEdit or
 * BeginInsert starts a change, SetValue fills it in, and Commit or Cancel ends it. Calls made
 * outside that order must raise EDatabaseError.
 */
#include "qeledit/framework/db/RecordBuffer.h"

#include "qeledit/framework/db/DatabaseError.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

// Two rows of (name, count).
class RecordBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset sets the number of columns and drops the rows loaded before. The insert test
        // relies on that when it calls SetUp again for each position.
        buffer.Reset(2);
        buffer.AddRow(10, {Variant("ann"), Variant(1)});
        buffer.AddRow(20, {Variant("bob"), Variant(2)});
    }
    TRecordBuffer buffer;
};

TEST_F(RecordBufferTest, EditKeepsOriginalUntilCommit) {
    buffer.SetCurrent(1);
    buffer.BeginEdit();
    buffer.SetValue(0, Variant("bert"));
    EXPECT_EQ(buffer.Value(0).AsString(), "bert");
    EXPECT_EQ(buffer.OldValue(0).AsString(), "bob");
    EXPECT_TRUE(buffer.Modified());
    EXPECT_TRUE(buffer.FieldModified(0));
    EXPECT_FALSE(buffer.FieldModified(1));

    // Commit takes the key and the whole row as stored, not the typed values: "bert" went in and
    // "BERT" comes back.
    buffer.Commit(20, {Variant("BERT"), Variant(2)});
    EXPECT_FALSE(buffer.Editing());
    EXPECT_EQ(buffer.Value(0).AsString(), "BERT"); // what the database stored wins
    EXPECT_EQ(buffer.Current(), 1);
}

TEST_F(RecordBufferTest, CancelRestoresTheRow) {
    // No SetCurrent is needed: the first row is current after loading, so this edits ann and her
    // count of 1.
    buffer.BeginEdit();
    buffer.SetValue(1, Variant(99));
    buffer.Cancel();
    EXPECT_FALSE(buffer.Editing());
    EXPECT_FALSE(buffer.Modified());
    EXPECT_EQ(buffer.Value(1).AsInteger(), 1);
}

TEST_F(RecordBufferTest, InsertPlacesTheRowAndMakesItCurrent) {
    struct TCase {
        int Position;
        std::vector<std::int64_t> Keys;
    };
    // Position is the index the new row takes, and 2, one past the last row, appends. With
    // position 1, keys 10 and 20 become 10, 5, 20.
    for (const TCase& c : {TCase{0, {5, 10, 20}}, TCase{1, {10, 5, 20}}, TCase{2, {10, 20, 5}}}) {
        SetUp();
        buffer.BeginInsert(c.Position);
        EXPECT_TRUE(buffer.Inserting());
        EXPECT_TRUE(buffer.Value(0).IsNull());
        EXPECT_TRUE(buffer.OldValue(0).IsNull());
        EXPECT_FALSE(buffer.Modified());
        buffer.Commit(5, {Variant("cy"), Variant(3)});
        ASSERT_EQ(buffer.RowCount(), 3);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(buffer.Key(row), c.Keys[static_cast<std::size_t>(row)]) << c.Position;
        EXPECT_EQ(buffer.Current(), c.Position);
        EXPECT_EQ(buffer.Value(0).AsString(), "cy");
    }
}

TEST_F(RecordBufferTest, CancelledInsertLeavesNoRow) {
    buffer.SetCurrent(1);
    // The new row pushes bob from index 1 to 2; Cancel has to bring him back to 1 and make him
    // current again.
    buffer.BeginInsert(1);
    buffer.SetValue(0, Variant("x"));
    buffer.Cancel();
    EXPECT_EQ(buffer.RowCount(), 2);
    EXPECT_EQ(buffer.Current(), 1);
    EXPECT_EQ(buffer.Value(0).AsString(), "bob");
}

TEST_F(RecordBufferTest, DeleteMovesToNextOrPrevious) {
    buffer.AddRow(30, {Variant("cy"), Variant(3)});
    buffer.SetCurrent(1);
    // With keys 10, 20, 30 and index 1 current, deleting 20 lets 30 move up. Deleting 30 leaves
    // nothing after it, so 10 becomes current, and deleting that leaves index -1.
    buffer.DeleteCurrent();
    EXPECT_EQ(buffer.CurrentKey(), 30);
    buffer.DeleteCurrent();
    EXPECT_EQ(buffer.CurrentKey(), 10);
    buffer.DeleteCurrent();
    EXPECT_EQ(buffer.Current(), -1);
    EXPECT_TRUE(buffer.Value(0).IsNull());
    EXPECT_THROW(buffer.DeleteCurrent(), EDatabaseError);
    EXPECT_THROW(buffer.BeginEdit(), EDatabaseError);
}

TEST_F(RecordBufferTest, MisuseRaises) {
    EXPECT_THROW(buffer.SetValue(0, Variant("x")), EDatabaseError); // not editing
    EXPECT_THROW(buffer.SetCurrent(2), EDatabaseError);
    EXPECT_THROW(buffer.Value(2), EDatabaseError);
    EXPECT_THROW(buffer.AddRow(1, {Variant(1)}), EDatabaseError);
    // Two rows allow insert positions 0 to 2, so 3 is the first one refused.
    EXPECT_THROW(buffer.BeginInsert(3), EDatabaseError);
    buffer.BeginEdit();
    EXPECT_THROW(buffer.SetCurrent(1), EDatabaseError);
    EXPECT_THROW(buffer.BeginInsert(0), EDatabaseError);
    EXPECT_THROW(buffer.DeleteCurrent(), EDatabaseError);
    EXPECT_THROW(buffer.Commit(1, {Variant(1)}), EDatabaseError);
    try {
        // Ends the edit begun above, so SetValue is refused once more, this time with its wording
        // checked.
        buffer.Cancel();
        buffer.SetValue(0, Variant("x"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Dataset not in edit or insert mode");
    }
}

} // namespace
