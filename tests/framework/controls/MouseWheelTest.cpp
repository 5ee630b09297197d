// The wheel as it reaches controls: to the control with the focus, through OnMouseWheel and then
// OnMouseWheelDown or OnMouseWheelUp, and on up through the parents until one handles it.

#include "ControlTestFixture.h"

#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/win/Input.h"

#include <string>
#include <vector>

using namespace fw;

namespace {

class MouseWheelTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form_ = MakeForm(320, 240);
        panel_ = new TPanel(form_);
        panel_->SetParent(form_);
        panel_->SetBounds(10, 10, 200, 150);
        edit_ = new test::TSpyEdit(form_, &ignored_);
        edit_->SetParent(panel_);
        edit_->SetBounds(10, 10, 100, 22);
        Pump();
        edit_->SetFocus();
        Pump();
    }

    // Every wheel event of Control writes "Name Event" to the log and sets Handled when Control
    // is the one that Handles with that event.
    void Listen(TControl* Control, const std::string& Name) {
        Control->SetOnMouseWheel([=, this](TObject*, TShiftState, int Delta, POINT, bool& Handled) {
            log_.push_back(Name + " wheel " + std::to_string(Delta));
            Handled = handler_ == Name + " wheel";
        });
        Control->SetOnMouseWheelDown([=, this](TObject*, TShiftState, POINT, bool& Handled) {
            log_.push_back(Name + " down");
            Handled = handler_ == Name + " down";
        });
        Control->SetOnMouseWheelUp([=, this](TObject*, TShiftState, POINT, bool& Handled) {
            log_.push_back(Name + " up");
            Handled = handler_ == Name + " up";
        });
    }

    TForm* form_ = nullptr;
    TPanel* panel_ = nullptr;
    test::TSpyEdit* edit_ = nullptr;
    test::TLog ignored_;
    std::vector<std::string> log_;
    std::string handler_;
};

TEST_F(MouseWheelTest, ATurnGoesUpFromTheFocusUntilAnEventHandlesIt) {
    Listen(edit_, "edit");
    Listen(panel_, "panel");
    Listen(form_, "form");
    struct Case {
        int delta;
        const char* handler;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {-WHEEL_DELTA, "edit wheel", {"edit wheel -120"}},
        {-WHEEL_DELTA, "edit down", {"edit wheel -120", "edit down"}},
        {2 * WHEEL_DELTA, "panel up", {"edit wheel 240", "edit up", "panel wheel 240", "panel up"}},
        {-WHEEL_DELTA,
         "nobody",
         {"edit wheel -120", "edit down", "panel wheel -120", "panel down", "form wheel -120",
          "form down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        handler_ = c.handler;
        log_.clear();
        // The pointer over the form, not over the focused edit: the focus takes the wheel.
        const POINT p = form_->ClientToScreen(POINT{300, 220});
        InjectMouseWheel(c.delta, p.x, p.y);
        Pump();
        EXPECT_EQ(log_, c.log);
    }
}

TEST_F(MouseWheelTest, TheEventsSeeTheKeysAndThePointer) {
    TShiftState shift;
    POINT at{};
    edit_->SetOnMouseWheel([&](TObject*, TShiftState Shift, int, POINT MousePos, bool& Handled) {
        shift = Shift;
        at = MousePos;
        Handled = true;
    });
    const POINT p = form_->ClientToScreen(POINT{42, 17});
    InjectKeyDown(VK_CONTROL);
    InjectMouseWheel(WHEEL_DELTA, p.x, p.y);
    InjectKeyUp(VK_CONTROL);
    Pump();
    EXPECT_TRUE(shift.Contains(ssCtrl));
    EXPECT_EQ(at.x, p.x);
    EXPECT_EQ(at.y, p.y);
}

} // namespace
