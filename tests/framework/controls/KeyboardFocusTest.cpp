// The keyboard across a form of mixed controls: the focus a shown form gives, Tab and Shift+Tab
// through the tab order (windowless and disabled controls, and all but the checked radio button
// of a group, left out), and mnemonics typed with Alt or alone.

#include "qeledit/framework/controls/Button.h"
#include "qeledit/framework/controls/CheckBox.h"
#include "qeledit/framework/controls/GroupBox.h"
#include "qeledit/framework/controls/Label.h"
#include "qeledit/framework/controls/RadioButton.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/MaskEdit.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/SpeedButton.h"

#include <string>
#include <vector>

using namespace fw;

namespace {

// Drives one form of mixed controls with simulated keys and reads the result back as the name of
// the form's active control. SetUp builds the form hidden, so a test can change controls or set
// ActiveControl before Show gives out the first focus, and the tests call Pump after Show before
// they read the focus. Add makes the controls in tab order, Focused() gives the names the expected
// lists are compared with, and clicks counts OK's OnClick. The rows of a table share the form, so
// what one row changes stays for the next unless the loop puts it back.
class KeyboardFocusTest : public test::ControlTestFixture {
protected:
    // A form as a user lays one out, not shown yet. Tab order: name, mask, the group (the radio
    // buttons inside it), the check box, the disabled button, OK; the label and the speed button
    // have no window.
    void SetUp() override {
        ControlTestFixture::SetUp();
        form = MakeForm(320, 240, bsNone, false);
        label = Add<TLabel>(form, "label", 8, 8);
        label->SetCaption("&Name:");
        name = Add<TEdit>(form, "name", 80, 8);
        mask = Add<TMaskEdit>(form, "mask", 80, 36);
        auto* tool = Add<TSpeedButton>(form, "tool", 200, 8);
        tool->SetCaption("T");
        group = Add<TGroupBox>(form, "group", 8, 64);
        group->SetBounds(8, 64, 200, 80);
        group->SetCaption("&Size");
        small = Add<TRadioButton>(group, "small", 8, 20);
        small->SetCaption("S&mall");
        large = Add<TRadioButton>(group, "large", 8, 44);
        large->SetCaption("&Large");
        // Makes large the group's one Tab stop. The walk therefore goes from mask to large and on
        // to bold, and Alt+S lands on large although small was made first.
        large->SetChecked(true);
        bold = Add<TCheckBox>(form, "bold", 8, 150);
        bold->SetCaption("&Bold");
        off = Add<TButton>(form, "off", 8, 180);
        off->SetCaption("&Off");
        off->SetEnabled(false);
        ok = Add<TButton>(form, "ok", 100, 180);
        ok->SetCaption("O&K");
        ok->SetOnClick([this](TObject*) { ++clicks; });
        // The label points at mask and not at name, the edit beside it. Alt+N is pressed while
        // name has the focus, so the focus has to move for that check to pass.
        label->SetFocusControl(mask);
    }
    // The form owns the control even when Parent is the group. No TabOrder is given here, so the
    // order of the calls in SetUp is the order the Tab walk is expected to follow.
    template <class T> T* Add(TWinControl* Parent, const char* Name, int X, int Y) {
        auto* control = new T(form);
        control->SetName(Name);
        control->SetParent(Parent);
        control->SetLeft(X);
        control->SetTop(Y);
        return control;
    }
    std::string Focused() const {
        return form->ActiveControl() != nullptr ? form->ActiveControl()->Name() : "(none)";
    }

