// The memo's model alone (editing and the caret over lines), then the memo as a user drives it:
// typing, the caret keys by shown row, Lines kept in step both ways, word wrap, its scroll bars
// and the wheel, its switches (WantReturns, WantTabs, ReadOnly, MaxLength), its form file and
// its pictures; the clipboard, undo, selecting with the mouse and the edit menu.

#include "qeledit/framework/controls/Memo.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/EditContextMenu.h"
#include "qeledit/framework/controls/MenuItem.h"
#include "qeledit/framework/controls/MenuWindow.h"
#include "qeledit/framework/controls/PopupMenu.h"
#include "qeledit/framework/controls/ScrollBar.h"
#include "qeledit/framework/win/EditClipboard.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/Window.h"

#include <functional>
#include <string>
#include <vector>

using namespace fw;

namespace {

// Tests the same editing rules at two levels: TMemoModel called directly, without a window, and
// TMemo on a form driven by keys, mouse and window messages. Tables of model edits give each row a
// new model, while the rows of a memo table share one memo, so their loops set the text and the
// switches again before they act. Positions are written in two ways: the model takes line and then
// column, whereas the memo's POINT holds the column in x and the line in y. A line break counts as
// one character throughout, in lengths, limits and selections.
TEST(MemoModelTest, EditsAndMovesOverLines) {
    struct Case {
        const char* what;
        std::function<void(TMemoModel&)> act;
        std::string text;
        int line;
        int column;
    };
    const Case cases[] = {
        {"typing", [](TMemoModel& m) { m.Insert("xy"); }, "xyab\ncd", 0, 2},
        {"a break splits the line",
         [](TMemoModel& m) {
             m.MoveTo(0, 1);
             m.Insert("\n");
         },
         "a\nb\ncd", 1, 0},
        {"Backspace at a line start joins",
         [](TMemoModel& m) {
             m.MoveTo(1, 0);
             m.Backspace();
         },
         "abcd", 0, 2},
        {"Delete at a line end joins",
         [](TMemoModel& m) {
             // Column 9 lies past the end of "ab" and is brought back to 2, so Delete meets the
             // line break and joins the lines.
             m.MoveTo(0, 9);
             m.Delete();
         },
         "abcd", 0, 2},
        {"Right at a line end goes down",
         [](TMemoModel& m) {
             m.MoveTo(0, 2);
             m.Right();
         },
         "ab\ncd", 1, 0},
        {"Left at a line start goes up",
         [](TMemoModel& m) {
             m.MoveTo(1, 0);
             m.Left();
         },
         "ab\ncd", 0, 2},
        {"the end of the text", [](TMemoModel& m) { m.DocumentEnd(); }, "ab\ncd", 1, 2},
        {"a combining mark goes with its letter",
         [](TMemoModel& m) {
             m.SetText("e\xCC\x81x");
             // One step passes the letter and its mark together, yet the column becomes 2. Columns
             // therefore count neither bytes, which would give 3, nor whole clusters, which would
             // give 1.
             m.Right();
         },
         "e\xCC\x81x", 0, 2},
        {"Backspace takes the whole cluster",
         [](TMemoModel& m) {
             m.SetText("e\xCC\x81x");
             m.MoveTo(0, 2);
             m.Backspace();
         },
         "x", 0, 0},
        {"the limit cuts what is typed, a break counting one",
         [](TMemoModel& m) {
             // "ab\ncd" counts five with its break, so a limit of 7 leaves room for two: the new
             // break and the x. The y and z are dropped.
             m.SetMaxLength(7);
             m.DocumentEnd();
             m.Insert("\nxyz");
         },
         "ab\ncd\nx", 2, 1},
        {"a selection is replaced by what is typed",
         [](TMemoModel& m) {
             m.Right(true);
             m.Right(true);
             m.Insert("X");
         },
         "X\ncd", 0, 1},
        {"Backspace takes a selection over a line break",
         [](TMemoModel& m) {
             m.MoveTo(0, 1);
             m.MoveTo(1, 1, true);
             m.Backspace();
         },
         "ad", 0, 1},
        {"a move without Extend drops the selection",
         [](TMemoModel& m) {
             m.Right(true);
             // Moves on from column 1 to 2 and drops the selected "a". Delete then takes the line
             // break; had the selection stayed, it would have taken the "a" instead.
             m.Right();
             m.Delete();
         },
         "abcd", 0, 2},
        {"select all, then Delete",
         [](TMemoModel& m) {
             m.SelectAll();
             m.Delete();
         },
         "", 0, 0},
        {"CR LF and CR split too", [](TMemoModel& m) { m.SetText("a\r\nb\rc"); }, "a\nb\nc", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMemoModel model;
        model.SetText("ab\ncd");
        c.act(model);
        EXPECT_EQ(model.Text(), c.text);
        EXPECT_EQ(model.CaretLine(), c.line);
        EXPECT_EQ(model.CaretColumn(), c.column);
    }
}

// One form with one memo that already has the focus, so a test can type at once. The tests change
// the memo through its window or its properties and compare Text, Lines and the selection.
// OnChange is connected before the memo is used, so changes_ counts from the first edit.
class MemoTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form_ = MakeForm(320, 240);
        form_->SetColor(clBtnFace);
        memo_ = new TMemo(form_);
        memo_->SetParent(form_);
        memo_->SetBounds(10, 10, 200, 100);
        memo_->SetOnChange([this](TObject*) { ++changes_; });
        Pump();
        memo_->SetFocus();
        Pump();
    }
    // Copies the lines out through the Lines property. Comparing this as well as Text shows that
    // both views hold the same content after an edit.
    std::vector<std::string> LinesNow() const {
        std::vector<std::string> lines;
        for (int i = 0; i < memo_->Lines()->Count(); ++i)
            lines.push_back(memo_->Lines()->Get(i));
        return lines;
    }

