/*
 * Builds form trees with small factory helpers or parses them from text, hands them to
 * WriteFormFile and checks the outcome in three ways: against literal text, against the tree that
 * ParseFormFile reads back, and against the wording of the EWriteError for trees that have no text
 * form. The canonical sample must survive parsing and writing unchanged, so it pins the layout.
 * The round trip trees gather values at the edges of their ranges, and two parameterized suites
 * pair a bad string or a bad tree with its message. The tests share no mutable state, so their
 * order does not matter.
 */
#include "qeledit/framework/classes/FormFileWriter.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/classes/FormFileError.h"
#include "qeledit/framework/classes/FormFileParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

using namespace fw;

namespace {

// Leaves Line and Column as the type initializes them. Comparing such a property with a parsed one
// therefore works only as long as equality leaves source positions out.
TFormProperty Prop(std::string path, TFormValue value) {
    TFormProperty property;
    property.Path = std::move(path);
    property.Value = std::move(value);
    return property;
}

// Kind and ChildPos keep their defaults; tests that need an inline or inherited object, or a child
// position, set those fields afterwards.
TFormObject Obj(std::string name, std::string className, std::vector<TFormProperty> properties,
                std::vector<TFormObject> children = {}) {
    TFormObject object;
    object.Name = std::move(name);
    object.ClassName = std::move(className);
    object.Properties = std::move(properties);
    object.Children = std::move(children);
    return object;
}

TFormItem Item(std::vector<TFormProperty> properties) {
    TFormItem item;
    item.Properties = std::move(properties);
    return item;
}

// The layout the writer must produce: two spaces per nesting level, properties before child
// objects, one list element or collection item after another on its own lines, and the closing
// bracket right behind the last element. Empty lists, collections, binary blocks and sets stay on
// one line. A child position follows the class name in brackets, and an object without a name has
// no colon.
const char* const kCanonical = "object Form1: TForm\n"
                               "  Left = 10\n"
                               "  Caption = 'Demo'\n"
                               "  Font.Style = [fsBold, fsItalic]\n"
                               "  Items.Strings = (\n"
                               "    'a'\n"
                               "    'b')\n"
                               "  object Edit1: TQelEdit\n"
                               "    QelAlignment = taRightJustify\n"
                               "    Width = -12\n"
                               "    Ratio = 1.5\n"
                               "    QelButtons = <\n"
                               "      item\n"
                               "        QelIdName = 'find'\n"
                               "        QelShortCut = 114\n"
                               "      end\n"
                               "      item\n"
                               "      end>\n"
                               "    QelButtonOnClick = Edit1ButtonClick\n"
                               "    Glyph.Data = {\n"
                               "      0A0B0C0D0E0F}\n"
                               "    Hint = 'it''s'#13#10'next line continued'\n"
                               "    Empty = ()\n"
                               "    None = <>\n"
                               "    NoData = {}\n"
                               "    NoStyle = []\n"
                               "  end\n"
                               "  inherited Panel1: TPanel [3]\n"
                               "  end\n"
                               "  inline Frame1: TFrame1\n"
                               "    object TLabel\n"
                               "    end\n"
                               "  end\n"
                               "end\n";

TEST(FormFileWriterTest, WritesTheCanonicalLayout) {
    // The same tree as kCanonical in other spellings: $A is 10, 15e-1 is 1.5, 'De'+'mo' joins to
    // Demo, and #105 is the letter i, so 'f'#105'nd' reads as find. Keyword case, line ends,
    // spacing and the case of hex digits vary as well.
    const std::string messy =
        "OBJECT Form1 : TForm\r\n"
        "Left=$A Caption='De'+'mo'\n"
        "Font.Style=[ fsBold ,fsItalic ]\n"
        "Items.Strings=('a' 'b')\n"
        "  object Edit1: TQelEdit\n"
        "    QelAlignment = taRightJustify\n"
        "    Width = -12\n"
        "    Ratio = 15e-1\n"
        "    QelButtons = <Item QelIdName = 'f'#105'nd' QelShortCut = 114 END\n"
        "      item end >\n"
        "    QelButtonOnClick = Edit1ButtonClick\n"
        "    Glyph.Data = {\n"
        "      0A0B0C0D\n"
        "      0e0f}\n"
        "    Hint = 'it''s'#13#10'next line' +\n"
        "      ' continued'\n"
        "    Empty = ( ) None = < > NoData = { } NoStyle = [ ]\n"
        "  end\n"
        "  Inherited Panel1: TPanel[3]\n"
        "  end\n"
        "  INLINE Frame1: TFrame1 object TLabel end end\n"
        "end";
    // The first check shows that spelling differences vanish in writing, the second that the
    // canonical text is a fixed point. Changing the layout means changing kCanonical, and both
    // checks follow.
    EXPECT_EQ(WriteFormFile(ParseFormFile(messy)), kCanonical);
    EXPECT_EQ(WriteFormFile(ParseFormFile(kCanonical)), kCanonical);
}

TEST(FormFileWriterTest, SplitsLongStringsAndBinaryData) {
    std::vector<std::uint8_t> bytes(40);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The cast wraps modulo 256, which gives bytes that are easy to follow in the expected
        // text: index 36 gives 252 (FC), index 37 gives 259 - 256 = 3 (03).
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    }
    // The text has 70 + 1 + 3 = 74 characters. The first piece takes 63 of them, leaving 7 x, the
    // é and 3 y for the second, so the two-byte é lands inside a piece and stays whole.
    const TFormObject root =
        Obj("A", "T",
            {Prop("Text", TFormValue::String(std::string(70, 'x') + "é" + std::string(3, 'y'))),
             Prop("Data", TFormValue::Binary(bytes))});
    // Of the 40 bytes, 32 fill the first line as 64 hex digits and the other 8 go to the second,
    // with the brace directly behind them. The plus sign ends the first string piece, and the next
    // piece is indented one level deeper than the property.
    const std::string expected =
        "object A: T\n"
        "  Text = '" +
        std::string(63, 'x') + "' +\n    '" + std::string(7, 'x') +
        "éyyy'\n"
        "  Data = {\n"
        "    00070E151C232A31383F464D545B626970777E858C939AA1A8AFB6BDC4CBD2D9\n"
        "    E0E7EEF5FC030A11}\n"
        "end\n";
    EXPECT_EQ(WriteFormFile(root), expected);
    EXPECT_EQ(ParseFormFile(expected), root);
}

