// The exact decimal field on its own: what text it takes, how it shows it, what it refuses
// (and that the value stays then), and its conversions. A dataset of one row in memory holds
// fields of the shapes a server gives: numeric(20,4), numeric(30,0), numeric(3,5) and an
// unconstrained numeric.

#include "qeledit/framework/db/FMTBCDField.h"

#include "DbTestSupport.h"
#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/db/DataSet.h"
#include "qeledit/framework/db/DatabaseError.h"

#include <gtest/gtest.h>

using namespace fw;
using dbtest::Message;

namespace {

// A dataset without a database: the fields and the single row are made in InternalOpen, so the
// tests depend on the field class alone.
class TDecimals : public TDataSet {
public:
    TDecimals() : TDataSet(nullptr) {}
    // Closes here because, once the base destructor runs, virtual calls no longer reach the
    // overrides of this class.
    ~TDecimals() override { Close(); }

protected:
    // For these fields the third argument is the scale and the last one the precision, with 0 as
    // precision for no limit. The row has one value per field in the order the fields are created,
    // so a new field needs a new value and a higher count in Reset.
    void InternalOpen() override {
        CreateField("fixed", ftFMTBcd, 4, false, 20);
        CreateField("key", ftFMTBcd, 0, false, 30);
        CreateField("tiny", ftFMTBcd, 5, false, 3);
        CreateField("free", ftFMTBcd, 0, false, 0);
        Buffer().Reset(4);
        Buffer().AddRow(1, {Variant("1.2500"), Variant(), Variant(), Variant()});
    }
    // Hands the edited values back under the row's own number, 1, as there is no server that could
    // change them.
    TStoredRecord InternalPost(bool) override { return {1, Buffer().EditValues()}; }
    void InternalDelete(std::int64_t) override {}
};

class FMTBCDFieldTest : public ::testing::Test {
protected:
    // Fields can be written only in edit mode, so the row is put into it before the test body
    // starts.
    void SetUp() override {
        table.Open();
        table.Edit();
    }
    TField* F(const char* name) { return table.FieldByName(name); }

    TDecimals table;
};

TEST_F(FMTBCDFieldTest, TheFieldsHaveTheShapeTheyWereGiven) {
    auto* fixed = dynamic_cast<TFMTBCDField*>(F("fixed"));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->DataType(), ftFMTBcd);
    EXPECT_EQ(fixed->Precision(), 20);
    EXPECT_EQ(fixed->Size(), 4);
    EXPECT_EQ(fixed->Alignment(), taRightJustify);
    EXPECT_EQ(fixed->DisplayText(), "1.2500");
    EXPECT_EQ(dynamic_cast<TFMTBCDField*>(F("free"))->Precision(), 0);
    // One past the upper limit; the check after it shows that a refused precision leaves the old
    // one in place.
    EXPECT_EQ(Message([&] { fixed->SetPrecision(1001); }), "Precision must be between 0 and 1000");
    EXPECT_EQ(fixed->Precision(), 20);
}

// Several values have more digits than a double can hold, so they would come back changed if the
// field went through floating point anywhere.
TEST_F(FMTBCDFieldTest, TextIsKeptWithEveryDigit) {
    struct TCase {
        const char* Field;
        const char* Text;
        const char* Shown; // Text and DisplayText afterwards
    };
    // With precision 20 and scale 4, fixed has room for 16 digits before the point. For " +007.25
    // " the spaces, the plus and the leading zeros go and the decimals are filled up to 7.2500.
    // The tiny field holds three digits that end at the fifth decimal, so 0.00999 is its largest
    // value.
    const TCase cases[] = {
        {"fixed", "1234567890123.4567", "1234567890123.4567"},
        {"fixed", "9999999999999999.9999", "9999999999999999.9999"},
        {"fixed", "-9999999999999999.9999", "-9999999999999999.9999"},
        {"fixed", "1.5", "1.5000"},
        {"fixed", " +007.25 ", "7.2500"},
        {"fixed", ".5", "0.5000"},
        {"fixed", "5.", "5.0000"},
        {"fixed", "-0", "0.0000"},
        {"fixed", "1.230000000", "1.2300"}, // zeros past the scale change nothing
        {"fixed", "", ""},
        {"key", "123456789012345678901234567890", "123456789012345678901234567890"},
        {"key", "-000123", "-123"},
        {"key", "7.000", "7"},
        {"tiny", "0.00123", "0.00123"},
        {"tiny", "-0.00999", "-0.00999"},
        {"free", "-12345678901234567890.123456789012345678901",
         "-12345678901234567890.123456789012345678901"},
        {"free", "1.50", "1.50"}, // as an unconstrained numeric keeps it
        {"free", "00.000", "0.000"},
    };
    for (const TCase& c : cases) {
        F(c.Field)->SetText(c.Text);
        EXPECT_EQ(F(c.Field)->Text(), c.Shown) << c.Field << " " << c.Text;
        EXPECT_EQ(F(c.Field)->DisplayText(), c.Shown) << c.Field << " " << c.Text;
    }
    // Relies on the order of the cases: the last one for fixed is the empty text, which must leave
    // Null and not zero.
    EXPECT_TRUE(F("fixed")->IsNull());
}

