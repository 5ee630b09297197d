// A form file of aligned children ends where docking them one by one as they load puts them:
// ties at the same edge, nested panels and anchored neighbours included.

#include "qeledit/framework/controls/Panel.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/controls/ControlsRegistration.h"

#include <string>
#include <vector>

using namespace fw;

namespace {

struct TPlaced {
    const char* Name;
    // Relative to the parent, not to the form, which matters for the nested panels.
    RECT Bounds;
};

struct TLoadCase {
    const char* What;
    const char* Children; // the objects inside a 300 x 200 form
    // Must list every component, nested ones included, because the test compares its size with the
    // form's component count.
    std::vector<TPlaced> Expected;
};

// Top and bottom take the full width first, then left and right share the height between them, and
// the client gets the rest: 20 to 170 high and 40 to 250 wide in the first case. Panels have a 1
// pixel border inside, so In3 is 238 by 88 and Deep, 10 high at its bottom, spans 77 to 87 and 1
// to 237. A hidden panel takes no room: Head still starts at 0. An empty one keeps its place in
// the row at zero size.
const TLoadCase kCases[] = {
    {"every alignment, written out of docking order",
     R"(  object C: TPanel
    Align = alClient
  end
  object R: TPanel
    Width = 50
    Align = alRight
  end
  object T: TPanel
    Height = 20
    Align = alTop
  end
  object L: TPanel
    Width = 40
    Align = alLeft
  end
  object B: TPanel
    Height = 30
    Align = alBottom
  end
)",
     {{"C", {40, 20, 250, 170}},
      {"R", {250, 20, 300, 170}},
      {"T", {0, 0, 300, 20}},
      {"L", {0, 20, 40, 170}},
      {"B", {0, 170, 300, 200}}}},
    {"tops that tie, one of them empty",
     R"(  object A: TPanel
    Top = 10
    Height = 20
    Align = alTop
  end
  object B: TPanel
    Top = 5
    Height = 0
    Align = alTop
  end
  object C: TPanel
    Top = 10
    Height = 15
    Align = alTop
  end
  object D: TPanel
    Top = 10
    Height = 0
    Align = alTop
  end
)",
     {{"A", {0, 0, 300, 20}},
      {"B", {0, 20, 300, 20}},
      {"C", {0, 20, 300, 35}},
      {"D", {0, 35, 300, 35}}}},
    {"bottoms, lefts and rights that tie",
     R"(  object B1: TPanel
    Top = 150
    Height = 10
    Align = alBottom
  end
  object B2: TPanel
    Top = 140
    Height = 20
    Align = alBottom
  end
  object L1: TPanel
    Left = 0
    Width = 30
    Align = alLeft
  end
  object L2: TPanel
    Left = 0
    Width = 0
    Align = alLeft
  end
  object R1: TPanel
    Left = 270
    Width = 30
    Align = alRight
  end
  object R2: TPanel
    Left = 280
    Width = 20
    Align = alRight
  end
)",
     {{"B1", {0, 190, 300, 200}},
      {"B2", {0, 170, 300, 190}},
      {"L1", {0, 0, 30, 170}},
      {"L2", {30, 0, 30, 170}},
      {"R1", {270, 0, 300, 170}},
      {"R2", {250, 0, 270, 170}}}},
    {"nested panels",
     R"(  object Outer: TPanel
    Height = 120
    Align = alTop
    object In1: TPanel
      Height = 30
      Align = alTop
    end
    object In2: TPanel
      Width = 60
      Align = alLeft
    end
    object In3: TPanel
      Align = alClient
      object Deep: TPanel
        Height = 10
        Align = alBottom
      end
    end
  end
  object Rest: TPanel
    Align = alClient
  end
)",
     {{"Outer", {0, 0, 300, 120}},
      {"In1", {1, 1, 299, 31}},
      {"In2", {1, 31, 61, 119}},
      {"In3", {61, 31, 299, 119}},
      {"Deep", {1, 77, 237, 87}},
      {"Rest", {0, 120, 300, 200}}}},
    {"anchored and hidden neighbours",
     R"(  object Pinned: TPanel
    Left = 200
    Top = 150
    Width = 80
    Height = 30
    Anchors = [akRight, akBottom]
  end
  object Hidden: TPanel
    Height = 40
    Visible = False
    Align = alTop
  end
  object Head: TPanel
    Height = 25
    Align = alTop
  end
  object Side: TPanel
    Width = 70
    Align = alRight
  end
)",
     {{"Pinned", {200, 150, 280, 180}},
      {"Hidden", {0, 0, 185, 40}},
      {"Head", {0, 0, 300, 25}},
      {"Side", {230, 25, 300, 200}}}},
};

// Carries one table entry per test. The TEST_F at the end shares this fixture but has no
// parameter, so it must not call GetParam.
class AlignLoadTest : public test::ControlTestFixture,
                      public testing::WithParamInterface<TLoadCase> {};

TEST_P(AlignLoadTest, ChildrenEndWhereTheyDockAsTheyLoad) {
    // The reader has to find TPanel by its name in the text. Each test registers the classes
    // itself, so that it can also run alone.
    RegisterControlsClasses();
    const TLoadCase& c = GetParam();
    TForm* form = MakeForm(300, 200);
    // Wraps the children in a form of the same size as the one made above. Children ends with a
    // line break, so the closing end stands on its own line.
    ReadForm(std::string("object Main: TForm\n  Width = 300\n  Height = 200\n") + c.Children +
                 "end\n",
             *form);
    for (const TPlaced& placed : c.Expected) {
        // Nested panels such as Deep are found through the form too, as it owns all that is read.
        // The cast gives null for an unknown name as well as for a component that is no control.
        auto* control = dynamic_cast<TControl*>(form->FindComponent(placed.Name));
        ASSERT_NE(control, nullptr) << placed.Name;
        EXPECT_EQ(control->BoundsRect(), placed.Bounds) << c.What << ": " << placed.Name;
    }
    // Every control of the form is in the table.
    EXPECT_EQ(static_cast<std::size_t>(form->ComponentCount()), c.Expected.size()) << c.What;
}

INSTANTIATE_TEST_SUITE_P(Forms, AlignLoadTest, testing::ValuesIn(kCases));

// A pass that moved nothing is not repeated while nothing it reads changes; a changed limit
// counts, though the control keeps its size until the next pass.
TEST_F(AlignLoadTest, ALiftedLimitIsDockedByTheNextPass) {
    RegisterControlsClasses();
    TForm* form = MakeForm(300, 200);
    ReadForm("object Main: TForm\n  Width = 300\n  Height = 200\n  object T: TPanel\n"
             "    Height = 20\n    Constraints.MaxWidth = 100\n    Align = alTop\n  end\nend\n",
             *form);
    auto* top = dynamic_cast<TControl*>(form->FindComponent("T"));
    ASSERT_NE(top, nullptr);
    // Docked at the top the panel would be 300 wide; the limit holds it to 100.
    EXPECT_EQ(top->BoundsRect(), (RECT{0, 0, 100, 20}));
    // This pass finds all in place and moves nothing, which sets up the state in which a later
    // pass might be skipped.
    form->Realign();
    // Zero means no limit. Lifting it does not resize the panel at once, so the bounds are checked
    // unchanged first.
    top->Constraints()->SetMaxWidth(0);
    EXPECT_EQ(top->BoundsRect(), (RECT{0, 0, 100, 20}));
    // Were this pass skipped as a repeat of the last one, the panel would stay 100 wide instead of
    // filling the 300.
    form->Realign();
    EXPECT_EQ(top->BoundsRect(), (RECT{0, 0, 300, 20}));
}

} // namespace
