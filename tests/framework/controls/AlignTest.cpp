// The align engine: aligned children dock into the parent's client area in the classic order and
// keep docking through every resize (of the window, or of an aligned child); the others follow
// their anchors; a form file keeps both.

#include "qeledit/framework/controls/Panel.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/win/WindowPos.h"

#include <string>
#include <vector>

using namespace fw;

namespace {

class AlignTest : public test::ControlTestFixture {
protected:
    TPanel* Child(TWinControl* Parent, TAlign Align, int W, int H, const char* Name) {
        auto* panel = new TPanel(Parent);
        panel->SetName(Name);
        panel->SetBounds(0, 0, W, H);
        panel->SetParent(Parent);
        panel->SetAlign(Align);
        return panel;
    }
};

TEST_F(AlignTest, DockedChildrenShareTheClientAreaThroughResizes) {
    TForm* form = MakeForm(300, 200);
    // Made in an order that is not the docking order: top, bottom, left, right, client.
    TPanel* client = Child(form, alClient, 10, 10, "Client");
    TPanel* right = Child(form, alRight, 50, 10, "Right");
    TPanel* top = Child(form, alTop, 10, 20, "Top");
    TPanel* left = Child(form, alLeft, 40, 10, "Left");
    TPanel* bottom = Child(form, alBottom, 10, 30, "Bottom");

    struct Size {
        int w, h;
        RECT top, bottom, left, right, client;
    };
    const Size sizes[] = {
        {300,
         200,
         {0, 0, 300, 20},
         {0, 170, 300, 200},
         {0, 20, 40, 170},
         {250, 20, 300, 170},
         {40, 20, 250, 170}},
        {420,
         260,
         {0, 0, 420, 20},
         {0, 230, 420, 260},
         {0, 20, 40, 230},
         {370, 20, 420, 230},
         {40, 20, 370, 230}},
        // Smaller than the fixed parts: the client gets nothing, nothing gets a negative size.
        {80,
         40,
         {0, 0, 80, 20},
         {0, 10, 80, 40},
         {0, 20, 40, 20},
         {30, 20, 80, 20},
         {40, 20, 40, 20}},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        form->SetBounds(form->Left(), form->Top(), s.w, s.h);
        Pump();
        EXPECT_EQ(top->BoundsRect(), s.top);
        EXPECT_EQ(bottom->BoundsRect(), s.bottom);
        EXPECT_EQ(left->BoundsRect(), s.left);
        EXPECT_EQ(right->BoundsRect(), s.right);
        EXPECT_EQ(client->BoundsRect(), s.client);
    }
}

TEST_F(AlignTest, ChangesOfAnAlignedChildRealignItsSiblings) {
    TForm* form = MakeForm(300, 200);
    TPanel* first = Child(form, alTop, 10, 20, "First");
    TPanel* second = Child(form, alTop, 10, 30, "Second");
    TPanel* client = Child(form, alClient, 10, 10, "Client");
    EXPECT_EQ(second->BoundsRect(), (RECT{0, 20, 300, 50}));

    first->SetHeight(40); // a taller first bar pushes the second one down
    EXPECT_EQ(second->BoundsRect(), (RECT{0, 40, 300, 70}));
    EXPECT_EQ(client->BoundsRect(), (RECT{0, 70, 300, 200}));

    first->Hide(); // a hidden bar takes no room
    EXPECT_EQ(second->BoundsRect(), (RECT{0, 0, 300, 30}));
    EXPECT_EQ(client->BoundsRect(), (RECT{0, 30, 300, 200}));

    first->Show(); // and comes back above the second, where it was
    EXPECT_EQ(first->BoundsRect(), (RECT{0, 0, 300, 40}));
    EXPECT_EQ(second->BoundsRect(), (RECT{0, 40, 300, 70}));

    second->SetAlign(alNone); // leaves the docking where it stands
    EXPECT_EQ(second->BoundsRect(), (RECT{0, 40, 300, 70}));
    EXPECT_EQ(client->BoundsRect(), (RECT{0, 40, 300, 200}));
}

TEST_F(AlignTest, APanelDocksInsideItsBorderAndNestedPanelsFollow) {
    TForm* form = MakeForm(300, 200);
    TPanel* outer = Child(form, alClient, 10, 10, "Outer");
    outer->SetBevelOuter(bvNone);
    outer->SetBorderWidth(4);
    TPanel* bar = Child(outer, alBottom, 10, 24, "Bar");
    auto* ok = new TPanel(bar);
    ok->SetParent(bar);
    ok->SetBounds(200, 2, 80, 20);
    ok->SetAnchors({akTop, akRight});
    EXPECT_EQ(bar->BoundsRect(), (RECT{4, 172, 296, 196}));

    form->SetBounds(form->Left(), form->Top(), 400, 250);
    Pump();
    EXPECT_EQ(outer->BoundsRect(), (RECT{0, 0, 400, 250}));
    EXPECT_EQ(bar->BoundsRect(), (RECT{4, 222, 396, 246}));
    EXPECT_EQ(ok->BoundsRect(), (RECT{300, 2, 380, 22})) << "anchored right inside the bar";
}

TEST_F(AlignTest, AnchoredControlsOfASizeableFormFollowItsFrameResizes) {
    // The frame counts: the distances are to the client area, before and after the window.
    TForm* form = MakeForm(300, 200, bsSizeable);
    auto* edit = new TPanel(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, form->ClientWidth() - 20, 22);
    edit->SetAnchors({akLeft, akTop, akRight});
    auto* corner = new TPanel(form);
    corner->SetParent(form);
    corner->SetBounds(form->ClientWidth() - 60, form->ClientHeight() - 30, 50, 20);
    corner->SetAnchors({akRight, akBottom});

    SetWindowPos(form->Handle(), nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(edit->Left(), 10);
    EXPECT_EQ(edit->Width(), form->ClientWidth() - 20);
    EXPECT_EQ(corner->Left(), form->ClientWidth() - 60);
    EXPECT_EQ(corner->Top(), form->ClientHeight() - 30);
}

TEST_F(AlignTest, AParentFollowsTheAnchorsAndAlignmentOfItsChildrenAsTheyAreNow) {
    // What a child holds now counts, whatever it held when it came to the parent, and a child
    // that went to another parent follows that one only.
    TForm* form = MakeForm(400, 300);
    TPanel* first = Child(form, alNone, 200, 100, "First");
    TPanel* second = Child(form, alNone, 200, 100, "Second");
    second->SetTop(150);
    for (TPanel* parent : {first, second})
        parent->SetBevelOuter(bvNone); // the client area is the whole panel
    TPanel* child = Child(first, alNone, 50, 20, "Moving");
    child->SetLeft(140); // 10 from the right edge of its 200 wide parent
    const auto widen = [](TPanel* parent, int width) {
        parent->SetBounds(parent->Left(), parent->Top(), width, parent->Height());
    };

    widen(first, 260);
    EXPECT_EQ(child->Left(), 140) << "anchored left and top, it stays";
    child->SetAnchors({akTop, akRight});
    widen(first, 300);
    EXPECT_EQ(child->Left(), 180) << "anchored right, it keeps its distance to the right edge";
    child->SetAnchors({akLeft, akTop});
    widen(first, 200);
    EXPECT_EQ(child->Left(), 180) << "anchored left again, it stays";

    child->SetAnchors({akTop, akRight});
    child->SetParent(second);
    widen(first, 260);
    EXPECT_EQ(child->Left(), 180) << "the old parent no longer moves it";
    widen(second, 260);
    EXPECT_EQ(child->Left(), 240) << "the new parent does";

    child->SetAnchors({akLeft, akTop});
    child->SetAlign(alRight);
    EXPECT_EQ(child->Left(), 260 - 50) << "docked right";
    child->SetAlign(alNone);
    widen(second, 300);
    EXPECT_EQ(child->Left(), 210) << "no longer docked, it stays where it was";
    delete child;
    widen(second, 320); // no child left to align
    EXPECT_EQ(second->ControlCount(), 0);
}

constexpr const char* kDocked = R"(object Main: TForm
  Left = 0
  Top = 0
  Width = 240
  Height = 160
  object Header: TPanel
    Left = 0
    Top = 0
    Width = 240
    Height = 24
    Align = alTop
  end
  object Body: TPanel
    Left = 0
    Top = 24
    Width = 240
    Height = 136
    Align = alClient
  end
end
)";

TEST_F(AlignTest, FormFilesKeepTheAlignment) {
    RegisterControlsClasses();
    TForm* form = MakeForm(240, 160);
    ReadForm(kDocked, *form);
    auto* header = dynamic_cast<TPanel*>(form->FindComponent("Header"));
    auto* body = dynamic_cast<TPanel*>(form->FindComponent("Body"));
    ASSERT_NE(header, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(header->Align(), alTop);
    EXPECT_EQ(body->Align(), alClient);

    form->SetBounds(0, 0, 320, 200);
    Pump();
    EXPECT_EQ(header->BoundsRect(), (RECT{0, 0, 320, 24}));
    EXPECT_EQ(body->BoundsRect(), (RECT{0, 24, 320, 200}));

    const std::string text = WriteComponent(*form);
    EXPECT_NE(text.find("Align = alTop"), std::string::npos) << text;
    EXPECT_NE(text.find("Align = alClient"), std::string::npos) << text;
    EXPECT_EQ(text.find("Align = alNone"), std::string::npos) << "the default is not written";
}

} // namespace