    TForm* form_ = nullptr;
    TMemo* memo_ = nullptr;
    int changes_ = 0;
};

TEST(MemoModelTest, TheSelectedTextRunsOverLines) {
    TMemoModel model;
    model.SetText("ab\ncd");
    model.MoveTo(1, 1);
    model.MoveTo(0, 1, true); // backwards: the anchor stays after
    EXPECT_EQ(model.SelText(), "b\nc");
    // Start and end come out in text order although the caret was moved backwards from (1, 1) to
    // (0, 1).
    EXPECT_EQ(model.SelStart(), (TMemoModel::Pos{0, 1}));
    EXPECT_EQ(model.SelEnd(), (TMemoModel::Pos{1, 1}));
}

TEST_F(MemoTest, ShiftSelectsAndTypingReplacesTheSelection) {
    memo_->SetText("first line\nsecond line");
    Press(VK_RIGHT);
    // The caret goes from column 1 of the first line to column 1 of the second, so the selection
    // takes the rest of the first line, the break and one letter.
    Chord({VK_SHIFT}, VK_DOWN);
    EXPECT_EQ(memo_->SelText(), "irst line\ns");
    TypeChars("-");
    EXPECT_EQ(memo_->Text(), "f-econd line");
    Chord({VK_CONTROL}, 'A');
    EXPECT_EQ(memo_->SelText(), "f-econd line");
    memo_->SetCaretPos(POINT{2, 0});
    InjectKeyDown(VK_SHIFT);
    Click(memo_, 150, 5); // past the end of the row
    InjectKeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(memo_->SelText(), "econd line") << "Shift with a click selects to it";
    const std::string path = SavePng(form_, "qel_memo_selection.png");
    // Pixel reads from the painted form, so the point inside the memo is converted to form
    // coordinates by way of the screen.
    const POINT at = form_->ScreenToClient(memo_->ClientToScreen(POINT{40, 3}));
    EXPECT_EQ(Surface::ColorRefFromArgb(Pixel(form_, at.x, at.y)) & 0xFFFFFF,
              ColorToRGB(clHighlight))
        << path;
}

TEST_F(MemoTest, TypingShowsInLinesAndLinesShowInTheMemo) {
    TypeChars("one");
    Press(VK_RETURN);
    TypeChars("two");
    EXPECT_EQ(memo_->Text(), "one\ntwo");
    EXPECT_EQ(LinesNow(), (std::vector<std::string>{"one", "two"}));
    // One change for each character and one for the break: 3 + 1 + 3.
    EXPECT_EQ(changes_, 7);
    // The caret goes to the start of "two", so that Backspace meets the break and joins the two
    // lines.
    Press(VK_HOME);
    Press(VK_BACK);
    EXPECT_EQ(LinesNow(), (std::vector<std::string>{"onetwo"}));

    memo_->Lines()->Add("three");
    EXPECT_EQ(memo_->Text(), "onetwo\nthree");
    Chord({VK_CONTROL}, VK_END);
    EXPECT_EQ(memo_->CaretPos().y, 1);
    EXPECT_EQ(memo_->CaretPos().x, 5);
}

