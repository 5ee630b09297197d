/*
 * Checks the text helpers on UTF-8 strings: trimming, comparing and changing case beyond ASCII,
 * reading integers, testing identifiers, and converting to and from cp1252. The tests keep no
 * common state, so they can run in any order. Their tables pair an input with its expected result,
 * and a loop sends each row through the related functions, so that these are held to agree with
 * one another. Malformed bytes appear among the inputs because the helpers must give a defined
 * result for them too.
 */
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/Exception.h"

#include <gtest/gtest.h>

#include <string>

using namespace fw;

namespace {

using namespace std::string_literals;

TEST(BaseTrim, RemovesBlanksAndControlCharactersOnly) {
    struct TRow {
        // The columns are std::string because some rows hold NUL bytes; a const char* would end at
        // the first one.
        std::string In;
        std::string Both;
        std::string Left;
        std::string Right;
    };
    const TRow rows[] = {
        {"", "", "", ""},
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\t\r\n x \x01\x1F", "x", "x \x01\x1F", "\t\r\n x"},
        {"\0a\0"s, "a", "a\0"s, "\0a"s},
        {"\x7F", "\x7F", "\x7F", "\x7F"}, // DEL is above the blank
        {" x ", " x ", " x ", " x "},     // so is NBSP
        {" \x01 ", "", "", ""},
    };
    for (const TRow& row : rows) {
        EXPECT_EQ(Trim(row.In), row.Both);
        EXPECT_EQ(TrimLeft(row.In), row.Left);
        EXPECT_EQ(TrimRight(row.In), row.Right);
    }
}

// Reduces a comparison result to -1, 0 or 1, since only its sign is checked: 5 gives 1 - 0 = 1,
// and -3 gives 0 - 1 = -1.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(BaseCompareText, FoldsTheCaseOfEveryScript) {
    struct TRow {
        const char* A;
        const char* B;
        int Sign; // CompareText, AnsiCompareText alike
    };
    // The order depends on folding up, not down. '[' (0x5B) is above 'A' (0x41) but below 'a'
    // (0x61), so folding down would turn that row's 1 into -1. The Kelvin sign lowers to 'k' and
    // would then equal the K; folded up it stays U+212A, above 'K', which gives -1.
    const TRow rows[] = {
        {"abc", "ABC", 0},
        {"a", "B", -1},
        {"ab", "abc", -1},
        {"", "", 0},
        {"[", "a", 1}, // 'a' folds to 'A', which is below '['
        {"é", "É", 0},
        {"Łódź", "łÓDŹ", 0},
        {"Київ", "кИЇВ", 0},
        {"Σοφία", "σΟΦΊΑ", 0},
        {"é", "e", 1},         // é is above every ASCII letter
        {"ß", "SS", 1},        // ß folds one to one, so it is not "SS"
        {"שלום", "שלום", 0},   // no case
        {"a\xFF", "a\xFE", 1}, // malformed bytes by value, above characters
        {"\xFF", "😀", 1},
        // An ASCII start, then a character to decode, on one side or both.
        {"Name é", "nAME É", 0},
        {"abcé", "ABCe", 1},
        {"abK", "AB\u212A", -1}, // Kelvin sign
        {"ab\xFF", "AB", 1},
        {"xyz", "XYŻ", -1},
        {"Ωab", "ωAB", 0},
    };
    for (const TRow& row : rows) {
        EXPECT_EQ(Sign(CompareText(row.A, row.B)), row.Sign) << row.A << " " << row.B;
        // Swapping the arguments must flip the sign, or sorting by this order would be
        // inconsistent. Equal rows pass as well, as -0 is 0.
        EXPECT_EQ(Sign(CompareText(row.B, row.A)), -row.Sign) << row.A << " " << row.B;
        EXPECT_EQ(Sign(AnsiCompareText(row.A, row.B)), row.Sign) << row.A << " " << row.B;
        EXPECT_EQ(SameText(row.A, row.B), row.Sign == 0);
    }
}

