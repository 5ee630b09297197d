// An edit with buttons shows the I-beam over its text and the buttons' own cursor over them; a
// disabled edit's buttons are disabled too, however the edit came to be disabled, and do not click.

#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelSpeedbutton.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/win/InputCursor.h"
#include "tests/components/ComponentsTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace fw;

namespace {

class QelEditCursorAndEnabledTest : public qel::test::ComponentsFixture {
protected:
    TQelEdit* MakeEdit() {
        auto* edit = new TQelEdit(form_);
        edit->SetBounds(10, 10, 200, 24);
        edit->SetParent(form_);
        return edit;
    }
    static TQelEditButton* AddButton(TQelEdit* Edit) {
        TQelEditButton* button = Edit->QelButtons()->Add();
        button->SetQelPosition(ebp_right);
        button->SetQelWidth(22);
        button->SetQelCaption("...");
        return button;
    }
};

TEST_F(QelEditCursorAndEnabledTest, TheIBeamOverTheTextOnlyNotOverTheButtons) {
    TQelEdit* edit = MakeEdit();
    TQelEditButton* button = AddButton(edit);
    Pump();
    MouseMove(edit, 20, 10);
    EXPECT_EQ(SystemCursorId(GetCursor()), 32513);
    // The buttons point with the hand they are made with.
    MouseMove(button->QelSpeedButton(), 5, 5);
    EXPECT_EQ(SystemCursorId(GetCursor()), 32649);
    MouseMove(edit, 40, 10);
    EXPECT_EQ(SystemCursorId(GetCursor()), 32513);
}

TEST_F(QelEditCursorAndEnabledTest, ADisabledEditsButtonsAreDisabledAndDoNotClick) {
    enum Order { DisabledAfterTheButtons, DisabledBeforeTheButtons, ParentDisabled };
    const struct {
        Order order;
        const char* name;
        bool buttonEnabled; // a disabled parent keeps its children's state, as windows do
    } cases[] = {{DisabledAfterTheButtons, "disabled after the buttons came", false},
                 {DisabledBeforeTheButtons, "disabled before the buttons came", false},
                 {ParentDisabled, "on a disabled panel", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* panel = new TPanel(form_);
        panel->SetParent(form_);
        panel->SetBounds(0, 0, 300, 60);
        TQelEdit* edit = MakeEdit();
        edit->SetParent(panel);
        TQelEditButton* button = nullptr;
        if (c.order == DisabledBeforeTheButtons)
            edit->SetEnabled(false);
        button = AddButton(edit);
        if (c.order == DisabledAfterTheButtons)
            edit->SetEnabled(false);
        if (c.order == ParentDisabled)
            panel->SetEnabled(false);
        int clicks = 0;
        button->SetQelOnClick([&](TObject*) { ++clicks; });
        Pump();
        TQelSpeedbutton* speed = button->QelSpeedButton();
        EXPECT_EQ(speed->Enabled(), c.buttonEnabled);
        Click(speed, 5, 5);
        EXPECT_EQ(clicks, 0);
        delete panel;
    }
}

} // namespace
