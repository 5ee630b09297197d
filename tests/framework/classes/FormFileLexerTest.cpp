/*
 * Checks that the form file lexer cuts text into tokens with the right kind, text, line and
 * column, and that number tokens carry their values. Tokens drains a lexer into a list, and
 * ExpectTokens compares that list with the expected one field by field.
 */
#include "qeledit/framework/classes/FormFileLexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fw;

namespace {

struct Tok {
    TFormTokenKind kind;
    std::string text;
    int line;
    int column;
};

// The end token is kept as well, with its text fixed as empty, so that its place can be checked.
std::vector<Tok> Tokens(std::string_view text) {
    TFormFileLexer lexer(text);
    std::vector<Tok> tokens;
    while (true) {
        const TFormToken token = lexer.Next();
        if (token.Kind == TFormTokenKind::EndOfFile) {
            tokens.push_back({token.Kind, "", token.Line, token.Column});
            return tokens;
        }
        tokens.push_back({token.Kind, token.Text, token.Line, token.Column});
    }
}

void ExpectTokens(std::string_view text, const std::vector<Tok>& expected) {
    const std::vector<Tok> actual = Tokens(text);
    // Stops here on a different count, because the loop would otherwise read past the shorter
    // list.
    ASSERT_EQ(actual.size(), expected.size()) << text;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].kind, expected[i].kind) << "token " << i;
        EXPECT_EQ(actual[i].text, expected[i].text) << "token " << i;
        EXPECT_EQ(actual[i].line, expected[i].line) << "token " << i;
        EXPECT_EQ(actual[i].column, expected[i].column) << "token " << i;
    }
}

using K = TFormTokenKind;

// Quoted pieces and character codes that touch form one String token, so 'x'#9'y' is a single
// token at 2, 2. A tab counts as one column, and a line break inside braces still advances the
// line.
TEST(FormFileLexerTest, SplitsTextIntoTokensWithTheirPlaces) {
    ExpectTokens("Font.Style = [a,b]\r\n\t'x'#9'y' + {0a\n FF}(-3 $1f 2.5)<>:",
                 {{K::Ident, "Font.Style", 1, 1},
                  {K::Symbol, "=", 1, 12},
                  {K::Symbol, "[", 1, 14},
                  {K::Ident, "a", 1, 15},
                  {K::Symbol, ",", 1, 16},
                  {K::Ident, "b", 1, 17},
                  {K::Symbol, "]", 1, 18},
                  {K::String, "x\ty", 2, 2},
                  {K::Symbol, "+", 2, 11},
                  {K::Binary, "\x0a\xff", 2, 13},
                  {K::Symbol, "(", 3, 5},
                  {K::Integer, "-3", 3, 6},
                  {K::Integer, "$1f", 3, 9},
                  {K::Float, "2.5", 3, 13},
                  {K::Symbol, ")", 3, 16},
                  {K::Symbol, "<", 3, 17},
                  {K::Symbol, ">", 3, 18},
                  {K::Symbol, ":", 3, 19},
                  {K::EndOfFile, "", 3, 20}});
}

// The hexadecimal value is the largest signed 64-bit integer, and minus zero is plain 0.
TEST(FormFileLexerTest, NumbersCarryTheirValues) {
    TFormFileLexer lexer("$7FFFFFFFFFFFFFFF -0 12.5e-1");
    EXPECT_EQ(lexer.Next().Integer, INT64_MAX);
    EXPECT_EQ(lexer.Next().Integer, 0);
    EXPECT_DOUBLE_EQ(lexer.Next().Float, 1.25);
}

// A keyword must match the whole word, so "objects" is not "object", and a symbol is not a keyword
// even when its text is equal.
TEST(FormFileLexerTest, KeywordsIgnoreCaseAndSymbolsMatchExactly) {
    TFormFileLexer lexer("ObJeCt objects = ");
    const TFormToken keyword = lexer.Next();
    EXPECT_TRUE(keyword.IsKeyword("object"));
    EXPECT_FALSE(keyword.IsKeyword("objects"));
    EXPECT_FALSE(lexer.Next().IsKeyword("object"));
    const TFormToken equals = lexer.Next();
    EXPECT_TRUE(equals.IsSymbol('='));
    EXPECT_FALSE(equals.IsSymbol(':'));
    EXPECT_FALSE(equals.IsKeyword("="));
}

} // namespace
