// What the standard controls tell assistive technology (roles, names from captions, labels and
// hints, states that follow focus and checks, actions that do what a click does), and an edit's
// text as a screen reader reads and changes it: grapheme units, and changes that keep the
// mask, MaxLength and ReadOnly.

#include "qeledit/framework/controls/Accessible.h"
#include "qeledit/framework/controls/AccessibleText.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/controls/Button.h"
#include "qeledit/framework/controls/CheckBox.h"
#include "qeledit/framework/controls/ComboBox.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/GroupBox.h"
#include "qeledit/framework/controls/Label.h"
#include "qeledit/framework/controls/ListBox.h"
#include "qeledit/framework/controls/MaskEdit.h"
#include "qeledit/framework/controls/Memo.h"
#include "qeledit/framework/controls/MenuItem.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/RadioButton.h"
#include "qeledit/framework/controls/ScrollBar.h"
#include "qeledit/framework/controls/SpeedButton.h"

#include <string>
#include <vector>

using namespace fw;

namespace {

using Role = TAccessibleRole;
using State = TAccessibleState;

// A control and what it must say: its role, its name, states it has and states it has not.
struct Case {
    TControl* control;
    Role role;
    std::string name;
    // Both sets are partial: a state listed in neither has or hasNot is left unchecked, so a row
    // names just what matters for its control.
    TAccessibleStates has;
    TAccessibleStates hasNot;
};

// Describes each control afresh and compares it with its row. The intersection of the actual
// states with has must equal has, so extra states do no harm: a box that is Enabled, Checkable and
// Checked passes a row asking for Checkable and Checked. The intersection with hasNot must be
// empty.
void ExpectDescribed(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The class name is in the trace because a row may expect an empty name, which would not
        // tell the rows apart.
        SCOPED_TRACE(c.name + " (" + c.control->ClassName() + ")");
        const TAccessibleInfo info = DescribeAccessible(*c.control);
        EXPECT_EQ(info.Role, c.role);
        EXPECT_EQ(info.Name, c.name);
        EXPECT_EQ((info.States * c.has).Bits(), c.has.Bits());
        EXPECT_TRUE((info.States * c.hasNot).Empty());
    }
}

class AccessibleTest : public test::ControlTestFixture {
protected:
    // The base fixture is set up before the form is made. The clipboard is emptied so that text
    // copied by one test cannot be pasted or compared in another.
    void SetUp() override {
        ControlTestFixture::SetUp();
        ProcessClipboard().SetText("");
        form = MakeForm(400, 300, bsSingle);
        form->SetCaption("Order");
    }

    // Makes a control owned by the form and parented to it, spanning x 10 to 130 and 22 high.
    // Tests step Top by 30 to keep rows apart and use SetLeft for a second column. An empty
    // Caption skips SetCaption, so the control keeps whatever its constructor gave it.
    template <typename T> T* Add(int Top, const std::string& Caption = "") {
        auto* control = new T(form);
        control->SetParent(form);
        control->SetBounds(10, Top, 120, 22);
        if (!Caption.empty())
            control->SetCaption(Caption);
        return control;
    }

    TForm* form = nullptr;
};

