/*
 * Drives a TQelEdit on a shown form with injected keys, a double click and focus changes, and
 * checks which button reacts and what the form and the edit's events get to see. Click and key
 * handlers append to one shared string, so comparing it checks the order of events as well as
 * their occurrence. SetUp builds the form and the focused edit, AddButtons fills the custom and
 * fixed button collections and empties the string, and only then does a test act. Further tests
 * cover lookup, enabling and the common check state across both collections.
 */
#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelSpeedbutton.h"
#include "tests/components/ComponentsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fw;

namespace {

// A form that logs the dialog keys it receives.
class TDialogKeyForm : public TForm {
public:
    using TForm::TForm;
    // Filled ahead of the inherited Dispatch, so a key is recorded in order of arrival whatever
    // the form then does with it.
    std::vector<WPARAM> DialogKeys;
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == CM_DIALOGKEY)
            DialogKeys.push_back(Message.WParam);
        TForm::Dispatch(Message);
    }
};

class QelEditKeysTest : public fw::test::ControlTestFixture {
protected:
    // The order matters: the form is shown and the edit has its parent before SetFocus, because
    // only a visible window can take the keyboard focus that the injected keys go to.
    void SetUp() override {
        ControlTestFixture::SetUp();
        form = new TDialogKeyForm(Application);
        form->SetBorderStyle(bsNone);
        form->SetBounds(FormLeft, FormTop, 320, 240);
        form->Show();
        edit = new TQelEdit(form);
        edit->SetBounds(10, 10, 150, 21);
        edit->SetParent(form);
        // Pressing Alt, Shift or Ctrl raises OnKeyDown as well. Leaving these out keeps the
        // expected strings to the key under test, so Alt+Down gives one "keydown 40;" and not a
        // second entry for Alt.
        edit->SetOnKeyDown([this](TObject*, WORD& Key, TShiftState) {
            if (Key != VK_SHIFT && Key != VK_CONTROL && Key != VK_MENU)
                log += "keydown " + std::to_string(Key) + ";";
        });
        edit->SetOnDblClick([this](TObject*) { log += "dblclick;"; });
        Pump();
        edit->SetFocus();
        Pump();
    }

    struct Btn {
        std::string name;
        bool fixed = false;
        bool enabled = true;
        bool isDefault = false;
        TShortCut shortCut = 0;
        bool visible = true;
    };

    // Indexes count per collection, in list order: {"Find"}, {""}, {"find", true}, {"x", true}
    // become custom buttons 0 and 1 and fixed buttons 0 and 1.
    void AddButtons(const std::vector<Btn>& Buttons) {
        for (const Btn& b : Buttons) {
            TQelEditButton* item =
                (b.fixed ? edit->QelFixedEditButtonCollection() : edit->QelButtons())->Add();
            item->SetQelIdName(b.name);
            item->SetQelEnabled(b.enabled);
            item->SetQelDefault(b.isDefault);
            item->SetQelShortCut(b.shortCut);
            item->SetQelVisible(b.visible);
            // The click handler outlives the caller's list, which is often a temporary, so it
            // captures its own copy of the name and not the loop's reference.
            const std::string name = b.name;
            item->SetQelOnClick([this, name](TObject*) { log += name + ";"; });
        }
        Pump();
        // Comes after the pump, so anything logged while the buttons were being set up is not
        // counted against the test.
        log.clear();
    }

    TDialogKeyForm* form = nullptr;
    TQelEdit* edit = nullptr;
    std::string log;
};

const TShortCut AltDown = ShortCut(VK_DOWN, {ssAlt});
const TShortCut F3 = ShortCut(VK_F3, {});

