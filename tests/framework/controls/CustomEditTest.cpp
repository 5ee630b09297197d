/*
 * Drives single-line edits on a real form through typed keys, clicks, the clipboard and direct
 * calls, and checks text, selection, window styles and change notifications. The fixture makes a
 * fresh form and empties the clipboard for each test; MakeEdit adds probe edits whose
 * notifications are counted twice, in the virtual Change and in the OnChange handler. Several
 * tests force the window to be recreated and check that the state outlives it. The last ones read
 * the painted surface to see where the text lies and whether emoji have colour. Keyboard input
 * goes to the focused window, so those tests call Focus before they type.
 */
#include "qeledit/framework/controls/CustomEdit.h"

#include "ControlTestFixture.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/PropList.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/Globals.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/GdiFont.h"
#include "qeledit/framework/win/EditClipboard.h"
#include "qeledit/framework/win/Imm.h"
#include "qeledit/framework/win/WindowDcGuard.h"

#include <functional>
#include <string>
#include <vector>

using namespace fw;

namespace {

// Exposes what a derived edit may use, and counts Change.
class TProbeEdit : public TEdit {
public:
    using TCustomEdit::AdjustHeight;
    using TEdit::TEdit;
    // Counts calls of the virtual method, apart from the fixture's onChange_, which counts the
    // event. A test comparing both notices when one happens without the other.
    int changes = 0;

protected:
    // The count is raised before the inherited call because that call may run a handler that
    // deletes this edit; nothing here may touch a member after it returns.
    void Change() override {
        ++changes;
        TEdit::Change();
    }
};

// Measures the font on a screen device context, giving the tests a text height that does not come
// from the edit under test. The old font is selected back before the guard goes out of scope, so
// the context is not given up with Font's handle still in it.
int FontTextHeight(TFont* Font) {
    WindowDcGuard screen(nullptr);
    const HGDIOBJ old = SelectObject(screen.Dc(), Font->Handle());
    TEXTMETRICA tm;
    GetTextMetricsA(screen.Dc(), &tm);
    SelectObject(screen.Dc(), old);
    return tm.tmHeight;
}

// Owns the form and the event counter that the edits of a test share. onChange_ adds up over every
// edit made by MakeEdit, so a test resets it before the step it wants to measure.
class CustomEditTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        // The clipboard belongs to the process, so text copied by an earlier test would otherwise
        // still be there.
        ProcessClipboard().SetText("");
        form_ = MakeForm();
    }

    // The height stays the one the edit took from its font; only place and width are set. The pump
    // at the end lets pending messages run before the test goes on.
    TProbeEdit* MakeEdit(int Top = 10) {
        auto* edit = new TProbeEdit(form_);
        edit->SetParent(form_);
        edit->SetBounds(10, Top, 150, edit->Height());
        edit->SetOnChange([this](TObject*) { ++onChange_; });
        Pump();
        return edit;
    }
    void Focus(TWinControl* Control) {
        Control->SetFocus();
        Pump();
    }
    // Reads the bits from the live window, so a test sees what really reached it and not just what
    // the property says.
    DWORD Style(TWinControl* Control) {
        return static_cast<DWORD>(GetWindowLongA(Control->Handle(), GWL_STYLE));
    }
    DWORD ExStyle(TWinControl* Control) {
        return static_cast<DWORD>(GetWindowLongA(Control->Handle(), GWL_EXSTYLE));
    }

    // The first and last client columns of the edit with ink in the painted form.
    static std::pair<int, int> InkColumns(const Surface& S, TWinControl* Edit) {
        // The surface starts at the form's corner, so a client point is first turned into screen
        // coordinates and then moved back by FormLeft and FormTop.
        const POINT origin = Edit->ClientToScreen(POINT{0, 0});
        int first = -1;
        int last = -1;
        for (int x = 0; x < Edit->ClientWidth(); ++x)
            for (int y = 2; y < Edit->ClientHeight() - 2; ++y)
                if (S.PixelColor(origin.x - FormLeft + x, origin.y - FormTop + y) !=
                    GetSysColor(COLOR_WINDOW)) {
                    // Columns are scanned from left to right, so the first hit stays and the last
                    // one keeps moving. Without any ink both remain -1.
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return std::pair{first, last};
    }

    TForm* form_ = nullptr;
    int onChange_ = 0;
};

