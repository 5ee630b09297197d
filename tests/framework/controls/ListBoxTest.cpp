// The list box as a user drives it: keys through the focus, clicks with Shift and Ctrl, typing to
// find a line, the wheel and its own scroll bar; its form file; owner drawing; its pictures.

#include "qeledit/framework/controls/ListBox.h"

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

// Twelve lines in alphabetical order, with two each under A, B and G, feed a list box that shows
// five at a time, which makes 7 the last possible top line. The tests send keys, clicks and wheel
// turns to the focused list, then compare the selected index, the top line and the number of
// OnClick calls; painting is checked through colours read in list coordinates. The expected
// numbers rest on this order, on the line height of 16 and on the page of five, so a change to one
// of them changes the tables.
const std::vector<std::string> kFruit = {"Apple",  "Apricot", "Banana", "Blueberry",
                                         "Cherry", "Date",    "Elder",  "Fig",
                                         "Grape",  "Guava",   "Kiwi",   "Lemon"};

class ListBoxTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form_ = MakeForm(320, 240);
        form_->SetColor(clBtnFace);
        list_ = new TListBox(form_);
        list_->SetParent(form_);
        list_->SetBounds(10, 10, 140, 84); // five lines of 16 inside a 2-pixel frame
        for (const std::string& s : kFruit)
            list_->Items()->Add(s);
        list_->SetOnClick([this](TObject*) { ++clicks_; });
        Pump();
        // Key presses go to the control with the focus, so the list must have it before a test
        // starts to type.
        list_->SetFocus();
        Pump();
    }
    // The lines selected, by index.
    std::vector<int> SelectedLines() const {
        std::vector<int> lines;
        for (int i = 0; i < list_->Items()->Count(); ++i)
            if (list_->Selected(i))
                lines.push_back(i);
        return lines;
    }

    // The painted colour at (X, Y) in the list's client area.
    COLORREF ListColor(int X, int Y) {
        // Goes through screen coordinates because the list's client area starts inside its frame,
        // so adding Left and Top would miss by the width of the frame.
        const POINT at = list_->ClientToScreen(POINT{X, Y});
        const POINT origin = form_->ClientToScreen(POINT{0, 0});
        // The mask keeps the three colour bytes, so that the result can be compared with what
        // ColorToRGB returns.
        return Surface::ColorRefFromArgb(Pixel(form_, at.x - origin.x, at.y - origin.y)) & 0xFFFFFF;
    }

    TForm* form_ = nullptr;
    TListBox* list_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ListBoxTest, KeysClicksAndTypingMoveTheSelection) {
    ASSERT_EQ(list_->PageLines(), 5);
    struct Case {
        const char* what;
        int from;
        std::function<void()> act;
        int index;
        // Follows from the index and the page of five: a line below the view becomes the bottom
        // one, so 8 gives 8 - 5 + 1 = 4 and 11 gives 7. A line above the view becomes the top one.
        int top;
        int clicks;
    };
    const Case cases[] = {
        {"Down from none", -1, [&] { Press(VK_DOWN); }, 0, 0, 1},
        {"Down", 2, [&] { Press(VK_DOWN); }, 3, 0, 1},
        {"Up at the top stays", 0, [&] { Press(VK_UP); }, 0, 0, 0},
        {"PgDn moves a page less one", 0, [&] { Press(VK_NEXT); }, 4, 0, 1},
        {"PgDn scrolls", 4, [&] { Press(VK_NEXT); }, 8, 4, 1},
        {"End", 0, [&] { Press(VK_END); }, 11, 7, 1},
        {"Home", 11, [&] { Press(VK_HOME); }, 0, 0, 1},
        {"a click on the third line", 0, [&] { Click(list_, 20, 2 * 16 + 5); }, 2, 0, 1},
        {"typing a letter finds its first line", 0, [&] { TypeChars("c"); }, 4, 0, 1},
        {"the letter again goes to the next", 2, [&] { TypeChars("b"); }, 3, 0, 1},
        {"a prefix typed quickly", 0, [&] { TypeChars("gu"); }, 9, 5, 2},
        {"a letter no line starts with", 3, [&] { TypeChars("z"); }, 3, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list_->SetItemIndex(c.from);
        Advance(2000); // what was typed before is forgotten
        clicks_ = 0;
        c.act();
        EXPECT_EQ(list_->ItemIndex(), c.index);
        EXPECT_EQ(list_->TopIndex(), c.top);
        EXPECT_EQ(clicks_, c.clicks) << "OnClick tells each change";
    }
    list_->SetItemIndex(0);
    TypeChars("g");
    Advance(1500);
    TypeChars("u");
    EXPECT_EQ(list_->ItemIndex(), 0) << "after a pause a new search starts: no line starts with u";
}

TEST_F(ListBoxTest, ExtendedSelectReachesWithShiftAndTogglesWithCtrl) {
    list_->SetMultiSelect(true);
    Click(list_, 20, 1 * 16 + 5);
    EXPECT_EQ(SelectedLines(), (std::vector<int>{1}));
    InjectKeyDown(VK_SHIFT);
    Click(list_, 20, 3 * 16 + 5);
    Press(VK_DOWN);
    InjectKeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(SelectedLines(), (std::vector<int>{1, 2, 3, 4}));
    InjectKeyDown(VK_CONTROL);
    // Ctrl with a click turns over one line and leaves the others: 2 goes off and 0 comes on, so
    // {1, 2, 3, 4} becomes {0, 1, 3, 4}.
    Click(list_, 20, 2 * 16 + 5);
    Click(list_, 20, 0 * 16 + 5);
    InjectKeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(SelectedLines(), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(list_->SelCount(), 4);
    Click(list_, 20, 2 * 16 + 5);
    EXPECT_EQ(SelectedLines(), (std::vector<int>{2})) << "a plain click selects one alone";

    // Without the extended rules a click toggles, and Space toggles the current line.
    list_->SetExtendedSelect(false);
    Click(list_, 20, 4 * 16 + 5);
    Press(VK_UP);
    Press(VK_UP);
    Press(VK_SPACE);
    EXPECT_EQ(SelectedLines(), (std::vector<int>{4})) << "the caret moved; Space took line 2 off";
    EXPECT_THROW(list_->Selected(12), EListError);
}

TEST_F(ListBoxTest, OverflowingLinesGetARealScrollBar) {
    TScrollBar* bar = list_->ScrollBar();
    ASSERT_TRUE(bar->Visible());
    // Max is the last line index and not the last top line. With a page of five the position still
    // stops at 11 - 5 + 1 = 7, as the wheel shows below.
    EXPECT_EQ(bar->Max(), 11);
    const int arrowY = bar->Height() - 5;
    Click(bar, 8, arrowY);
    EXPECT_EQ(list_->TopIndex(), 1) << "its arrow scrolls a line";
    // Twenty pixels above the arrow is bare track below the thumb. A page less one is four lines,
    // so the top goes from 1 to 5.
    Click(bar, 8, arrowY - 20);
    EXPECT_EQ(list_->TopIndex(), 5) << "its track a page less one";
    EXPECT_TRUE(list_->Focused()) << "the bar takes no focus of its own";

    const POINT p = ScreenPoint(list_, 20, 20);
    InjectMouseWheel(WHEEL_DELTA, p.x, p.y);
    Pump();
    EXPECT_EQ(list_->TopIndex(), 2) << "three lines a notch";
    // Three notches ask for nine lines, from 2 to 11, and the list stops at 7.
    InjectMouseWheel(-3 * WHEEL_DELTA, p.x, p.y);
    Pump();
    EXPECT_EQ(list_->TopIndex(), 7) << "no further than the last page";
    EXPECT_EQ(bar->Position(), 7);

    while (list_->Items()->Count() > 5)
        list_->Items()->Delete(0);
    EXPECT_FALSE(bar->Visible()) << "lines that fit need no bar";
    EXPECT_EQ(list_->TopIndex(), 0);
}

TEST_F(ListBoxTest, ADoubleClickSelectsTheLineAndTellsOnDblClick) {
    int doubles = 0;
    // The index is checked inside the handler, because after the double click it would be 3 even
    // if the event had come before the selection.
    list_->SetOnDblClick([&](TObject*) {
        ++doubles;
        EXPECT_EQ(list_->ItemIndex(), 3) << "the line under the pointer is chosen first";
    });
    DoubleClick(list_, 20, 3 * 16 + 5);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(clicks_, 1) << "one selection, one OnClick";
}

TEST_F(ListBoxTest, SortedKeepsItsLinesInOrder) {
    list_->Items()->Clear();
    list_->SetSorted(true);
    for (const char* s : {"pear", "Apple", "fig"})
        list_->Items()->Add(s);
    EXPECT_EQ(list_->Items()->Get(0), "Apple");
    EXPECT_EQ(list_->Items()->Get(2), "pear");
}

TEST_F(ListBoxTest, OwnerDrawHandsEveryShownLineToTheEvent) {
    std::vector<std::string> drawn;
    list_->SetStyle(lbOwnerDrawFixed);
    list_->SetItemHeight(20);
    list_->SetItemIndex(1);
    list_->SetOnDrawItem([&](TWinControl* Control, int Index, RECT Rect, TOwnerDrawState State) {
        EXPECT_EQ(Control, list_);
        drawn.push_back(std::to_string(Index) + "@" + std::to_string(Rect.top) +
                        (State.Contains(odSelected) ? " selected" : "") +
                        (State.Contains(odFocused) ? " focused" : ""));
    });
    list_->Invalidate();
    Paint(form_);
    EXPECT_EQ(drawn,
              (std::vector<std::string>{"0@0", "1@20 selected focused", "2@40", "3@60", "4@80"}));
}

TEST_F(ListBoxTest, FormFileRoundTrip) {
    // The reader finds TListBox by its class name, so the classes have to be registered before
    // ReadForm.
    RegisterControlsClasses();
    constexpr const char* kText = R"(object Main: TForm
  object Fruit: TListBox
    Left = 8
    Top = 8
    Width = 120
    Height = 90
    ItemHeight = 18
    Items.Strings = (
      'Pear'
      'Apple'
      'Fig')
    MultiSelect = True
    Sorted = True
    TabOrder = 0
  end
end
)";
    TForm* form = MakeForm(200, 160);
    ReadForm(kText, *form);
    auto* fruit = dynamic_cast<TListBox*>(form->FindComponent("Fruit"));
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->ItemHeight(), 18);
    EXPECT_TRUE(fruit->MultiSelect());
    ASSERT_EQ(fruit->Items()->Count(), 3);
    // The file gives Pear first and sets Sorted after the items, so the lines already read have to
    // be put in order as well.
    EXPECT_EQ(fruit->Items()->Get(0), "Apple");
    const std::string written = WriteComponent(*form);
    for (const char* line :
         {"ItemHeight = 18", "MultiSelect = True", "Sorted = True", "'Apple'", "'Fig'", "'Pear'"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(written.find(line), std::string::npos) << written;
    }
    EXPECT_EQ(written.find("ExtendedSelect"), std::string::npos) << "a default is not written";
    EXPECT_EQ(written.find("TScrollBar"), std::string::npos) << "its own bar is not in the file";
}

TEST_F(ListBoxTest, PaintsItsLinesSelectionFocusAndBar) {
    auto* off = new TListBox(form_);
    off->SetParent(form_);
    off->SetBounds(170, 10, 120, 60);
    off->Items()->Add("Disabled");
    off->Items()->Add("Lines");
    off->SetItemIndex(0);
    off->SetEnabled(false);
    list_->SetItemIndex(2);
    Pump();
    const std::string path = SavePng(form_, "qel_listbox_states.png");
    const RECT line = list_->ItemRect(2);
    EXPECT_EQ(ListColor(line.right - 4, line.top + 4), ColorToRGB(clHighlight)) << path;
    EXPECT_EQ(ListColor(line.right - 4, line.top + 16 + 4), ColorToRGB(clWindow));
    EXPECT_EQ(ListColor(line.left, line.top), ColorToRGB(clWindowText)) << "the focus frame";

    // Scrolled to the end: the thumb moves to the bottom of the bar, the lines move up.
    TScrollBar* bar = list_->ScrollBar();
    // The bar's arrows are taken to be as high as the bar is wide. Four pixels beyond that is the
    // end of the track, where the thumb lies at the first or the last position.
    const int barX = bar->Left() + bar->Width() / 2;
    const int nearTop = bar->Width() + 4;
    const int nearBottom = bar->Height() - bar->Width() - 4;
    EXPECT_EQ(ListColor(barX, nearTop), ColorToRGB(clBtnFace)) << "the thumb at the top";
    list_->SetTopIndex(7);
    Pump();
    const std::string scrolled = SavePng(form_, "qel_listbox_scrolled.png");
    EXPECT_EQ(ListColor(barX, nearBottom), ColorToRGB(clBtnFace)) << scrolled;
    // The thumb is one flat colour while the track is a pattern, so two neighbouring pixels that
    // differ show that the thumb has left this spot.
    EXPECT_NE(ListColor(barX, nearTop), ListColor(barX + 1, nearTop)) << "the bare track";
    EXPECT_EQ(list_->ItemRect(7).top, 0);
}

} // namespace

namespace {

// Scaled with its form, a list's lines grow with it instead of overlapping.
TEST_F(ListBoxTest, TheLineHeightScalesWithTheControl) {
    list_->ScaleBy(2, 1);
    Pump();
    EXPECT_EQ(list_->ItemHeight(), 32);
    EXPECT_EQ(list_->ItemAtPos(POINT{5, 40}, true), 1) << "the second line starts at 32";
    // Scales the height already doubled: 32 * 2 / 3 is 21.33, and 21 is kept.
    list_->ScaleBy(2, 3);
    EXPECT_EQ(list_->ItemHeight(), 21);
}

} // namespace
