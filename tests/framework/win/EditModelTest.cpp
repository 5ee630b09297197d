#include "qeledit/framework/win/EditModel.h"

#include "qeledit/framework/base/Utf8.h"
#include "tests/framework/ScriptSamples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fw;

namespace {

class FakeClipboard : public EditClipboard {
public:
    void SetText(std::string_view text) override {
        text_ = text;
        ++sets;
    }
    std::string GetText() const override { return text_; }
    // Counts writes, not differences, so a test can tell a copy that stored the same text again
    // from one that never touched the clipboard.
    int sets = 0;

private:
    std::string text_;
};

// The model's state as one string: '|' marks the caret and '^' the anchor when text is selected.
std::string Show(const EditModel& m) {
    std::string out;
    // Goes one position past the last character, because the caret and the anchor can stand behind
    // it.
    for (int i = 0; i <= m.Length(); ++i) {
        if (i == m.Anchor() && m.SelLength() > 0)
            out += '^';
        if (i == m.Caret())
            out += '|';
        // Positions count characters, not bytes, so a character of several bytes is copied whole.
        if (i < m.Length())
            out += Utf8Substr(m.Text(), i, 1);
    }
    return out;
}

// Runs a key script: plain characters are typed, {..} are keys with an optional S- (Shift),
// C- (Ctrl) or CS- prefix: L R H E (arrows, Home, End), BS, DEL, ALL, Z (undo), X C V.
// Returns how many steps reported a change of text.
int Play(EditModel& m, std::string_view script, EditClipboard& clipboard) {
    // The model's editing calls report a change as true, which adds 1 here. Caret moves and Copy
    // are never added.
    int changes = 0;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            const Utf8Char c = DecodeUtf8(script, i);
            changes += m.TypeChar(c.codePoint);
            // The loop header adds one more, so just the remaining bytes are skipped: a two-byte é
            // moves i by 1 here and by 1 there.
            i += static_cast<std::size_t>(c.length) - 1;
            continue;
        }
        // Every '{' in a script needs its '}', and a script cannot type a literal '{', since it
        // opens a key.
        const std::size_t close = script.find('}', i);
        std::string key(script.substr(i + 1, close - i - 1));
        // Leaves i on the closing brace, which the loop increment then steps over.
        i = close;
        bool shift = false, ctrl = false;
        // The dash tells a prefix from a key: "C" alone is copy, while "C-L" is Ctrl+Left.
        if (key.starts_with("CS-")) {
            shift = ctrl = true;
            key = key.substr(3);
        } else if (key.starts_with("S-")) {
            shift = true;
            key = key.substr(2);
        } else if (key.starts_with("C-")) {
            ctrl = true;
            key = key.substr(2);
        }
        // The modifiers reach only the caret moves. Home and End take shift alone, and the other
        // keys ignore both.
        if (key == "L")
            m.MoveLeft(shift, ctrl);
        else if (key == "R")
            m.MoveRight(shift, ctrl);
        else if (key == "H")
            m.MoveHome(shift);
        else if (key == "E")
            m.MoveEnd(shift);
        else if (key == "BS")
            changes += m.Backspace();
        else if (key == "DEL")
            changes += m.DeleteForward();
        else if (key == "ALL")
            m.SelectAll();
        else if (key == "Z")
            changes += m.Undo();
        else if (key == "X")
            changes += m.Cut(clipboard);
        else if (key == "C")
            m.Copy(clipboard);
        else if (key == "V")
            changes += m.Paste(clipboard);
        else
            ADD_FAILURE() << "unknown key " << key;
    }
    return changes;
}

// For scripts that need no particular clipboard. It starts empty and is dropped on return, so text
// cut in one call cannot be pasted in the next.
int Play(EditModel& m, std::string_view script) {
    FakeClipboard clipboard;
    return Play(m, script, clipboard);
}

struct ScriptCase {
    const char* script;
    const char* shown;
    // Undo counts as a change too: "abc{Z}{Z}" gives 5, three letters and two undos, the second of
    // which brings the text back.
    int changes;
};

// Names the case by its script in test listings.
void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.script;
}

class EditModelScript : public testing::TestWithParam<ScriptCase> {};

// The count is checked beside the state because it catches a step that reports a change without
// making one: "abc{R}" must stay at 3.
TEST_P(EditModelScript, EndsInExpectedState) {
    EditModel m;
    const int changes = Play(m, GetParam().script);
    EXPECT_EQ(Show(m), GetParam().shown) << GetParam().script;
    EXPECT_EQ(changes, GetParam().changes) << GetParam().script;
}

