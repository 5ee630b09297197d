/*
 * Checks how fields of the different types read, show, convert and refuse values, and how their
 * events take part in a write. The field tests work on the record for Ann in the shared people
 * table, opened and put into edit mode beforehand, because a field cannot be written otherwise.
 * Writes enter as typed text, as a typed value or as a Variant, and a refused one must leave the
 * old value in place. The last test needs no dataset and covers the date functions the fields
 * build on.
 */
#include "qeledit/framework/db/Field.h"

#include "DbTestSupport.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/db/BooleanField.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/DateTime.h"

#include <gtest/gtest.h>

using namespace fw;

using dbtest::Message;

namespace {

class FieldTest : public dbtest::PeopleTest {
protected:
    // The base class must first create the file and the table component; only then can the table
    // be opened, and only an open one edited.
    void SetUp() override {
        PeopleTest::SetUp();
        table->Open();
        table->Edit();
    }
};

TEST_F(FieldTest, TextParsesPerType) {
    struct TCase {
        const char* Field;
        const char* Text;
        const char* Shown; // the edit text afterwards
    };
    // Boolean text may be shortened and its case is ignored, so "tr" gives True. The Polish name
    // has 20 characters but 35 bytes in UTF-8 and still fits the column of 20. A time ending in
    // 59.75 shows 59: the fraction is dropped, not rounded into the next day.
    const TCase cases[] = {
        {"id", " 42 ", "42"},
        {"id", "+7", "7"},
        {"age", "-32768", "-32768"},
        {"score", "1e3", "1000"},
        {"score", "-0.125", "-0.125"},
        {"score", "", ""},
        {"active", "False", "False"},
        {"active", "tr", "True"},
        {"active", "F", "False"},
        {"born", "2026-12-22", "2026-12-22"},
        {"born", "2026-2-3", "2026-02-03"},
        {"seen", "2026-12-22T10:30", "2026-12-22 10:30:00"},
        {"seen", "2026-12-22", "2026-12-22 00:00:00"},
        {"seen", "2026-12-22 23:59:59.75", "2026-12-22 23:59:59"}, // fractions are not shown
        {"at", "7:05", "07:05:00"},
        {"name", "Zed", "Zed"},
        {"name", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"}, // Size 20 exactly
        {"name", "ŁódźŁódźŁódźŁódźŁódź", "ŁódźŁódźŁódźŁódźŁódź"}, // characters, not bytes
        {"name", "東京東京東京東京東京東京東京東京東京東京",
         "東京東京東京東京東京東京東京東京東京東京"},
    };
    for (const TCase& c : cases) {
        F(c.Field)->SetText(c.Text);
        EXPECT_EQ(F(c.Field)->Text(), c.Shown) << c.Field << " " << c.Text;
    }
    // Empty text means Null, even in this column declared NOT NULL; the field itself does not
    // object.
    F("name")->SetText("");
    EXPECT_TRUE(F("name")->IsNull());
}

TEST_F(FieldTest, BadTextRaisesAndKeepsTheValue) {
    struct TCase {
        const char* Field;
        const char* Text;
        const char* Message;
    };
    // Text that is no number and a number out of range get different messages: 99999999999 parses
    // but exceeds the 32-bit range of id. Dates are checked against the calendar, so February 30
    // is refused although its form is right.
    const TCase cases[] = {
        {"id", "abc", "'abc' is not a valid integer value"},
        {"id", "1.5", "'1.5' is not a valid integer value"},
        {"id", "99999999999",
         "99999999999 is not a valid value for field 'id'. The allowed range "
         "is -2147483648 to 2147483647"},
        {"age", "40000",
         "40000 is not a valid value for field 'age'. The allowed range is -32768 to 32767"},
        {"score", "1,5", "'1,5' is not a valid floating point value"},
        {"score", "inf", "'inf' is not a valid floating point value"},
        {"score", "0x10", "'0x10' is not a valid floating point value"},
        {"active", "maybe", "'maybe' is not a valid boolean value"},
        {"born", "2026-02-30", "'2026-02-30' is not a valid date"},
        {"born", "22.12.2026", "'22.12.2026' is not a valid date"},
        {"seen", "2026-12-22 25:00", "'2026-12-22 25:00' is not a valid date and time"},
        {"at", "10:60", "'10:60' is not a valid time"},
        // Text longer than the column is refused, never cut; characters count, not bytes.
        {"name", "abcdefghijklmnopqrstu",
         "A text of 21 characters is too long for field 'name'. The field holds at most 20 "
         "characters"},
        {"name", "ŁódźŁódźŁódźŁódźŁódźŁ",
         "A text of 21 characters is too long for field 'name'. The field holds at most 20 "
         "characters"},
        {"name", "東京東京東京東京東京東京東京東京東京東京東京",
         "A text of 22 characters is too long for field 'name'. The field holds at most 20 "
         "characters"},
    };
    for (const TCase& c : cases) {
        // Read anew for each case, because the comparison is with whatever the field held just
        // before the refused write.
        const std::string before = F(c.Field)->Text();
        EXPECT_EQ(Message([&] { F(c.Field)->SetText(c.Text); }), c.Message) << c.Field;
        EXPECT_EQ(F(c.Field)->Text(), before) << c.Field;
    }
    // Message returns only the text of an exception, so its type is checked separately.
    EXPECT_THROW(F("id")->SetText("x"), EConvertError);
}

TEST_F(FieldTest, ValidCharsFollowTheType) {
    struct TCase {
        const char* Field;
        const char* Accepted;
        const char* Refused;
    };
    // The check sees one character at a time, so a sign is accepted for id wherever it stands;
    // SetText judges the text as a whole. An empty Refused list makes no claim, because the loop
    // over it does not run.
    const TCase cases[] = {
        {"id", "0123456789+-", "a.e, "}, {"score", "0123456789+-.eE", "a,x "},
        {"born", "0123456789-", "a/x"},  {"name", "aZ 9.,-\xE9", ""},
        {"active", "TtFf", ""},
    };
    for (const TCase& c : cases) {
        for (const char* p = c.Accepted; *p != 0; ++p)
            EXPECT_TRUE(F(c.Field)->IsValidChar(*p)) << c.Field << " '" << *p << "'";
        for (const char* p = c.Refused; *p != 0; ++p)
            EXPECT_FALSE(F(c.Field)->IsValidChar(*p)) << c.Field << " '" << *p << "'";
    }
}

TEST_F(FieldTest, NumbersAreRightJustified) {
    for (const char* name : {"id", "age", "score"})
        EXPECT_EQ(F(name)->Alignment(), taRightJustify) << name;
    for (const char* name : {"name", "active", "born", "notes"})
        EXPECT_EQ(F(name)->Alignment(), taLeftJustify) << name;
}

TEST_F(FieldTest, ConversionsBetweenTypes) {
    F("score")->SetAsInteger(3);
    EXPECT_EQ(F("score")->AsString(), "3");
    F("id")->SetAsFloat(6.5);
    EXPECT_EQ(F("id")->AsInteger(), 6); // halves go to the even neighbour
    // Date and time values are days as a double: EncodeDate gives the whole part and EncodeTime
    // the fraction, so a sum of the two, as used for seen below, is a full timestamp.
    F("born")->SetAsDateTime(EncodeDate(2026, 12, 22));
    EXPECT_EQ(F("born")->AsString(), "2026-12-22");
    EXPECT_DOUBLE_EQ(F("born")->AsDateTime(), EncodeDate(2026, 12, 22));
    F("seen")->SetValue(Variant(EncodeDate(2026, 1, 2) + EncodeTime(3, 4, 5)));
    EXPECT_EQ(F("seen")->AsString(), "2026-01-02 03:04:05");
    // The number is stored as text and parsed again on the way out.
    F("name")->SetAsInteger(12);
    EXPECT_EQ(F("name")->AsInteger(), 12);
    F("active")->SetValue(Variant(true));
    EXPECT_EQ(F("active")->Value(), Variant(true));
    EXPECT_EQ(Message([&] { F("name")->AsDateTime(); }),
              "Cannot access field 'name' as type DateTime");
    EXPECT_EQ(Message([&] { F("active")->AsFloat(); }),
              "Cannot access field 'active' as type Float");
    F("score")->Clear();
    EXPECT_TRUE(F("score")->IsNull());
    // Null reads as 0.0, so only IsNull can tell it from a real zero.
    EXPECT_EQ(F("score")->AsFloat(), 0.0);
    // OldValue still gives what the record held before editing, not the 3 written at the start of
    // this test.
    EXPECT_EQ(F("score")->OldValue(), Variant(1.5));
}

TEST_F(FieldTest, SetValueConvertsEachKindOfValue) {
    struct Case {
        const char* field;
        Variant value;
        const char* text; // AsString afterwards; "" for Null
    };
    // The kind of the Variant need not match the field: a number 0 becomes False, text is parsed
    // by the field's type, and a Boolean written to a text field is stored as the word True.
    const Case cases[] = {
        {"age", Variant(std::int64_t{41}), "41"},
        {"age", Variant(7.0), "7"},
        {"age", Variant("12"), "12"},
        {"age", Variant(), ""},
        {"score", Variant(2), "2"},
        {"score", Variant("2.5"), "2.5"},
        {"active", Variant(0), "False"},
        {"active", Variant("True"), "True"},
        {"born", Variant("2026-12-22"), "2026-12-22"},
        {"name", Variant(true), "True"},
        {"name", Variant(3.5), "3.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.AsString());
        F(c.field)->SetValue(c.value);
        EXPECT_EQ(F(c.field)->IsNull(), c.value.IsNull());
        EXPECT_EQ(F(c.field)->AsString(), c.text);
    }
}

TEST_F(FieldTest, BooleanDisplayValues) {
    // The cast is unchecked and relies on the column being declared BOOLEAN, which makes its field
    // a TBooleanField.
    auto* active = static_cast<TBooleanField*>(F("active"));
    active->SetDisplayValues("Yes;No");
    EXPECT_EQ(active->DisplayText(), "Yes");
    // A shortened text is matched against the display values now, so "n" means No. The default
    // words no longer count, which is why "True" is refused below.
    active->SetText("n");
    EXPECT_FALSE(active->AsBoolean());
    EXPECT_EQ(active->Text(), "No");
    EXPECT_EQ(Message([&] { active->SetText("True"); }), "'True' is not a valid boolean value");
    // Both words are required, separated by a semicolon; a single one is refused and the earlier
    // pair stays.
    EXPECT_THROW(active->SetDisplayValues("Yes"), EDatabaseError);
    EXPECT_EQ(active->DisplayValues(), "Yes;No");
}

TEST_F(FieldTest, WritingOutsideEditModeRaises) {
    // Leaves the edit mode that SetUp entered.
    table->Cancel();
    for (const char* name : {"name", "id", "born"}) {
        // The text "1" is no date, yet born reports the mode like the others, so the mode is
        // checked before the text is parsed.
        EXPECT_EQ(Message([&] { F(name)->SetAsString("1"); }),
                  "Dataset not in edit or insert mode");
    }
    EXPECT_EQ(F("name")->AsString(), "Ann");
}

TEST_F(FieldTest, ReadOnlyFieldRefusesWrites) {
    F("name")->SetReadOnly(true);
    EXPECT_FALSE(F("name")->CanModify());
    EXPECT_TRUE(F("age")->CanModify());
    EXPECT_EQ(Message([&] { F("name")->SetAsString("x"); }), "Field 'name' cannot be modified");
}

TEST_F(FieldTest, OnValidateCanRejectAndOnChangeFollows) {
    std::vector<std::string> heard;
    // The handler already sees the new value through the field. Throwing from it takes the write
    // back and suppresses OnChange, so 200 leaves a "validate" entry but no "change", and the age
    // stays 31.
    F("age")->SetOnValidate([&](TField* sender) {
        heard.push_back("validate " + sender->AsString());
        if (sender->AsInteger() > 120)
            throw EDatabaseError("Too old");
    });
    F("age")->SetOnChange([&](TField* sender) { heard.push_back("change " + sender->AsString()); });
    F("age")->SetAsInteger(31);
    EXPECT_EQ(Message([&] { F("age")->SetAsInteger(200); }), "Too old");
    EXPECT_EQ(F("age")->AsInteger(), 31);
    EXPECT_EQ(heard, (std::vector<std::string>{"validate 31", "change 31", "validate 200"}));
}

TEST_F(FieldTest, GetAndSetTextEvents) {
    // The flag is true for DisplayText and false for Text. The handler reads AsString because Text
    // would call the handler again.
    F("name")->SetOnGetText([](TField* sender, std::string& text, bool display) {
        text = (display ? "<" : "[") + sender->AsString() + (display ? ">" : "]");
    });
    // Stores through SetAsString for the same reason: SetText is what calls this handler.
    F("name")->SetOnSetText(
        [](TField* sender, const std::string& text) { sender->SetAsString(AnsiUpperCase(text)); });
    EXPECT_EQ(F("name")->DisplayText(), "<Ann>");
    EXPECT_EQ(F("name")->Text(), "[Ann]");
    F("name")->SetText("dee");
    // AsString gives the stored value without the get handler, hence no brackets.
    EXPECT_EQ(F("name")->AsString(), "DEE");
}

TEST(DateTimeTest, EncodingRoundTrips) {
    struct TCase {
        int Y, M, D;
        double Serial;
    };
    // Day 0 is 1899-12-30, so 1900-01-01 is 2 and earlier dates are negative. Whole days are exact
    // in a double, which allows comparing without a tolerance.
    for (const TCase& c : {TCase{1899, 12, 30, 0}, TCase{1900, 1, 1, 2}, TCase{2000, 2, 29, 36585},
                           TCase{1899, 12, 29, -1}, TCase{2026, 12, 22, 46378}}) {
        EXPECT_EQ(EncodeDate(c.Y, c.M, c.D), c.Serial);
        const TDateParts parts = DecodeDateTime(c.Serial);
        EXPECT_EQ(parts.Year, c.Y);
        EXPECT_EQ(parts.Month, c.M);
        EXPECT_EQ(parts.Day, c.D);
    }
    EXPECT_EQ(FormatIsoDateTime(EncodeDate(2026, 12, 22) + EncodeTime(10, 30, 0)),
              "2026-12-22 10:30:00");
    EXPECT_THROW(EncodeDate(2025, 2, 29), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0), EConvertError);
    TDateTime value = 0;
    // A date needs a four-digit year, and a time after it needs at least hours and minutes; a time
    // alone is not a timestamp.
    for (const char* bad : {"", "2026", "2026-13-01", "2026-12-22 10", "2026-12-22x10:00",
                            "10:00:00", "2026-12-22 10:00:00:00", "26-12-22"})
        EXPECT_FALSE(TryParseIsoDateTime(bad, value)) << bad;
    EXPECT_TRUE(TryParseIsoTime(" 10:00:00 ", value));
    EXPECT_DOUBLE_EQ(value, EncodeTime(10, 0, 0));
}

} // namespace