TEST_F(MemoTest, TheSwitchesDecideWhatTheKeysDo) {
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<void()> act;
        std::string text;
    };
    const Case cases[] = {
        {"Enter breaks the line", [] {}, [&] { Press(VK_RETURN); }, "ab\n"},
        {"without WantReturns Enter is the form's", [&] { memo_->SetWantReturns(false); },
         [&] { Press(VK_RETURN); }, "ab"},
        {"Tab moves on without WantTabs", [] {}, [&] { Press(VK_TAB); }, "ab"},
        {"with WantTabs Tab is typed", [&] { memo_->SetWantTabs(true); }, [&] { Press(VK_TAB); },
         "ab\t"},
        {"ReadOnly types nothing", [&] { memo_->SetReadOnly(true); },
         [&] {
             TypeChars("x");
             Press(VK_BACK);
             Press(VK_RETURN);
         },
         "ab"},
        {"MaxLength stops typing", [&] { memo_->SetMaxLength(3); }, [&] { TypeChars("xyz"); },
         "abx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The switches and the text keep what the row before gave them, so all of them return to a
        // known state here. The focus is set again too, since the row with Tab lets that key move
        // on.
        memo_->SetWantReturns(true);
        memo_->SetWantTabs(false);
        memo_->SetReadOnly(false);
        memo_->SetMaxLength(0);
        memo_->SetText("ab");
        memo_->SetFocus();
        Pump();
        // Puts the caret after "ab", so a typed character is added at the end. With a limit of 3
        // there is room for one more, and "xyz" leaves only the x.
        Chord({VK_CONTROL}, VK_END);
        c.set();
        c.act();
        EXPECT_EQ(memo_->Text(), c.text);
    }
    EXPECT_THROW(memo_->SetMaxLength(-1), EInvalidOperation);
}

TEST_F(MemoTest, WrappedRowsAndTheCaretKeys) {
    memo_->SetText("short\nthis line is long enough to wrap over more than one row here\nend");
    // The text has three lines, so more than three rows means that at least one line takes
    // several. Without that the caret checks below would prove nothing.
    ASSERT_GT(memo_->RowCount(), 3) << "the long line wraps";
    memo_->SetCaretPos(POINT{3, 0});
    Press(VK_DOWN);
    EXPECT_EQ(memo_->CaretPos().y, 1);
    EXPECT_LE(memo_->CaretPos().x, 4) << "Down keeps the x";
    Press(VK_DOWN);
    EXPECT_EQ(memo_->CaretPos().y, 1) << "the next row of the same line";
    // Columns count from the start of the line and not of the row, so on the second row of the
    // long line the column is larger although the caret keeps its place on screen.
    EXPECT_GT(memo_->CaretPos().x, 10);
    Press(VK_HOME);
    const int rowStart = memo_->CaretPos().x;
    EXPECT_GT(rowStart, 0) << "Home goes to the start of the row, not of the line";
    Chord({VK_CONTROL}, VK_HOME);
    EXPECT_EQ(memo_->CaretPos().x, 0);
    EXPECT_EQ(memo_->CaretPos().y, 0);
    Press(VK_NEXT);
    EXPECT_GT(memo_->CaretPos().y, 0);

    // Taken before the font changes. Doubling the size has to break the lines afresh without the
    // text being set again.
    const int rows = memo_->RowCount();
    memo_->Font()->SetSize(memo_->Font()->Size() * 2);
    EXPECT_GT(memo_->RowCount(), rows) << "a larger font wraps into more rows";

    // Without wrapping a row is a line again, so the count returns to the three lines of the text,
    // whatever the font.
    memo_->SetWordWrap(false);
    EXPECT_EQ(memo_->RowCount(), 3);
}