TEST(FormFileWriterTest, WritesUtf8AndControlCharactersAsCodes) {
    // Only the carriage return and the line feed turn into #13#10; the other characters stay as
    // UTF-8. The last letter is an e followed by the combining accent U+0301 (CC 81), which must
    // not be composed into a single é.
    const TFormObject root =
        Obj("A", "T", {Prop("Text", TFormValue::String("Łódź\r\nКиїв 東京 😀 e\xCC\x81"))});
    const std::string expected = "object A: T\n"
                                 "  Text = 'Łódź'#13#10'Київ 東京 😀 e\xCC\x81'\n"
                                 "end\n";
    EXPECT_EQ(WriteFormFile(root), expected);
    EXPECT_EQ(ParseFormFile(expected).Properties[0], root.Properties[0]);
}

// A string that is not UTF-8 has no text that reads back as it: a raw byte would make the file
// an older one in code page 1252, and #128..#255 already read as characters. It is refused with
// a message naming where it stands and the byte.
struct MalformedCase {
    // Doubles as the suffix of the generated test name, so it has to be unique within the suite
    // and made of letters, digits or underscores.
    const char* what;
    std::string text;
    const char* byte;
    // Zero-based byte offset at which the malformed sequence starts, not a character index: after
    // a complete three-byte character it is 3.
    int at;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by its label
// instead of dumping the bytes of the struct.
void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.what;
}

class FormFileWriterMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(FormFileWriterMalformed, IsRefusedNamingThePropertyAndTheByte) {
    const MalformedCase& c = GetParam();
    const std::string message = "holds the byte " + std::string(c.byte) + " (at byte " +
                                std::to_string(c.at) + "), which is not UTF-8";
    // Returns the message instead of asserting inside the catch, so one comparison covers both
    // outcomes: if nothing is thrown, the word "written" fails to match and shows up in the
    // report.
    const auto refusal = [&](const TFormObject& root) {
        try {
            WriteFormFile(root);
        } catch (const EWriteError& e) {
            return std::string(e.what());
        }
        return std::string("written");
    };
    EXPECT_EQ(refusal(Obj("Label1", "TLabel", {Prop("Caption", TFormValue::String(c.text))})),
              "the text of Label1.Caption " + message + "; a form file holds UTF-8 text only");
    // The bad string comes second, so the path must end in [1]: indices count from zero. The path
    // starts at Memo1, the object that holds the property, and leaves out the enclosing Form1.
    const TFormValue lines =
        TFormValue::List({TFormValue::String("ok"), TFormValue::String(c.text)});
    EXPECT_EQ(
        refusal(Obj("Form1", "TForm", {}, {Obj("Memo1", "TMemo", {Prop("Lines.Strings", lines)})})),
        "the text of Memo1.Lines.Strings[1] " + message + "; a form file holds UTF-8 text only");
    // Here the object has no name, so its class name TGrid begins the path. The index picks the
    // collection item, and the item's own dotted property path follows it.
    const TFormValue columns = TFormValue::Collection(
        {Item({}), Item({Prop("Title.Caption", TFormValue::String(c.text))})});
    EXPECT_EQ(refusal(Obj("", "TGrid", {Prop("Columns", columns)})),
              "the text of TGrid.Columns[1].Title.Caption " + message +
                  "; a form file holds UTF-8 text only");
}

// Each offset is that of the lead byte of the bad sequence. In TruncatedAtTheEnd the first three
// bytes are a complete euro sign, so the cut sequence starts at 3. ED A0 80 would encode the
// surrogate U+D800 and F4 90 80 80 the value 110000 hex, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Bytes, FormFileWriterMalformed,
    ::testing::Values(MalformedCase{"LoneContinuation", "ab\x80", "0x80", 2},
                      MalformedCase{"Overlong", "\xC0\xAF", "0xC0", 0},
                      MalformedCase{"OverlongThreeBytes", "x\xE0\x80\xAFy", "0xE0", 1},
                      MalformedCase{"TruncatedAtTheEnd", "\xE2\x82\xAC\xE2\x82", "0xE2", 3},
                      MalformedCase{"SurrogateEncoded", "\xED\xA0\x80", "0xED", 0},
                      MalformedCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", "0xF4", 0},
                      MalformedCase{"FF", "a\xFF", "0xFF", 1},
                      MalformedCase{"Cp1252Text", "caf\xE9", "0xE9", 3}),
    [](const auto& info) { return std::string(info.param.what); });

// A quote doubled at the split point, control characters, C1 controls, every Latin-1 character
// and characters of two to four bytes all come back unchanged.
std::string AllBytes() {
    std::string text;
    for (int i = 0; i < 3; ++i) {
        // Starts at zero, so the text contains a NUL character, which std::string carries like any
        // other. From 128 on EncodeUtf8 gives two bytes, so the result is valid UTF-8 rather than
        // 256 raw byte values.
        for (char32_t c = 0; c < 256; ++c) {
            text += EncodeUtf8(c);
            // The quote after each character brings the doubled quote next to characters written
            // as codes as well as plain ones; at c = 39 two quotes stand side by side.
            text += '\'';
        }
        text += "Łódź Київ Σοφία שלום سلام 東京 😀 e\xCC\x81";
    }
    return text;
}