// Some traces: in "abc{L}{S-R}{S-L}{S-L}" the anchor stays at 2 while the caret goes to 3, 2 and
// 1, giving "a|b^c". A plain arrow collapses a selection to its own side, so "abc{S-H}{L}" ends at
// 0. Ctrl+Left stops at word starts: 9, then 4, in "one two  three". Undoing a deletion selects
// what came back. Typing x over a selected x changes nothing and is not counted, so
// "x{L}{S-R}xy{Z}" gives 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditModelScript,
    testing::Values(ScriptCase{"abc", "abc|", 3}, ScriptCase{"abc{L}{L}x", "ax|bc", 4},
                    ScriptCase{"abc{S-L}{S-L}", "a|bc^", 3}, ScriptCase{"abc{S-L}{S-L}x", "ax|", 4},
                    ScriptCase{"abc{H}{S-R}", "^a|bc", 3}, ScriptCase{"abc{S-H}{L}", "|abc", 3},
                    ScriptCase{"abc{H}{S-E}{R}", "abc|", 3},
                    ScriptCase{"abc{L}{S-R}{S-L}{S-L}", "a|b^c", 3},
                    ScriptCase{"abc{L}{L}{L}{L}", "|abc", 3}, ScriptCase{"abc{R}", "abc|", 3},
                    ScriptCase{"one two  three{C-L}", "one two  |three", 14},
                    ScriptCase{"one two  three{C-L}{C-L}", "one |two  three", 14},
                    ScriptCase{"one two{H}{C-R}", "one |two", 7},
                    ScriptCase{"one two{H}{CS-R}{CS-R}", "^one two|", 7},
                    ScriptCase{"one two{CS-L}", "one |two^", 7}, ScriptCase{"abc{BS}", "ab|", 4},
                    ScriptCase{"abc{H}{BS}", "|abc", 3}, ScriptCase{"abc{H}{DEL}", "|bc", 4},
                    ScriptCase{"abc{DEL}", "abc|", 3}, ScriptCase{"abcd{S-L}{S-L}{BS}", "ab|", 5},
                    ScriptCase{"abcd{S-L}{S-L}{DEL}", "ab|", 5}, ScriptCase{"abc{ALL}", "^abc|", 3},
                    ScriptCase{"abc{ALL}z", "z|", 4},
                    // Consecutive typing is one undo step; a caret move starts a new one.
                    ScriptCase{"abc{Z}", "|", 4}, ScriptCase{"abc{Z}{Z}", "abc|", 5},
                    ScriptCase{"abc{L}x{Z}", "ab|c", 5}, ScriptCase{"ab{BS}{Z}", "a^b|", 4},
                    ScriptCase{"x{L}{S-R}xy{Z}", "x|", 3}, ScriptCase{"{Z}{BS}{DEL}", "|", 0}));

TEST(EditModel, SetSelFollowsSelectionMessageRules) {
    // The second argument places the caret, whichever end it is: 3,1 selects 1 to 3 with the caret
    // at 1. An end of -1 and values past the text both mean its length, so 99,2 becomes 5,2 and
    // selects three characters.
    struct Case {
        int start, end;
        int selStart, selLength, caret;
    } cases[] = {
        {1, 3, 1, 2, 3},  {3, 1, 1, 2, 1},  {0, -1, 0, 5, 5},
        {2, 99, 2, 3, 5}, {99, 2, 2, 3, 2}, {4, 4, 4, 0, 4},
    };
    for (const Case& c : cases) {
        EditModel m;
        m.SetText("hello");
        m.SetSel(c.start, c.end);
        EXPECT_EQ(m.SelStart(), c.selStart) << c.start << "," << c.end;
        EXPECT_EQ(m.SelLength(), c.selLength) << c.start << "," << c.end;
        EXPECT_EQ(m.Caret(), c.caret) << c.start << "," << c.end;
    }
}

TEST(EditModel, NegativeStartDeselectsAndKeepsCaret) {
    EditModel m;
    m.SetText("hello");
    m.SetSel(1, 4);
    // With a start of -1 the end passed is not used: the caret stays at 4, where the call before
    // put it, and does not go to 0.
    m.SetSel(-1, 0);
    EXPECT_EQ(m.SelLength(), 0);
    EXPECT_EQ(m.Caret(), 4);
}

TEST(EditModel, SetTextResetsCaretUndoAndModified) {
    EditModel m;
    // Makes the model modified and undoable first, so that the reset below has something to clear.
    Play(m, "abc");
    ASSERT_TRUE(m.Modified());
    ASSERT_TRUE(m.CanUndo());
    EXPECT_TRUE(m.SetText("xyz"));
    EXPECT_EQ(Show(m), "|xyz");
    EXPECT_FALSE(m.Modified());
    EXPECT_FALSE(m.CanUndo());
    // Setting the text it already has reports no change.
    EXPECT_FALSE(m.SetText("xyz"));
}