TEST_F(MemoTest, ScrollBarsAndTheWheelScrollTheRows) {
    memo_->SetScrollBars(ssBoth);
    std::string text;
    // Each row ends with a break, so the text has thirty filled lines and an empty one after them,
    // more than the memo can show.
    for (int i = 0; i < 30; ++i)
        text += "row " + std::to_string(i) + "\n";
    memo_->SetText(text);
    ASSERT_NE(memo_->VertScrollBar(), nullptr);
    EXPECT_EQ(memo_->HorzScrollBar(), nullptr) << "wrapped text needs no horizontal bar";
    const POINT p = ScreenPoint(memo_, 20, 20);
    InjectMouseWheel(-2 * WHEEL_DELTA, p.x, p.y);
    Pump();
    // A notch is three rows, and the two notches down from the top make 6. The bar's position has
    // to follow the same number.
    EXPECT_EQ(memo_->TopRow(), 6);
    EXPECT_EQ(memo_->VertScrollBar()->Position(), 6);
    TScrollBar* bar = memo_->VertScrollBar();
    Click(bar, 8, 5);
    EXPECT_EQ(memo_->TopRow(), 5) << "its arrow scrolls a row";
    Chord({VK_CONTROL}, VK_END);
    // The caret is on the last row, so the view ends there: the first row shown is the number of
    // rows less one page.
    EXPECT_EQ(memo_->TopRow(), memo_->RowCount() - bar->PageSize()) << "the caret in view";

    memo_->SetWordWrap(false);
    memo_->SetText(std::string(80, 'w'));
    ASSERT_NE(memo_->HorzScrollBar(), nullptr);
    EXPECT_TRUE(memo_->HorzScrollBar()->Enabled()) << "a line wider than the memo";
    // Brings the text back to its left end, so the wheel step below can be compared with a count
    // from zero.
    Chord({VK_CONTROL}, VK_HOME);
    ASSERT_EQ(memo_->HorzScrollBar()->Position(), 0);
    InjectMouseHWheel(WHEEL_DELTA, p.x, p.y);
    Pump();
    EXPECT_EQ(memo_->HorzScrollBar()->Position(), 3 * memo_->HorzScrollBar()->SmallChange())
        << "the horizontal wheel moves the text sideways";
}

TEST_F(MemoTest, FormFileRoundTrip) {
    // Must come before ReadForm, which creates the memo from the class name TMemo in the text.
    RegisterControlsClasses();
    constexpr const char* kText = R"(object Main: TForm
  object Notes: TMemo
    Left = 8
    Top = 8
    Width = 180
    Height = 90
    Lines.Strings = (
      'first'
      'second')
    MaxLength = 200
    ScrollBars = ssVertical
    TabOrder = 0
    WantTabs = True
    WordWrap = False
  end
end
)";
    TForm* form = MakeForm(200, 160);
    ReadForm(kText, *form);
    auto* notes = dynamic_cast<TMemo*>(form->FindComponent("Notes"));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->Text(), "first\nsecond");
    EXPECT_EQ(notes->MaxLength(), 200);
    EXPECT_EQ(notes->ScrollBars(), ssVertical);
    EXPECT_TRUE(notes->WantTabs());
    EXPECT_FALSE(notes->WordWrap());
    // Writes the form that was just read. The values set in the text must come back, and values at
    // their defaults must stay out, so the file does not grow by being loaded and saved.
    const std::string written = WriteComponent(*form);
    for (const char* line : {"'first'", "'second'", "MaxLength = 200", "ScrollBars = ssVertical",
                             "WantTabs = True", "WordWrap = False"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(written.find(line), std::string::npos) << written;
    }
    EXPECT_EQ(written.find("WantReturns"), std::string::npos) << "a default is not written";
    EXPECT_EQ(written.find("TScrollBar"), std::string::npos);
}

