/*
 * Runs ParseFormFile over small form texts and checks either the tree of objects, properties and
 * values it returns or the EReadError it throws. Two table-driven suites carry most of the cases:
 * value rows are wrapped in a one-property file and compared as whole values, while error rows are
 * compared by reason, line and column. Separate tests cover the object tree, line breaks, code
 * page 1252, the byte order mark and the limits on nesting and dotted names. The error suite is
 * instantiated a second time at the end for the byte order mark rows.
 */
#include "qeledit/framework/classes/FormFileParser.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/FormFileError.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

using namespace fw;

namespace {

// Sets the path and value only. Line and Column keep their defaults, so an expected property says
// nothing about its place in the text.
TFormProperty Prop(std::string path, TFormValue value) {
    TFormProperty property;
    property.Path = std::move(path);
    property.Value = std::move(value);
    return property;
}

// An empty list gives an item without properties, which is what "ITEM End" must parse to.
TFormItem Item(std::vector<TFormProperty> properties) {
    TFormItem item;
    item.Properties = std::move(properties);
    return item;
}

TFormValue Bytes(std::vector<std::uint8_t> bytes) {
    return TFormValue::Binary(std::move(bytes));
}

// The value of X in a one-property file.
TFormValue ParseValue(const std::string& valueText) {
    const TFormObject root = ParseFormFile("object A: T\n  X = " + valueText + "\nend\n");
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one. The test goes on after a failure, so the next line must
    // check for an empty list before indexing.
    EXPECT_EQ(root.Properties.size(), 1u);
    return root.Properties.empty() ? TFormValue() : root.Properties[0].Value;
}

struct ValueCase {
    const char* text;
    TFormValue expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the row in its
// output. Going through PrintToString quotes the text and escapes its line breaks and control
// characters.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << testing::PrintToString(std::string(c.text));
}

class FormFileValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(FormFileValueTest, ParsesToExpectedValue) {
    EXPECT_EQ(ParseValue(GetParam().text), GetParam().expected) << GetParam().text;
}

// Hexadecimal numbers are read as a 64-bit pattern, so sixteen f digits give -1, and leading zeros
// do not count towards the limit. The lowest integer has no positive counterpart in 64 bits, so
// its sign has to be taken into account when the range is checked. Quoted pieces and # codes join
// without a plus sign; a plus lets the string go on in the next line. The row with #0 gives its
// length, 4, because the text holds a NUL: one byte for it, two for ÿ and one for A. "end" is a
// plain identifier where a value is due.
INSTANTIATE_TEST_SUITE_P(
    Values, FormFileValueTest,
    testing::Values(
        ValueCase{"10", TFormValue::Integer(10)}, ValueCase{"-12", TFormValue::Integer(-12)},
        ValueCase{"0", TFormValue::Integer(0)}, ValueCase{"$FF", TFormValue::Integer(255)},
        ValueCase{"$0000000000000000001f", TFormValue::Integer(31)},
        ValueCase{"$ffffffffffffffff", TFormValue::Integer(-1)},
        ValueCase{"9223372036854775807", TFormValue::Integer(INT64_MAX)},
        ValueCase{"-9223372036854775808", TFormValue::Integer(INT64_MIN)},
        ValueCase{"1.5", TFormValue::Float(1.5)}, ValueCase{"-2.5e3", TFormValue::Float(-2500)},
        ValueCase{"1E-2", TFormValue::Float(0.01)}, ValueCase{"2e+2", TFormValue::Float(200)},
        ValueCase{"5e-324", TFormValue::Float(5e-324)},
        ValueCase{"'Demo'", TFormValue::String("Demo")}, ValueCase{"''", TFormValue::String("")},
        ValueCase{"'it''s'#13#10'next line' +\n      ' continued'",
                  TFormValue::String("it's\r\nnext line continued")},
        ValueCase{"'a' + 'b' +#66", TFormValue::String("abB")},
        ValueCase{"#0#255#065", TFormValue::String(std::string("\0ÿA", 4))},
        ValueCase{"'caf'#233", TFormValue::String("café")},
        ValueCase{"'Łódź'#32'Київ'", TFormValue::String("Łódź Київ")},
        ValueCase{"#321#243'd'#378", TFormValue::String("Łódź")},
        ValueCase{"'東京'#128512", TFormValue::String("東京😀")},
        ValueCase{"'e'#769", TFormValue::String("e\xCC\x81")},
        // What the first version wrote: code page 1252 bytes as #128..#159, as raw bytes.
        ValueCase{"#128#150", TFormValue::String("€–")},
        ValueCase{"'\xE9t\xE9 \x80'", TFormValue::String("été €")},
        ValueCase{"True", TFormValue::Ident("True")},
        ValueCase{"Form1.DataSource1", TFormValue::Ident("Form1.DataSource1")},
        ValueCase{"end", TFormValue::Ident("end")},
        ValueCase{"[fsBold, fsItalic]", TFormValue::Set({"fsBold", "fsItalic"})},
        ValueCase{"[ akLeft ]", TFormValue::Set({"akLeft"})}, ValueCase{"[]", TFormValue::Set({})},
        ValueCase{"(\n    'a'\n    'b')",
                  TFormValue::List({TFormValue::String("a"), TFormValue::String("b")})},
        ValueCase{"()", TFormValue::List({})},
        ValueCase{
            "(1 (2.5 x) [a] <> {FF})",
            TFormValue::List({TFormValue::Integer(1),
                              TFormValue::List({TFormValue::Float(2.5), TFormValue::Ident("x")}),
                              TFormValue::Set({"a"}), TFormValue::Collection({}), Bytes({0xFF})})},
        ValueCase{"<\n  item\n    QelIdName = 'find'\n    QelShortCut = 114\n  end\n  "
                  "ITEM\n  End>",
                  TFormValue::Collection({Item({Prop("QelIdName", TFormValue::String("find")),
                                                Prop("QelShortCut", TFormValue::Integer(114))}),
                                          Item({})})},
        ValueCase{
            "<item Sub = <item A = 1 end> end>",
            TFormValue::Collection({Item({Prop(
                "Sub", TFormValue::Collection({Item({Prop("A", TFormValue::Integer(1))})}))})})},
        ValueCase{"<>", TFormValue::Collection({})},
        // Items hold no objects, so the object keywords are property names there.
        ValueCase{"<item inline = 1 Object = 2 end>",
                  TFormValue::Collection({Item({Prop("inline", TFormValue::Integer(1)),
                                                Prop("Object", TFormValue::Integer(2))})})},
        ValueCase{"{\n  0A0B0C0D\n  0E0F}", Bytes({0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F})},
        ValueCase{"{ 0a Bc\r\n ff }", Bytes({0x0A, 0xBC, 0xFF})}, ValueCase{"{}", Bytes({})}));

// The keywords are written in mixed case on purpose: INHERITED, Inline and END must be recognized
// like their lower-case forms.
TEST(FormFileParserTest, ReadsObjectsWithKindsNamesPositionsAndOrder) {
    const TFormObject root = ParseFormFile("object Form1: TForm\n"
                                           "  Left = 10\n"
                                           "  Font.Style = [fsBold]\n"
                                           "  INHERITED Panel1: TPanel [2]\n"
                                           "  end\n"
                                           "  Inline Frame1: TFrame1\n"
                                           "    object TLabel\n"
                                           "    END\n"
                                           "  end\n"
                                           "  object Edit1 : TEdit[0]\n"
                                           "  end\n"
                                           "end\n");
    EXPECT_EQ(root.Kind, TFormObjectKind::Object);
    EXPECT_EQ(root.Name, "Form1");
    EXPECT_EQ(root.ClassName, "TForm");
    // No brackets means no position at all, which differs from the explicit [0] of Edit1 below.
    EXPECT_FALSE(root.ChildPos.has_value());
    ASSERT_EQ(root.Properties.size(), 2u);
    EXPECT_EQ(root.Properties[0].Path, "Left");
    // A dotted path stays one string; it is not split into nested properties.
    EXPECT_EQ(root.Properties[1].Path, "Font.Style");
    // Places count from 1 and point at the first character of the name, here after two spaces of
    // indentation.
    EXPECT_EQ(root.Properties[1].Line, 3);
    EXPECT_EQ(root.Properties[1].Column, 3);
    // ASSERT stops the test here, since the lines below index the children and would read past the
    // end if one were absent.
    ASSERT_EQ(root.Children.size(), 3u);

    const TFormObject& panel = root.Children[0];
    EXPECT_EQ(panel.Kind, TFormObjectKind::Inherited);
    EXPECT_EQ(panel.Name, "Panel1");
    // Comparing an optional with a number is true only when it holds a value, so this also proves
    // that the position was read.
    EXPECT_EQ(panel.ChildPos, 2);
    EXPECT_EQ(panel.Line, 4);
    EXPECT_EQ(panel.Column, 3);

    const TFormObject& frame = root.Children[1];
    EXPECT_EQ(frame.Kind, TFormObjectKind::Inline);
    ASSERT_EQ(frame.Children.size(), 1u);
    // A lone identifier after the keyword is the class name, not the object name, so the name
    // stays empty.
    EXPECT_EQ(frame.Children[0].Name, "");
    EXPECT_EQ(frame.Children[0].ClassName, "TLabel");
    EXPECT_EQ(frame.Children[0].Line, 7);
    EXPECT_EQ(frame.Children[0].Column, 5);

    EXPECT_EQ(root.Children[2].Name, "Edit1");
    // Spaces around the colon and a bracket set right against the class name make no difference.
    EXPECT_EQ(root.Children[2].ChildPos, 0);
}

TEST(FormFileParserTest, WindowsLineBreaksCountAsOneLine) {
    try {
        ParseFormFile("object A: T\r\n  X = 1\r\n  Y = @\r\nend\r\n");
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Line(), 3);
        EXPECT_EQ(e.Column(), 7);
    }
}

