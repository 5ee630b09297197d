// The guide's test of the greeter form, as the guide shows it.

// snippet: test
#include "GreeterForm.h"

#include <qeledit/components/QelEditButton.h>
#include <qeledit/components/QelSpeedbutton.h>
#include <qeledit/framework/controls/Application.h>
#include <qeledit/framework/testing/HeadlessHarness.h>

#include <gtest/gtest.h>

TEST(Greeter, GreetsTheTypedName) {
    fw::THeadlessHarness harness;
    auto* form = new TGreeterForm(fw::Application); // freed with the application
    form->Show();
    harness.Pump();

    harness.Click(form->NameEdit(), 20, 10); // client coordinates of the control
    harness.Press(fw::VK_END);
    harness.Chord({fw::VK_SHIFT}, fw::VK_HOME); // select "World" to type over it
    harness.TypeChars("Ada");
    const fw::TControl* greet = form->NameEdit()->GetQelButtonByIdname("greet")->QelSpeedButton();
    harness.Click(greet, greet->Width() / 2, greet->Height() / 2);

    EXPECT_EQ(form->Greeting()->Caption(), "Hello, Ada!");
    harness.SavePng(form, ::testing::TempDir() + "greeter.png"); // look at it
}
// end snippet