TEST_F(MemoTest, PaintsItsTextCaretAndBars) {
    memo_->SetScrollBars(ssVertical);
    memo_->SetText("The quick brown fox jumps over the lazy dog, and then it runs away.\n"
                   "Second line\nThird\nFourth\nFifth\nSixth\nSeventh");
    auto* off = new TMemo(form_);
    off->SetParent(form_);
    off->SetBounds(10, 130, 200, 60);
    off->SetText("Disabled memo");
    off->SetEnabled(false);
    // The start of the second line, so that the caret stands at the left edge of the text, in the
    // pixel column that is scanned below.
    memo_->SetCaretPos(POINT{0, 1});
    Pump();
    const std::string path = SavePng(form_, "qel_memo_states.png");
    // The caret: a one-pixel bar of the text colour at the left of its row.
    const Surface& s = Paint(form_);
    const POINT origin = form_->ClientToScreen(POINT{0, 0});
    int caretInk = 0;
    for (int y = 0; y < 100; ++y) {
        // The scan goes down one pixel column, two pixels in from the left, where the text starts.
        // It covers a height of 100 because the caret's row depends on how the first line wraps.
        const POINT at = memo_->ClientToScreen(POINT{2, y});
        caretInk += (Surface::ColorRefFromArgb(s.Pixel(at.x - origin.x, at.y - origin.y)) &
                     0xFFFFFF) == ColorToRGB(clWindowText);
    }
    EXPECT_GT(caretInk, 8) << path;
}

} // namespace

TEST(MemoModelTest, UndoTakesBackOneStepAndAgainBringsItBack) {
    struct Case {
        const char* what;
        std::function<void(TMemoModel&)> act;
        // Undo keeps a single step, and taking it back is itself a step: the first Undo gives this
        // text and a second one gives afterRedo. There is no separate call for redo.
        std::string afterUndo;
        std::string afterRedo;
    };
    const Case cases[] = {
        {"a typing run is one step",
         [](TMemoModel& m) {
             // Type adds to the current run, a line break included, so one Undo removes all three.
             // Insert, used below for a paste, is a step of its own.
             m.Type("x");
             m.Type("y");
             m.Type("\n");
         },
         "ab\ncd", "xy\nab\ncd"},
        {"a move ends the typing run",
         [](TMemoModel& m) {
             m.Type("x");
             // Ends the run, so only the y typed afterwards is undone and the x stays.
             m.MoveTo(1, 0);
             m.Type("y");
         },
         "xab\ncd", "xab\nycd"},
        {"a paste is a step of its own",
         [](TMemoModel& m) {
             m.Type("x");
             m.Insert("P");
         },
         "xab\ncd", "xPab\ncd"},
        {"a deletion ends the run",
         [](TMemoModel& m) {
             // The x is typed and then deleted, so Undo brings the x back rather than returning to
             // the text before it.
             m.Type("x");
             m.Backspace();
         },
         "xab\ncd", "ab\ncd"},
        {"typing over a selection is a new step",
         [](TMemoModel& m) {
             m.Type("x");
             // Selects "ab\ncd" after the x. Typing y over it starts a new step, so Undo restores
             // the selected text as well as removing the y.
             m.MoveTo(1, 2, true);
             m.Type("y");
         },
         "xab\ncd", "xy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMemoModel model;
        model.SetText("ab\ncd");
        EXPECT_FALSE(model.CanUndo());
        c.act(model);
        ASSERT_TRUE(model.Undo());
        EXPECT_EQ(model.Text(), c.afterUndo);
        ASSERT_TRUE(model.Undo());
        EXPECT_EQ(model.Text(), c.afterRedo);
    }
    TMemoModel model;
    model.Type("x");
    model.SetText("new");
    EXPECT_FALSE(model.CanUndo()) << "a text set anew has nothing to undo";
}

TEST(MemoModelTest, PastedBreaksAndTheLimit) {
    TMemoModel model;
    model.Insert("a\r\nb\rc\nd");
    EXPECT_EQ(model.Lines(), (std::vector<std::string>{"a", "b", "c", "d"}));
    model.SetText("xy");
    // The text "xy" leaves room for three, and "1\n2" fills it. The result "x1\n2y" counts exactly
    // five.
    model.SetMaxLength(5);
    model.MoveTo(0, 1);
    model.Insert("1\n234");
    EXPECT_EQ(model.Text(), "x1\n2y") << "cut to the room left, the break counting one";
    // All five characters are selected, so replacing them frees the whole limit and five of the
    // seven letters go in.
    model.SelectAll();
    model.Insert("abcdefg");
    EXPECT_EQ(model.Text(), "abcde") << "the selection makes room first";
}

TEST_F(MemoTest, ClipboardKeysAndMessages) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string text;
        std::string clipboard;
    };
    const Case cases[] = {
        {"Ctrl+C copies", [&] { Chord({VK_CONTROL}, 'C'); }, "one\ntwo", "e\ntw"},
        {"Ctrl+Ins copies", [&] { Chord({VK_CONTROL}, VK_INSERT); }, "one\ntwo", "e\ntw"},
        {"Ctrl+X cuts", [&] { Chord({VK_CONTROL}, 'X'); }, "ono", "e\ntw"},
        {"Shift+Del cuts", [&] { Chord({VK_SHIFT}, VK_DELETE); }, "ono", "e\ntw"},
        {"Ctrl+V pastes over the selection", [&] { Chord({VK_CONTROL}, 'V'); }, "onclip\nboardo",
         "clip\nboard"},
        {"Shift+Ins pastes", [&] { Chord({VK_SHIFT}, VK_INSERT); }, "onclip\nboardo",
         "clip\nboard"},
        {"WM_COPY", [&] { SendMessageA(memo_->Handle(), WM_COPY, 0, 0); }, "one\ntwo", "e\ntw"},
        {"WM_CUT", [&] { SendMessageA(memo_->Handle(), WM_CUT, 0, 0); }, "ono", "e\ntw"},
        {"WM_PASTE", [&] { SendMessageA(memo_->Handle(), WM_PASTE, 0, 0); }, "onclip\nboardo",
         "clip\nboard"},
        {"WM_CLEAR", [&] { SendMessageA(memo_->Handle(), WM_CLEAR, 0, 0); }, "ono", "clip\nboard"},
        {"MaxLength cuts the paste",
         [&] {
             // Removing the selection leaves "ono", three characters, so five of the pasted text
             // fit: "clip" and its break.
             memo_->SetMaxLength(8);
             Chord({VK_CONTROL}, 'V');
         },
         "onclip\no", "clip\nboard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last row sets a limit, and each row changes the text, so everything is set again.
        // The clipboard gets its own text first, which shows whether a row copied something over
        // it or left it alone.
        memo_->SetMaxLength(0);
        memo_->SetText("one\ntwo");
        ProcessClipboard().SetText("clip\nboard");
        memo_->SetCaretPos(POINT{2, 0});
        Chord({VK_SHIFT}, VK_DOWN); // "e\ntw"
        // Stops the test if the selection is not the expected one, since every result in the table
        // is worked out from it. Cutting it from "one\ntwo", for instance, leaves "on" and "o".
        ASSERT_EQ(memo_->SelText(), "e\ntw");
        c.act();
        EXPECT_EQ(memo_->Text(), c.text);
        EXPECT_EQ(ProcessClipboard().GetText(), c.clipboard);
    }
}