TEST(FormFileParserTest, AFileInCodePage1252IsReadConverted) {
    // Not valid UTF-8, so the whole file is code page 1252.
    const TFormObject root =
        ParseFormFile("object A: TForm\n  Caption = 'Caf\xE9 cr\xE8me \x80'#233\nend\n");
    ASSERT_EQ(root.Properties.size(), 1u);
    // The byte E9 becomes é and the byte 80 becomes € by conversion. The code #233 is plain ASCII
    // in the file, so conversion leaves it alone and it gives é in both encodings.
    EXPECT_EQ(root.Properties[0].Value.AsString(), "Café crème €é");
    // The same text in UTF-8 reads the same.
    const TFormObject utf8 =
        ParseFormFile("object A: TForm\n  Caption = 'Café crème €'#233\nend\n");
    EXPECT_EQ(utf8.Properties[0].Value.AsString(), "Café crème €é");
}

struct ErrorCase {
    // A std::string and not a character pointer, because one row contains a NUL byte and others
    // are put together at run time.
    std::string text;
    int line;
    int column;
    std::string reason;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text);
}

class FormFileErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(FormFileErrorTest, ReportsPlaceAndReason) {
    const ErrorCase& c = GetParam();
    try {
        ParseFormFile(c.text);
        // Without this line a text that parses without error would pass. FAIL records the failure
        // and returns, so the handler below is not involved unless GoogleTest is set to throw on
        // failure.
        FAIL() << "no error for: " << c.text;
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Reason(), c.reason) << c.text;
        EXPECT_EQ(e.Line(), c.line) << c.text;
        EXPECT_EQ(e.Column(), c.column) << c.text;
        // The full message must be built from the same line, column and reason that the accessors
        // give.
        EXPECT_EQ(e.Message(), "Line " + std::to_string(c.line) + ", column " +
                                   std::to_string(c.column) + ": " + c.reason);
    }
}