TEST(EditModel, ReadOnlyRefusesUserInputButNotReplaceSel) {
    FakeClipboard clipboard;
    clipboard.SetText("paste");
    EditModel m;
    m.SetText("ac");
    m.SetSel(1, 1);
    // Typed before the model becomes read-only, so that there is an undo step for {Z} to be
    // refused on.
    m.TypeChar('b');
    m.SetSel(1, 2);
    m.SetReadOnly(true);
    ASSERT_TRUE(m.CanUndo());
    // All six steps are refused and the selection on "b" outlives them. That is why the cut copies
    // "b" and why ReplaceSel further down swaps just that letter.
    EXPECT_EQ(Play(m, "x{BS}{DEL}{V}{X}{Z}", clipboard), 0);
    m.Clear();
    EXPECT_EQ(m.Text(), "abc");
    EXPECT_EQ(clipboard.GetText(), "b"); // a read-only cut still copies
    EXPECT_TRUE(m.ReplaceSel("B"));
    EXPECT_EQ(m.Text(), "aBc");
}

TEST(EditModel, LimitRefusesTypingAndTruncatesPaste) {
    FakeClipboard clipboard;
    EditModel m;
    m.SetLimit(3);
    EXPECT_EQ(Play(m, "abcd"), 3);
    EXPECT_EQ(m.Text(), "abc");
    // Replacing a selection at the limit keeps the length, so it is allowed.
    EXPECT_EQ(Play(m, "{S-L}z"), 1);
    EXPECT_EQ(m.Text(), "abz");
    clipboard.SetText("12345");
    // Two of the three characters are selected, so the paste has room for two: "12" of "12345"
    // goes in behind the "a".
    EXPECT_EQ(Play(m, "{S-L}{S-L}{V}", clipboard), 1);
    EXPECT_EQ(m.Text(), "a12");
    // ReplaceSel keeps to the limit as well. Two characters stay outside the selection, which
    // leaves room for one of the three.
    m.SetSel(0, 1);
    EXPECT_TRUE(m.ReplaceSel("xyz"));
    EXPECT_EQ(m.Text(), "x12");
}

TEST(EditModel, LimitZeroOrTooLargeMeansDefault) {
    EditModel m;
    // 0xFFFFFFFF would turn into -1 in a 32-bit int, so the range has to be judged on the unsigned
    // value.
    for (std::size_t limit : {std::size_t{0}, std::size_t{0x7FFFFFFF}, std::size_t{0xFFFFFFFF}}) {
        m.SetLimit(limit);
        EXPECT_EQ(m.Limit(), EditModel::DefaultLimit) << limit;
    }
    m.SetLimit(7);
    EXPECT_EQ(m.Limit(), 7);
}

TEST(EditModel, TextLongerThanLimitStaysAndOnlyShrinks) {
    EditModel m;
    m.SetLimit(2);
    m.SetText("abcd");
    m.MoveEnd(false);
    // The first x is refused at four characters, Backspace leaves three, and the second x is
    // refused again because three is still over the limit of 2. That makes one change.
    EXPECT_EQ(Play(m, "x{BS}x"), 1);
    EXPECT_EQ(m.Text(), "abc");
}

TEST(EditModel, CharCaseConvertsLettersOfEveryScript) {
    // Digits, ideographs and Hebrew letters have no case and must pass through unchanged. The
    // letter ÿ is a useful probe, since its capital Ÿ lies outside Latin-1.
    struct Case {
        EditCharCase charCase;
        const char* input;
        const char* text;
    } cases[] = {
        {EditCharCase::Upper, "abéÿ1 łódź київ σοφία 東京", "ABÉŸ1 ŁÓDŹ КИЇВ ΣΟΦΊΑ 東京"},
        {EditCharCase::Lower, "ABÉŠ1 ŁÓDŹ КИЇВ ΣΟΦΊΑ שלום", "abéš1 łódź київ σοφία שלום"},
        {EditCharCase::Normal, "aBé Łódź", "aBé Łódź"},
    };
    // Typing, pasting and SetText each get a fresh model and must give the same converted text.
    for (const Case& c : cases) {
        EditModel typed;
        typed.SetCharCase(c.charCase);
        Play(typed, c.input);
        EXPECT_EQ(typed.Text(), c.text) << c.input;

        FakeClipboard clipboard;
        clipboard.SetText(c.input);
        EditModel pasted;
        pasted.SetCharCase(c.charCase);
        pasted.Paste(clipboard);
        EXPECT_EQ(pasted.Text(), c.text) << c.input;

        EditModel set;
        set.SetCharCase(c.charCase);
        set.SetText(c.input);
        EXPECT_EQ(set.Text(), c.text) << c.input;
    }
}

