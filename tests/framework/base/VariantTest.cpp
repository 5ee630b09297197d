/*
 * Checks what a Variant yields when read as text, integer, double or boolean, and which of these
 * reads raise EConvertError. The first two tests walk tables of rows, so each stored kind runs
 * through the same reads. The last test covers values that have no sensible result, and there the
 * read must raise rather than return a default.
 */
#include "qeledit/framework/base/Variant.h"
#include "qeledit/framework/base/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace fw;

namespace {

TEST(BaseVariant, NullReadsAsEmptyTextAndNothingElse) {
    const Variant null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null.Type(), TVarType::Null);
    EXPECT_EQ(null.AsString(), "");
    EXPECT_EQ(null, Variant::Null());
    // Null reads as the same text as a Variant holding an empty string, yet the two must stay
    // unequal.
    EXPECT_NE(null, Variant(""));
    struct TRow {
        std::function<void()> Read;
        const char* Message;
    };
    // Each row wraps its read in a lambda because the rows call different methods; the loop below
    // runs it inside a try.
    const TRow rows[] = {
        {[&] { null.AsInteger(); }, "Could not convert variant of type (Null) into type Integer"},
        {[&] { null.AsBoolean(); }, "Could not convert variant of type (Null) into type Boolean"},
        {[&] { null.AsDouble(); }, "Could not convert variant of type (Null) into type Double"},
    };
    for (const TRow& row : rows) {
        try {
            row.Read();
            // Reached only when the read did not raise. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << row.Message;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), row.Message);
        }
    }
}

TEST(BaseVariant, Conversions) {
    struct TRow {
        Variant Value;
        const char* Text;
        std::int64_t Integer;
        double Double;
        bool Boolean;
    };
    const TRow rows[] = {
        {Variant(true), "True", -1, -1.0, true},
        {Variant(false), "False", 0, 0.0, false},
        {Variant(42), "42", 42, 42.0, true},
        {Variant(std::int64_t{-5000000000}), "-5000000000", -5000000000, -5e9, true},
        {Variant(2.5), "2.5", 2, 2.5, true}, // halves to the even neighbour
        {Variant(3.5), "3.5", 4, 3.5, true},
        {Variant(-2.5), "-2.5", -2, -2.5, true},
        {Variant(0.1), "0.1", 0, 0.1, true},
        {Variant(" 12 "), " 12 ", 12, 12.0, false},
    };
    for (const TRow& row : rows) {
        EXPECT_EQ(row.Value.AsString(), row.Text);
        EXPECT_EQ(row.Value.AsInteger(), row.Integer) << row.Text;
        EXPECT_DOUBLE_EQ(row.Value.AsDouble(), row.Double) << row.Text;
        // Text such as " 12 " converts to a number but has no Boolean result checked here, so the
        // false in that row is only a filler.
        if (row.Value.Type() != TVarType::String) {
            EXPECT_EQ(row.Value.AsBoolean(), row.Boolean) << row.Text;
        }
    }
    EXPECT_TRUE(Variant("true").AsBoolean());
    EXPECT_FALSE(Variant("FALSE").AsBoolean());
    EXPECT_DOUBLE_EQ(Variant("1.25").AsDouble(), 1.25);
}

TEST(BaseVariant, ImpossibleConversionsRaise) {
    EXPECT_THROW(Variant("abc").AsInteger(), EConvertError);
    EXPECT_THROW(Variant("12a").AsDouble(), EConvertError);
    EXPECT_THROW(Variant("yes").AsBoolean(), EConvertError);
    // 1e300 is far beyond the 64-bit integer range of about 9.2e18, so the conversion must raise.
    EXPECT_THROW(Variant(1e300).AsInteger(), EConvertError);
    try {
        Variant("abc").AsInteger();
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Could not convert variant of value 'abc' to Integer");
    }
}

} // namespace