// The value of X in a one-property file sits at line 2, column 7.
ErrorCase BadValue(std::string value, int column, std::string reason) {
    // The column counts from the start of the line, not of the value. In 'a'#13'b the first piece
    // takes columns 7 to 9 and the code 10 to 12, so the unterminated quote is at 13.
    return {"object A: T\n  X = " + value + "\nend\n", 2, column, std::move(reason)};
}

// An error points at the token that broke the rule; text that ends too early is reported at the
// place just after its last character. Properties must come before child objects, so one that
// follows a child gives "'end' expected". An object without a name is called by its class name in
// the message. Code 1114112 is one past the last Unicode character, and 55296 is the first
// surrogate. Binary data with an odd digit count is reported at its opening brace, a bad digit at
// the digit itself.
INSTANTIATE_TEST_SUITE_P(
    Errors, FormFileErrorTest,
    testing::Values(
        ErrorCase{"", 1, 1, "'object' expected"}, ErrorCase{"Left = 1", 1, 1, "'object' expected"},
        ErrorCase{"object A: T\nend\nend\n", 3, 1, "end of file expected"},
        ErrorCase{"object Form1: TForm\n  Left = 10\n", 3, 1,
                  "unexpected end of file, 'end' expected for object Form1"},
        ErrorCase{"object TForm\n  object B: TB\n  end", 3, 6,
                  "unexpected end of file, 'end' expected for object TForm"},
        ErrorCase{"object A: T\n  object B: TB\n  end\n  Left = 1\nend\n", 4, 3, "'end' expected"},
        ErrorCase{"object A: T\n  = 2\nend\n", 2, 3, "'end' expected"},
        ErrorCase{"object A: T\n  X 1\nend\n", 2, 5, "'=' expected"},
        ErrorCase{"object : T\nend\n", 1, 8, "object name or class name expected"},
        ErrorCase{"object A: 5\nend\n", 1, 11, "class name expected"},
        ErrorCase{"object A.B: T\nend\n", 1, 8, "invalid object name 'A.B'"},
        ErrorCase{"object A: T.U\nend\n", 1, 11, "invalid class name 'T.U'"},
        ErrorCase{"object T.U\nend\n", 1, 8, "invalid class name 'T.U'"},
        ErrorCase{"object A: T [x]\nend\n", 1, 14,
                  "child position expected (an integer from 0 to 2147483647)"},
        ErrorCase{"object A: T [-1]\nend\n", 1, 14,
                  "child position expected (an integer from 0 to 2147483647)"},
        ErrorCase{"object A: T [2147483648]\nend\n", 1, 14,
                  "child position expected (an integer from 0 to 2147483647)"},
        ErrorCase{"object A: T [1\nend\n", 2, 1, "']' expected"},
        ErrorCase{"object A: T\n  Font. = 1\nend\n", 2, 8, "identifier expected after '.'"},
        ErrorCase{"object A: T\n  X = 1\n  Y = @\nend\n", 3, 7, "unexpected character '@'"},
        ErrorCase{"object A: T\n  X\xE9 = 1\nend\n", 2, 4, "unexpected character #233"},
        ErrorCase{std::string("object A: T\n  X = 1\0\nend\n", 25), 2, 8,
                  "unexpected character #0"},
        BadValue("'Demo", 7, "unterminated string"),
        BadValue("'a'#13'b", 13, "unterminated string"),
        BadValue("'x'#1114112", 10, "#1114112 is not a Unicode character"),
        BadValue("'x'#55296", 10, "#55296 is not a Unicode character"),
        BadValue("#99999999999999999999999999999999999999999999", 7,
                 "#9999999999999999999999999999999999999999... is not a Unicode character"),
        BadValue("#x", 7, "character code expected after '#'"),
        BadValue("'a' + 5", 13, "string expected after '+'"),
        BadValue(")", 7, "property value expected"), BadValue("=", 7, "property value expected"),
        BadValue("9223372036854775808", 7, "integer 9223372036854775808 does not fit in 64 bits"),
        BadValue("-9223372036854775809", 7, "integer -9223372036854775809 does not fit in 64 bits"),
        BadValue("$10000000000000000", 7,
                 "hexadecimal number $10000000000000000 does not fit in 64 bits"),
        BadValue("$", 7, "hexadecimal digit expected after '$'"),
        BadValue("$1G", 7, "invalid number '$1G'"), BadValue("12abc", 7, "invalid number '12abc'"),
        BadValue("1.5.2", 7, "invalid number '1.5.2'"),
        BadValue("-x", 7, "digit expected after '-'"),
        BadValue("-$1", 7, "digit expected after '-'"),
        BadValue("1.e3", 9, "digit expected after '.'"),
        BadValue("1e+", 10, "digit expected in exponent"),
        BadValue("1e999", 7, "number 1e999 is out of range"),
        BadValue("[a, 1]", 11, "identifier expected in set"),
        BadValue("[a b]", 10, "',' or ']' expected in set"),
        BadValue("(1 =)", 10, "property value expected"),
        BadValue("< x >", 9, "'item' or '>' expected"),
        BadValue("<item Y = 1 >", 19, "'end' expected"),
        BadValue("{0G}", 9, "invalid hexadecimal digit 'G' in binary data"),
        BadValue("{0A0}", 7, "odd number of hexadecimal digits in binary data"),
        ErrorCase{"object A: T\n  X = {0A", 2, 7, "unterminated binary data, '}' expected"},
        ErrorCase{"object A: T\n  X = 'a' +\nend\n", 3, 1, "string expected after '+'"},
        ErrorCase{"object A: T\n  X = (1 2", 2, 11, "unexpected end of file, ')' expected"},
        ErrorCase{"object A: T\n  X = <item", 2, 12,
                  "unexpected end of file, 'end' expected for collection item"},
        ErrorCase{"object A: T\n  X = <item end", 2, 16, "unexpected end of file, '>' expected"}));