TEST_F(CustomEditTest, DefaultsFollowTheClassicEdit) {
    auto* edit = new TEdit(form_);
    EXPECT_EQ(edit->Width(), 121);
    // The 8 pixels on top of the text height are the same allowance that the new style with Ctl3D
    // has in the border test below.
    EXPECT_EQ(edit->Height(), FontTextHeight(edit->Font()) + 8);
    EXPECT_EQ(edit->Color(), clWindow);
    EXPECT_FALSE(edit->ParentColor());
    EXPECT_TRUE(edit->TabStop());
    EXPECT_TRUE(edit->AutoSelect());
    EXPECT_TRUE(edit->AutoSize());
    EXPECT_TRUE(edit->HideSelection());
    EXPECT_EQ(edit->BorderStyle(), bsSingle);
    EXPECT_EQ(edit->CharCase(), ecNormal);
    EXPECT_EQ(edit->MaxLength(), 0);
    EXPECT_EQ(edit->PasswordChar(), '\0');
    EXPECT_FALSE(edit->ReadOnly());
    EXPECT_TRUE(edit->ControlStyle().Contains(csFixedHeight));
    RegisterControlsClasses();
    EXPECT_EQ(GetClass("TEdit"), &TEdit::ClassInfo);
}

TEST_F(CustomEditTest, BorderStyleGivesTheWindowItsFrame) {
    // extraHeight is what the edit adds to its text height: with 8, a font 13 high gives an edit
    // 21 high. Negative values are markers: -1 leaves the height unchecked, and -2 asks only for
    // more than the text plus 4.
    struct Case {
        bool newStyle;
        bool ctl3D;
        TBorderStyle border;
        bool wsBorder;
        bool clientEdge;
        int extraHeight;
    };
    // A single border becomes a sunken client edge only when NewStyleControls and Ctl3D are both
    // on; with either one off it is a plain WS_BORDER line. Without a border neither bit is set,
    // and the height is no longer fixed.
    const Case cases[] = {
        {true, true, bsSingle, false, true, 8},   {true, false, bsSingle, true, false, 6},
        {true, true, bsNone, false, false, -1},   {false, true, bsSingle, true, false, -2},
        {false, false, bsNone, false, false, -1},
    };
    for (const Case& c : cases) {
        NewStyleControls = c.newStyle;
        auto* edit = new TEdit(form_);
        edit->SetParent(form_);
        edit->SetCtl3D(c.ctl3D);
        edit->SetBorderStyle(c.border);
        SCOPED_TRACE(testing::Message() << c.newStyle << c.ctl3D << c.border);
        EXPECT_EQ((Style(edit) & WS_BORDER) != 0, c.wsBorder);
        EXPECT_EQ((ExStyle(edit) & WS_EX_CLIENTEDGE) != 0, c.clientEdge);
        EXPECT_EQ(edit->ControlStyle().Contains(csFixedHeight), c.border == bsSingle);
        const int text = FontTextHeight(edit->Font());
        if (c.extraHeight >= 0) {
            EXPECT_EQ(edit->Height(), text + c.extraHeight);
        } else if (c.extraHeight == -2) { // the old style: a quarter of the smaller font, 4 borders
            EXPECT_GT(edit->Height(), text + 4);
        }
        delete edit;
    }
}

TEST_F(CustomEditTest, AutoSizeFollowsTheFont) {
    TProbeEdit* edit = MakeEdit();
    const int before = edit->Height();
    edit->Font()->SetSize(16);
    EXPECT_EQ(edit->Height(), FontTextHeight(edit->Font()) + 8);
    EXPECT_GT(edit->Height(), before);

    // With AutoSize off the height belongs to the caller: the 40 set here must outlast the change
    // of font.
    edit->SetAutoSize(false);
    edit->SetHeight(40);
    edit->Font()->SetSize(8);
    EXPECT_EQ(edit->Height(), 40);
}