TEST(EditModel, ControlCharactersAreNotTyped) {
    EditModel m;
    // Samples of the controls below 0x20, of DEL, and of the range 0x80 to 0x9F. The next code
    // after that range, 0xA0, is the no-break space and is accepted further down.
    for (char32_t c : {U'\x01', U'\x08', U'\t', U'\r', U'\x1B', U'\x7F', U'\x85', U'\x9F'})
        EXPECT_FALSE(m.TypeChar(c)) << static_cast<unsigned>(c);
    // Not characters at all.
    EXPECT_FALSE(m.TypeChar(0xD800));
    // One past the last code point, 0x10FFFF. The value tried before it is a surrogate, which
    // means something only as half of a UTF-16 pair.
    EXPECT_FALSE(m.TypeChar(0x110000));
    EXPECT_EQ(m.Text(), "");
    EXPECT_TRUE(m.TypeChar(U'é'));
    EXPECT_TRUE(m.TypeChar(U'\xA0'));
    EXPECT_EQ(m.Text(), "é\u00a0");
}

TEST(EditModel, PasswordHidesTextAndRefusesCopy) {
    FakeClipboard clipboard;
    // Known text, so that a copy which wrote an empty string would show up too.
    clipboard.SetText("keep");
    EditModel m;
    m.SetPasswordChar('*');
    Play(m, "secret{ALL}");
    EXPECT_EQ(m.DisplayText(), "******");
    // The whole text is still selected from {ALL}, so the refusal is due to the password character
    // and not to an empty selection.
    EXPECT_EQ(Play(m, "{C}{X}", clipboard), 0);
    EXPECT_EQ(clipboard.GetText(), "keep");
    EXPECT_EQ(m.Text(), "secret");
    // Zero turns the hiding off. The stored text was never altered, so it shows again at once.
    m.SetPasswordChar(0);
    EXPECT_EQ(m.DisplayText(), "secret");
}

TEST(EditModel, ClipboardRoundTrip) {
    FakeClipboard clipboard;
    EditModel m;
    // Eleven typed characters and the cut make 12. Ctrl+Left goes to 6, the start of "world", and
    // Shift+End selects from there.
    EXPECT_EQ(Play(m, "hello world{C-L}{S-E}{X}", clipboard), 12);
    EXPECT_EQ(m.Text(), "hello ");
    EXPECT_EQ(clipboard.GetText(), "world");
    EXPECT_EQ(Play(m, "{H}{V}", clipboard), 1);
    EXPECT_EQ(Show(m), "world|hello ");
    // Copy without a selection leaves the clipboard alone.
    const int sets = clipboard.sets;
    Play(m, "{C}", clipboard);
    EXPECT_EQ(clipboard.sets, sets);
}

TEST(EditModel, PasteTakesFirstLineAndIgnoresEmptyClipboard) {
    FakeClipboard clipboard;
    EditModel m;
    // Selected in full, so a paste of empty text that went through would delete it and be noticed.
    m.SetText("ab");
    m.SelectAll();
    clipboard.SetText("");
    EXPECT_FALSE(m.Paste(clipboard));
    EXPECT_EQ(m.Text(), "ab");
    for (const char* text : {"one\r\ntwo", "one\ntwo", "one\rtwo"}) {
        clipboard.SetText(text);
        // Removes what the previous round pasted, so each line ending starts from an empty model.
        m.SetText("");
        EXPECT_TRUE(m.Paste(clipboard));
        EXPECT_EQ(m.Text(), "one") << text;
    }
}

TEST(EditModel, ReplaceSelWithoutUndoForgetsUndo) {
    EditModel m;
    Play(m, "abc");
    // A replacement made with false cannot be undone, and it drops the earlier typing step as
    // well.
    EXPECT_TRUE(m.ReplaceSel("d", false));
    EXPECT_FALSE(m.CanUndo());
    // Starts a new undo step, which holds the "e" alone: undoing it gives "abcd" and not "abc".
    EXPECT_TRUE(m.ReplaceSel("e", true));
    EXPECT_TRUE(m.Undo());
    EXPECT_EQ(m.Text(), "abcd");
}