TEST(BaseAnsiCase, LettersOfEveryScriptChangeCaseOthersStay) {
    struct TRow {
        const char* Lower;
        const char* Upper;
    };
    // The two forms need not be close in value: ÿ is U+00FF, while Ÿ is U+0178. In the decomposed
    // é only the base letter changes, and the accent after it must survive.
    const TRow pairs[] = {
        {"a", "A"},       {"z", "Z"},       {"é", "É"},     {"š", "Š"}, {"ÿ", "Ÿ"},
        {"łódź", "ŁÓDŹ"}, {"київ", "КИЇВ"}, {"αβγ", "ΑΒΓ"}, {"é", "É"}, // e + combining acute
    };
    for (const TRow& row : pairs) {
        EXPECT_EQ(AnsiUpperCase(row.Lower), row.Upper) << row.Lower;
        EXPECT_EQ(AnsiLowerCase(row.Upper), row.Lower) << row.Upper;
        // Text already in the wanted case must come back unchanged.
        EXPECT_EQ(AnsiUpperCase(row.Upper), row.Upper);
        EXPECT_EQ(AnsiLowerCase(row.Lower), row.Lower);
    }
    // ß keeps its one character; signs, digits, CJK, Hebrew, Arabic and emoji have no case;
    // malformed bytes are kept as they are.
    for (const char* same : {"ß", "÷", "×", "1", "@", "中文", "של", "سل", "😀", "\xFF", "\xC3"}) {
        EXPECT_EQ(AnsiUpperCase(same), same);
        EXPECT_EQ(AnsiLowerCase(same), same);
    }
    // Mixes the cases in one string: letters on both sides of ß change, ß keeps its two bytes, and
    // the stray last byte passes through without spoiling what precedes it.
    EXPECT_EQ(AnsiUpperCase("straß"
                            "e été \xFF"),
              "STRAß"
              "E ÉTÉ \xFF");
}

TEST(BaseStrToInt, AcceptsIntegersAndNamesBadText) {
    struct TRow {
        const char* Text;
        int Value;
    };
    // The last two rows are the ends of the 32-bit range. The lower one has no positive
    // counterpart in an int, so reading 2147483648 first and negating it afterwards would
    // overflow.
    const TRow good[] = {{"42", 42},
                         {" -7 ", -7},
                         {"+5", 5},
                         {"0", 0},
                         {"-0", 0},
                         {"007", 7},
                         {"2147483647", 2147483647},
                         {"-2147483648", INT32_MIN}};
    for (const TRow& row : good)
        EXPECT_EQ(StrToInt(row.Text), row.Value) << row.Text;
    for (const char* bad : {"", " ", "abc", "12a", "1 2", "+-5", "--5", "+", "-", "1.5",
                            "2147483648", "-2147483649"}) {
        // The message is checked along with the type, hence a try block instead of EXPECT_THROW.
        // ADD_FAILURE is reached only when nothing was thrown.
        try {
            StrToInt(bad);
            ADD_FAILURE() << bad;
        } catch (const EConvertError& e) {
            // The text is quoted as it was passed, not trimmed: a single blank gives "' ' is not a
            // valid integer value".
            EXPECT_EQ(e.Message(), "'" + std::string(bad) + "' is not a valid integer value");
        }
        EXPECT_EQ(StrToIntDef(bad, -99), -99) << bad;
    }
    // The largest 64-bit value is accepted, and one more must throw instead of wrapping round.
    EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_EQ(IntToStr(-12), "-12");
}

TEST(BaseIsValidIdent, LettersDigitsUnderscore) {
    for (const char* good : {"a", "_", "Edit1", "_1x", "QEL_Edit"})
        EXPECT_TRUE(IsValidIdent(good)) << good;
    // A digit is refused only in first place, as "_1x" passes above. Letters are ASCII ones, so é
    // fails.
    for (const char* bad : {"", "1a", "a b", "a-b", "é", "a.b", "a\x01"})
        EXPECT_FALSE(IsValidIdent(bad)) << bad;
}

TEST(BaseCp1252, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    for (int code = 0; code < 256; ++code)
        all += static_cast<char>(code);
    // The string starts with a NUL byte, so both conversions must go by its length.
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
    for (int code = 0; code < 256; ++code) {
        char back = 0;
        ASSERT_TRUE(CodePointToCp1252(Cp1252ToCodePoint(static_cast<char>(code)), back));
        // Plain char may be signed, in which case 0xE9 would compare as -23 instead of 233; the
        // cast prevents that.
        EXPECT_EQ(static_cast<unsigned char>(back), code);
    }
}

TEST(BaseCp1252, KnownCodePointsAndUnmappableText) {
    struct TRow {
        std::string Cp1252;
        std::string Utf8;
    };
    const TRow rows[] = {
        {"\x80", "\xE2\x82\xAC"}, // €
        {"\x81", "\xC2\x81"},     // unassigned: kept as the C1 control
        {"\x9F", "\xC5\xB8"},     // Ÿ
        {"\xE9", "\xC3\xA9"},     // é
        {"\xA0", "\xC2\xA0"},     {"abc", "abc"},
    };
    for (const TRow& row : rows) {
        EXPECT_EQ(Cp1252ToUtf8(row.Cp1252), row.Utf8);
        EXPECT_EQ(Utf8ToCp1252(row.Utf8), row.Cp1252);
    }
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");       // a character without a cp1252 form
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80!"), "?!"); // outside the BMP
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");             // cut short
    EXPECT_EQ(Utf8ToCp1252("\xC0\x80"), "??");          // an overlong NUL
    EXPECT_EQ(Utf8ToCp1252("\xE0\x81\x81x"), "???x");   // an overlong 'A'
}

} // namespace