TEST_F(AccessibleTest, ControlsTellTheirRoleNameAndStates) {
    auto* label = Add<TLabel>(10, "&Customer:");
    auto* labelled = Add<TEdit>(10);
    // The edit has no caption of its own; this link is what lets it be named "Customer:", the
    // label's text without the accelerator mark.
    label->SetFocusControl(labelled);
    auto* hinted = Add<TEdit>(40);
    // With no label pointing at this edit, the hint serves as its name, and the same text is
    // expected again as its Description.
    hinted->SetHint("Postcode");
    auto* password = Add<TEdit>(70);
    password->SetPasswordChar('*');
    password->SetHint("Password");
    auto* readOnly = Add<TEdit>(100);
    // This edit gets neither label nor hint, so its expected name is empty.
    readOnly->SetReadOnly(true);
    // A single ampersand marks the accelerator and is dropped, while a doubled one stands for a
    // real ampersand, which gives "Save & close".
    auto* save = Add<TButton>(130, "&Save && close");
    auto* off = Add<TButton>(160, "Off");
    // A disabled button loses Enabled and Sensitive but stays Visible, unlike the hidden one
    // further down, which keeps Enabled and loses Showing and Visible.
    off->SetEnabled(false);
    auto* box = Add<TCheckBox>(190, "&Gift wrap");
    box->SetChecked(true);
    auto* radio = Add<TRadioButton>(220, "Express");
    auto* group = Add<TGroupBox>(250, "&Options");
    auto* panel = Add<TPanel>(250, "Status");
    panel->SetLeft(150);
    auto* bold = Add<TSpeedButton>(10, "B");
    bold->SetLeft(200);
    // Grouped and held down, the speed button is expected as a ToggleButton that is both Checked
    // and Pressed. It is also expected not to be Focusable.
    bold->SetGroupIndex(1);
    bold->SetAllowAllUp(true);
    bold->SetDown(true);
    auto* literal = Add<TLabel>(70, "R&D");
    literal->SetLeft(200);
    // With accelerators off the ampersand is plain text, so the name must stay "R&D" and not lose
    // a character.
    literal->SetShowAccelChar(false);
    auto* hidden = Add<TButton>(40, "Hidden");
    hidden->SetLeft(200);
    hidden->SetVisible(false);
    Pump();
    // Focus is set once the form has been pumped, and pumped again before anything is described.
    // The table relies on it: the form must be Active, this edit Focused and the hinted edit not.
    labelled->SetFocus();
    Pump();

    // The states shared by controls that are enabled and on view; rows add their own to it with +.
    const TAccessibleStates shown{State::Enabled, State::Sensitive, State::Showing, State::Visible};
    const std::vector<Case> cases = {
        {form, Role::Frame, "Order", shown + TAccessibleStates{State::Active}, {State::Modal}},
        {label, Role::Label, "Customer:", shown, {State::Focusable}},
        {literal, Role::Label, "R&D", shown, {}},
        {labelled,
         Role::Text,
         "Customer:",
         shown + TAccessibleStates{State::Focusable, State::Focused, State::Editable,
                                   State::SingleLine},
         {State::ReadOnly}},
        {hinted, Role::Text, "Postcode", {State::Focusable, State::Editable}, {State::Focused}},
        {password, Role::PasswordText, "Password", {State::Editable}, {}},
        {readOnly, Role::Text, "", {State::ReadOnly}, {State::Editable}},
        {save, Role::PushButton, "Save & close", shown + TAccessibleStates{State::Focusable}, {}},
        {off, Role::PushButton, "Off", {State::Visible}, {State::Enabled, State::Sensitive}},
        {box, Role::CheckBox, "Gift wrap", {State::Checkable, State::Checked}, {}},
        {radio, Role::RadioButton, "Express", {State::Checkable}, {State::Checked}},
        {group, Role::Panel, "Options", shown, {}},
        {panel, Role::Panel, "Status", shown, {}},
        {bold, Role::ToggleButton, "B", {State::Checked, State::Pressed}, {State::Focusable}},
        {hidden, Role::PushButton, "Hidden", {State::Enabled}, {State::Showing, State::Visible}},
    };
    ExpectDescribed(cases);
    EXPECT_EQ(DescribeAccessible(*hinted).Description, "Postcode");
    // The hidden button still has the form as its parent, so it counts among the children even
    // though it is neither Showing nor Visible.
    EXPECT_EQ(DescribeAccessible(*form).Children.size(),
              static_cast<std::size_t>(form->ControlCount()));
}