TEST(EditModel, ModifiedFollowsChanges) {
    EditModel m;
    m.SetText("abc");
    EXPECT_FALSE(m.Modified());
    m.MoveEnd(false);
    EXPECT_FALSE(m.Modified());
    Play(m, "{BS}");
    EXPECT_TRUE(m.Modified());
    // Clearing the flag leaves the undo step in place. The undo then counts as a new change and
    // sets the flag again, although the text is back to what SetText gave.
    m.SetModified(false);
    EXPECT_FALSE(m.Modified());
    EXPECT_TRUE(m.Undo());
    EXPECT_TRUE(m.Modified());
}

TEST(EditModel, SelectWordAt) {
    // A position at the end of a word still belongs to it: 3 selects "one", not the blanks that
    // begin there. Position 4, between the two blanks, selects the run of blanks from 3 to 5, and
    // 8, the end of the text, selects "two".
    struct Case {
        int pos;
        const char* shown;
    } cases[] = {
        {0, "^one|  two"}, {2, "^one|  two"}, {3, "^one|  two"},
        {4, "one^  |two"}, {5, "one  ^two|"}, {8, "one  ^two|"},
    };
    for (const Case& c : cases) {
        EditModel m;
        m.SetText("one  two");
        m.SelectWordAt(c.pos);
        EXPECT_EQ(Show(m), c.shown) << c.pos;
    }
    EditModel empty;
    // The position lies past the end of an empty text, where there is nothing to select.
    empty.SelectWordAt(3);
    EXPECT_EQ(Show(empty), "|");
}

TEST(EditModel, MouseDragExtendsFromClick) {
    EditModel m;
    m.SetText("abcdef");
    // Without extending, a click puts the anchor and the caret both at 4. The extending moves keep
    // that anchor, and positions outside the text are clamped: -5 to 0 and 50 to 6.
    m.MoveCaretTo(4, false);
    m.MoveCaretTo(1, true);
    EXPECT_EQ(Show(m), "a|bcd^ef");
    m.MoveCaretTo(-5, true);
    EXPECT_EQ(Show(m), "|abcd^ef");
    m.MoveCaretTo(50, false);
    EXPECT_EQ(Show(m), "abcdef|");
}

using CharWidth = int (*)(char32_t);

// A left-to-right line of the model's display text with a width per character; the characters
// of a cluster share its range, as the shaper gives them. It keeps what its line views.
struct TLine {
    std::vector<CharPlace> places;
    // Character positions of the cluster boundaries, the start and the end of the text included.
    std::vector<int> stops;
    // Made anew on each call and not stored, so a copied TLine never hands out a view of another
    // one's vectors.
    EditLine Line() const { return EditLine(places, stops); }
    int CaretX(int pos) const { return Line().CaretX(pos); }
    int PositionAt(int x) const { return Line().PositionAt(x); }
};

TLine LineOf(const EditModel& m, CharWidth width) {
    const std::u32string shown = Utf8ToCodePoints(m.DisplayText());
    // The stops are used as indexes into the display text. That works for a password too, because
    // one character is shown for each character hidden.
    const std::vector<int> stops = m.CaretStops();
    std::vector<CharPlace> places(shown.size());
    int x = 0;
    // Written as g + 1 because size() - 1 would wrap around for an empty vector.
    for (std::size_t g = 0; g + 1 < stops.size(); ++g) {
        const int left = x;
        for (int c = stops[g]; c < stops[g + 1]; ++c)
            x += width(shown[static_cast<std::size_t>(c)]);
        // A second pass, since the right edge is known only after all widths of the cluster are
        // added. At ten pixels each, "a" gets 0 to 10, while an "e" and its combining mark both
        // get 10 to 30.
        for (int c = stops[g]; c < stops[g + 1]; ++c)
            places[static_cast<std::size_t>(c)] = CharPlace{left, x, false};
    }
    return TLine{places, stops};
}

// Combining marks get ten as well, so a line of n characters ends at n * 10 however they cluster.
int tenPerChar(char32_t) {
    return 10;
}