TEST_F(MemoTest, CtrlZUndoesTheTypingRunAndAgainRedoes) {
    memo_->SetText("ab");
    Chord({VK_CONTROL}, VK_END);
    TypeChars("xyz");
    Press(VK_BACK);
    EXPECT_EQ(memo_->Text(), "abxy");
    EXPECT_NE(SendMessageA(memo_->Handle(), EM_CANUNDO, 0, 0), 0);
    Chord({VK_CONTROL}, 'Z');
    EXPECT_EQ(memo_->Text(), "abxyz") << "the Backspace was a step of its own";
    Chord({VK_CONTROL}, 'Z');
    EXPECT_EQ(memo_->Text(), "abxy") << "a second Ctrl+Z brings the step back";
    // Moves the caret in front of the y and begins a new typing run, so that "12" can be taken
    // back without touching what was typed earlier.
    Press(VK_LEFT);
    TypeChars("12");
    EXPECT_EQ(memo_->Text(), "abx12y");
    EXPECT_EQ(SendMessageA(memo_->Handle(), WM_UNDO, 0, 0), TRUE);
    EXPECT_EQ(memo_->Text(), "abxy") << "the whole run at once";
    EXPECT_EQ(LinesNow(), (std::vector<std::string>{"abxy"}));
    // The line is added by code and not by the user. The text no longer matches the stored step,
    // so the memo must report that nothing can be undone.
    memo_->Lines()->Add("more");
    EXPECT_EQ(SendMessageA(memo_->Handle(), EM_CANUNDO, 0, 0), 0)
        << "Lines changed in code leave nothing to undo";
}

