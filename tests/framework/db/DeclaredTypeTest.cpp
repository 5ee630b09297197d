/*
 * Checks how the type a column was declared with turns into a field type and a length. A table of
 * declarations feeds one parameterized test, which parses each text and compares both parts of the
 * result, so a new rule needs only a new row. The rows cover letter case, spacing, lengths out of
 * range, blank declarations and names that are not known.
 */
#include "qeledit/framework/db/DeclaredType.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

// One declaration and what it must give; Size is 0 when no usable length comes out, as for
// NUMERIC(10,2), whose numbers are not taken as a length.
struct TTypeCase {
    const char* Declaration;
    TFieldType Type;
    int Size;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TTypeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TTypeCase& c, std::ostream* out) {
    *out << '"' << c.Declaration << '"';
}

class DeclaredTypeTest : public ::testing::TestWithParam<TTypeCase> {};

TEST_P(DeclaredTypeTest, MapsToFieldType) {
    const TTypeCase& c = GetParam();
    const TDeclaredType parsed = ParseDeclaredType(c.Declaration);
    EXPECT_EQ(parsed.DataType, c.Type) << c.Declaration;
    EXPECT_EQ(parsed.Size, c.Size) << c.Declaration;
}

// A length counts from 1 to 65535: TEXT(65535) keeps it, VARCHAR(65536) falls back to 0. Among
// unknown names, POINTINT contains INT and becomes an integer, MYCHARS(5) contains CHAR and keeps
// its 5, and WHATEVER matches nothing and ends as a number.
INSTANTIATE_TEST_SUITE_P(
    Declarations, DeclaredTypeTest,
    ::testing::Values(
        TTypeCase{"TEXT(20)", ftString, 20}, TTypeCase{"varchar(20)", ftString, 20},
        TTypeCase{"VARCHAR ( 8 )", ftString, 8}, TTypeCase{"NVARCHAR(100)", ftString, 100},
        TTypeCase{"CHARACTER VARYING(12)", ftString, 12},
        // Without a length a field can hold, text takes any length (Size 0).
        TTypeCase{"TEXT", ftString, 0}, TTypeCase{"VARCHAR", ftString, 0},
        TTypeCase{"VARCHAR(0)", ftString, 0}, TTypeCase{"VARCHAR(70000)", ftString, 0},
        TTypeCase{"VARCHAR(65536)", ftString, 0}, TTypeCase{"TEXT(65535)", ftString, 65535},
        TTypeCase{"CHAR", ftString, 0}, TTypeCase{"CHAR(1)", ftString, 1},
        TTypeCase{"NCHAR(10)", ftString, 10}, TTypeCase{"CHARACTER VARYING", ftString, 0},
        TTypeCase{"NVARCHAR", ftString, 0}, TTypeCase{"STRING", ftString, 0},
        TTypeCase{"VARCHAR(abc)", ftString, 0}, TTypeCase{"CLOB", ftMemo, 0},
        TTypeCase{"memo", ftMemo, 0}, TTypeCase{"INTEGER", ftInteger, 0},
        TTypeCase{"INT", ftInteger, 0}, TTypeCase{"MEDIUMINT", ftInteger, 0},
        TTypeCase{"SMALLINT", ftSmallint, 0}, TTypeCase{"TINYINT", ftSmallint, 0},
        TTypeCase{"BIGINT", ftLargeint, 0}, TTypeCase{"REAL", ftFloat, 0},
        TTypeCase{"FLOAT", ftFloat, 0}, TTypeCase{"DOUBLE PRECISION", ftFloat, 0},
        TTypeCase{"NUMERIC(10,2)", ftFloat, 0}, TTypeCase{"DECIMAL", ftFloat, 0},
        TTypeCase{"BOOLEAN", ftBoolean, 0}, TTypeCase{"bool", ftBoolean, 0},
        TTypeCase{"DATE", ftDate, 0}, TTypeCase{"TIME", ftTime, 0},
        TTypeCase{"DATETIME", ftDateTime, 0}, TTypeCase{"TIMESTAMP", ftDateTime, 0},
        TTypeCase{"BLOB", ftBlob, 0}, TTypeCase{"  ", ftUnknown, 0}, TTypeCase{"", ftUnknown, 0},
        // Unknown names follow SQLite's affinity rules.
        TTypeCase{"POINTINT", ftInteger, 0}, TTypeCase{"MYCHARS(5)", ftString, 5},
        TTypeCase{"WHATEVER", ftFloat, 0}));

} // namespace