TEST(EditModel, ScrollKeepsCaretInView) {
    // A view 50 wide starting at s shows s to s + 49, so a caret at 50 needs a scroll of 1 and one
    // at 100 needs 51. Six steps left from 100 bring the caret to 40, left of the view, and the
    // scroll follows it there. Four backspaces end the text at 60, and 60 - 49 is 11.
    struct Case {
        const char* script;
        int scroll;
    } cases[] = {
        {"abcd", 0},              // fits: caret at 40 inside 0..49
        {"abcde", 1},             // caret at 50 needs one pixel more
        {"abcdefghij", 51},       // caret at 100
        {"abcdefghij{H}", 0},     // back to the start
        {"abcdefghij{H}{E}", 51}, // and to the end again
        {"abcdefghij{L}{L}{L}{L}{L}{L}", 40},
        {"abcdefghij{BS}{BS}{BS}{BS}", 11}, // the end of the text pulls the view back
    };
    for (const Case& c : cases) {
        EditModel m;
        FakeClipboard clipboard;
        // Scroll after every step, as the window does.
        std::string_view script = c.script;
        for (std::size_t i = 0; i < script.size(); ++i) {
            // A step is one byte or one whole {..} group. The scripts here are plain ASCII, so a
            // byte is a character.
            std::size_t end = i + 1;
            if (script[i] == '{')
                end = script.find('}', i) + 1;
            Play(m, script.substr(i, end - i), clipboard);
            // The TLine is a temporary that lives until the end of this statement, so the EditLine
            // that views it stays valid during the call.
            m.ScrollToCaret(LineOf(m, tenPerChar).Line(), 50);
            i = end - 1;
        }
        EXPECT_EQ(m.ScrollX(), c.scroll) << c.script;
        const int caretX = LineOf(m, tenPerChar).CaretX(m.Caret());
        EXPECT_GE(caretX, m.ScrollX()) << c.script;
        EXPECT_LE(caretX, m.ScrollX() + 49) << c.script;
    }
}

TEST(EditModel, ScrollUsesDisplayText) {
    // A narrow password character scrolls less than the wide letters it hides.
    const CharWidth measure = [](char32_t c) { return c == '*' ? 5 : 20; };
    EditModel m;
    m.SetPasswordChar('*');
    Play(m, "WWWWWWWWWW");
    // Ten stars of 5 put the caret at 50, and 50 - 29 is 21. Measured by the letters it would be
    // 200 - 29, or 171.
    m.ScrollToCaret(LineOf(m, measure).Line(), 30);
    EXPECT_EQ(m.ScrollX(), 21);
}

TEST(EditModel, PositionAtFindsNearestBoundary) {
    const CharWidth proportional = [](char32_t c) { return c == 'i' ? 4 : 10; };
    // The answer changes in the middle of a character, and the exact middle goes to the right: "i"
    // covers 10 to 14, so 11 gives 1 and 12 gives 2. The next "w" covers 14 to 24, so 19 gives 3.
    // Values outside the line give its ends.
    struct Case {
        int x;
        int pos;
    } cases[] = {{-5, 0}, {0, 0},  {4, 0},  {6, 1},  {10, 1}, {11, 1},
                 {12, 2}, {18, 2}, {19, 3}, {20, 3}, {35, 4}, {1000, 4}};
    EditModel m;
    m.SetText("wiww"); // boundaries at 0, 10, 14, 24, 34
    const TLine line = LineOf(m, proportional);
    for (const Case& c : cases)
        EXPECT_EQ(line.PositionAt(c.x), c.pos) << c.x;
    EXPECT_EQ(line.CaretX(2), 14);
}