TEST_F(CustomEditTest, EveryChangeOfTextFiresOnChangeOnce) {
    struct Case {
        const char* name;
        std::function<void(TCustomEdit*)> act;
        const char* text;
        int changes;
    };
    // Each row starts from "start" with the caret at 5 and gives the final text and the number of
    // notifications. Typing counts once per character, so "abc" makes 3, while a paste of two
    // characters makes 1. Setting the same text again or moving the caret makes none.
    const Case cases[] = {
        {"typing", [this](TCustomEdit*) { TypeChars("abc"); }, "startabc", 3},
        {"SetText", [](TCustomEdit* e) { e->SetText("xyz"); }, "xyz", 1},
        {"SetText same", [](TCustomEdit* e) { e->SetText("start"); }, "start", 0},
        {"paste",
         [](TCustomEdit* e) {
             ProcessClipboard().SetText("++");
             e->SetSelStart(5);
             e->PasteFromClipboard();
         },
         "start++", 1},
        {"Ctrl+V",
         [this](TCustomEdit* e) {
             ProcessClipboard().SetText("[]");
             e->SetSelStart(0);
             Chord({VK_CONTROL}, 'V');
         },
         "[]start", 1},
        {"Clear", [](TCustomEdit* e) { e->Clear(); }, "", 1},
        {"Backspace",
         [this](TCustomEdit* e) {
             e->SetSelStart(5);
             Press(VK_BACK);
         },
         "star", 1},
        {"caret keys only",
         [this](TCustomEdit*) {
             Press(VK_HOME);
             Press(VK_RIGHT);
         },
         "start", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProbeEdit* edit = MakeEdit();
        edit->SetText("start");
        Focus(edit);
        edit->SetSelStart(5);
        // Reset only now, because filling the edit with "start" is itself a change and would be
        // counted with the step under test.
        onChange_ = 0;
        edit->changes = 0;
        c.act(edit);
        Pump();
        EXPECT_EQ(edit->Text(), c.text);
        EXPECT_EQ(onChange_, c.changes);
        EXPECT_EQ(edit->changes, c.changes);
        delete edit;
    }
}

TEST_F(CustomEditTest, SelectionReadsAndReplacesThroughTheWindow) {
    TProbeEdit* edit = MakeEdit();
    edit->SetText("hello world");
    edit->SetSelStart(6);
    edit->SetSelLength(5);
    EXPECT_EQ(edit->SelStart(), 6);
    EXPECT_EQ(edit->SelLength(), 5);
    EXPECT_EQ(edit->SelText(), "world");
    // Replaces the five selected characters from 6 on and leaves the caret behind the new text, at
    // 6 + 5 = 11, with nothing selected.
    edit->SetSelText("there");
    EXPECT_EQ(edit->Text(), "hello there");
    EXPECT_EQ(edit->SelStart(), 11);
    EXPECT_EQ(edit->SelLength(), 0);

    edit->SelectAll();
    EXPECT_EQ(edit->SelLength(), 11);
    edit->CopyToClipboard();
    EXPECT_EQ(ProcessClipboard().GetText(), "hello there");
    edit->SetSelStart(0);
    edit->SetSelLength(6);
    // Takes the first six characters, including the blank, so the clipboard holds "hello " and the
    // edit keeps "there".
    edit->CutToClipboard();
    EXPECT_EQ(edit->Text(), "there");
    EXPECT_EQ(ProcessClipboard().GetText(), "hello ");
    edit->SelectAll();
    edit->ClearSelection();
    EXPECT_EQ(edit->Text(), "");
    EXPECT_TRUE(edit->CanUndo());
    edit->Undo();
    EXPECT_EQ(edit->Text(), "there");
}

TEST_F(CustomEditTest, ReadOnlyRefusesInputButNotCode) {
    TProbeEdit* edit = MakeEdit();
    edit->SetText("fixed");
    edit->SetReadOnly(true);
    EXPECT_NE(Style(edit) & ES_READONLY, 0u);
    Focus(edit);
    edit->SetSelStart(5);
    onChange_ = 0;
    TypeChars("xy");
    Press(VK_BACK);
    Press(VK_DELETE);
    EXPECT_EQ(edit->Text(), "fixed");
    EXPECT_EQ(onChange_, 0);
    // Read-only stops the keys above but not this call. The "!" goes in at position 5 and the
    // caret ends up behind it, which is why the "?" typed later lands at the very end.
    edit->SetSelText("!");
    EXPECT_EQ(edit->Text(), "fixed!");
    edit->SetReadOnly(false);
    TypeChars("?");
    EXPECT_EQ(edit->Text(), "fixed!?");
}

TEST_F(CustomEditTest, MaxLengthLimitsTypingAndSurvivesANewWindow) {
    TProbeEdit* edit = MakeEdit();
    edit->SetMaxLength(4);
    Focus(edit);
    TypeChars("abcdef");
    EXPECT_EQ(edit->Text(), "abcd");
    edit->SetText("longer text");
    EXPECT_EQ(edit->Text(), "longer text"); // code may exceed the limit

    edit->SetText("");
    // The limit of 4 has to reach the new window too: of "123456" only "1234" may get in. The edit
    // is focused again before typing.
    edit->SetHideSelection(false); // recreates the window
    Focus(edit);
    TypeChars("123456");
    EXPECT_EQ(edit->Text(), "1234");
    // A refused value must leave the earlier limit in place.
    EXPECT_THROW(edit->SetMaxLength(-1), EInvalidOperation);
    EXPECT_EQ(edit->MaxLength(), 4);
}

TEST_F(CustomEditTest, TextModifiedAndPasswordSurviveRecreation) {
    TProbeEdit* edit = MakeEdit();
    Focus(edit);
    TypeChars("typed");
    EXPECT_TRUE(edit->Modified());
    edit->SetPasswordChar('#');
    const HWND before = edit->Handle();
    edit->SetHideSelection(false);
    // Shows that the window was really replaced; without this the checks below would prove nothing
    // about recreation.
    EXPECT_NE(edit->Handle(), before);
    EXPECT_NE(Style(edit) & ES_NOHIDESEL, 0u);
    EXPECT_EQ(edit->Text(), "typed");
    EXPECT_TRUE(edit->Modified());
    EXPECT_EQ(SendMessageA(edit->Handle(), EM_GETPASSWORDCHAR, 0, 0), '#');
    // One for each letter of "typed". Putting the text into the new window must not raise the
    // count.
    EXPECT_EQ(edit->changes, 5); // recreation is no change
    edit->SetModified(false);
    EXPECT_FALSE(edit->Modified());
}

// imDisable takes the window's input method context away, whether set before the window exists,
// on a live one, or kept over a new window; any other mode gives it back.
TEST_F(CustomEditTest, ImeModeDisableLeavesTheWindowWithoutAnInputMethod) {
    auto* early = new TProbeEdit(form_);
    early->SetImeMode(imDisable);
    early->SetParent(form_);
    EXPECT_EQ(ImmGetContext(early->Handle()), nullptr);
    TProbeEdit* edit = MakeEdit(40);
    EXPECT_NE(ImmGetContext(edit->Handle()), nullptr);
    edit->SetImeMode(imDisable);
    EXPECT_EQ(ImmGetContext(edit->Handle()), nullptr);
    const HWND before = edit->Handle();
    edit->SetHideSelection(false); // a new window
    ASSERT_NE(edit->Handle(), before);
    EXPECT_EQ(ImmGetContext(edit->Handle()), nullptr);
    edit->SetImeMode(imOpen);
    EXPECT_NE(ImmGetContext(edit->Handle()), nullptr);
}

TEST_F(CustomEditTest, CharCaseConvertsTypedAndExistingText) {
    struct Case {
        TEditCharCase charCase;
        DWORD style;
        const char* existing;
        const char* afterTyping;
    };
    const Case cases[] = {
        {ecUpperCase, ES_UPPERCASE, "MIXED", "MIXEDÉAŁЖ"},
        {ecLowerCase, ES_LOWERCASE, "mixed", "mixedéałж"},
        {ecNormal, 0, "MiXed", "MiXedéAŁж"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing);
        TProbeEdit* edit = MakeEdit();
        edit->SetText("MiXed");
        // Set after the text, so the row also covers the conversion of what is already in the
        // edit. Upper case turns "MiXed" into "MIXED" at once, and the "éAŁж" typed later arrives
        // as "ÉAŁЖ".
        edit->SetCharCase(c.charCase);
        EXPECT_EQ(Style(edit) & (ES_UPPERCASE | ES_LOWERCASE), c.style);
        EXPECT_EQ(edit->Text(), c.existing);
        Focus(edit);
        edit->SetSelStart(5);
        TypeChars("éAŁж");
        EXPECT_EQ(edit->Text(), c.afterTyping);
        delete edit;
    }
}

TEST_F(CustomEditTest, AutoSelectSelectsAllWhenTabbedInto) {
    TProbeEdit* first = MakeEdit(10);
    TProbeEdit* second = MakeEdit(50);
    TProbeEdit* third = MakeEdit(90);
    second->SetText("second");
    third->SetText("third");
    third->SetAutoSelect(false);
    Focus(first);
    Press(VK_TAB);
    ASSERT_TRUE(second->Focused());
    // All six characters of "second" are selected on arrival by Tab, while the third edit, with
    // AutoSelect off, gets the focus with an empty selection.
    EXPECT_EQ(second->SelLength(), 6);
    Press(VK_TAB);
    ASSERT_TRUE(third->Focused());
    EXPECT_EQ(third->SelLength(), 0);

    // A click places the caret instead.
    second->SetSelStart(0);
    Click(second, 4, 5);
    ASSERT_TRUE(second->Focused());
    EXPECT_EQ(second->SelLength(), 0);
}

TEST_F(CustomEditTest, BadValuesRaiseClearErrors) {
    TProbeEdit* edit = MakeEdit();
    EXPECT_THROW(edit->SetBorderStyle(bsDialog), EInvalidOperation);
    // A number outside the enumeration must be refused before it is stored, since the old values
    // are expected below.
    EXPECT_THROW(edit->SetCharCase(static_cast<TEditCharCase>(7)), EInvalidOperation);
    EXPECT_EQ(edit->BorderStyle(), bsSingle);
    EXPECT_EQ(edit->CharCase(), ecNormal);
}

TEST_F(CustomEditTest, ReadersDoNotMakeAWindow) {
    // Made without a parent, so there is no window to ask: the getters must answer from the object
    // itself, and the Modified flag set here must be carried into the window that comes later.
    auto* edit = new TEdit(form_);
    edit->SetText("abc");
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelLength(), 0);
    EXPECT_EQ(edit->SelText(), "");
    EXPECT_FALSE(edit->Modified());
    edit->SetModified(true);
    EXPECT_TRUE(edit->Modified());
    EXPECT_FALSE(edit->HandleAllocated());
    edit->SetParent(form_);
    EXPECT_EQ(edit->Text(), "abc");
    EXPECT_TRUE(edit->Modified());
    EXPECT_TRUE(edit->HandleAllocated());
}

