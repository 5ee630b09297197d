// SQLite keeps a NUMERIC or DECIMAL column's values as integers or reals of its own choosing:
// a fraction becomes a real (SQLite rounds it, not the dataset), a whole number an integer of
// 64 bits. The float field over such a column must write back what SQLite holds, also for
// integers past a double's 53 bits.

#include "DbTestSupport.h"

#include <gtest/gtest.h>

using namespace fw;
using dbtest::Message;

namespace {

TEST(SQLiteExactWriteTest, NumericColumnsPostAndDeleteWhatSQLiteHolds) {
    dbtest::TTempDir dir;
    const std::string path = dir.File("n.db");
    dbtest::TRawDb raw(path);
    raw.Exec("CREATE TABLE n(id INTEGER PRIMARY KEY, amount DECIMAL(20,4), big NUMERIC(30,0), "
             "note TEXT); INSERT INTO n VALUES (1, '1234567890123.4567', 9007199254740993, 'a'), "
             "(2, 1.5, -9223372036854775807, 'b')");
    TSQLiteDatabase db(nullptr);
    db.SetDatabaseName(path);
    TSQLiteDataSet table(nullptr);
    table.SetDatabase(&db);
    table.SetTableName("n");
    table.Open();
    EXPECT_EQ(table.FieldByName("big")->DataType(), ftFloat);
    EXPECT_DOUBLE_EQ(table.FieldByName("big")->AsFloat(), 9007199254740993.0);

    table.Edit();
    table.FieldByName("note")->SetAsString("a2");
    table.FieldByName("amount")->SetAsFloat(2.5);
    EXPECT_EQ(Message([&] { table.Post(); }), "<no exception>");
    EXPECT_EQ(raw.Scalar("SELECT amount || ' ' || big || ' ' || note FROM n WHERE id = 1"),
              "2.5 9007199254740993 a2");
    EXPECT_EQ(Message([&] { table.Delete(); }), "<no exception>");
    EXPECT_EQ(Message([&] { table.Delete(); }), "<no exception>");
    EXPECT_EQ(raw.Scalar("SELECT count(*) FROM n"), "0");
}

} // namespace
