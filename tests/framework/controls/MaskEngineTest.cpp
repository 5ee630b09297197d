/*
 * Checks the mask logic by itself, without a window. A mask string is parsed into positions, and
 * the operations take an edit text with a caret or selection and return a new text, caret and
 * flags, so state passes through the caller from one call to the next. The tests go from parsing
 * and formatting to accepting single characters, then to typing, deleting, pasting and validating.
 * Positions and carets count characters, and -1 stands for "none" in searches and validation.
 */
#include "qeledit/framework/controls/MaskEngine.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <optional>
#include <string>

using namespace fw;

namespace {

// Each position as its mask character again, with literals in brackets.
std::string Signature(const MaskEngine& m) {
    std::string out;
    for (int i = 0; i < m.MaxLength(); ++i) {
        const MaskEngine::Position& p = m.At(i);
        // Capitals and 0 stand for required positions, lower case and 9 for optional ones.
        const bool r = p.required;
        switch (p.kind) {
        case MaskEngine::Kind::Literal:
            out += '[';
            out += p.literal;
            out += ']';
            break;
        case MaskEngine::Kind::Letter:
            out += r ? 'L' : 'l';
            break;
        case MaskEngine::Kind::LetterOrDigit:
            out += r ? 'A' : 'a';
            break;
        case MaskEngine::Kind::AnyChar:
            out += r ? 'C' : 'c';
            break;
        case MaskEngine::Kind::Digit:
            out += r ? '0' : '9';
            break;
        case MaskEngine::Kind::DigitOrSign:
            // The sign position is written the same way whether it is required or not.
            out += '#';
            break;
        }
    }
    return out;
}

// One character per position, literals included: U or L where the case is converted, '-' where it
// is kept.
std::string Cases(const MaskEngine& m) {
    std::string out;
    for (int i = 0; i < m.MaxLength(); ++i) {
        const MaskEngine::Case c = m.At(i).charCase;
        out += c == MaskEngine::Case::Upper ? 'U' : c == MaskEngine::Case::Lower ? 'L' : '-';
    }
    return out;
}

// A mask is up to three fields split by ';': the positions, the flag that keeps literals, and the
// blank. Empty or absent fields give true and '_'. In "99;1;;" the last ';' is itself the blank,
// while "99\\;9" escapes one to make it a literal.
TEST(MaskEngine, ParsesMaskFields) {
    struct Case {
        const char* mask;
        const char* signature;
        // '>' and '<' take no position and hold until the next switch; "<>" ends the conversion.
        // ">LL<ll<>cc" thus has six positions and gives "UULL--".
        const char* cases;
        bool keep;
        char blank;
        bool right;
    } cases[] = {
        {"!99/99/0000;1;_", "99[/]99[/]0000", "----------", true, '_', true},
        {"000;0;*", "000", "---", false, '*', false},
        {">LL<ll<>cc", "LLllcc", "UULL--", true, '_', false},
        {"\\L\\\\0", "[L][\\]0", "---", true, '_', false},
        {"abc", "a[b]c", "---", true, '_', false},
        {"#:9", "#[:]9", "---", true, '_', false},
        {"99\\;9", "99[;]9", "----", true, '_', false},
        {"99;", "99", "--", true, '_', false},
        {"99;1;", "99", "--", true, '_', false},
        {"99;;#", "99", "--", true, '#', false},
        {"99;1; ", "99", "--", true, ' ', false},
        {"99;1;;", "99", "--", true, ';', false},
        {"(999) A", "[(]999[)][ ]A", "-------", true, '_', false},
        {"", "", "", true, '_', false},
        {"!", "", "", true, '_', true},
    };
    // Letters that are no mask characters are literals without an escape: "abc" is an optional
    // alphanumeric, a literal b and an optional character.
    for (const Case& c : cases) {
        const MaskEngine m(c.mask);
        EXPECT_EQ(Signature(m), c.signature) << c.mask;
        EXPECT_EQ(Cases(m), c.cases) << c.mask;
        EXPECT_EQ(m.KeepLiterals(), c.keep) << c.mask;
        EXPECT_EQ(m.BlankChar(), c.blank) << c.mask;
        EXPECT_EQ(m.RightAligned(), c.right) << c.mask;
        // The source string is kept whole, with its fields, so it can be stored and parsed again.
        EXPECT_EQ(m.EditMask(), c.mask);
    }
}

TEST(MaskEngine, RejectsMalformedMasks) {
    for (const char* mask : {"99\\", "\\", "99;2;_", "99;x", "99;10;_", "99;1;__"}) {
        try {
            MaskEngine m(mask);
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << "accepted " << mask;
        } catch (const EInvalidMask& e) {
            // The message has to quote the mask, so that the user can see which one was wrong.
            EXPECT_NE(e.Message().find(mask), std::string::npos) << e.Message();
        }
    }
}

TEST(MaskEngine, PositionOutsideMaskIsAnError) {
    const MaskEngine m("00");
    EXPECT_THROW(m.At(2), EListError);
    EXPECT_THROW(m.At(-1), EListError);
    // Asking whether a position is editable is allowed anywhere. Position 2 is where the caret
    // stands when this mask is full, so the question does come up there.
    EXPECT_FALSE(m.IsEditable(2));
}

// EditText fits a value to the mask, and Text reads an edit text back. Literals in the value line
// it up: in "1/5/2024" the slash ends the first group after one digit, and '!' moves that digit
// right, giving "_1/_5/2024".
TEST(MaskEngine, FormatsValuesAndReadsThemBack) {
    struct Case {
        const char* mask;
        const char* value;
        const char* editText;
        const char* text; // Text of that edit text
    } cases[] = {
        {"!99/99/0000;1;_", "12/31/2024", "12/31/2024", "12/31/2024"},
        {"!99/99/0000;1;_", "", "__/__/____", "/  /    "},
        {"!99/99/0000;1;_", "  /  /2024", "__/__/2024", "/  /2024"},
        {"!99/99/0000;1;_", "1/5/2024", "_1/_5/2024", "1/ 5/2024"},
        {"99/99/0000;1;_", "12/31", "12/31/____", "12/31/"},
        {"000-000;0;_", "123456", "123-456", "123456"},
        {"000-000;0;_", "123", "123-___", "123"},
        {"000-000;1;_", "123-456", "123-456", "123-456"},
        {"000-000;1;_", "123456", "123-456", "123-456"}, // a missing literal takes nothing
        {">LLL;0;_", "abc", "ABC", "ABC"},
        {"<LLL;0;_", "AÉC", "aéc", "aéc"},
        {">LLLL;0;_", "łódź", "ŁÓDŹ", "ŁÓDŹ"},
        {"LLLL-00;1;_", "Київ-12", "Київ-12", "Київ-12"},
        {"LL 0;1;_", "東京 3", "東京 3", "東京 3"},
        {"L\u00b7L;1;_", "a\u00b7\u03c9", "a\u00b7\u03c9", "a\u00b7\u03c9"}, // a non-ASCII literal
        {"CCC;0;\u2022", "\U0001F600", "\U0001F600\u2022\u2022", "\U0001F600"}, // a non-ASCII blank
        {"LL;0;_", "a1", "a_", "a"},
        {"!999;0;_", "12", "_12", "12"},
        {"!999;0;_", "1 2", "1_2", "1 2"},
        {"999;0;*", "12", "12*", "12"},
        {"ll;0;_", "a b", "a_", "a"},
        {"(999);1;_", "(12)", "(12_)", "(12 )"},
        {"", "free text", "free text", "free text"},
    };
    for (const Case& c : cases) {
        const MaskEngine m(c.mask);
        EXPECT_EQ(m.EditText(c.value), c.editText) << c.mask << " / " << c.value;
        // Reads back the expected edit text, not the result of the line above, so a formatting
        // failure does not cause a second one here.
        EXPECT_EQ(m.Text(c.editText), c.text) << c.mask << " / " << c.editText;
    }
}

TEST(MaskEngine, TextFitsEditTextsOfTheWrongLength) {
    const MaskEngine m("00-00;1;_");
    // The missing positions count as blanks; the trailing ones are then dropped, but the literal
    // before them stays.
    EXPECT_EQ(m.Text("12"), "12-");
    // Characters are matched by place: the x stands where the literal belongs and gives way to
    // '-', and the 5 is beyond the last position and is cut off.
    EXPECT_EQ(m.Text("12x345"), "12-34");
}

// Accept answers with the character to store, which may differ from the one given: 'a' becomes 'A'
// under '>', and a space in an optional position becomes the blank. Without a value the character
// is refused, as it is on literals and past the end.
TEST(MaskEngine, AcceptsCharactersByPosition) {
    struct Case {
        const char* mask;
        int pos;
        // A whole code point, since letters outside ASCII do not fit in one char.
        char32_t c;
        std::optional<char32_t> stored;
    } cases[] = {
        {"L", 0, 'a', 'a'},
        {"L", 0, '1', std::nullopt},
        {"L", 0, U'é', U'é'},
        {"L", 0, U'Š', U'Š'},
        {"L", 0, U'Ł', U'Ł'},
        {"L", 0, U'ж', U'ж'},
        {"L", 0, U'Σ', U'Σ'},
        {"L", 0, U'ש', U'ש'},
        {"L", 0, U'س', U'س'},
        {"L", 0, U'東', U'東'},
        {"L", 0, U'×', std::nullopt},
        {"L", 0, U'😀', std::nullopt},
        {"L", 0, U'\u0301', std::nullopt}, // a combining mark is no letter
        {"0", 0, U'٣', std::nullopt},      // digits are 0-9 only
        {"0", 0, U'３', std::nullopt},
        {"C", 0, U'😀', U'😀'},
        {"C", 0, U'\x85', std::nullopt},
        {"L", 0, ' ', std::nullopt},
        {"l", 0, ' ', '_'},
        {"l", 0, '_', '_'},
        {"l;1;*", 0, '*', '*'},
        {">L", 0, 'a', 'A'},
        {">L", 0, U'é', U'É'},
        {">L", 0, U'ł', U'Ł'},
        {"<L", 0, U'Ж', U'ж'},
        // The case is converted before the blank is recognised: a required position refuses it.
        {">L;0;X", 0, 'x', std::nullopt},
        {"<L;0;x", 0, 'X', std::nullopt},
        {"<L", 0, 'A', 'a'},
        {"><>L", 0, 'a', 'a'},
        {"A", 0, '5', '5'},
        {"a", 0, '-', std::nullopt},
        {"C", 0, '-', '-'},
        {"C", 0, ' ', std::nullopt},
        {"c", 0, '\x01', std::nullopt},
        {"0", 0, '7', '7'},
        {"0", 0, 'x', std::nullopt},
        {"9", 0, ' ', '_'},
        {"#", 0, '+', '+'},
        {"#", 0, '-', '-'},
        {"#", 0, '3', '3'},
        {"#", 0, 'e', std::nullopt},
        {"0", 1, '1', std::nullopt},
        {"(0", 0, '(', std::nullopt},
        {">0", 0, '5', '5'},
        // A letter that its case turns into the blank would read back as an empty position.
        {">l;1;A", 0, 'a', std::nullopt},
        {">l;1;A", 0, 'A', 'A'},
        {">l;1;A", 0, 'b', 'B'},
        {"<L;1;z", 0, 'Z', std::nullopt},
        {"<L;1;z", 0, 'y', 'y'},
    };
    for (const Case& c : cases) {
        const MaskEngine m(c.mask);
        // Printed as a number, because C++20 forbids sending a char32_t to a char stream.
        EXPECT_EQ(m.Accept(c.pos, c.c), c.stored)
            << c.mask << " at " << c.pos << " with " << static_cast<std::uint32_t>(c.c);
    }
}

// Both searches include the position they start from: 1 gives 1 and 1, while 4, the closing
// bracket, gives 6 forward and 3 back. Starts outside the mask are allowed on either side, and -1
// means that no editable position lies that way.
TEST(MaskEngine, FindsEditablePositions) {
    const MaskEngine m("(999) 000"); // digits at 1..3 and 6..8
    struct Case {
        int pos, next, prev;
    } cases[] = {{-3, 1, -1}, {0, 1, -1}, {1, 1, 1},  {4, 6, 3},
                 {5, 6, 3},   {8, 8, 8},  {9, -1, 8}, {100, -1, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(m.NextEditable(c.pos), c.next) << c.pos;
        EXPECT_EQ(m.PrevEditable(c.pos), c.prev) << c.pos;
    }
    EXPECT_EQ(MaskEngine("ab").NextEditable(0), 0); // 'a' is a mask character
    EXPECT_EQ(MaskEngine("--").NextEditable(0), -1);
}

// Types a script into an empty edit text: characters are typed, {BS} and {DEL} are keys and
// {H} puts the caret at the start. Counts refused characters.
struct Typed {
    std::string editText;
    int caret = 0;
    int refused = 0;
};

Typed Type(const MaskEngine& m, std::string_view script) {
    // The blank text already holds the literals. The caret starts at 0 even when a literal stands
    // there, so InsertChar has to skip it.
    Typed t{m.EditText(""), 0, 0};
    for (std::size_t i = 0; i < script.size(); ++i) {
        MaskEngine::Edit e;
        if (script.substr(i).starts_with("{BS}")) {
            e = m.Backspace(t.editText, t.caret, 0);
            // Three here and one from the loop pass the four characters of "{BS}". The other keys
            // count the same way.
            i += 3;
        } else if (script.substr(i).starts_with("{DEL}")) {
            e = m.Delete(t.editText, t.caret, 0);
            i += 4;
        } else if (script.substr(i).starts_with("{H}")) {
            t.caret = 0;
            i += 2;
            // Leaves before the copy below, as no operation has filled e.
            continue;
        } else {
            // Takes one byte at a time, so scripts must be plain ASCII.
            e = m.InsertChar(t.editText, t.caret, 0, script[i]);
            t.refused += !e.accepted;
            // Typing the character that is already there is accepted but is no change, so an
            // OnChange can be spared.
            EXPECT_EQ(e.changed, e.accepted && e.editText != t.editText);
        }
        // Taken over after a refusal too: the result then carries the old text and caret.
        t.editText = e.editText;
        t.caret = e.caret;
    }
    return t;
}

// In "12{BS}" the caret has moved on to 3, and Backspace goes back over the slash to blank
// position 1. Further ones stop at 0 without harm. Delete keeps the caret and closes no gap:
// "12/34" becomes "_2/34". A space is accepted in an optional position, so "12 456" gives "(12_)
// 456", but "000" refuses it.
TEST(MaskEngine, TypingThroughTheMask) {
    struct Case {
        const char* mask;
        const char* script;
        const char* editText;
        int caret;
        int refused;
    } cases[] = {
        {"!99/99/0000;1;_", "12312024", "12/31/2024", 10, 0},
        {"!99/99/0000;1;_", "1", "1_/__/____", 1, 0},
        {"!99/99/0000;1;_", "12", "12/__/____", 3, 0},
        {"!99/99/0000;1;_", "1x2", "12/__/____", 3, 1},
        {"99/99;1;_", "12{BS}", "1_/__", 1, 0},
        {"99/99;1;_", "12{BS}{BS}{BS}", "__/__", 0, 0},
        {"99/99;1;_", "1234{H}{DEL}", "_2/34", 0, 0},
        {"99/99;1;_", "12{DEL}3", "12/3_", 4, 0},
        {">LL-00;0;_", "ab12", "AB-12", 5, 0},
        {">LL-00;0;_", "a1b", "AB-__", 3, 1},
        {"00;1;_", "123", "12", 2, 1},
        {"(999) 000;1;_", "123456", "(123) 456", 9, 0},
        {"(999) 000;1;_", "12 456", "(12_) 456", 9, 0},
        {"000;1;_", " ", "___", 0, 1},
    };
    for (const Case& c : cases) {
        const MaskEngine m(c.mask);
        const Typed t = Type(m, c.script);
        EXPECT_EQ(t.editText, c.editText) << c.mask << " / " << c.script;
        EXPECT_EQ(t.caret, c.caret) << c.mask << " / " << c.script;
        EXPECT_EQ(t.refused, c.refused) << c.mask << " / " << c.script;
    }
}

// What is typed is either kept or refused (the edit beeps); it never turns into a blank.
TEST(MaskEngine, ATypedLetterIsNeverLostToTheBlank) {
    struct Case {
        const char* mask;
        const char* script;
        const char* text;
        int refused;
        // The first required position still missing, or -1. An optional position left empty by a
        // refusal is not reported.
        int invalidAt;
    } cases[] = {
        {">l;1;A", "a", "", 1, -1},  {">l;1;A", "b", "B", 0, -1},   {"<L;1;z", "Z", "", 1, 0},
        {"<L;1;z", "Y", "y", 0, -1}, {">ll;1;A", "ba", "B", 1, -1},
    };
    for (const Case& c : cases) {
        const MaskEngine m(c.mask);
        // With ">ll;1;A" the b is stored as B. The a would become A, which is the blank, so it is
        // refused and Text stays "B".
        const Typed t = Type(m, c.script);
        EXPECT_EQ(m.Text(t.editText), c.text) << c.mask << " / " << c.script;
        EXPECT_EQ(t.refused, c.refused) << c.mask << " / " << c.script;
        EXPECT_EQ(m.Validate(t.editText), c.invalidAt) << c.mask << " / " << c.script;
    }
}

TEST(MaskEngine, TypingReplacesTheSelection) {
    const MaskEngine m("00-00;1;_");
    // The selection covers "2-3". Both digits are blanked, the literal stays, the 9 goes to
    // position 1, and the caret passes the literal to 3.
    MaskEngine::Edit e = m.InsertChar("12-34", 1, 3, '9');
    EXPECT_EQ(e.editText, "19-_4");
    EXPECT_EQ(e.caret, 3);
    // A refused character leaves the selected text alone.
    e = m.InsertChar("12-34", 1, 3, 'x');
    EXPECT_FALSE(e.accepted);
    EXPECT_FALSE(e.changed);
    EXPECT_EQ(e.editText, "12-34");
    e = m.Backspace("12-34", 0, 5);
    EXPECT_EQ(e.editText, "__-__");
    EXPECT_EQ(e.caret, 0);
    EXPECT_TRUE(e.changed);
}

// A paste types its characters one after the other and passes over those refused. In "5a5 1" the a
// is dropped and the space blanks position 3, so the 1 goes to 6 and the caret ends at 7. "12345"
// pasted at 3 has room for two digits; the rest is dropped.
TEST(MaskEngine, PasteSkipsRefusedCharacters) {
    struct Case {
        const char* mask;
        const char* start;
        int selStart, selLength;
        const char* pasted;
        const char* editText;
        int caret;
    } cases[] = {
        {"(999) 000;1;_", "(___) ___", 0, 0, "(555) 123", "(555) 123", 9},
        {"(999) 000;1;_", "(___) ___", 0, 0, "5a5 1", "(55_) 1__", 7},
        {"(999) 000;1;_", "(123) 456", 2, 5, "9", "(19_) _56", 3},
        {"00/00;1;_", "__/__", 3, 0, "12345", "__/12", 5},
        {">LL;1;_", "__", 0, 0, "x-y", "XY", 2},
    };
    for (const Case& c : cases) {
        const MaskEngine m(c.mask);
        const MaskEngine::Edit e = m.Paste(c.start, c.selStart, c.selLength, c.pasted);
        EXPECT_EQ(e.editText, c.editText) << c.mask << " / " << c.pasted;
        EXPECT_EQ(e.caret, c.caret) << c.mask << " / " << c.pasted;
        EXPECT_TRUE(e.changed) << c.mask << " / " << c.pasted;
    }
    // When nothing is accepted, text and caret stay where they were, and the caller can tell from
    // accepted that it should beep.
    const MaskEngine::Edit none = MaskEngine("000").Paste("1__", 1, 0, "abc");
    EXPECT_FALSE(none.accepted);
    EXPECT_FALSE(none.changed);
    EXPECT_EQ(none.caret, 1);
}

// A position counts as missing when it is blank, absent or filled with a character that does not
// fit, as the x in "1x3-ab". A space does not fill a required C, even when the blank is '*'.
// Optional blanks pass, so "__/__/2024" is complete.
TEST(MaskEngine, ValidateFindsFirstMissingRequiredPosition) {
    struct Case {
        const char* mask;
        const char* editText;
        int missing;
    } cases[] = {
        {"!99/99/0000;1;_", "12/31/2024", -1},
        {"!99/99/0000;1;_", "12/31/202_", 9},
        {"!99/99/0000;1;_", "__/__/2024", -1},
        {"000-LL;0;_", "123-a_", 5},
        {"000-LL;0;_", "12_-ab", 2},
        {"000-LL;0;_", "1x3-ab", 1},
        {"CC;1;*", "a*", 1},
        {"CC;1;*", "a ", 1},
        {"000", "1", 1},
        {"", "anything", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskEngine(c.mask).Validate(c.editText), c.missing)
            << c.mask << " / " << c.editText;
}

TEST(MaskEngine, NoMaskHasNoEditablePosition) {
    const MaskEngine m;
    EXPECT_TRUE(m.Empty());
    EXPECT_EQ(m.MaxLength(), 0);
    // An empty mask accepts no typing, so an edit without one must do its own editing instead of
    // asking the engine. Formatting, by contrast, passes the text through.
    EXPECT_FALSE(m.InsertChar("abc", 3, 0, 'd').accepted);
    EXPECT_EQ(m.EditText("abc"), "abc");
}

} // namespace
