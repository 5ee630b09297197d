// Writes of PostgreSQL values that a double or the "=" operator would get wrong: decimals
// past a double's digits, decimal keys, and types without equality (json, xml, point, box,
// arrays of json). Each row must post and delete untouched, keep every digit typed, and still
// see another user's change.

#include "PgTestSupport.h"
#include "qeledit/framework/db/DatabaseError.h"

#include <gtest/gtest.h>

using namespace fw;
using dbtest::Message;

namespace {

class PgExactWriteTest : public dbtest::PgTest {
protected:
    std::unique_ptr<TPgDataSet> Open(const std::string& name) {
        auto table = Table(*db, name);
        table->Open();
        return table;
    }
    std::string Count(const std::string& name) {
        return raw->Scalar("SELECT count(*) FROM " + T(name));
    }
};

TEST_F(PgExactWriteTest, DecimalsPastADoublesDigitsPostAndDeleteAsStored) {
    raw->Exec("CREATE TABLE " + T("money") +
              "(id int PRIMARY KEY, amount numeric(20,4), note text); INSERT INTO " + T("money") +
              " VALUES (1, 1234567890123.4567, 'a'), (2, -99999999999999.9999, 'b')");
    auto table = Open("money");
    TField* amount = table->FieldByName("amount");
    EXPECT_EQ(amount->DisplayText(), "1234567890123.4567");
    EXPECT_EQ(amount->Text(), "1234567890123.4567");

    // An edit control writes back what it shows: the value stays what the server holds.
    table->Edit();
    amount->SetText(amount->Text());
    table->FieldByName("note")->SetAsString("a2");
    EXPECT_EQ(Message([&] { table->Post(); }), "<no exception>");
    EXPECT_EQ(raw->Scalar("SELECT amount || ' ' || note FROM " + T("money") + " WHERE id = 1"),
              "1234567890123.4567 a2");

    // A new value, typed with all its digits, is checked against the old one exactly.
    table->Edit();
    amount->SetText("9999999999999999.9999");
    EXPECT_EQ(Message([&] { table->Post(); }), "<no exception>");
    EXPECT_EQ(raw->Scalar("SELECT amount FROM " + T("money") + " WHERE id = 1"),
              "9999999999999999.9999");
    EXPECT_EQ(amount->Text(), "9999999999999999.9999");

    EXPECT_EQ(Message([&] { table->Delete(); }), "<no exception>");
    EXPECT_EQ(Message([&] { table->Delete(); }), "<no exception>");
    EXPECT_EQ(Count("money"), "0");
}

TEST_F(PgExactWriteTest, AnotherUsersChangeInTheLastDigitIsSeen) {
    raw->Exec("CREATE TABLE " + T("money") + "(id int PRIMARY KEY, amount numeric); INSERT INTO " +
              T("money") + " VALUES (1, 0.1000000000000000000000000000001)");
    auto table = Open("money");
    EXPECT_EQ(table->FieldByName("amount")->Text(), "0.1000000000000000000000000000001");
    raw->Exec("UPDATE " + T("money") + " SET amount = 0.1000000000000000000000000000002");
    EXPECT_EQ(Message([&] { table->Delete(); }), "The record was changed by another user");
    table->Refresh();
    EXPECT_EQ(Message([&] { table->Delete(); }), "<no exception>");
    EXPECT_EQ(Count("money"), "0");
}

TEST_F(PgExactWriteTest, ADecimalKeyFindsItsRowForUpdateAndDelete) {
    raw->Exec("CREATE TABLE " + T("big") + "(k numeric(30,0) PRIMARY KEY, v text); INSERT INTO " +
              T("big") + " VALUES (123456789012345678901, 'x'), (123456789012345678902, 'y')");
    auto table = Open("big");
    TField* k = table->FieldByName("k");
    EXPECT_EQ(k->Text(), "123456789012345678901");

    table->Edit();
    table->FieldByName("v")->SetAsString("x2");
    EXPECT_EQ(Message([&] { table->Post(); }), "<no exception>");
    EXPECT_EQ(raw->Scalar("SELECT v FROM " + T("big") + " WHERE k = 123456789012345678901"), "x2");

    // The key itself moves, by one in its last digit.
    table->Edit();
    k->SetText("123456789012345678900");
    EXPECT_EQ(Message([&] { table->Post(); }), "<no exception>");
    EXPECT_EQ(raw->Scalar("SELECT string_agg(k || '=' || v, ' ' ORDER BY k) FROM " + T("big")),
              "123456789012345678900=x2 123456789012345678902=y");

    EXPECT_EQ(Message([&] { table->Delete(); }), "<no exception>");
    EXPECT_EQ(raw->Scalar("SELECT string_agg(k::text, ' ') FROM " + T("big")),
              "123456789012345678902");
}

TEST_F(PgExactWriteTest, TypedDecimalsRoundTripWithEveryDigit) {
    raw->Exec("CREATE TABLE " + T("n") +
              "(id int PRIMARY KEY, free numeric, fixed numeric(20,4), tiny numeric(3,5)); "
              "INSERT INTO " +
              T("n") + " VALUES (1, NULL, NULL, NULL)");
    auto table = Open("n");
    struct TCase {
        const char* Field;
        const char* Typed;
        const char* Stored; // as the server gives it back, and as the field then shows it
    };
    const TCase cases[] = {
        {"free", "-12345678901234567890.123456789012345678901",
         "-12345678901234567890.123456789012345678901"},
        {"free", "1.50", "1.50"},
        {"fixed", "1.5", "1.5000"},
        {"fixed", "-0.0001", "-0.0001"},
        {"fixed", "9999999999999999.9999", "9999999999999999.9999"},
        {"tiny", "0.00999", "0.00999"},
    };
    for (const TCase& c : cases) {
        table->Edit();
        table->FieldByName(c.Field)->SetText(c.Typed);
        table->Post();
        EXPECT_EQ(raw->Scalar(std::string("SELECT ") + c.Field + " FROM " + T("n")), c.Stored)
            << c.Typed;
        EXPECT_EQ(table->FieldByName(c.Field)->Text(), c.Stored) << c.Typed;
    }

    // Text the column cannot hold is refused before it goes anywhere; the value stays.
    table->Edit();
    TField* fixed = table->FieldByName("fixed");
    EXPECT_EQ(Message([&] { fixed->SetText("12.3.4"); }), "'12.3.4' is not a valid decimal number");
    EXPECT_EQ(Message([&] { fixed->SetText("1.23456"); }),
              "'1.23456' has more decimals than field 'fixed' holds (4)");
    EXPECT_EQ(fixed->Text(), "9999999999999999.9999");
    table->Cancel();
    EXPECT_EQ(raw->Scalar("SELECT fixed FROM " + T("n")), "9999999999999999.9999");
}

TEST_F(PgExactWriteTest, RowsWithTypesWithoutEqualityUpdateAndDelete) {
    // A domain over json and a composite holding json have no equality either.
    raw->Exec("CREATE DOMAIN " + T("jdoc") + " AS json; CREATE TYPE " + T("pair") +
              " AS (n int, j json); CREATE TABLE " + T("docs") +
              "(id int PRIMARY KEY, doc json, x xml, p point, b box, tags json[], d " + T("jdoc") +
              ", pr " + T("pair") + ", note text); INSERT INTO " + T("docs") +
              " VALUES (1, '{\"a\": 1}', '<a>1</a>', '(1,2)', '(0,0),(1,1)', "
              "ARRAY['{\"t\":1}'::json], '{}', '(1,\"[]\")', 'one'), "
              "(2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'two'), "
              "(3, '[1, 2]', '<b/>', '(3,4)', '(0,0),(2,2)', NULL, '[]', '(2,\"{}\")', 'three')");
    auto table = Open("docs");
    EXPECT_EQ(table->FieldByName("doc")->AsString(), "{\"a\": 1}");

    table->Edit();
    table->FieldByName("doc")->SetAsString("{\"a\": 2}");
    table->FieldByName("x")->SetAsString("<a>2</a>");
    table->FieldByName("p")->SetAsString("(5,6)");
    table->FieldByName("b")->SetAsString("(0,0),(3,3)");
    table->FieldByName("tags")->SetAsString("{\"{\\\"t\\\":2}\"}");
    table->FieldByName("d")->SetAsString("{\"d\": 2}");
    table->FieldByName("pr")->SetAsString("(2,\"[2]\")");
    EXPECT_EQ(Message([&] { table->Post(); }), "<no exception>");
    EXPECT_EQ(
        raw->Scalar("SELECT doc::text || ' ' || x::text || ' ' || p::text || ' ' || "
                    "b::text || ' ' || tags::text || ' ' || d::text || ' ' || pr::text FROM " +
                    T("docs") + " WHERE id = 1"),
        "{\"a\": 2} <a>2</a> (5,6) (3,3),(0,0) {\"{\\\"t\\\":2}\"} {\"d\": 2} (2,[2])");

    EXPECT_EQ(Message([&] { table->Delete(); }), "<no exception>"); // row 1
    EXPECT_EQ(Message([&] { table->Delete(); }), "<no exception>"); // row 2, all NULL
    EXPECT_EQ(Count("docs"), "1");

    // Compared by their text, the checks still see another user's change: a box of another
    // shape with the same area, which box's own "=" would call equal.
    raw->Exec("UPDATE " + T("docs") + " SET b = '(0,0),(1,4)'");
    EXPECT_EQ(Message([&] { table->Delete(); }), "The record was changed by another user");
    table->Refresh();
    EXPECT_EQ(Message([&] { table->Delete(); }), "<no exception>");
    EXPECT_EQ(Count("docs"), "0");
}

} // namespace
