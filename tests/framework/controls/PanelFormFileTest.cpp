/*
 * Checks that a panel with a speed button and a timer survives the way from form text to live
 * components and back to text. ReadForm builds the components from kToolbar on a form whose
 * handlers are already registered, and clicks and timer time then show that the events were
 * connected. WriteComponent turns the form into text again, which is searched for values that must
 * appear and for defaults and inherited values that must not.
 */
#include "qeledit/framework/controls/Panel.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/classes/FormBinding.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/SpeedButton.h"
#include "qeledit/framework/controls/Timer.h"

#include <any>
#include <string>

using namespace fw;

namespace {

// A form with a panel holding a speed button and a timer, as a form file holds them.
constexpr const char* kToolbar = R"(object Main: TForm
  object Tools: TPanel
    Left = 8
    Top = 6
    Width = 150
    Height = 40
    BevelInner = bvLowered
    BevelWidth = 2
    BorderWidth = 3
    Caption = 'Tools'
    object Bold: TSpeedButton
      Left = 10
      Top = 6
      Width = 30
      Height = 24
      AllowAllUp = True
      GroupIndex = 1
      Down = True
      Caption = 'B'
      Flat = True
      Layout = blGlyphTop
      Margin = 2
      Spacing = 1
      OnClick = BoldClick
    end
    object Blink: TTimer
      Interval = 250
      OnTimer = BlinkTimer
    end
  end
end
)";

// The handlers do nothing but count, so a test can tell from clicks and ticks whether an event
// read from the text reached its function.
class PanelFormFileTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        // Classes and handlers are registered before any test calls ReadForm, because the text
        // refers to both by name.
        RegisterControlsClasses();
        form = MakeForm(200, 100);
        // std::any keeps exactly the type it is given, so the lambda is turned into a TNotifyEvent
        // first; a bare lambda would be stored under its own type.
        RegisterHandler(*form, "BoldClick", std::any(TNotifyEvent([this](TObject*) { ++clicks; })));
        RegisterHandler(*form, "BlinkTimer", std::any(TNotifyEvent([this](TObject*) { ++ticks; })));
    }
    TForm* form = nullptr;
    int clicks = 0;
    int ticks = 0;
};

TEST_F(PanelFormFileTest, ReadsThePublishedPropertiesAndRunsWhatItRead) {
    ReadForm(kToolbar, *form);
    // All three components are found through the form, however deep they are nested in the text.
    // Nesting decides the parent, which is checked separately.
    auto* panel = dynamic_cast<TPanel*>(form->FindComponent("Tools"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Parent(), form);
    EXPECT_EQ(panel->BevelInner(), bvLowered);
    // The text does not mention BevelOuter, so the panel must still have its default.
    EXPECT_EQ(panel->BevelOuter(), bvRaised);
    EXPECT_EQ(panel->BevelWidth(), 2);
    EXPECT_EQ(panel->BorderWidth(), 3);
    EXPECT_EQ(panel->Caption(), "Tools");

    auto* bold = dynamic_cast<TSpeedButton*>(form->FindComponent("Bold"));
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->Parent(), panel);
    EXPECT_TRUE(bold->Down()) << "Down follows GroupIndex in the file";
    EXPECT_EQ(bold->State(), bsExclusive);
    EXPECT_TRUE(bold->AllowAllUp());
    EXPECT_TRUE(bold->Flat());
    EXPECT_EQ(bold->Layout(), blGlyphTop);
    EXPECT_EQ(bold->Margin(), 2);
    EXPECT_EQ(bold->Spacing(), 1);
    // One click does two things here: it runs the handler and, since the group may have no button
    // down, releases this one.
    Click(bold, 5, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(bold->Down()) << "AllowAllUp lets the click raise it";

    auto* blink = dynamic_cast<TTimer*>(form->FindComponent("Blink"));
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(blink->Running());
    // 500 ms hold two intervals of 250 ms, hence two ticks.
    Advance(500);
    EXPECT_EQ(ticks, 2);
}

TEST_F(PanelFormFileTest, WritesWhatDiffersFromTheDefaults) {
    ReadForm(kToolbar, *form);
    auto* panel = dynamic_cast<TPanel*>(form->FindComponent("Tools"));
    ASSERT_NE(panel, nullptr);
    const std::string text = WriteComponent(*form);
    // Each entry is looked for as a piece of text, so neither indentation nor order matters here.
    for (const char* line :
         {"BevelInner = bvLowered", "BevelWidth = 2", "BorderWidth = 3", "Caption = 'Tools'",
          "GroupIndex = 1", "Down = True", "Layout = blGlyphTop", "Interval = 250"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(text.find(line), std::string::npos) << text;
    }
    // The whole form's text is searched, so none of these may come from the form, the button or
    // the timer either.
    for (const char* name : {"BevelOuter", "NumGlyphs", "Transparent", "Enabled = "}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(text.find(name), std::string::npos) << "a default is not written";
    }
}

TEST_F(PanelFormFileTest, ValuesTakenFromTheParentAreNotWritten) {
    // Written, they would read back as the control's own and cut the tie to the parent.
    ReadForm(kToolbar, *form);
    const std::string written = WriteComponent(*form);
    // If the panel were not written at all, find would give npos and substr would throw, so the
    // test cannot pass on an empty text. The part kept includes the panel's children, which must
    // not write inherited values either.
    const std::string text = written.substr(written.find("object Tools")); // the form has no parent
    for (const char* name : {"BiDiMode", "Ctl3D", "ShowHint"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(text.find(name), std::string::npos) << text;
    }

    auto* panel = dynamic_cast<TPanel*>(form->FindComponent("Tools"));
    ASSERT_NE(panel, nullptr);
    // Setting the property gives the panel a value of its own, and from then on it has to be
    // written.
    panel->SetCtl3D(false);
    EXPECT_NE(WriteComponent(*form).find("Ctl3D = False"), std::string::npos)
        << "a value of the control's own is written";
}

} // namespace