TEST_F(CustomEditTest, OnChangeMayFreeTheEdit) {
    TProbeEdit* edit = MakeEdit();
    Focus(edit);
    // Takes the place of the counting handler and deletes the edit while its own change
    // notification is still running. The "a" triggers it, so the "b" arrives when the edit is
    // gone, and code further up the call must not use the object again.
    edit->SetOnChange([edit](TObject*) { delete edit; });
    TypeChars("ab");
    EXPECT_EQ(form_->ControlCount(), 0);
}

TEST_F(CustomEditTest, PublishesTheClassicPropertiesInOrder) {
    const std::vector<std::string> expected = {
        "Anchors",     "AutoSelect",  "AutoSize",       "BiDiMode",       "BorderStyle",
        "CharCase",    "Color",       "Constraints",    "Ctl3D",          "DragCursor",
        "DragKind",    "DragMode",    "Enabled",        "Font",           "HideSelection",
        "ImeMode",     "ImeName",     "MaxLength",      "ParentBiDiMode", "ParentColor",
        "ParentCtl3D", "ParentFont",  "ParentShowHint", "PasswordChar",   "PopupMenu",
        "ReadOnly",    "ShowHint",    "TabOrder",       "TabStop",        "Text",
        "Visible",     "OnChange",    "OnClick",        "OnDblClick",     "OnDragDrop",
        "OnDragOver",  "OnEndDock",   "OnEndDrag",      "OnEnter",        "OnExit",
        "OnKeyDown",   "OnKeyPress",  "OnKeyUp",        "OnMouseDown",    "OnMouseMove",
        "OnMouseUp",   "OnStartDock", "OnStartDrag"};
    const TPropList& props = TEdit::ClassInfo.Properties();
    // Each name has to stand after the one before it, so only the relative order is checked;
    // further properties in between would pass.
    int last = -1;
    for (const std::string& name : expected) {
        const int index = props.IndexOf(name);
        EXPECT_GT(index, last) << name;
        last = index;
    }
    TEdit edit(nullptr);
    const TPropInfo* text = props.Find("Text");
    ASSERT_NE(text, nullptr);
    // Writes through the property table by name, which shows that the published entry is tied to
    // the real text.
    text->SetStrValue(edit, "streamed");
    EXPECT_EQ(edit.Text(), "streamed");
}

