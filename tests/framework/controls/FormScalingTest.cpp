// A form file designed at one resolution, loaded on a screen of another: positions, sizes, the
// fonts the file gives and the size limits scale once, by edges, so that what touched touches.

#include "qeledit/framework/controls/Form.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/classes/FormBinding.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/win/ScreenResolution.h"

#include <string>

using namespace fw;

namespace {

// Two panels that touch at x = 101 (an odd edge, which 1.25 and 1.5 do not map to a whole
// pixel), one anchored to the right, one aligned to the bottom, a font given and one not.
constexpr const char* kDesigned = R"(object Main: TForm
  ClientWidth = 301
  ClientHeight = 151
  Font.Height = -11
  Font.Name = 'DejaVu Sans'
  object LeftPane: TPanel
    Left = 7
    Top = 5
    Width = 94
    Height = 41
    Constraints.MinWidth = 50
    Constraints.MaxHeight = 60
  end
  object RightPane: TPanel
    Left = 101
    Top = 5
    Width = 193
    Height = 41
    Anchors = [akLeft, akTop, akRight]
    ParentFont = False
    Font.Height = -13
  end
  object Status: TPanel
    Left = 0
    Top = 131
    Width = 301
    Height = 20
    Align = alBottom
  end
end
)";

struct TEdges {
    int left, top, right, bottom;
    bool operator==(const TEdges&) const = default;
};

TEdges EdgesOf(const TControl* Control) {
    return {Control->Left(), Control->Top(), Control->Left() + Control->Width(),
            Control->Top() + Control->Height()};
}

class FormScalingTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        RegisterControlsClasses();
        screenBefore_ = ScreenPixelsPerInch();
    }
    void TearDown() override {
        SetScreenPixelsPerInch(screenBefore_);
        ControlTestFixture::TearDown();
    }
    // A form read from Text on a screen of Dpi, in place of the one loaded before.
    TForm* Load(int Dpi, const std::string& Text = kDesigned) {
        delete last_;
        last_ = nullptr;
        SetScreenPixelsPerInch(Dpi);
        TForm* form = last_ = MakeForm(10, 10);
        ReadForm(Text, *form);
        Pump();
        return form;
    }
    TControl* Child(TForm* Form, const char* Name) {
        return dynamic_cast<TControl*>(Form->FindComponent(Name));
    }

    int screenBefore_ = kDesignPixelsPerInch;
    TForm* last_ = nullptr;
};

TEST_F(FormScalingTest, EdgesScaleOnceAndTouchingControlsStayTouching) {
    const struct {
        int dpi;
        int clientWidth, clientHeight;
        TEdges left, right;
        int fontHeight, rightFontHeight;
    } cases[] = {
        {96, 301, 151, {7, 5, 101, 46}, {101, 5, 294, 46}, -11, -13},
        {120, 376, 189, {9, 6, 126, 58}, {126, 6, 368, 58}, -14, -16},
        {144, 452, 227, {11, 8, 152, 69}, {152, 8, 441, 69}, -17, -20},
        {192, 602, 302, {14, 10, 202, 92}, {202, 10, 588, 92}, -22, -26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        TForm* form = Load(c.dpi);
        EXPECT_EQ(form->ClientWidth(), c.clientWidth);
        EXPECT_EQ(form->ClientHeight(), c.clientHeight);
        EXPECT_EQ(EdgesOf(Child(form, "LeftPane")), c.left);
        EXPECT_EQ(EdgesOf(Child(form, "RightPane")), c.right);
        EXPECT_EQ(EdgesOf(Child(form, "LeftPane")).right, EdgesOf(Child(form, "RightPane")).left);
        // Aligned to the bottom: docked again at its scaled height, across the whole width.
        const TEdges status = EdgesOf(Child(form, "Status"));
        EXPECT_EQ(status.bottom, c.clientHeight);
        EXPECT_EQ(status.right, c.clientWidth);
        EXPECT_EQ(status.bottom - status.top, (20 * c.dpi + 48) / 96);
        EXPECT_EQ(form->Font()->Height(), c.fontHeight);
        EXPECT_EQ(Child(form, "RightPane")->Font()->Height(), c.rightFontHeight);
        EXPECT_EQ(Child(form, "LeftPane")->Font()->Height(), c.fontHeight) << "parent's font";
        EXPECT_EQ(form->PixelsPerInch(), c.dpi);
    }
}

TEST_F(FormScalingTest, LimitsScaleAndTheAnchorKeepsItsScaledDistance) {
    TForm* form = Load(192);
    TControl* left = Child(form, "LeftPane");
    EXPECT_EQ(left->Constraints()->MinWidth(), 100);
    EXPECT_EQ(left->Constraints()->MaxHeight(), 120);
    EXPECT_EQ(left->Constraints()->MaxWidth(), 0) << "no limit stays none";
    // The right pane kept 7 pixels to the form's right edge at 96; it keeps 14 as the form grows.
    TControl* right = Child(form, "RightPane");
    form->SetClientWidth(form->ClientWidth() + 40);
    Pump();
    EXPECT_EQ(form->ClientWidth() - EdgesOf(right).right, 14);
}

TEST_F(FormScalingTest, AFontTheFileDoesNotGiveIsMadeAtTheScreensSize) {
    const char* text = R"(object Main: TForm
  ClientWidth = 200
  ClientHeight = 100
end
)";
    TForm* form = Load(192, text);
    EXPECT_EQ(form->Font()->Height(), -21) << "8 points at 192 dpi, not doubled again";
    EXPECT_EQ(form->Font()->Size(), 8);
    form->Font()->SetSize(10);
    EXPECT_EQ(form->Font()->Height(), -27) << "points at the screen's true size";
    EXPECT_EQ(form->ClientWidth(), 400);
}