// The button search order: which button a key presses (the log names it), and that the key
// still reaches OnKeyDown afterwards.
TEST_F(QelEditKeysTest, KeySearchOrder) {
    struct Case {
        std::string name;
        std::vector<Btn> buttons;
        // Matters in the two F3 rows where both collections hold the same shortcut. There the
        // fixed button is listed first, yet the custom one wins while the flag is false, so the
        // flag decides and not the order of creation.
        bool fixedFirst;
        std::vector<TVirtualKey> modifiers;
        TVirtualKey key;
        std::string expected;
    };
    // Together the rows give the order for Alt+Down: a matching shortcut, then the enabled default
    // button, then the first enabled button, with the fixed collection after the custom one. An
    // extra Shift or Ctrl, or no Alt, leaves only the shortcut search. In the logs 40 is VK_DOWN
    // and 114 is VK_F3.
    const std::vector<Case> cases{
        {"fallback", {{"a"}}, false, {VK_MENU}, VK_DOWN, "a;keydown 40;"},
        {"default beats fallback",
         {{"a"}, {"b"}, {"c", false, true, true}},
         false,
         {VK_MENU},
         VK_DOWN,
         "c;keydown 40;"},
        {"shortcut Alt+Down first",
         {{"a", false, true, false, AltDown}, {"b", false, true, true}},
         false,
         {VK_MENU},
         VK_DOWN,
         "a;keydown 40;"},
        {"all disabled",
         {{"a", false, false}, {"b", false, false, true}},
         false,
         {VK_MENU},
         VK_DOWN,
         "keydown 40;"},
        {"disabled default is no fallback",
         {{"a", false, false, true}, {"b"}},
         false,
         {VK_MENU},
         VK_DOWN,
         "b;keydown 40;"},
        {"fixed fallback",
         {{"a", false, false}, {"f0", true}, {"f1", true}},
         false,
         {VK_MENU},
         VK_DOWN,
         "f0;keydown 40;"},
        {"Alt+Shift+Down: no default",
         {{"a", false, true, true}, {"b", false, true, false, ShortCut(VK_DOWN, {ssAlt, ssShift})}},
         false,
         {VK_MENU, VK_SHIFT},
         VK_DOWN,
         "b;keydown 40;"},
        {"Ctrl+Alt+Down: nothing",
         {{"a", false, true, true}},
         false,
         {VK_CONTROL, VK_MENU},
         VK_DOWN,
         "keydown 40;"},
        {"plain Down: nothing", {{"a", false, true, true}}, false, {}, VK_DOWN, "keydown 40;"},
        {"plain Down shortcut",
         {{"a"}, {"b", false, true, false, ShortCut(VK_DOWN, {})}},
         false,
         {},
         VK_DOWN,
         "b;keydown 40;"},
        {"hidden button with F3",
         {{"a", false, true, false, F3, false}},
         false,
         {},
         VK_F3,
         "a;keydown 114;"},
        {"custom before fixed",
         {{"f", true, true, false, F3}, {"c", false, true, false, F3}},
         false,
         {},
         VK_F3,
         "c;keydown 114;"},
        {"fixed before custom",
         {{"f", true, true, false, F3}, {"c", false, true, false, F3}},
         true,
         {},
         VK_F3,
         "f;keydown 114;"},
        {"no shortcut is never pressed by a key", {{"a"}}, false, {}, VK_F3, "keydown 114;"},
    };
    // The rows share one edit, so both collections are emptied and the order flag is set anew; a
    // button left from the previous row could otherwise answer the key.
    for (const Case& c : cases) {
        edit->QelButtons()->Clear();
        edit->QelFixedEditButtonCollection()->Clear();
        edit->SetQelFixedButtonsBeforeCustom(c.fixedFirst);
        AddButtons(c.buttons);
        edit->SetFocus();
        Pump();
        log.clear();
        for (TVirtualKey m : c.modifiers)
            InjectKeyDown(m);
        InjectKeyPress(c.key);
        // Released in reverse order before the next row starts: an Alt still held would turn a
        // later row's plain Down into Alt+Down.
        for (auto m = c.modifiers.rbegin(); m != c.modifiers.rend(); ++m)
            InjectKeyUp(*m);
        Pump();
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

// Button a comes first but is not the default, so "b" in the log shows that the default flag picks
// the button and not its place in the collection.
TEST_F(QelEditKeysTest, DoubleClickFiresOnDblClickThenPressesTheDefaultButton) {
    AddButtons({{"a"}, {"b", false, true, true}});
    DoubleClick(edit, 5, 5);
    EXPECT_EQ(log, "dblclick;b;");
}

// The edit's window is multi-line, so an Enter passed on would break the text "ab" into two lines.
// OnKeyPress sees 0 in its place, while Esc arrives unchanged as 27.
TEST_F(QelEditKeysTest, EnterAndEscGoToTheFormEnterIsDropped) {
    std::string pressed;
    edit->SetOnKeyPress([&pressed](TObject*, char32_t& Key) {
        pressed += std::to_string(static_cast<std::uint32_t>(Key)) + ";";
    });
    edit->SetText("ab");
    TypeChars("\r");
    TypeChars("\x1B");
    EXPECT_EQ(form->DialogKeys, (std::vector<WPARAM>{13, 27}));
    EXPECT_EQ(pressed, "0;27;");
    EXPECT_EQ(edit->Text(), "ab");
}

// Without a parent form nothing is sent; Enter still becomes the null character.
class TKeyPressEdit : public TQelEdit {
public:
    using TQelEdit::KeyPress;
    using TQelEdit::TQelEdit;
};

// The edit has neither owner nor parent, so KeyPress is called directly and not through a window.
// The fixture's form still exists and must stay out of it. 'a' is 97 and U+0142 is 322, so a
// character above 255 comes through whole.
TEST_F(QelEditKeysTest, WithoutAFormEnterIsStillDropped) {
    TKeyPressEdit lone(nullptr);
    std::string pressed;
    lone.SetOnKeyPress([&pressed](TObject*, char32_t& Key) {
        pressed += std::to_string(static_cast<std::uint32_t>(Key)) + ";";
    });
    for (char32_t key : {U'\r', U'\x1B', U'a', U'ł'}) {
        char32_t k = key;
        lone.KeyPress(k);
    }
    EXPECT_EQ(pressed, "0;27;97;322;");
    EXPECT_TRUE(form->DialogKeys.empty());
}

TEST_F(QelEditKeysTest, FocusEntrySelectsAllAfterOnEnterWhenAutoSelect) {
    auto* other = new TQelEdit(form);
    other->SetBounds(10, 40, 150, 21);
    other->SetParent(form);
    edit->SetText("hello");
    for (bool autoSelect : {true, false}) {
        other->SetFocus();
        Pump();
        // Leaves a caret and no selection, so a length of 5 later can only come from the focus
        // entry itself.
        SendMessageA(edit->Handle(), EM_SETSEL, 1, 1);
        edit->SetAutoSelect(autoSelect);
        // -1 is no possible length; it would show that OnEnter did not run. The 0 expected below
        // means the handler runs before the text gets selected.
        int selAtEnter = -1;
        edit->SetOnEnter([&](TObject*) { selAtEnter = edit->SelLength(); });
        edit->SetFocus();
        Pump();
        EXPECT_EQ(selAtEnter, 0) << autoSelect;
        EXPECT_EQ(edit->SelLength(), autoSelect ? 5 : 0) << autoSelect;
    }
}

// An inner button is enabled only if both the edit and its own item are. Button b is disabled by
// itself, so it must stay disabled when the edit is enabled again.
TEST_F(QelEditKeysTest, DisablingTheEditDisablesEveryInnerButton) {
    AddButtons({{"a"}, {"b", false, false}, {"f", true}});
    auto inner = [](TQelEditButtons* c, int i) {
        return c->GetQELEditButton(i)->QelSpeedButton()->Enabled();
    };
    edit->SetEnabled(false);
    EXPECT_FALSE(inner(edit->QelButtons(), 0));
    EXPECT_FALSE(inner(edit->QelButtons(), 1));
    EXPECT_FALSE(inner(edit->QelFixedEditButtonCollection(), 0));
    edit->SetEnabled(true);
    EXPECT_TRUE(inner(edit->QelButtons(), 0));
    EXPECT_FALSE(inner(edit->QelButtons(), 1));
    EXPECT_TRUE(inner(edit->QelFixedEditButtonCollection(), 0));
}

TEST_F(QelEditKeysTest, LookupByIdentifier) {
    AddButtons({{"Find"}, {""}, {"find", true}, {"x", true}});
    EXPECT_EQ(edit->GetQelButtonByIdname("FIND"), edit->QelButtons()->GetQELEditButton(0));
    edit->SetQelFixedButtonsBeforeCustom(true);
    // "find" matches the custom "Find" and the fixed "find" alike. The custom one is returned even
    // with the fixed buttons placed first: the flag changes the order of the key search, not of
    // this lookup.
    EXPECT_EQ(edit->GetQelButtonByIdname("find"), edit->QelButtons()->GetQELEditButton(0));
    EXPECT_EQ(edit->GetQelButtonByIdname("X"), edit->QelFixedEditButtonCollection()->Items(1));
    EXPECT_EQ(edit->GetQelButtonByIdname(""), edit->QelButtons()->GetQELEditButton(1));
    try {
        edit->GetQelButtonByIdname("nope");
        // Reached only if the lookup returns normally; an unknown name has to throw and not yield
        // null.
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Button nope does not exists");
    }
    // Takes away the button that the same query has just found, so the query must now end in the
    // exception.
    edit->QelButtons()->Delete(1);
    try {
        edit->GetQelButtonByIdname("");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Button  does not exists");
    }
}

TEST_F(QelEditKeysTest, CollectiveCheckState) {
    // Without a button of the checked type the common state reads true, and setting it to false
    // has nothing to act on.
    EXPECT_TRUE(edit->QelChecked());
    edit->SetQelChecked(false);
    EXPECT_TRUE(edit->QelChecked());

    AddButtons({{"push"}, {"c1"}, {"f1", true}});
    edit->QelButtons()->GetQELEditButton(1)->SetQelButtonType(ebt_checked);
    edit->QelFixedEditButtonCollection()->GetQELEditButton(0)->SetQelButtonType(ebt_checked);
    // The state is true only when both ebt_checked buttons are down, one in each collection. The
    // push button neither counts nor gets checked by SetQelChecked(true), and releasing f1 alone
    // turns the result false again.
    EXPECT_FALSE(edit->QelChecked());
    edit->SetQelChecked(true);
    EXPECT_TRUE(edit->QelChecked());
    EXPECT_TRUE(edit->QelFixedEditButtonCollection()->GetQELEditButton(0)->QelChecked());
    EXPECT_FALSE(edit->QelButtons()->GetQELEditButton(0)->QelChecked());
    edit->QelFixedEditButtonCollection()->GetQELEditButton(0)->SetQelChecked(false);
    EXPECT_FALSE(edit->QelChecked());
}

TEST_F(QelEditKeysTest, KeyThatDestroysTheEditStopsSafely) {
    AddButtons({{"a", false, true, false, F3}});
    // Replaces the logging handler with one that deletes the edit while its key handling is still
    // on the stack. After the click the edit must not touch its own members; clearing the pointer
    // lets the test see that the handler ran.
    edit->QelButtons()->GetQELEditButton(0)->SetQelOnClick([this](TObject*) {
        delete edit;
        edit = nullptr;
    });
    Press(VK_F3);
    EXPECT_EQ(edit, nullptr);
    EXPECT_EQ(form->ControlCount(), 0);
}

} // namespace