// Under a right-to-left locale a right-to-left edit reads and aligns from the right: Hebrew
// and Arabic stand at its right edge, a Latin word after them to their left.
TEST_F(CustomEditTest, RightToLeftEditsReadAndAlignFromTheRight) {
    SysLocale.MiddleEast = true;
    // Puts the global locale flag back when the test ends, whichever way it is left, so that later
    // tests do not run as right-to-left.
    struct TRestore {
        ~TRestore() { SysLocale.MiddleEast = false; }
    } restore;
    auto make = [&](int Top, TBiDiMode Mode, const std::string& Text) {
        auto* edit = new TProbeEdit(form_);
        // Set before the parent, so the window is created with the reading order already chosen;
        // the next test changes it on a window that exists.
        edit->SetBiDiMode(Mode);
        edit->SetText(Text);
        edit->SetParent(form_);
        edit->SetBounds(10, Top, 150, edit->Height());
        return edit;
    };
    TProbeEdit* plain = make(10, bdLeftToRight, "שלום abc");
    TProbeEdit* hebrew = make(40, bdRightToLeft, "שלום abc");
    TProbeEdit* arabic = make(70, bdRightToLeft, "مرحبا بالعالم");
    Pump();
    EXPECT_EQ(ExStyle(hebrew) & (WS_EX_RTLREADING | WS_EX_RIGHT),
              static_cast<DWORD>(WS_EX_RTLREADING | WS_EX_RIGHT));
    EXPECT_EQ(ExStyle(plain) & (WS_EX_RTLREADING | WS_EX_RIGHT), 0u);
    const Surface& s = Paint(form_);
    SavePng(form_, "qel_edit_right_to_left.png");
    auto inkColumns = [&](TProbeEdit* edit) { return InkColumns(s, edit); };
    const auto [plainFirst, plainLast] = inkColumns(plain);
    const auto [rtlFirst, rtlLast] = inkColumns(hebrew);
    const auto [arabicFirst, arabicLast] = inkColumns(arabic);
    // Left-aligned ink begins in the first columns, right-aligned ink ends within 8 of the far
    // edge. With a client width of 146, say, the Hebrew line must end beyond column 138 and begin
    // beyond 36, so a line filling the whole width would fail too.
    EXPECT_LT(plainFirst, 5);
    EXPECT_GT(rtlLast, hebrew->ClientWidth() - 8);
    EXPECT_GT(rtlFirst, hebrew->ClientWidth() / 4);
    EXPECT_GT(arabicLast, arabic->ClientWidth() - 8);
    // About the same width of ink (the outer letters' bearings differ), placed otherwise.
    EXPECT_NEAR(plainLast - plainFirst, rtlLast - rtlFirst, 2);
}

