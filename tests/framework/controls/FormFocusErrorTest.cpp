/*
 * Checks that a form's focus handling recovers after a control's exit handler has thrown: once the
 * handler stops refusing, focus moves from the first edit to the second as usual, with one exit
 * and one enter.
 */
#include "tests/framework/controls/ControlTestFixture.h"

#include <gtest/gtest.h>

namespace fw::test {
namespace {

// An edit whose exit handling raises while Refuse is set, as a data-aware edit does when its
// record cannot be updated.
class TRefusingEdit : public TSpyEdit {
public:
    using TSpyEdit::TSpyEdit;
    bool Refuse = false;

protected:
    void DoExit() override {
        TSpyEdit::DoExit();
        if (Refuse)
            throw Exception("The record cannot be updated");
    }
};

class FormFocusErrorTest : public ControlTestFixture {};

TEST_F(FormFocusErrorTest, AControlStillTakesTheFocusAfterAnExitHandlerRaised) {
    TForm* form = MakeForm();
    TLog log;
    auto* first = new TRefusingEdit(form, &log);
    first->SetName("First");
    first->SetParent(form);
    auto* second = new TSpyEdit(form, &log);
    second->SetName("Second");
    second->SetParent(form);
    second->SetTop(40);
    first->SetFocus();
    Pump();
    first->Refuse = true;
    // The exception doesn't come out of this call; it ends up counted by Application.
    second->SetFocus();
    Pump();
    EXPECT_EQ(Application->ExceptionCount(), 1);
    EXPECT_EQ(Application->LastExceptionMessage(), "The record cannot be updated");

    first->Refuse = false;
    first->SetFocus();
    Pump();
    // Drops what the failed attempt and the refocusing logged, so the comparison covers the last
    // move alone.
    log.clear();
    second->SetFocus();
    Pump();
    EXPECT_TRUE(second->Focused());
    EXPECT_EQ(log, (TLog{"First.DoExit", "Second.DoEnter"}));
}

} // namespace
} // namespace fw::test