TEST_F(MemoTest, ReadOnlyRefusesWhatWouldChangeTheText) {
    const std::function<void()> acts[] = {
        [&] { Chord({VK_CONTROL}, 'V'); },
        [&] { Chord({VK_SHIFT}, VK_INSERT); },
        [&] { Chord({VK_CONTROL}, 'X'); },
        [&] { Chord({VK_SHIFT}, VK_DELETE); },
        [&] { Chord({VK_CONTROL}, 'Z'); },
        [&] { SendMessageA(memo_->Handle(), WM_PASTE, 0, 0); },
        [&] { SendMessageA(memo_->Handle(), WM_CUT, 0, 0); },
        [&] { SendMessageA(memo_->Handle(), WM_CLEAR, 0, 0); },
        [&] { SendMessageA(memo_->Handle(), WM_UNDO, 0, 0); },
    };
    int i = 0;
    for (const auto& act : acts) {
        SCOPED_TRACE(i++);
        // Read-only goes off first, because the typing that prepares an undo step would be refused
        // otherwise. It comes on again only when the text, the undo step and the selection are
        // ready.
        memo_->SetReadOnly(false);
        memo_->SetText("one");
        Chord({VK_CONTROL}, VK_END);
        TypeChars("!"); // something to undo
        // Gives the cut and clear commands something to remove and the pastes something to
        // replace, so an unchanged text is due to ReadOnly.
        Chord({VK_CONTROL}, 'A');
        memo_->SetReadOnly(true);
        ProcessClipboard().SetText("clip");
        act();
        EXPECT_EQ(memo_->Text(), "one!");
    }
    // The memo is still read-only from the last round, with "one!" selected and "clip" on the
    // clipboard, so the new clipboard text must come from this key.
    Chord({VK_CONTROL}, 'X');
    EXPECT_EQ(ProcessClipboard().GetText(), "one!") << "a read-only cut still copies";
}

TEST_F(MemoTest, DraggingSelectsAndADoubleClickSelectsAWord) {
    // Keeps each line on one row, so the y of a line is its number times the row height.
    memo_->SetWordWrap(false);
    memo_->SetText("alpha beta\ngamma delta\nepsilon");
    TCanvas& canvas = *memo_->Canvas();
    // The canvas must measure with the memo's own font; otherwise the pixel positions worked out
    // below would fall on other letters.
    canvas.SetFont(*memo_->Font());
    const int row = canvas.TextHeight("Ag");
    // At the end of the text's first characters, the text starting 2 pixels in.
    const auto after = [&](const char* prefix) { return 2 + canvas.TextWidth(prefix); };
    MouseDown(memo_, after("a"), row / 2);
    // The memo is 200 wide, so 300 is far beyond the end of the second line and the selection
    // reaches to its last letter.
    MouseMove(memo_, 300, row + row / 2); // outside the memo: the capture keeps it
    EXPECT_EQ(memo_->SelText(), "lpha beta\ngamma delta");
    MouseMove(memo_, after("g"), row + row / 2);
    EXPECT_EQ(memo_->SelText(), "lpha beta\ng") << "back along the second row";
    const std::string path = SavePng(form_, "qel_memo_drag.png");
    const POINT blank =
        form_->ScreenToClient(memo_->ClientToScreen(POINT{after("alpha") + 1, row / 2}));
    EXPECT_EQ(Surface::ColorRefFromArgb(Pixel(form_, blank.x, blank.y)) & 0xFFFFFF,
              ColorToRGB(clHighlight))
        << "the dragged-over blank shows selected: " << path;
    MouseUp(memo_, after("g"), row + row / 2);
    // The pointer goes on to the third line with the button up, and the selection must not follow.
    MouseMove(memo_, after("g"), 2 * row + row / 2);
    EXPECT_EQ(memo_->SelText(), "lpha beta\ng") << "the release ends the drag";

    DoubleClick(memo_, after("gamma de"), row + row / 2);
    EXPECT_EQ(memo_->SelText(), "delta");
    DoubleClick(memo_, 150, row / 2);
    EXPECT_EQ(memo_->SelText(), "beta") << "past the end of the line, the word before";
}