// The reading order of an edit already shown reaches its window: the text moves to the right
// edge and back, and the order of its Hebrew and Latin words turns with it.
TEST_F(CustomEditTest, ChangingTheReadingOrderOfAShownEditRepaintsIt) {
    SysLocale.MiddleEast = true;
    // A failed ASSERT returns from the test at once, so the flag is restored by a destructor and
    // not by a last statement.
    struct TRestore {
        ~TRestore() { SysLocale.MiddleEast = false; }
    } restore;
    TProbeEdit* edit = MakeEdit();
    edit->SetText("שלום abc");
    Pump();
    const auto [ltrFirst, ltrLast] = InkColumns(Paint(form_), edit);
    ASSERT_LT(ltrFirst, 5);
    // The low word of the answer is the x position of character 0. Read from left to right, the
    // Hebrew word stands at the left of the line.
    const int caretBefore = LOWORD(edit->Perform(EM_POSFROMCHAR, 0, 0));

    edit->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(ExStyle(edit) & (WS_EX_RTLREADING | WS_EX_RIGHT),
              static_cast<DWORD>(WS_EX_RTLREADING | WS_EX_RIGHT));
    const auto [rtlFirst, rtlLast] = InkColumns(Paint(form_), edit);
    SavePng(form_, "qel_edit_reading_order_changed.png");
    EXPECT_GT(rtlLast, edit->ClientWidth() - 8);
    EXPECT_GT(rtlFirst, edit->ClientWidth() / 4);
    EXPECT_NEAR(ltrLast - ltrFirst, rtlLast - rtlFirst, 2);
    // The first character, Hebrew, now starts the line from the right.
    EXPECT_GT(LOWORD(edit->Perform(EM_POSFROMCHAR, 0, 0)), caretBefore + edit->ClientWidth() / 2);

    edit->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(ExStyle(edit) & (WS_EX_RTLREADING | WS_EX_RIGHT), 0u);
    // Going back must give exactly the first picture's columns, so no shift may be left over from
    // the right-to-left state.
    EXPECT_EQ(InkColumns(Paint(form_), edit), std::pair(ltrFirst, ltrLast));
}

} // namespace