std::vector<TFormObject> RoundTripTrees() {
    TFormObject kinds = Obj("Form1", "TForm", {}, {Obj("", "TLabel", {}), Obj("P", "TPanel", {})});
    kinds.Children[0].Kind = TFormObjectKind::Inline;
    // Zero is the smallest position the writer accepts, since negative ones are refused; the other
    // child gets the largest 32-bit int.
    kinds.Children[0].ChildPos = 0;
    kinds.Children[1].Kind = TFormObjectKind::Inherited;
    kinds.Children[1].ChildPos = 2147483647;

    TFormObject deep = Obj("", "T0", {});
    // Each pass wraps the tree so far in a new parent. With a limit of 256 the passes run from 1
    // to 253, which makes 254 nested objects together with T0. The new parent is complete before
    // it is assigned, so moving from deep in the same statement is fine.
    for (int i = 1; i < kFormMaxNesting - 2; ++i) {
        deep = Obj("", "T" + std::to_string(i), {}, {std::move(deep)});
    }
    // After the loop deep is the outermost object, so these two lists and the collection count
    // from the top of the tree, not from its innermost object.
    deep.Properties.push_back(
        Prop("L", TFormValue::List({TFormValue::List({TFormValue::Collection({})})})));

    // INT64_MIN has a magnitude one larger than INT64_MAX, and 5e-324 is the smallest positive
    // double. The 200 quotes double to 400 in the text, where no split may part a pair. A keyword
    // may be part of a dotted path (end.Object) or a value (end). Inside an item inline, Object
    // and inherited are ordinary property names, because items hold no child objects.
    return {
        Obj("A", "T",
            {Prop("I", TFormValue::Integer(INT64_MIN)), Prop("J", TFormValue::Integer(INT64_MAX)),
             Prop("K", TFormValue::Integer(0))}),
        Obj("A", "T",
            {Prop("F", TFormValue::Float(-0.0)), Prop("G", TFormValue::Float(0.1)),
             Prop("H", TFormValue::Float(1e300)), Prop("Tiny", TFormValue::Float(5e-324)),
             Prop("Whole", TFormValue::Float(-3)),
             Prop("Max", TFormValue::Float(std::numeric_limits<double>::max()))}),
        Obj("A", "T",
            {Prop("S", TFormValue::String(AllBytes())), Prop("E", TFormValue::String("")),
             Prop("Q", TFormValue::String(std::string(200, '\'')))}),
        Obj("A", "T",
            {Prop("end.Object", TFormValue::Ident("end")),
             Prop("Set", TFormValue::Set({"a", "B.c"})), Prop("None", TFormValue::Set({})),
             Prop("Bin", TFormValue::Binary(std::vector<std::uint8_t>(100, 0xA5)))}),
        Obj("A", "T",
            {Prop("Buttons",
                  TFormValue::Collection(
                      {Item({Prop("inline", TFormValue::Integer(1)),
                             Prop("Object", TFormValue::Integer(2)),
                             Prop("inherited", TFormValue::Integer(3))}),
                       Item({Prop("Sub", TFormValue::List({TFormValue::String("x" + AllBytes()),
                                                           TFormValue::Collection({Item({})}),
                                                           TFormValue::List({})}))})}))}),
        kinds,
        deep,
    };
}

TEST(FormFileWriterTest, WrittenTreesReadBackEqualAndWriteStably) {
    for (const TFormObject& tree : RoundTripTrees()) {
        const std::string text = WriteFormFile(tree);
        const TFormObject back = ParseFormFile(text);
        EXPECT_EQ(back, tree) << text;
        // Writing again can reveal a loss that the tree comparison passes over, such as the sign
        // of -0.0 if floats are compared with ==.
        EXPECT_EQ(WriteFormFile(back), text);
    }
}

struct WriteErrorCase {
    TFormObject tree;
    std::string message;
};

void PrintTo(const WriteErrorCase& c, std::ostream* os) {
    *os << c.message;
}

class FormFileWriteErrorTest : public testing::TestWithParam<WriteErrorCase> {};

TEST_P(FormFileWriteErrorTest, RefusesTreesWithoutAText) {
    try {
        WriteFormFile(GetParam().tree);
        // FAIL returns from the test body rather than throwing, so the catch below does not take
        // it for a refusal.
        FAIL() << "no error";
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(), GetParam().message);
    }
}