// Opens all the objects first and closes them afterwards, so each one is the child of the one
// before. Every header has a line of its own without indentation, which puts object number n on
// line n.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "object O" + std::to_string(i) + ": T\n";
    }
    for (int i = 0; i < depth; ++i) {
        text += "end\n";
    }
    return text;
}

TEST(FormFileParserTest, NestingIsCappedWithAClearError) {
    const std::string nestingError = "objects, lists and collections nested deeper than 256 levels";
    // Exactly the limit must still parse; the next step goes one level over it.
    EXPECT_NO_THROW(ParseFormFile(NestedObjects(kFormMaxNesting)));
    try {
        ParseFormFile(NestedObjects(kFormMaxNesting + 1));
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Reason(), nestingError);
        // The error is raised at the object that goes over the limit, so the line number equals
        // its depth.
        EXPECT_EQ(e.Line(), kFormMaxNesting + 1);
        EXPECT_EQ(e.Column(), 1);
    }
    // The root object is one level, so 255 lists fit inside it and 256 do not.
    const auto lists = [](int n) {
        // For n = 2 the value is (()), the inner list being the only element of the outer one.
        return "object A: T\n  X = " + std::string(n, '(') + std::string(n, ')') + "\nend\n";
    };
    EXPECT_NO_THROW(ParseFormFile(lists(kFormMaxNesting - 1)));
    EXPECT_THROW(ParseFormFile(lists(kFormMaxNesting)), EReadError);
    // Collections count with lists.
    std::string mixed = "object A: T\n  X = ";
    // Each round opens a list and a collection. With the root as level 1, the list of the last
    // round is level 256 and its collection level 257, which is one too many.
    for (int i = 0; i < kFormMaxNesting / 2; ++i) {
        mixed += "(<item Y = ";
    }
    // The text is left unclosed on purpose: the limit has to strike while the openers are being
    // read, or the reason would be an unexpected end of file instead.
    mixed += "1";
    try {
        ParseFormFile(mixed);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Reason(), nestingError);
    }
}

