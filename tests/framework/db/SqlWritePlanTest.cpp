// The write plan's statements as the engines get them: which columns go in, how the row is
// found, what is checked, and the parameters in the order the text numbers them.

#include "qeledit/framework/db/SqlWritePlan.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using namespace fw;

namespace {

// The statement's text, then its parameters: the field they come from and the value.
std::string Show(const std::optional<TSqlStatement>& Statement) {
    if (!Statement)
        return "<none>";
    std::string text = Statement->Text + " |";
    for (const TSqlParam& param : Statement->Params) {
        text += " " + (param.Field == TSqlParam::RowIdField ? std::string("rowid")
                                                            : std::to_string(param.Field));
        text += "=" + (param.Value.IsNull() ? std::string("NULL") : param.Value.AsString());
    }
    return text;
}

// Fields id (the key), name, note (NULL) and calc, in a row the buffer keeps as 7. The key
// target finds rows by id as read and returns them; the rowid target finds them by the buffer
// key, and calc is a column there, an expression here.
class SqlWritePlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        record.Reset(4);
        record.AddRow(7, {Variant(70), Variant("ann"), Variant(), Variant(1)});
        record.SetCurrent(0);
        byKey.Table = "s.t";
        byKey.Columns = {{"\"id\"", true}, {"\"name\"", false}, {"\"note\"", false}, {"", false}};
        byKey.Returning = {"\"id\"", "\"name\"", "\"note\"", "\"calc\""};
        byRowId.Table = "main.\"t\"";
        byRowId.Columns = {
            {"\"id\"", true}, {"\"name\"", false}, {"\"note\"", false}, {"\"calc\"", false}};
        byRowId.RowIdColumn = "\"id\"";
    }
    void Edit(int field, const Variant& value) {
        if (!record.Editing())
            record.BeginEdit();
        record.SetValue(field, value);
    }

    TRecordBuffer record;
    TWriteTarget byKey, byRowId;
    const TWritePlan pg{PgDialect, byKey};
    const TWritePlan sqlite{SQLiteDialect, byRowId};
};

TEST_F(SqlWritePlanTest, AnUpdateChecksWhatItChangesAndFindsTheRowByTheKeyAsRead) {
    EXPECT_EQ(Show(pg.Update(record)), "<none>");
    Edit(1, Variant("bert"));
    EXPECT_EQ(Show(pg.Update(record)),
              "UPDATE s.t SET \"name\" = $1 WHERE \"id\" = $2 AND \"name\" IS NOT DISTINCT FROM $3 "
              "RETURNING \"id\", \"name\", \"note\", \"calc\" | 1=bert 0=70 1=ann");
    EXPECT_EQ(Show(sqlite.Update(record)),
              "UPDATE main.\"t\" SET \"name\" = ?1 WHERE \"id\" = ?2 AND \"name\" IS ?3 | 1=bert "
              "rowid=7 1=ann");

    // A new key is set, not checked: the old one finds the row. A NULL is checked as NULL.
    Edit(0, Variant(71));
    Edit(3, Variant(2));
    Edit(2, Variant("x"));
    EXPECT_EQ(Show(pg.Update(record)),
              "UPDATE s.t SET \"id\" = $1, \"name\" = $2, \"note\" = $3 WHERE \"id\" = $4 AND "
              "\"name\" IS NOT DISTINCT FROM $5 AND \"note\" IS NOT DISTINCT FROM $6 RETURNING "
              "\"id\", \"name\", \"note\", \"calc\" | 0=71 1=bert 2=x 0=70 1=ann 2=NULL");
    EXPECT_EQ(pg.UpdatedRowId(record), 7);
    EXPECT_EQ(sqlite.UpdatedRowId(record), 71); // the key stands for the rowid
}

TEST_F(SqlWritePlanTest, ADeleteChecksTheWholeRowAndAnInsertLeavesNullsToTheDefaults) {
    EXPECT_EQ(Show(pg.Delete(record)),
              "DELETE FROM s.t WHERE \"id\" = $1 AND \"name\" IS NOT DISTINCT FROM $2 AND "
              "\"note\" IS NOT DISTINCT FROM $3 | 0=70 1=ann 2=NULL");
    EXPECT_EQ(Show(sqlite.Delete(record)),
              "DELETE FROM main.\"t\" WHERE \"id\" = ?1 AND \"name\" IS ?2 AND \"note\" IS ?3 AND "
              "\"calc\" IS ?4 | rowid=7 1=ann 2=NULL 3=1");
    EXPECT_EQ(Show(pg.Exists(record)), "SELECT 1 FROM s.t WHERE \"id\" = $1 | 0=70");
    EXPECT_EQ(Show(sqlite.ReadBack(7)),
              "SELECT \"id\", \"name\", \"note\", \"calc\" FROM main.\"t\" WHERE \"id\" = ?1 | "
              "rowid=7");
    EXPECT_EQ(Show(pg.ReadBack(7)), "<none>");

    record.BeginInsert(1);
    EXPECT_EQ(Show(sqlite.Insert(record)), "INSERT INTO main.\"t\" DEFAULT VALUES |");
    record.SetValue(1, Variant("cy"));
    record.SetValue(3, Variant(5));
    EXPECT_EQ(Show(pg.Insert(record)),
              "INSERT INTO s.t (\"name\") VALUES ($1) RETURNING \"id\", \"name\", \"note\", "
              "\"calc\" | 1=cy");
    EXPECT_EQ(Show(sqlite.Insert(record)),
              "INSERT INTO main.\"t\" (\"name\", \"calc\") VALUES (?1, ?2) | 1=cy 3=5");
}

TEST_F(SqlWritePlanTest, ColumnsCompareInTheTypeTheEngineIsToldOf) {
    // id is a decimal key, name a type without equality; rowid targets find rows by rowid.
    byKey.Columns[0].ParamType = "numeric";
    byKey.Columns[1].TextCompare = true;
    byRowId.Columns[1].TextCompare = true;
    byRowId.Columns[2].ParamType = "numeric";
    EXPECT_EQ(Show(pg.Delete(record)),
              "DELETE FROM s.t WHERE \"id\" = $1::numeric AND \"name\"::text IS NOT DISTINCT FROM "
              "$2::text AND \"note\" IS NOT DISTINCT FROM $3 | 0=70 1=ann 2=NULL");
    EXPECT_EQ(Show(sqlite.Delete(record)),
              "DELETE FROM main.\"t\" WHERE \"id\" = ?1 AND CAST(\"name\" AS text) IS CAST(?2 AS "
              "text) AND \"note\" IS CAST(?3 AS numeric) AND \"calc\" IS ?4 | rowid=7 1=ann "
              "2=NULL 3=1");
    Edit(1, Variant("bert"));
    // What is set needs no type: the column gives it.
    EXPECT_EQ(Show(pg.Update(record)),
              "UPDATE s.t SET \"name\" = $1 WHERE \"id\" = $2::numeric AND \"name\"::text IS NOT "
              "DISTINCT FROM $3::text RETURNING \"id\", \"name\", \"note\", \"calc\" | 1=bert 0=70 "
              "1=ann");
    EXPECT_EQ(Show(pg.Exists(record)), "SELECT 1 FROM s.t WHERE \"id\" = $1::numeric | 0=70");
}

} // namespace