// Emoji in an edit come in their own colours at every font size, in the line's height.
TEST_F(CustomEditTest, EmojiShowInColourAtEveryFontSize) {
    // The four emoji take six four-byte UTF-8 sequences, so two of them join a pair of code points
    // and must still be drawn as one picture each.
    const std::string text = "Fruit \xF0\x9F\x8D\x8E\xF0\x9F\x8D\x8C ok \xF0\x9F\x91\x8D"
                             "\xF0\x9F\x8F\xBD \xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";
    std::vector<TProbeEdit*> edits;
    int top = 10;
    for (int size : {8, 12, 18}) {
        TProbeEdit* edit = MakeEdit(top);
        edit->Font()->SetSize(size);
        edit->SetText(text);
        // Comes after the font is set, so Height already follows the new size; the next edit then
        // starts 6 pixels below this one and they cannot overlap.
        edit->SetBounds(10, top, 220, edit->Height());
        top += edit->Height() + 6;
        edits.push_back(edit);
    }
    Pump();
    const Surface& s = Paint(form_);
    SavePng(form_, "qel_edit_emoji.png");
    for (TProbeEdit* edit : edits) {
        SCOPED_TRACE(edit->Font()->Size());
        const POINT origin = edit->ClientToScreen(POINT{0, 0});
        int colored = 0;
        for (int y = 0; y < edit->ClientHeight(); ++y)
            for (int x = 0; x < edit->ClientWidth(); ++x) {
                const COLORREF c = s.PixelColor(origin.x - FormLeft + x, origin.y - FormTop + y);
                const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                // The spread between the strongest and weakest channel tells colour from grey:
                // black, white and any grey give 0, while a pixel of 200, 40, 40 gives 160 and
                // counts.
                colored += std::max({r, g, b}) - std::min({r, g, b}) > 60;
            }
        // The bound grows with the square of the line height. At 15 pixels, four squares of 15 by
        // 15 hold 900 pixels and more than 300 must be coloured, so small emoji in a large font
        // would fail.
        const int height = FontTextHeight(edit->Font());
        EXPECT_GT(colored, 4 * height * height / 3); // four emoji, most of each in colour
    }
}