TEST(FormFileParserTest, DottedNamesAreCappedWithAClearError) {
    std::string path = "a";
    // Adds one dot per round, so the path has 32 dots and 33 parts, the longest name accepted.
    for (int i = 0; i < kFormMaxNameDots; ++i) {
        path += ".a";
    }
    // The same name serves as property path and as identifier value, because the limit holds in
    // both places.
    const TFormObject root = ParseFormFile("object A: T\n  " + path + " = " + path + "\nend\n");
    EXPECT_EQ(root.Properties.at(0).Path, path);
    EXPECT_EQ(root.Properties.at(0).Value.AsIdent(), path);

    const std::string tooLong = path + ".a";
    for (const std::string& text : {"object A: T\n  " + tooLong + " = 1\nend\n",
                                    "object A: T\n  X = " + tooLong + "\nend\n"}) {
        try {
            ParseFormFile(text);
            FAIL() << "no error";
        } catch (const EReadError& e) {
            // The name has 67 characters here, one plus 33 times two, and the message shows only
            // the first 40 so that it stays readable.
            EXPECT_EQ(e.Reason(), "name '" + tooLong.substr(0, 40) + "...' has more than 32 dots");
            // The name starts at column 3 in one text and column 7 in the other, so only the line
            // they share is checked.
            EXPECT_EQ(e.Line(), 2);
        }
    }
}

} // namespace

namespace {

// Editors on some systems start a UTF-8 file with a byte order mark. At the start it is not
// part of the text (places are counted after it); anywhere else it is a stray character.
const std::string kBom = "\xEF\xBB\xBF";

TEST(FormFileParserTest, AByteOrderMarkAtTheStartIsSkipped) {
    const TFormObject root = ParseFormFile(kBom + "object A: TForm\n  Caption = 'x'\nend\n");
    EXPECT_EQ(root.Name, "A");
    EXPECT_EQ(root.Line, 1);
    // The mark takes up no column, so the keyword after it is still at column 1.
    EXPECT_EQ(root.Column, 1);
    EXPECT_EQ(root.Properties.at(0).Value.AsString(), "x");
}

// Reuses the checks of the error suite under a second prefix, which GoogleTest needs to tell the
// two sets apart. In the first row the @ is the 17th character after the mark. In the second only
// one mark is skipped, so the other becomes the first character of the text and is refused at
// column 1. The number 65279 is the code point FEFF in decimal.
INSTANTIATE_TEST_SUITE_P(ByteOrderMarks, FormFileErrorTest,
                         testing::Values(ErrorCase{kBom + "object A: T X = @ end", 1, 17,
                                                   "unexpected character '@'"},
                                         ErrorCase{kBom + kBom + "object A: T\nend\n", 1, 1,
                                                   "unexpected character #65279"},
                                         ErrorCase{"object A: T\n" + kBom + "end\n", 2, 1,
                                                   "unexpected character #65279"}));

} // namespace
