/*
 * Checks the text helpers on strings of cp1252 bytes, where one byte is one character. Comparison
 * comes in two strengths: CompareText and SameText fold ASCII letters only, while AnsiCompareText
 * also folds the accented ones. The case functions are checked on chosen pairs and then, one
 * character at a time, over all 256 byte values. Parsing, identifiers and the conversion to and
 * from UTF-8 follow, with malformed input included. No test leaves state behind for another.
 */
#include "qeledit/framework/base/Strings.h"
#include "qeledit/framework/base/Exception.h"

#include <gtest/gtest.h>

#include <string>

using namespace fw;

namespace {

using namespace std::string_literals;

TEST(BaseTrim, RemovesBlanksAndControlCharactersOnly) {
    struct TRow {
        // The s suffix on a row keeps its NUL bytes: "\0a\0"s has three characters, while the same
        // literal without it would make an empty string.
        std::string In;
        std::string Both;
        std::string Left;
        std::string Right;
    };
    // Bytes up to 0x20 go, higher ones stay, and the comparison has to be unsigned: as a signed
    // char 0xA0 is -96 and would pass for a blank.
    const TRow rows[] = {
        {"", "", "", ""},
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\t\r\n x \x01\x1F", "x", "x \x01\x1F", "\t\r\n x"},
        {"\0a\0"s, "a", "a\0"s, "\0a"s},
        {"\x7F", "\x7F", "\x7F", "\x7F"},                     // DEL is above the blank
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"}, // so is the no-break space
        {" \x01 ", "", "", ""},
    };
    for (const TRow& row : rows) {
        EXPECT_EQ(Trim(row.In), row.Both);
        EXPECT_EQ(TrimLeft(row.In), row.Left);
        EXPECT_EQ(TrimRight(row.In), row.Right);
    }
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(BaseCompareText, FoldsAsciiLettersOnly) {
    struct TRow {
        const char* A;
        const char* B;
        // Two columns, because the functions part ways above ASCII. For é and É CompareText sees
        // 0xE9 against 0xC9 and answers 1; AnsiCompareText folds the first to 0xC9 and answers 0.
        int Text;     // CompareText
        int AnsiText; // AnsiCompareText
    };
    const TRow rows[] = {
        {"abc", "ABC", 0, 0},   {"a", "B", -1, -1},     {"ab", "abc", -1, -1},
        {"", "", 0, 0},         {"\xE9", "\xC9", 1, 0}, // é / É
        {"\x9A", "\x8A", 1, 0},                         // š / Š
        {"\xFF", "\x9F", 1, 0},                         // ÿ / Ÿ
        {"\xE9", "e", 1, 1},    {"[", "a", 1, 1},       // 'a' folds to 'A', which is below '['
        {"\xDF", "SS", 1, 1},
    };
    for (const TRow& row : rows) {
        EXPECT_EQ(Sign(CompareText(row.A, row.B)), row.Text) << row.A << " " << row.B;
        // The swapped call must give the opposite sign, so neither argument is favoured by the
        // folding.
        EXPECT_EQ(Sign(CompareText(row.B, row.A)), -row.Text) << row.A << " " << row.B;
        EXPECT_EQ(Sign(AnsiCompareText(row.A, row.B)), row.AnsiText) << row.A << " " << row.B;
        // SameText follows the ASCII-only column: é and É are different texts to it, though
        // AnsiCompareText calls them equal.
        EXPECT_EQ(SameText(row.A, row.B), row.Text == 0);
    }
}

TEST(BaseAnsiCase, Cp1252LettersChangeCaseOthersStay) {
    struct TRow {
        const char* Lower;
        const char* Upper;
    };
    // No single offset covers these pairs: é to É is 0x20 down, š to Š is 0x10, and ÿ to Ÿ is
    // 0x60.
    const TRow pairs[] = {
        {"a", "A"},       {"z", "Z"},       {"\xE9", "\xC9"}, {"\x9A", "\x8A"}, {"\xFF", "\x9F"},
        {"\x9C", "\x8C"}, {"\x9E", "\x8E"}, {"\xE0", "\xC0"}, {"\xFE", "\xDE"}, {"\xF8", "\xD8"},
    };
    for (const TRow& row : pairs) {
        EXPECT_EQ(AnsiUpperCase(row.Lower), row.Upper) << row.Lower;
        EXPECT_EQ(AnsiLowerCase(row.Upper), row.Lower) << row.Upper;
        EXPECT_EQ(AnsiUpperCase(row.Upper), row.Upper);
        EXPECT_EQ(AnsiLowerCase(row.Lower), row.Lower);
    }
    // ß has no capital here, ÷ and × are no letters, µ ª º stay.
    for (const char* same : {"\xDF", "\xF7", "\xD7", "\xB5", "\xAA", "\xBA", "1", "@", "\x80"}) {
        // × (0xD7) and ÷ (0xF7) lie 0x20 apart amid the letters, just as É and é do, so a plain
        // range rule would turn one into the other. ß (0xDF) and ÿ (0xFF) are the same distance
        // apart and are no pair either.
        EXPECT_EQ(AnsiUpperCase(same), same);
        EXPECT_EQ(AnsiLowerCase(same), same);
    }
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the 'e' would become part of it.
    EXPECT_EQ(AnsiUpperCase("stra\xDF"
                            "e \xE9t\xE9"),
              "STRA\xDF"
              "E \xC9T\xC9");
}

TEST(BaseAnsiCase, UpperAndLowerAreInverseOnEveryByte) {
    // Case pairs must be one to one. For 0xE9 the upper form is 0xC9, whose lower form leads back
    // to 0xE9; two letters sharing a capital would fail here. A byte without case skips both
    // branches.
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const char upper = AnsiUpperChar(c);
        const char lower = AnsiLowerChar(c);
        if (upper != c) {
            EXPECT_EQ(AnsiLowerChar(upper), c) << code;
        }
        if (lower != c) {
            EXPECT_EQ(AnsiUpperChar(lower), c) << code;
        }
        // A byte may change in one direction at most, since it cannot be a small letter and a
        // capital at once.
        EXPECT_FALSE(upper != c && lower != c) << code;
    }
}

TEST(BaseStrToInt, AcceptsIntegersAndNamesBadText) {
    struct TRow {
        const char* Text;
        int Value;
    };
    // Blanks around the number, one sign and leading zeros are accepted; "007" is read as decimal
    // 7.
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
        // Each bad text is tried twice: here it must throw and be named in the message, and below
        // the same text must yield the caller's default without an exception.
        try {
            StrToInt(bad);
            ADD_FAILURE() << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + std::string(bad) + "' is not a valid integer value");
        }
        EXPECT_EQ(StrToIntDef(bad, -99), -99) << bad;
    }
    EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_EQ(IntToStr(-12), "-12");
}