TEST_F(MemoTest, TheEditMenuFollowsTheMemosState) {
    struct Case {
        const char* what;
        std::string text;
        bool select;
        bool readOnly;
        bool typed;
        const char* clipboard;
        // One character for each command in menu order: its letter from letters when enabled, a
        // dot when not. ".tcPdA" means that all but the first can be chosen.
        const char* enabled;
    } cases[] = {
        {"empty", "", false, false, false, "", "......"},
        {"empty, text on the clipboard", "", false, false, false, "clip", "...P.."},
        {"selected", "one\ntwo", true, false, false, "clip", ".tcPdA"},
        {"selected, read-only", "one\ntwo", true, true, false, "clip", "..c..A"},
        {"after typing", "one", false, false, true, "", "U....A"},
    };
    const char letters[] = "UtcPdA";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        memo_->SetReadOnly(false);
        memo_->SetText(c.text);
        if (c.typed)
            TypeChars("!");
        if (c.select)
            Chord({VK_CONTROL}, 'A');
        // Set after the typing and the selecting, because a read-only memo would refuse the typed
        // character.
        memo_->SetReadOnly(c.readOnly);
        ProcessClipboard().SetText(c.clipboard);
        // The right click must keep the selection: the rows that select all expect the copy
        // command to be enabled when the menu opens.
        Click(memo_, 20, 10, MouseButton::Right);
        ASSERT_TRUE(MenuIsOpen());
        TMenuItem* items = OpenMenuWindows()[0]->MenuItems();
        ASSERT_EQ(items, EditContextMenu()->Items());
        std::string enabled;
        // Separators add nothing to the string, so its length is the number of commands seen so
        // far and picks the matching letter for the next one.
        for (int i = 0; i < items->Count(); ++i)
            if (!items->Items(i)->IsLine())
                enabled += items->Items(i)->Enabled() ? letters[enabled.size()] : '.';
        EXPECT_EQ(enabled, c.enabled);
        // The menu is closed before the next row, which sends its keys and its click to the memo
        // again.
        CloseMenus();
    }
}

TEST_F(MemoTest, TheEditMenuFromTheKeyboardSendsItsCommands) {
    memo_->SetText("one\ntwo");
    ProcessClipboard().SetText("");
    Chord({VK_SHIFT}, VK_F10);
    ASSERT_TRUE(MenuIsOpen());
    Press('A'); // Select All
    EXPECT_FALSE(MenuIsOpen());
    EXPECT_EQ(memo_->SelText(), "one\ntwo");
    Press(VK_APPS);
    ASSERT_TRUE(MenuIsOpen());
    // Works on the selection made by the first menu, which has to survive the opening of the
    // second one.
    Press('T'); // Cut
    EXPECT_EQ(memo_->Text(), "");
    EXPECT_EQ(ProcessClipboard().GetText(), "one\ntwo");

    auto* own = new TPopupMenu(form_);
    own->Items()->Add(new TMenuItem(own));
    // From here the memo has a menu of its own, and the same right click must open that one in
    // place of the shared edit menu.
    memo_->SetPopupMenu(own);
    Click(memo_, 20, 10, MouseButton::Right);
    ASSERT_TRUE(MenuIsOpen());
    EXPECT_EQ(OpenMenuWindows()[0]->MenuItems(), own->Items()) << "its own menu, not the edit's";
    CloseMenus();
}

TEST_F(MemoTest, TheWindowTextAndSelectionAreTheMemos) {
    memo_->SetText("one\ntwo");
    char buffer[6] = {};
    // Three letters, one break and three letters make 7; the terminating null is not counted.
    EXPECT_EQ(SendMessageA(memo_->Handle(), WM_GETTEXTLENGTH, 0, 0), 7);
    EXPECT_EQ(
        SendMessageA(memo_->Handle(), WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)),
        5);
    EXPECT_EQ(std::string(buffer), "one\nt") << "cut to the buffer";

    // Offsets run through the whole text from 0, so 2 is the e, 3 the break and 4 the t. The end,
    // 5, is not included.
    SendMessageA(memo_->Handle(), EM_SETSEL, 2, 5);
    EXPECT_EQ(memo_->SelText(), "e\nt") << "the break counts one";
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(memo_->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 5u);
    // A start of 0 with an end of -1 is the standard way to ask an edit control for the whole
    // text.
    SendMessageA(memo_->Handle(), EM_SETSEL, 0, -1);
    EXPECT_EQ(memo_->SelText(), "one\ntwo");
}