// Typing, caret moves, deletion, selection, the limit and the char case, for each script: every
// step works on whole characters, and the caret on whole clusters.
TEST(EditModel, EveryScriptEditsByCharacterAndCluster) {
    for (const test::TScriptSample& sample : test::ScriptSamples()) {
        SCOPED_TRACE(sample.Name);
        const std::string& word = sample.Word;
        const int length = Utf8Length(word);
        const std::string first = sample.Clusters.front();
        const std::string last = sample.Clusters.back();
        EditModel m;
        EXPECT_EQ(Play(m, word), length); // one code point per step
        EXPECT_EQ(m.Text(), word);
        EXPECT_EQ(m.Length(), length);
        EXPECT_EQ(m.Caret(), length);

        // Right and Left step over whole clusters.
        Play(m, "{H}");
        std::vector<std::string> steps;
        // Here "at" is the caret before each step. The cap of ten ends the loop if Right should
        // stop moving, so the comparison fails instead of the test hanging; it also means a sample
        // may have at most ten clusters.
        for (int at = 0; m.Caret() < m.Length() && steps.size() < 10; at = m.Caret()) {
            Play(m, "{R}");
            steps.push_back(Utf8Substr(m.Text(), at, m.Caret() - at));
        }
        EXPECT_EQ(steps, sample.Clusters);
        Play(m, "{L}");
        EXPECT_EQ(m.Caret(), length - Utf8Length(last));

        // Shift+Right from the start selects the first cluster, Ctrl+Shift+Right the word.
        Play(m, "{H}{S-R}");
        EXPECT_EQ(m.SelText(), first);
        Play(m, "{H}{CS-R}");
        EXPECT_EQ(m.SelText(), word);

        // Backspace and Delete remove one cluster, marks and all.
        Play(m, "{E}{BS}");
        // These sizes are bytes, as std::string needs, while the model's positions count
        // characters.
        EXPECT_EQ(m.Text(), word.substr(0, word.size() - last.size()));
        // Undo puts the last cluster back before Delete is tried at the other end.
        Play(m, "{Z}{H}{DEL}");
        EXPECT_EQ(m.Text(), word.substr(first.size()));
        Play(m, "{Z}");
        EXPECT_EQ(m.Text(), word);

        // A double-click selects the word between blanks, ideographic space included.
        m.SetText("x " + word + "　y");
        // The word starts at 2, behind "x ", so 3 is one character into it.
        m.SelectWordAt(3);
        EXPECT_EQ(m.SelText(), word);
        EXPECT_EQ(m.SelStart(), 2);
        EXPECT_EQ(m.SelLength(), length);

        // The limit counts characters: the word fits exactly, one more is refused.
        EditModel limited;
        limited.SetLimit(static_cast<std::size_t>(length));
        Play(limited, word + "x");
        EXPECT_EQ(limited.Text(), word);
        FakeClipboard clipboard;
        // Twice the limit, so the paste has to be cut back to the first copy.
        clipboard.SetText(word + word);
        EditModel pasted;
        pasted.SetLimit(static_cast<std::size_t>(length));
        Play(pasted, "{V}", clipboard);
        EXPECT_EQ(pasted.Text(), word);

        EditModel upper;
        upper.SetCharCase(EditCharCase::Upper);
        Play(upper, word);
        EXPECT_EQ(upper.Text(), sample.Upper);

        // One password character per character.
        EditModel password;
        password.SetPasswordChar(U'•');
        Play(password, word);
        // Built by appending, because • takes three bytes and is no single char that a std::string
        // could repeat.
        std::string dots;
        for (int i = 0; i < length; ++i)
            dots += "•";
        EXPECT_EQ(password.DisplayText(), dots);
        EXPECT_EQ(LineOf(password, tenPerChar).CaretX(length), length * 10);
    }
}

TEST(EditModel, ClicksLandOnClusterBoundaries) {
    EditModel m;
    // The literal is split because a hex escape takes in every hex digit after it, and the "b"
    // would become part of \x81.
    m.SetText("ae\xCC\x81"
              "b"); // a, e + combining acute, b: characters 0..4, clusters at 0, 1, 3, 4
    // Ten pixels per character: x = 20 is inside the cluster é, nearer its start at 19.
    EXPECT_EQ(LineOf(m, tenPerChar).PositionAt(19), 1);
    // The cluster covers 10 to 30 with its middle at 20, so 26 goes to its far end.
    EXPECT_EQ(LineOf(m, tenPerChar).PositionAt(26), 3);
    m.MoveCaretTo(2, false); // between e and its mark
    // A position inside a cluster falls back to the cluster's start, so the next Right goes from 1
    // to 3.
    EXPECT_EQ(m.Caret(), 1);
    Play(m, "{R}");
    EXPECT_EQ(m.Caret(), 3);
}

TEST(EditModel, MalformedBytesStayUntilEditedAndCountAsOneCharacterEach) {
    EditModel m;
    m.SetText("ab\xFF"
              "c");
    // 0xFF cannot occur in valid UTF-8 and counts as one character beside a, b and c.
    EXPECT_EQ(m.Length(), 4);
    Play(m, "{E}{L}{L}");
    EXPECT_EQ(m.Caret(), 2);
    Play(m, "{H}{R}x");
    EXPECT_EQ(m.Text(), "ax"
                        "b\xFF"
                        "c"); // typing elsewhere keeps the byte as it came
    // End and one Left put the caret between the byte and "c", so Backspace removes just the
    // malformed byte.
    Play(m, "{E}{L}{BS}");
    EXPECT_EQ(m.Text(), "axbc");
}

// Random steps that are the same at every run.
struct Walk {
    unsigned seed;
    unsigned operator()() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    }
};