TEST_F(AccessibleTest, ListLikeControlsTellTheirRoleNameAndStates) {
    auto* levelLabel = Add<TLabel>(10, "&Level:");
    auto* level = Add<TComboBox>(10);
    levelLabel->SetFocusControl(level);
    level->Items()->Add("Low");
    level->Items()->Add("High");
    // Index 1 is "High", which is expected below as the combo's Description, while its name still
    // comes from the label.
    level->SetItemIndex(1);
    auto* fixed = Add<TComboBox>(40);
    // A drop-down list lets the user pick but not type, so it must report ReadOnly and not
    // Editable; the combo above keeps its default style and is the opposite.
    fixed->SetStyle(csDropDownList);
    fixed->SetHint("Country");
    auto* notes = Add<TMemo>(70);
    notes->SetHint("Notes");
    auto* shown = Add<TMemo>(130);
    // Read-only swaps Editable for ReadOnly but leaves MultiLine, and without a hint the name is
    // empty.
    shown->SetReadOnly(true);
    auto* bar = Add<TScrollBar>(190);
    bar->SetHint("Zoom");
    Pump();

    const std::vector<Case> cases = {
        {level, Role::ComboBox, "Level:", {State::Focusable, State::Editable}, {State::ReadOnly}},
        {fixed, Role::ComboBox, "Country", {State::ReadOnly}, {State::Editable}},
        {notes,
         Role::Text,
         "Notes",
         {State::MultiLine, State::Editable},
         {State::SingleLine, State::ReadOnly}},
        {shown, Role::Text, "", {State::MultiLine, State::ReadOnly}, {State::Editable}},
        {bar, Role::ScrollBar, "Zoom", {State::Focusable, State::Showing}, {}},
    };
    ExpectDescribed(cases);
    // A Value belongs to the scroll bar alone here. The edits and combos must leave it unset, even
    // the combo that has a chosen line.
    for (const Case& c : cases)
        EXPECT_EQ(DescribeAccessible(*c.control).Value.has_value(), c.control == bar)
            << c.control->ClassName();
    EXPECT_EQ(DescribeAccessible(*level).Description, "High");
}

TEST_F(AccessibleTest, ScrollBarValueMovesThroughTheBarsScroll) {
    auto* bar = Add<TScrollBar>(10);
    // Position 5 in the range 0 to 50. With a page of 11 the highest reachable position is 50 - 11
    // + 1 = 40, and that is the Maximum reported, not 50.
    bar->SetParams(5, 0, 50);
    bar->SetPageSize(11);
    bar->SetSmallChange(2);
    std::vector<TScrollCode> codes;
    int changes = 0;
    // Both handlers are recorded because setting the value has to look like a user's scroll to the
    // program, not like a silent change of position.
    bar->SetOnScroll([&](TObject*, TScrollCode code, int&) { codes.push_back(code); });
    bar->SetOnChange([&](TObject*) { ++changes; });
    Pump();

    // Copied out of the temporary description so that it can be used after that is gone. Its
    // Current is a reading from this moment, which is why the new position is read from a fresh
    // description at the end.
    const TAccessibleValue value = *DescribeAccessible(*bar).Value;
    EXPECT_EQ(value.Current, 5);
    EXPECT_EQ(value.Minimum, 0);
    EXPECT_EQ(value.Maximum, 40); // the last position that leaves a page showing
    EXPECT_EQ(value.MinimumIncrement, 2);
    // Positions are whole numbers, so 17.4 lands on 17. The one call must raise a single OnChange
    // and two scroll codes, scPosition and then scEndScroll.
    value.Set(17.4);
    EXPECT_EQ(bar->Position(), 17);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(codes, (std::vector<TScrollCode>{scPosition, scEndScroll}));
    EXPECT_EQ(DescribeAccessible(*bar).Value->Current, 17);
}