TEST_F(FormScalingTest, TheStoredResolutionAndScaledDecide) {
    const auto with = [](const std::string& Lines) {
        std::string text = kDesigned;
        return text.insert(text.find('\n') + 1, Lines);
    };
    // Designed at 144 (stored), shown at 96: everything shrinks by two thirds.
    TForm* shrunk = Load(96, with("  PixelsPerInch = 144\n"));
    EXPECT_EQ(shrunk->ClientWidth(), 201);
    EXPECT_EQ(EdgesOf(Child(shrunk, "RightPane")), (TEdges{67, 3, 196, 31}));
    EXPECT_EQ(shrunk->PixelsPerInch(), 96);
    // Scaled = False keeps the file's pixels and says what they were designed at.
    TForm* kept = Load(192, with("  Scaled = False\n"));
    EXPECT_EQ(kept->ClientWidth(), 301);
    EXPECT_EQ(EdgesOf(Child(kept, "RightPane")), (TEdges{101, 5, 294, 46}));
    EXPECT_EQ(kept->Font()->Height(), -11);
    EXPECT_EQ(kept->PixelsPerInch(), 96);
    // Out of range is refused with the range.
    try {
        Load(96, with("  PixelsPerInch = 5\n"));
        FAIL() << "a resolution of 5 was taken";
    } catch (const Exception& error) {
        EXPECT_NE(error.Message().find("24 to 960"), std::string::npos) << error.Message();
    }
}

TEST_F(FormScalingTest, AScaledFormWritesTheResolutionOfItsPixels) {
    TForm* form = Load(192);
    const std::string written = WriteComponent(*form);
    EXPECT_NE(written.find("PixelsPerInch = 192"), std::string::npos) << written;
    EXPECT_NE(written.find("ClientWidth = 602"), std::string::npos) << written;
    // Read back on a screen of 96, it comes back to its design.
    TForm* back = Load(96, written);
    EXPECT_EQ(back->ClientWidth(), 301);
    EXPECT_EQ(EdgesOf(Child(back, "RightPane")), (TEdges{101, 5, 294, 46}));
    EXPECT_EQ(back->Font()->Height(), -11);
    // At 96 nothing new is written: files designed there stay as they were.
    const std::string plain = WriteComponent(*back);
    EXPECT_EQ(plain.find("PixelsPerInch"), std::string::npos) << plain;
}

TEST(ScreenResolution, ScaleFactorsReadAsDotsPerInch) {
    const struct {
        const char* factor;
        std::optional<int> dpi;
    } cases[] = {{"1", 96},   {"1.25", 120}, {"1.5", 144}, {"2", 192}, {"0.25", 24}, {"10", 960},
                 {"0.2", {}}, {"11", {}},    {"", {}},     {"2x", {}}, {"nan", {}},  {"-1", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        EXPECT_EQ(PixelsPerInchFromScale(c.factor), c.dpi);
    }
    EXPECT_THROW(SetScreenPixelsPerInch(23), EInvalidOperation);
    EXPECT_THROW(SetScreenPixelsPerInch(961), EInvalidOperation);
}

} // namespace