// The model keeps its length, byte offsets and caret stops up to date around each change; they
// must be what the whole text gives, malformed bytes and clusters across the change included.
TEST(EditModel, CountsAndStopsKeptAcrossChangesMatchTheText) {
    const char* pieces[] = {
        "a", "\xC3\xA9", "\xCC\x81", "\xF0\x9F\x87\xA9", "\xE2\x80\x8D", "\xF0\x9F\x91\xA9",
        " ", "\xFF",     "\xE2\x82", "\x82\xAC"};
    Walk next{5u};
    EditModel m;
    m.SetText("start");
    m.CaretStops();
    for (int step = 0; step < 400; ++step) {
        const int length = m.Length();
        const std::string text = m.Text();
        const std::vector<int> before = m.CaretStops();
        m.SetSel(static_cast<int>(next() % static_cast<unsigned>(length + 1)),
                 static_cast<int>(next() % static_cast<unsigned>(length + 1)));
        switch (next() % 4) {
        case 0:
            m.ReplaceSel(pieces[next() % std::size(pieces)]);
            break;
        case 1:
            m.Backspace();
            break;
        case 2:
            m.DeleteForward();
            break;
        default:
            m.TypeChar(U'x');
            break;
        }
        ASSERT_EQ(m.Length(), Utf8Length(m.Text())) << step;
        ASSERT_EQ(m.CaretStops(), GraphemeBoundaries(m.Text())) << step;
        ASSERT_EQ(m.SelText(), Utf8Substr(m.Text(), m.SelStart(), m.SelLength())) << step;
        if (!IsValidUtf8(m.Text())) {
            ASSERT_TRUE(m.MayHoldMalformedBytes()) << step;
        }
        // A shaped line of the text trusts the stops from the change's resume on to be the old
        // ones moved.
        if (const auto& change = m.LastChange(); change && m.Text() != text) {
            const int delta = change->newEnd - change->oldEnd;
            std::vector<int> moved;
            for (const int stop : before)
                if (stop + delta >= change->resume)
                    moved.push_back(stop + delta);
            std::vector<int> after;
            for (const int stop : m.CaretStops())
                if (stop >= change->resume)
                    after.push_back(stop);
            ASSERT_EQ(after, moved) << step;
        }
    }
}

TEST(EditModel, KnowsWhetherItsTextMayHoldMalformedBytes) {
    EditModel m;
    EXPECT_FALSE(m.MayHoldMalformedBytes());
    m.SetText("ab\xFF");
    EXPECT_TRUE(m.MayHoldMalformedBytes());
    m.SetText("ab\xC3\xA9");
    EXPECT_FALSE(m.MayHoldMalformedBytes());
    m.SetSel(1, 1);
    m.ReplaceSel("\xE2\x82");
    EXPECT_TRUE(m.MayHoldMalformedBytes()) << "brought in by a change";
    EXPECT_TRUE(m.Undo());
    EXPECT_EQ(m.Text(), "ab\xC3\xA9");
    EXPECT_FALSE(m.MayHoldMalformedBytes()) << "a change of the whole text looks again";
}

} // namespace

// Undo keeps only the range a change replaced; whatever the changes (typing runs, malformed
// bytes whose seams make the characters be counted again), undoing must give back the text as it
// was before the last change, and undoing again the text after it, with the counts and stops
// that text gives.
TEST(EditModel, UndoGivesBackTheTextBeforeTheLastChange) {
    const char* pieces[] = {"a", "\xC3\xA9", "\xCC\x81", "\xFF", "\xE2\x82", "\x82\xAC", "xyz"};
    const char32_t typed[] = {U'q', U'\u00E9', U'\u0301', U'\U0001F469'};
    Walk next{11u};
    EditModel m;
    m.SetText("undo me");
    m.CaretStops();
    std::string beforeLast; // the text before the last change that undo gives back
    bool typing = false;
    for (int step = 0; step < 600; ++step) {
        const std::string text = m.Text();
        const int length = m.Length();
        bool changed = false;
        switch (next() % 6) {
        case 0:
            m.SetSel(static_cast<int>(next() % static_cast<unsigned>(length + 1)),
                     static_cast<int>(next() % static_cast<unsigned>(length + 1)));
            typing = false;
            break;
        case 1:
            changed = m.ReplaceSel(pieces[next() % std::size(pieces)]);
            typing = false;
            break;
        case 2:
            changed = m.Backspace();
            typing = false;
            break;
        case 3: {
            const bool continues = typing && m.SelLength() == 0;
            changed = m.TypeChar(typed[next() % std::size(typed)]);
            typing = changed;
            // A run is undone as one step: the text before it stays what undo gives back.
            changed = changed && !continues;
            break;
        }
        default: {
            const bool undone = m.Undo();
            typing = false;
            if (undone) {
                ASSERT_EQ(m.Text(), beforeLast) << step;
                beforeLast = text;
            }
            break;
        }
        }
        if (changed)
            beforeLast = text;
        ASSERT_EQ(m.Length(), Utf8Length(m.Text())) << step;
        ASSERT_EQ(m.CaretStops(), GraphemeBoundaries(m.Text())) << step;
        if (!IsValidUtf8(m.Text())) {
            ASSERT_TRUE(m.MayHoldMalformedBytes()) << step;
        }
    }
}
