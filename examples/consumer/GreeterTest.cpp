// The greeter form under the package's headless harness: real clicks and keys, painted pixels.

#include "GreeterForm.h"

#include <qeledit/components/QelEditButton.h>
#include <qeledit/components/QelEditButtons.h>
#include <qeledit/components/QelSpeedbutton.h>
#include <qeledit/framework/controls/Application.h>
#include <qeledit/framework/testing/HeadlessHarness.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class GreeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        TGreeterForm::RegisterClasses();
        form_ = new TGreeterForm(fw::Application);
        form_->Show();
        harness_.Pump();
    }

    // A click in the middle of the edit's button IdName.
    void ClickButton(const char* IdName) {
        const fw::TControl* button =
            form_->NameEdit()->GetQelButtonByIdname(IdName)->QelSpeedButton();
        harness_.Click(button, button->Width() / 2, button->Height() / 2);
    }

    fw::THeadlessHarness harness_;
    TGreeterForm* form_ = nullptr;
};

TEST_F(GreeterTest, TypedNameIsGreetedAndClearEmptiesTheEdit) {
    ClickButton("clear");
    EXPECT_EQ(form_->NameEdit()->Text(), "");

    harness_.Click(form_->NameEdit(), 20, 10);
    harness_.TypeChars("Ada");
    ClickButton("greet");
    EXPECT_EQ(form_->Greeting()->Caption(), "Hello, Ada!");
}

TEST_F(GreeterTest, GreetingIsPainted) {
    // The panel's middle row holds no text before the greeting and dark text after it.
    auto darkPixels = [&] {
        int dark = 0;
        const fw::Surface& surface = harness_.Paint(form_);
        const fw::POINT origin = form_->Greeting()->ClientToScreen(fw::POINT{0, 0});
        // The backing store covers the whole window, frame included.
        const int top = origin.y - form_->Top(), left = origin.x - form_->Left();
        for (int y = top + 10; y < top + 30; ++y)
            for (int x = left + 4; x < left + 296; ++x)
                if ((surface.Pixel(x, y) & 0xFFFFFFu) < 0x404040u)
                    ++dark;
        return dark;
    };
    EXPECT_EQ(darkPixels(), 0);
    ClickButton("greet");
    EXPECT_GT(darkPixels(), 20);
    const auto png = std::filesystem::temp_directory_path() / "greeter-test.png";
    EXPECT_EQ(harness_.SavePng(form_, png.string()), png.string());
    EXPECT_GT(std::filesystem::file_size(png), 0u);
}

} // namespace
