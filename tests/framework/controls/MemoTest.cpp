// The memo's model alone (editing and the caret over lines), then the memo as a user drives it:
// typing, the caret keys by shown row, Lines kept in step both ways, word wrap, its scroll bars
// and the wheel, its switches (WantReturns, WantTabs, ReadOnly, MaxLength), its form file and
// its pictures.

#include "qeledit/framework/controls/Memo.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/ScrollBar.h"
#include "qeledit/framework/win/Input.h"

#include <functional>
#include <string>
#include <vector>

using namespace fw;

namespace {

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
    EXPECT_EQ(model.SelStart(), (TMemoModel::Pos{0, 1}));
    EXPECT_EQ(model.SelEnd(), (TMemoModel::Pos{1, 1}));
}

TEST_F(MemoTest, ShiftSelectsAndTypingReplacesTheSelection) {
    memo_->SetText("first line\nsecond line");
    Press(VK_RIGHT);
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
    EXPECT_EQ(changes_, 7);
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
        memo_->SetWantReturns(true);
        memo_->SetWantTabs(false);
        memo_->SetReadOnly(false);
        memo_->SetMaxLength(0);
        memo_->SetText("ab");
        memo_->SetFocus();
        Pump();
        Chord({VK_CONTROL}, VK_END);
        c.set();
        c.act();
        EXPECT_EQ(memo_->Text(), c.text);
    }
    EXPECT_THROW(memo_->SetMaxLength(-1), EInvalidOperation);
}

TEST_F(MemoTest, WrappedRowsAndTheCaretKeys) {
    memo_->SetText("short\nthis line is long enough to wrap over more than one row here\nend");
    ASSERT_GT(memo_->RowCount(), 3) << "the long line wraps";
    memo_->SetCaretPos(POINT{3, 0});
    Press(VK_DOWN);
    EXPECT_EQ(memo_->CaretPos().y, 1);
    EXPECT_LE(memo_->CaretPos().x, 4) << "Down keeps the x";
    Press(VK_DOWN);
    EXPECT_EQ(memo_->CaretPos().y, 1) << "the next row of the same line";
    EXPECT_GT(memo_->CaretPos().x, 10);
    Press(VK_HOME);
    const int rowStart = memo_->CaretPos().x;
    EXPECT_GT(rowStart, 0) << "Home goes to the start of the row, not of the line";
    Chord({VK_CONTROL}, VK_HOME);
    EXPECT_EQ(memo_->CaretPos().x, 0);
    EXPECT_EQ(memo_->CaretPos().y, 0);
    Press(VK_NEXT);
    EXPECT_GT(memo_->CaretPos().y, 0);

    const int rows = memo_->RowCount();
    memo_->Font()->SetSize(memo_->Font()->Size() * 2);
    EXPECT_GT(memo_->RowCount(), rows) << "a larger font wraps into more rows";

    memo_->SetWordWrap(false);
    EXPECT_EQ(memo_->RowCount(), 3);
}

TEST_F(MemoTest, ScrollBarsAndTheWheelScrollTheRows) {
    memo_->SetScrollBars(ssBoth);
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "row " + std::to_string(i) + "\n";
    memo_->SetText(text);
    ASSERT_NE(memo_->VertScrollBar(), nullptr);
    EXPECT_EQ(memo_->HorzScrollBar(), nullptr) << "wrapped text needs no horizontal bar";
    const POINT p = ScreenPoint(memo_, 20, 20);
    InjectMouseWheel(-2 * WHEEL_DELTA, p.x, p.y);
    Pump();
    EXPECT_EQ(memo_->TopRow(), 6);
    EXPECT_EQ(memo_->VertScrollBar()->Position(), 6);
    TScrollBar* bar = memo_->VertScrollBar();
    Click(bar, 8, 5);
    EXPECT_EQ(memo_->TopRow(), 5) << "its arrow scrolls a row";
    Chord({VK_CONTROL}, VK_END);
    EXPECT_EQ(memo_->TopRow(), memo_->RowCount() - bar->PageSize()) << "the caret in view";

    memo_->SetWordWrap(false);
    memo_->SetText(std::string(80, 'w'));
    ASSERT_NE(memo_->HorzScrollBar(), nullptr);
    EXPECT_TRUE(memo_->HorzScrollBar()->Enabled()) << "a line wider than the memo";
    Chord({VK_CONTROL}, VK_HOME);
    ASSERT_EQ(memo_->HorzScrollBar()->Position(), 0);
    InjectMouseHWheel(WHEEL_DELTA, p.x, p.y);
    Pump();
    EXPECT_EQ(memo_->HorzScrollBar()->Position(), 3 * memo_->HorzScrollBar()->SmallChange())
        << "the horizontal wheel moves the text sideways";
}

TEST_F(MemoTest, FormFileRoundTrip) {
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
    memo_->SetCaretPos(POINT{0, 1});
    Pump();
    const std::string path = SavePng(form_, "qel_memo_states.png");
    // The caret: a one-pixel bar of the text colour at the left of its row.
    const Surface& s = Paint(form_);
    const POINT origin = form_->ClientToScreen(POINT{0, 0});
    int caretInk = 0;
    for (int y = 0; y < 100; ++y) {
        const POINT at = memo_->ClientToScreen(POINT{2, y});
        caretInk += (Surface::ColorRefFromArgb(s.Pixel(at.x - origin.x, at.y - origin.y)) &
                     0xFFFFFF) == ColorToRGB(clWindowText);
    }
    EXPECT_GT(caretInk, 8) << path;
}

} // namespace