TEST_F(FMTBCDFieldTest, TextThatIsNoDecimalOrDoesNotFitIsRefusedAndTheValueStays) {
    struct TCase {
        const char* Field;
        const char* Text;
        const char* Message;
    };
    // Text with too many decimals is refused, not rounded. 10000000000000000 has 17 digits where
    // fixed has room for 16, and 0.01 in tiny would be 0.01000, which takes four digits where
    // three are allowed.
    const TCase cases[] = {
        {"fixed", "abc", "'abc' is not a valid decimal number"},
        {"fixed", "1,5", "'1,5' is not a valid decimal number"},
        {"fixed", "1e3", "'1e3' is not a valid decimal number"},
        {"fixed", "1.2.3", "'1.2.3' is not a valid decimal number"},
        {"fixed", "--1", "'--1' is not a valid decimal number"},
        {"fixed", ".", "'.' is not a valid decimal number"},
        {"fixed", "NaN", "'NaN' is not a valid decimal number"},
        {"fixed", "1 000", "'1 000' is not a valid decimal number"},
        {"fixed", "0.00001", "'0.00001' has more decimals than field 'fixed' holds (4)"},
        {"fixed", "10000000000000000",
         "'10000000000000000' does not fit field 'fixed', which holds 20 digits, 4 of them after "
         "the decimal point"},
        {"key", "0.5", "'0.5' has more decimals than field 'key' holds (0)"},
        {"key", "1234567890123456789012345678901",
         "'1234567890123456789012345678901' does not fit field 'key', which holds 30 digits, 0 "
         "of them after the decimal point"},
        {"tiny", "0.01",
         "'0.01' does not fit field 'tiny', which holds 3 digits, 5 of them after the decimal "
         "point"},
        {"free", "1.5x", "'1.5x' is not a valid decimal number"},
    };
    for (const TCase& c : cases) {
        // Starts from a known value, so that a partly applied write would show. The two calls
        // below take the same bad text through SetText and through a Variant, and both must give
        // the same message.
        F(c.Field)->SetText("0");
        const std::string before = F(c.Field)->AsString();
        EXPECT_EQ(Message([&] { F(c.Field)->SetText(c.Text); }), c.Message) << c.Text;
        EXPECT_EQ(Message([&] { F(c.Field)->SetValue(Variant(c.Text)); }), c.Message) << c.Text;
        EXPECT_EQ(F(c.Field)->AsString(), before) << c.Field << " " << c.Text;
    }
}

TEST_F(FMTBCDFieldTest, ConversionsKeepWhatIsExactAndRoundWhatIsNot) {
    TField* fixed = F("fixed");
    fixed->SetAsFloat(0.1);
    EXPECT_EQ(fixed->AsString(), "0.1000");
    fixed->SetAsFloat(2.00005); // a float is rounded to the scale, half away from zero
    EXPECT_EQ(fixed->AsString(), "2.0001");
    fixed->SetAsFloat(-1.99996);
    EXPECT_EQ(fixed->AsString(), "-2.0000");
    // Rounding carries through all the nines into a new digit before the point.
    fixed->SetAsFloat(99999.99999);
    EXPECT_EQ(fixed->AsString(), "100000.0000");
    // 1e20 has 21 digits before the point, more than the 16 that fit. The value of the previous
    // step must still be there afterwards.
    EXPECT_EQ(Message([&] { fixed->SetAsFloat(1e20); }),
              "'100000000000000000000' does not fit field 'fixed', which holds 20 digits, 4 of "
              "them after the decimal point");
    EXPECT_EQ(fixed->AsString(), "100000.0000");
    fixed->SetAsInteger(-42);
    EXPECT_EQ(fixed->AsString(), "-42.0000");
    // This is 2 to the power of 53 plus 1, the first whole number a double cannot hold, so it
    // shows that integers do not pass through one.
    fixed->SetValue(Variant(std::int64_t{9007199254740993}));
    EXPECT_EQ(fixed->AsString(), "9007199254740993.0000");

    fixed->SetText("-2.5");
    // Halves go away from zero here, so -2.5 gives -3.
    EXPECT_EQ(fixed->AsInteger(), -3);
    EXPECT_DOUBLE_EQ(fixed->AsFloat(), -2.5);
    // The value travels as text, filled up to the scale, which keeps its digits exact.
    EXPECT_EQ(fixed->Value(), Variant("-2.5000"));
    fixed->SetText("2147483647.4999");
    // Rounding comes before the range check: 2147483647.4999 rounds down to the largest Integer
    // and fits, while 2147483647.5 below rounds up to 2147483648 and is refused.
    EXPECT_EQ(fixed->AsInteger(), 2147483647);
    fixed->SetText("-2147483648.4");
    // Written as a subtraction because 2147483648 is too large for an int literal, and the minus
    // sign is applied only after the literal has its type.
    EXPECT_EQ(fixed->AsInteger(), -2147483647 - 1);
    fixed->SetText("2147483647.5");
    EXPECT_EQ(Message([&] { (void)fixed->AsInteger(); }),
              "The value of field 'fixed' does not fit an Integer");
    fixed->SetText("0.4");
    EXPECT_EQ(fixed->AsInteger(), 0);

    // The free field rounds nothing: a float gives its shortest exact digits.
    F("free")->SetAsFloat(0.1);
    EXPECT_EQ(F("free")->AsString(), "0.1");
    F("free")->SetAsFloat(1e20);
    EXPECT_EQ(F("free")->AsString(), "100000000000000000000");
}

TEST_F(FMTBCDFieldTest, TypingAcceptsOnlyWhatADecimalIsWrittenWith) {
    for (const char32_t c : {U'0', U'9', U'-', U'+', U'.'})
        EXPECT_TRUE(F("fixed")->IsValidChar(c)) << static_cast<char>(c);
    // The exponent letters are refused because SetText takes no 1e3 either. A space cannot be
    // typed although SetText trims spaces around a number, and a digit of another script does not
    // count as a digit.
    for (const char32_t c : {U'e', U'E', U',', U' ', U'a', U'٣'})
        EXPECT_FALSE(F("fixed")->IsValidChar(c));
}

} // namespace