TEST(BaseIsValidIdent, LettersDigitsUnderscore) {
    for (const char* good : {"a", "_", "Edit1", "_1x", "QEL_Edit"})
        EXPECT_TRUE(IsValidIdent(good)) << good;
    // 0xE9 is a letter in cp1252 and still refused, so the check must not use the cp1252 letter
    // rules.
    for (const char* bad : {"", "1a", "a b", "a-b", "\xE9", "a.b", "a\x01"})
        EXPECT_FALSE(IsValidIdent(bad)) << bad;
}

TEST(BaseCp1252, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    for (int code = 0; code < 256; ++code)
        all += static_cast<char>(code);
    const std::string utf8 = Cp1252ToUtf8(all);
    // Equality over all 256 bytes shows that no two of them share a code point, unassigned ones
    // included.
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
    for (int code = 0; code < 256; ++code) {
        char back = 0;
        ASSERT_TRUE(CodePointToCp1252(Cp1252ToCodePoint(static_cast<char>(code)), back));
        EXPECT_EQ(static_cast<unsigned char>(back), code);
    }
}

TEST(BaseCp1252, KnownCodePointsAndUnmappableText) {
    struct TRow {
        std::string Cp1252;
        std::string Utf8;
    };
    // The UTF-8 side is spelled in bytes: 0x9F is U+0178, whose bits split into C5 B8.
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
    // After a rejected lead byte reading resumes at the very next byte, so each 81 gets its own
    // '?' and the 'x' is kept.
    EXPECT_EQ(Utf8ToCp1252("\xE0\x81\x81x"), "???x");   // an overlong 'A'
}

} // namespace