TFormObject WithValue(TFormValue value) {
    return Obj("A", "T", {Prop("X", std::move(value))});
}

TFormObject TooDeep() {
    // 256 objects are allowed; the list inside the innermost one is a level too many.
    TFormObject tree = WithValue(TFormValue::List({}));
    // WithValue supplies the first object and the loop adds 255 around it, which makes 256; the
    // list is level 257.
    for (int i = 1; i < kFormMaxNesting; ++i) {
        tree = Obj("", "T", {}, {std::move(tree)});
    }
    return tree;
}

TFormObject WithChildPos(int pos) {
    TFormObject tree = Obj("A", "T", {});
    tree.ChildPos = pos;
    return tree;
}

// Names are refused when a part is empty or starts with a digit, and object names also when they
// contain a dot. Keywords are matched without regard to case, as End and END show. The list around
// -INFINITY and the collection around END show that nested values are checked too. The messages
// quote the offending text in full, even the 98 characters of the long identifier.
INSTANTIATE_TEST_SUITE_P(
    Errors, FormFileWriteErrorTest,
    testing::Values(
        WriteErrorCase{Obj("1A", "T", {}), "'1A' is not a valid object name"},
        WriteErrorCase{Obj("A.B", "T", {}), "'A.B' is not a valid object name"},
        WriteErrorCase{Obj("A", "", {}), "'' is not a valid class name"},
        WriteErrorCase{Obj("A", "T", {Prop("Font.", TFormValue())}),
                       "'Font.' is not a valid property name"},
        WriteErrorCase{Obj("A", "T", {Prop("a..b", TFormValue())}),
                       "'a..b' is not a valid property name"},
        WriteErrorCase{Obj("A", "T", {Prop("End", TFormValue())}),
                       "'End' is a keyword, not a property name"},
        WriteErrorCase{Obj("A", "T", {Prop("object", TFormValue())}),
                       "'object' is a keyword, not a property name"},
        WriteErrorCase{WithValue(TFormValue::Collection({Item({Prop("END", TFormValue())})})),
                       "'END' is a keyword, not a property name"},
        WriteErrorCase{WithValue(TFormValue::Ident("a b")), "'a b' is not a valid identifier"},
        WriteErrorCase{WithValue(TFormValue::Ident(std::string(65, 'a') + std::string(33, '.'))),
                       "'" + std::string(65, 'a') + std::string(33, '.') +
                           "' is not a valid identifier"},
        WriteErrorCase{WithValue(TFormValue::Set({"a", ""})), "'' is not a valid set element"},
        WriteErrorCase{WithValue(TFormValue::Float(std::nan(""))),
                       "the float nan has no text form"},
        WriteErrorCase{WithValue(TFormValue::List({TFormValue::Float(-INFINITY)})),
                       "the float -inf has no text form"},
        WriteErrorCase{WithChildPos(-1), "child position -1 of T is negative"},
        WriteErrorCase{TooDeep(), "objects, lists and collections nested deeper than 256 levels"}));

TEST(FormFileWriterTest, DottedNamesUpToTheLimitAreWritten) {
    // The loop yields exactly kFormMaxNameDots dots, hence one more part than that. The same
    // string serves as property path and as identifier value, so both are tested at the limit.
    std::string path = "a";
    for (int i = 0; i < kFormMaxNameDots; ++i) {
        path += ".a";
    }
    const TFormObject tree = Obj("A", "T", {Prop(path, TFormValue::Ident(path))});
    EXPECT_EQ(ParseFormFile(WriteFormFile(tree)), tree);
    // One dot more than the limit, this time with a harmless integer as value, so only the path
    // can cause the refusal.
    const TFormObject tooLong = Obj("A", "T", {Prop(path + ".a", TFormValue::Integer(1))});
    EXPECT_THROW(WriteFormFile(tooLong), EWriteError);
}

} // namespace