TEST_F(AccessibleTest, ListBoxLinesAreItemsChosenThroughSelection) {
    struct ListCase {
        // Whether the list keeps several lines selected or lets a new choice replace the old one.
        bool multiSelect;
        // What is done through the Selection, then the lines selected after it.
        std::function<void(TAccessibleSelection&)> act;
        std::vector<std::string> selected;
    };
    const std::vector<ListCase> cases = {
        {false, [](TAccessibleSelection& s) { s.Select(2); }, {"Gamma"}},
        {false, [](TAccessibleSelection& s) { s.Select(0), s.Select(1); }, {"Beta"}},
        {false, [](TAccessibleSelection& s) { s.Select(1), s.Deselect(0); }, {"Beta"}},
        {false, [](TAccessibleSelection& s) { s.Select(1), s.Deselect(1); }, {}},
        {true, [](TAccessibleSelection& s) { s.Select(0), s.Select(2); }, {"Alpha", "Gamma"}},
        {true, [](TAccessibleSelection& s) { s.Select(0), s.Select(2), s.Deselect(0); }, {"Gamma"}},
        {true, [](TAccessibleSelection& s) { s.Select(0), s.Select(1), s.Clear(); }, {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        auto* list = Add<TListBox>(10);
        list->SetHeight(36); // two lines show, the third is scrolled away
        list->SetHint("Names");
        list->SetMultiSelect(cases[i].multiSelect);
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            list->Items()->Add(name);
        Pump();

        // Taken before the action, so its item states describe an untouched list. Its Selection
        // acts on the list itself, and the result is read from a new description below.
        TAccessibleInfo info = DescribeAccessible(*list);
        EXPECT_EQ(info.Role, Role::List);
        EXPECT_EQ(info.Name, "Names");
        EXPECT_TRUE(info.Children.empty()); // its scroll bar is part of it
        ASSERT_EQ(info.Items.size(), 3u);
        EXPECT_EQ(info.Items[1].Name, "Beta");
        EXPECT_EQ(info.Items[1].Role, Role::ListItem);
        EXPECT_TRUE(info.Items[0].States.Contains(State::Showing));
        EXPECT_FALSE(info.Items[2].States.Contains(State::Showing));
        // A line that is scrolled away is still listed, but has empty bounds and no Showing state.
        EXPECT_TRUE(IsRectEmpty(&info.Items[2].Bounds));
        // Item bounds are in the same coordinates as ItemRect, not in screen coordinates.
        const RECT first = list->ItemRect(0);
        EXPECT_TRUE(EqualRect(&info.Items[0].Bounds, &first));
        ASSERT_TRUE(info.Selection);
        cases[i].act(*info.Selection);

        std::vector<std::string> selected;
        for (const TAccessibleInfo& item : DescribeAccessible(*list).Items) {
            EXPECT_TRUE(item.States.Contains(State::Selectable));
            if (item.States.Contains(State::Selected))
                selected.push_back(item.Name);
        }
        EXPECT_EQ(selected, cases[i].selected);
        // Each case adds its list at the same place on the same form, so the old one goes before
        // the next is made.
        delete list;
    }
}

TEST_F(AccessibleTest, MainMenuIsAMenuBarOfMenusAndItems) {
    auto* menu = new TMainMenu(form);
    int saves = 0;
    // Makes an item owned by the menu and hangs it under parent. Returning the item lets a caller
    // set it up further or use it as the parent of a submenu.
    auto item = [&](TMenuItem* parent, const std::string& caption, TShortCut keys = scNone) {
        auto* made = new TMenuItem(menu);
        made->SetCaption(caption);
        made->SetShortCut(keys);
        parent->Add(made);
        return made;
    };
    TMenuItem* file = item(menu->Items(), "&File");
    item(file, "&Save", scCtrl | 'S')->SetOnClick([&](TObject*) { ++saves; });
    // A caption of "-" makes a dividing line. It and the hidden item after it are not described,
    // so Recent, the fourth item added to File, is found at index 1.
    item(file, "-");
    item(file, "Hidden")->SetVisible(false);
    TMenuItem* recent = item(file, "&Recent");
    item(recent, "a.txt")->SetEnabled(false);
    // This item has no items under it, so it is a MenuItem although it sits on the bar. File and
    // Recent have some and are Menus.
    item(menu->Items(), "&View");
    item(menu->Items(), "&Wrap")->SetChecked(true);
    form->SetMenu(menu);
    Pump();

    const TAccessibleInfo info = DescribeAccessible(*form);
    // The menu bar is no control, so it appears among the form's Items and not among its Children.
    ASSERT_EQ(info.Items.size(), 1u);
    // This and the references below point into info, which must outlive them and the table that
    // holds them.
    const TAccessibleInfo& bar = info.Items[0];
    EXPECT_EQ(bar.Role, Role::MenuBar);
    ASSERT_EQ(bar.Items.size(), 3u);
    const TAccessibleInfo& fileInfo = bar.Items[0];
    ASSERT_EQ(fileInfo.Items.size(), 2u); // the line and the hidden item are left out
    const TAccessibleInfo& recentInfo = fileInfo.Items[1];
    struct MenuCase {
        const TAccessibleInfo& item;
        Role role;
        std::string name;
        // An empty string still demands one action, with an empty key binding; just "-" means that
        // there must be none.
        std::string keys; // "-": no action
        TAccessibleStates has;
        TAccessibleStates hasNot;
    };
    const TAccessibleStates shown{State::Enabled, State::Sensitive, State::Showing, State::Visible};
    // Items on the bar are Showing, while those inside the closed menus are Enabled but not
    // Showing. The disabled "a.txt" still offers its click action.
    const std::vector<MenuCase> cases = {
        {fileInfo, Role::Menu, "File", "-", shown, {}},
        {fileInfo.Items[0], Role::MenuItem, "Save", "Ctrl+S", {State::Enabled}, {State::Showing}},
        {recentInfo, Role::Menu, "Recent", "-", {State::Enabled}, {State::Showing}},
        {recentInfo.Items[0], Role::MenuItem, "a.txt", "", {}, {State::Enabled}},
        {bar.Items[1], Role::MenuItem, "View", "", shown, {State::Checked}},
        {bar.Items[2], Role::MenuItem, "Wrap", "", {State::Checked}, {}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item.Role, c.role);
        EXPECT_EQ(c.item.Name, c.name);
        EXPECT_EQ((c.item.States * c.has).Bits(), c.has.Bits());
        EXPECT_TRUE((c.item.States * c.hasNot).Empty());
        if (c.keys == "-") {
            EXPECT_TRUE(c.item.Actions.empty());
            continue;
        }
        ASSERT_EQ(c.item.Actions.size(), 1u);
        EXPECT_EQ(c.item.Actions[0].Name, "click");
        EXPECT_EQ(c.item.Actions[0].KeyBinding, c.keys);
    }
    // Runs Save's action. The count reaches exactly 1, so describing the menu did not itself fire
    // the click.
    fileInfo.Items[0].Actions[0].Run();
    EXPECT_EQ(saves, 1);
}

TEST_F(AccessibleTest, FocusedStateFollowsTheKeyboard) {
    auto* first = Add<TEdit>(10);
    auto* second = Add<TButton>(40, "Next");
    Pump();
    first->SetFocus();
    Pump();
    // Describes the control again on each call, since a description made earlier would not follow
    // the focus.
    auto focused = [](TControl* c) {
        return DescribeAccessible(*c).States.Contains(State::Focused);
    };
    EXPECT_TRUE(focused(first));
    EXPECT_FALSE(focused(second));
    // The button was added after the edit, so Tab moves from the edit to the button.
    Press(VK_TAB);
    EXPECT_FALSE(focused(first));
    EXPECT_TRUE(focused(second));
}

TEST_F(AccessibleTest, ActionsDoWhatAClickDoes) {
    int clicks = 0;
    auto* button = Add<TButton>(10, "Go");
    button->SetOnClick([&](TObject*) { ++clicks; });
    auto* box = Add<TCheckBox>(40, "Wrap");
    auto* first = Add<TRadioButton>(70, "Post");
    // Starts as the chosen one, so that running the other button's action can be seen to clear it.
    first->SetChecked(true);
    auto* second = Add<TRadioButton>(100, "Express");
    Pump();

    // Requires the control to offer exactly one action with the given name, then runs it. A failed
    // ASSERT leaves just this lambda, not the test.
    auto run = [](TControl* c, const std::string& name) {
        TAccessibleInfo info = DescribeAccessible(*c);
        ASSERT_EQ(info.Actions.size(), 1u);
        EXPECT_EQ(info.Actions[0].Name, name);
        info.Actions[0].Run();
    };
    run(button, "click");
    EXPECT_EQ(clicks, 1);
    run(box, "toggle");
    EXPECT_TRUE(box->Checked());
    // A second run must uncheck the box again, which tells a toggle from an action that only
    // checks.
    run(box, "toggle");
    EXPECT_FALSE(box->Checked());
    run(second, "click");
    EXPECT_TRUE(second->Checked());
    EXPECT_FALSE(first->Checked());
}

TEST_F(AccessibleTest, TextUnitsAreGraphemeClustersWordsAndTheLine) {
    auto* edit = Add<TEdit>(10);
    // "e" + combining acute, a flag of two regional indicators, two spaces.
    edit->SetText("cafe\u0301  \U0001F1EB\U0001F1F7 ok");
    TAccessibleText text(*edit);
    // Offsets count code points, not bytes or UTF-16 units: c a f e and the accent are 0 to 4, the
    // spaces 5 and 6, the flag 7 and 8, a space 9, and "ok" 10 and 11.
    ASSERT_EQ(text.CharacterCount(), 12);
    struct Case {
        TTextUnit unit;
        int offset;
        TTextRange range;
    };
    // Ranges exclude their end. Offset 4 falls on the accent and yields the whole cluster 3 to 5;
    // offset 12, the end of the text, yields an empty range. A word takes the spaces after it, so
    // offsets 2 and 6 both give 0 to 7.
    const Case cases[] = {
        {TTextUnit::Character, 0, {0, 1}},    {TTextUnit::Character, 3, {3, 5}},
        {TTextUnit::Character, 4, {3, 5}},    {TTextUnit::Character, 7, {7, 9}},
        {TTextUnit::Character, 12, {12, 12}}, {TTextUnit::Word, 2, {0, 7}},
        {TTextUnit::Word, 6, {0, 7}},         {TTextUnit::Word, 8, {7, 10}},
        {TTextUnit::Word, 11, {10, 12}},      {TTextUnit::Line, 5, {0, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(text.UnitAt(c.unit, c.offset), c.range);
    }
    EXPECT_EQ(text.TextRange(3, 5), "e\u0301");
    // An end of -1 stands for the end of the text.
    EXPECT_EQ(text.TextRange(10, -1), "ok");
}

TEST_F(AccessibleTest, ChangesGoThroughTheEditsRules) {
    struct Case {
        const char* what;
        const char* mask;
        int maxLength;
        bool readOnly;
        const char* start;
        const char* insert;
        int at;
        const char* after;
    };
    // The mask takes digits only: from "12a34" the a is refused, 3 fills the third slot, the
    // hyphen is stepped over and 4 follows, giving "123-4__". With a limit of 4, "abc" has room
    // for one more character, so just X gets in.
    const Case cases[] = {
        {"plain", "", 0, false, "ab", "XY", 1, "aXYb"},
        {"digits mask", "000-000;1;_", 0, false, "", "12a34", 0, "123-4__"},
        {"max length", "", 4, false, "abc", "XYZ", 3, "abcX"},
        {"read-only", "", 0, true, "fixed", "XY", 0, "fixed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One class serves all rows; with an empty mask it behaves as a plain edit.
        auto* edit = Add<TMaskEdit>(10);
        edit->SetEditMask(c.mask);
        edit->SetMaxLength(c.maxLength);
        edit->SetText(c.start);
        // Read-only comes after the starting text, so the text is in place before changes are
        // barred.
        edit->SetReadOnly(c.readOnly);
        Pump();
        TAccessibleText text(*edit);
        text.Insert(c.insert, c.at);
        Pump();
        // EditText includes the hyphen and the blanks of the mask, so unfilled slots can be
        // compared too.
        EXPECT_EQ(edit->EditText(), c.after);
        delete edit;
    }
}

TEST_F(AccessibleTest, DeleteCutCopyPasteAndSetContents) {
    auto* edit = Add<TEdit>(10);
    edit->SetText("hello world");
    Pump();
    TAccessibleText text(*edit);
    text.Copy(0, 5);
    EXPECT_EQ(ProcessClipboard().GetText(), "hello");
    // The end offset is excluded: 5 to 11 covers " world" and leaves "hello".
    text.Delete(5, 11);
    EXPECT_EQ(edit->Text(), "hello");
    // Pastes what Copy put on the clipboard earlier, so Delete must not have replaced it.
    text.Paste(0);
    EXPECT_EQ(edit->Text(), "hellohello");
    text.Cut(0, 5);
    EXPECT_EQ(edit->Text(), "hello");
    text.SetContents("new");
    EXPECT_EQ(edit->Text(), "new");
    // Replacing the contents leaves the caret after the last character.
    EXPECT_EQ(text.CaretOffset(), 3);

    // The same text object is used on, so read-only has to be looked up at each change and not
    // once when the object is made.
    edit->SetReadOnly(true);
    text.Delete(0, 3);
    text.Cut(0, 3);
    text.SetContents("changed");
    EXPECT_EQ(edit->Text(), "new");
}

TEST_F(AccessibleTest, CharacterBoundsFollowTheDrawnText) {
    auto* edit = Add<TEdit>(10);
    edit->SetText("iWi");
    Pump();
    TAccessibleText text(*edit);
    const RECT i = text.CharacterBounds(0);
    const RECT w = text.CharacterBounds(1);
    // Neighbouring characters share an edge, with no gap or overlap.
    EXPECT_EQ(w.left, i.right);
    // Widths must come from the font's real measures; equal cells for each character would fail
    // here.
    EXPECT_GT(w.right - w.left, i.right - i.left);
    EXPECT_GT(i.bottom, i.top);
    // Hit testing is the inverse of CharacterBounds and uses the same x coordinates: the middle of
    // the W gives back its offset, 1.
    EXPECT_EQ(text.OffsetAtX((w.left + w.right) / 2), 1);
}

} // namespace