    TForm* form = nullptr;
    TLabel* label = nullptr;
    TEdit* name = nullptr;
    TMaskEdit* mask = nullptr;
    TGroupBox* group = nullptr;
    TRadioButton* small = nullptr;
    TRadioButton* large = nullptr;
    TCheckBox* bold = nullptr;
    TButton* off = nullptr;
    TButton* ok = nullptr;
    int clicks = 0;
};

TEST_F(KeyboardFocusTest, AShownFormFocusesItsActiveControlOrTheFirstInTabOrder) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* focused;
    };
    const Case cases[] = {
        {"the first in tab order", [] {}, "name"},
        {"the first that can take the focus", [&] { name->SetEnabled(false); }, "mask"},
        {"ActiveControl when set", [&] { form->SetActiveControl(bold); }, "bold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous row: without this the form would keep its last active control, and
        // name would stay disabled after the second row. Both resets come before prepare, which
        // may set either of them again.
        form->SetActiveControl(nullptr);
        name->SetEnabled(true);
        c.prepare();
        form->Show();
        Pump();
        EXPECT_EQ(Focused(), c.focused);
        EXPECT_TRUE(form->ActiveControl()->Focused()) << "the window has the focus";
        form->Hide();
        Pump();
    }
    // The first keys are not lost.
    form->SetActiveControl(nullptr);
    form->Show();
    Pump();
    TypeChars("hi");
    EXPECT_EQ(name->Text(), "hi");
}

TEST_F(KeyboardFocusTest, TabAndShiftTabWalkTheTabOrder) {
    form->Show();
    Pump();
    // Five stops and one step more: from name the walk passes mask, large, bold and ok, wraps
    // round to name and ends on mask, where the backward walk starts.
    const std::vector<std::string> forward = {"mask", "large", "bold", "ok", "name", "mask"};
    for (const std::string& expected : forward) {
        Press(VK_TAB);
        EXPECT_EQ(Focused(), expected);
    }
    const std::vector<std::string> backward = {"name", "ok", "bold", "large", "mask"};
    for (const std::string& expected : backward) {
        Chord({VK_SHIFT}, VK_TAB);
        EXPECT_EQ(Focused(), expected);
    }
    // Moving the tab order moves the walk.
    ok->SetTabOrder(0);
    name->SetFocus();
    Pump();
    Chord({VK_SHIFT}, VK_TAB);
    EXPECT_EQ(Focused(), "ok");
}

TEST_F(KeyboardFocusTest, MnemonicsWorkWithAltAndAloneWhereNoCharacterIsTaken) {
    form->Show();
    Pump();
    struct Case {
        const char* name;
        TWinControl* from;
        bool alt;
        // With alt set this is cast to a virtual key, and the key code of a letter is its capital,
        // hence 'N'. Without alt it is typed as a character, hence the small 'b'.
        char letter;
        const char* focused;
        int clicks;
    };
    // The order of the rows matters. Alt+S expects large while large is still the checked button;
    // the next row checks small, and the checks after the loop rely on that.
    const Case cases[] = {
        {"a label focuses its control", name, true, 'N', "mask", 0},
        {"a group box enters its first control", name, true, 'S', "large", 0},
        {"a radio button checks itself", name, true, 'M', "small", 0},
        {"a button clicks without taking the focus", name, true, 'K', "name", 1},
        {"a disabled button is passed over", name, true, 'O', "name", 0},
        {"alone from a button", ok, false, 'b', "bold", 0},
        {"alone in an edit the letter is typed", name, false, 'b', "name", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.from->SetFocus();
        Pump();
        // Cleared after the focus has moved, so that only clicks made by the key itself are
        // counted.
        clicks = 0;
        if (c.alt)
            Chord({VK_MENU}, static_cast<TVirtualKey>(c.letter));
        else
            TypeChars(std::string(1, c.letter));
        EXPECT_EQ(Focused(), c.focused);
        EXPECT_EQ(clicks, c.clicks);
    }
    EXPECT_TRUE(small->Checked());
    EXPECT_FALSE(large->Checked());
    EXPECT_TRUE(bold->Checked()) << "its letter alone toggled the check box";
    // Five rows pressed Alt with a letter while name had the focus, and the last row typed a plain
    // b. A text of just "b" shows that no mnemonic also left its letter in the edit.
    EXPECT_EQ(name->Text(), "b");
}

} // namespace
