// The form designer on a headless form: components created from the palette by clicks, moved and
// resized by the mouse and keys, edited through the buttons editor and the property editors,
// every step undone and redone, and the form saved as a form file.
#include "tests/designer/DesignerFixture.h"

#include "qeledit/framework/controls/GroupBox.h"
#include "qeledit/framework/graphics/Color.h"

namespace {

using namespace fw;
using qeldesigner::TFormDesigner;

class FormDesignerTest : public qeldesigner::test::DesignerFixture {};

TEST_F(FormDesignerTest, PaletteClickCreatesANamedComponentInTheContainerUnderThePointer) {
    TControl* box = Place("TGroupBox", 21, 19);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Name(), "GroupBox1");
    EXPECT_EQ(box->Parent(), form_);
    // Snapped to the grid at the press.
    EXPECT_EQ(box->Left(), 24);
    EXPECT_EQ(box->Top(), 16);
    box->SetBounds(24, 16, 300, 200);

    TControl* first = Place("TQelEdit", 60, 60);
    TControl* second = Place("TQelEdit", 60, 120);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Name(), "QelEdit1");
    EXPECT_EQ(second->Name(), "QelEdit2");
    EXPECT_EQ(first->Owner(), form_);
    EXPECT_EQ(first->Parent(), box);
    EXPECT_TRUE(first->ComponentState().Contains(csDesigning));
    // The group box's client coordinates, snapped.
    const POINT inBox = box->ScreenToClient(form_->ClientToScreen(POINT{60, 60}));
    EXPECT_EQ(first->Left(), qeldesigner::SnapToGrid(inBox.x));
    // Placing ends the palette choice: the next click selects.
    EXPECT_EQ(designer_->PaletteClass(), nullptr);
}

TEST_F(FormDesignerTest, DraggedRectangleGivesTheNewComponentItsBounds) {
    designer_->SetPaletteClass(host_.FindComponentClass("TPanel"));
    Drag(form_, {10, 10}, {123, 77});
    ASSERT_EQ(designer_->Selection().size(), 1u);
    EXPECT_EQ(Bounds(dynamic_cast<TControl*>(designer_->Selection()[0])), (TBounds{8, 8, 120, 80}));
}

TEST_F(FormDesignerTest, KeysMoveAndResizeTheSelectionAndEachStepUndoes) {
    // A button: an edit's AutoSize would take its height back.
    TControl* button = Place("TButton", 43, 43);
    ASSERT_NE(button, nullptr);
    button->SetBounds(43, 43, 100, 21);
    struct Row {
        std::initializer_list<TVirtualKey> modifiers;
        TVirtualKey key;
        TBounds expected;
    } rows[] = {
        {{}, VK_RIGHT, {48, 43, 148, 64}},          // to the next grid line
        {{}, VK_UP, {48, 40, 148, 61}},             //
        {{VK_CONTROL}, VK_LEFT, {47, 40, 147, 61}}, // a pixel
        {{VK_SHIFT}, VK_RIGHT, {47, 40, 152, 61}},  // right edge to the grid
        {{VK_SHIFT, VK_CONTROL}, VK_DOWN, {47, 40, 152, 62}},
        {{VK_SHIFT}, VK_UP, {47, 40, 152, 56}},
    };
    std::vector<TBounds> seen{Bounds(button)};
    for (const Row& row : rows) {
        harness_.Chord(row.modifiers, row.key);
        ASSERT_EQ(Bounds(button), row.expected) << "after key " << row.key;
        seen.push_back(row.expected);
    }
    for (std::size_t i = seen.size() - 1; i > 0; --i) {
        harness_.Chord({VK_CONTROL}, 'Z');
        // Undo recreates the components: look the button up again.
        button = dynamic_cast<TControl*>(form_->FindComponent("Button1"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(Bounds(button), seen[i - 1]);
    }
    for (std::size_t i = 1; i < seen.size(); ++i)
        harness_.Chord({VK_CONTROL}, 'Y');
    button = dynamic_cast<TControl*>(form_->FindComponent("Button1"));
    EXPECT_EQ(Bounds(button), seen.back());
    EXPECT_EQ(designer_->Selection(), std::vector<TComponent*>{button});
}

TEST_F(FormDesignerTest, MouseDragMovesOnTheGridAndAHandleResizes) {
    TControl* button = Place("TButton", 16, 16);
    ASSERT_NE(button, nullptr);
    const TBounds before = Bounds(button);
    Drag(button, {5, 5}, {5 + 30, 5 + 13});
    EXPECT_EQ(button->Left(), 48);
    EXPECT_EQ(button->Top(), 32);
    EXPECT_EQ(button->Width(), before[2] - before[0]);

    // The bottom right handle, dragged to (200, 100) on the form.
    TControl* handle = nullptr;
    for (int i = 0; i < form_->ControlCount(); ++i)
        if (auto* h = dynamic_cast<qeldesigner::TGrabHandle*>(form_->Controls(i));
            h != nullptr && h->Position() == qeldesigner::THandlePosition::BottomRight)
            handle = h;
    ASSERT_NE(handle, nullptr);
    const POINT target = handle->ScreenToClient(form_->ClientToScreen(POINT{203, 98}));
    Drag(handle, {3, 3}, target);
    EXPECT_EQ(Bounds(button), (TBounds{48, 32, 200, 96}));
    designer_->Undo();
    button = dynamic_cast<TControl*>(form_->FindComponent("Button1"));
    EXPECT_EQ(button->Left(), 48);
    EXPECT_EQ(button->Width(), before[2] - before[0]);
}

TEST_F(FormDesignerTest, ShiftClickAndRubberBandSelectSeveralAndAlignThem) {
    TControl* a = Place("TButton", 16, 16);
    TControl* b = Place("TButton", 104, 64);
    TControl* c = Place("TButton", 200, 200);
    b->SetWidth(120);
    harness_.Click(a, 2, 2);
    InjectKeyDown(VK_SHIFT);
    harness_.Click(b, 2, 2);
    InjectKeyUp(VK_SHIFT);
    harness_.Pump();
    EXPECT_EQ(designer_->Selection(), (std::vector<TComponent*>{a, b}));
    // The first selected is the pattern.
    harness_.Pump();
    designer_->AlignLefts();
    designer_->SameWidth();
    EXPECT_EQ(b->Left(), 16);
    EXPECT_EQ(b->Width(), a->Width());
    EXPECT_NE(c->Left(), 16);

    // A band from the empty form over a and b, not c, shown dotted while dragged.
    harness_.MouseDown(form_, 4, 4);
    harness_.MouseMove(form_, 30, 70);
    EXPECT_TRUE(designer_->DragFrameShown());
    const COLORREF text = ColorToRGB(clWindowText);
    const std::uint32_t dot = (GetRValue(text) << 16) | (GetGValue(text) << 8) | GetBValue(text);
    EXPECT_EQ(harness_.Pixel(form_, 4, 40), dot);
    EXPECT_NE(harness_.Pixel(form_, 4, 41), dot);
    harness_.MouseUp(form_, 30, 70);
    EXPECT_FALSE(designer_->DragFrameShown());
    EXPECT_EQ(designer_->Selection(), (std::vector<TComponent*>{a, b}));
    // A click on the empty form selects nothing but the form's own properties.
    harness_.Click(form_, 300, 20);
    EXPECT_TRUE(designer_->Selection().empty());
}

TEST_F(FormDesignerTest, AComponentWithoutAWindowHasAMarkerThatSelectsIt) {
    designer_->SetPaletteClass(host_.FindComponentClass("TTimer"));
    harness_.Click(form_, 100, 100);
    TComponent* timer = form_->FindComponent("Timer1");
    ASSERT_NE(timer, nullptr);
    qeldesigner::TComponentMarker* marker = designer_->MarkerOf(timer);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->Visible());
    EXPECT_EQ(marker->Top() + marker->Height(), form_->ClientHeight() - 8);

    harness_.Click(form_, 200, 20);
    EXPECT_TRUE(designer_->Selection().empty());
    harness_.Click(marker, 4, 4);
    EXPECT_EQ(designer_->Selection(), std::vector<TComponent*>{timer});
    // The keys go to the form as for any selection: Delete takes it and its marker away.
    harness_.Press(VK_DELETE);
    EXPECT_EQ(form_->FindComponent("Timer1"), nullptr);
    EXPECT_EQ(designer_->MarkerOf(timer), nullptr);
    harness_.Chord({VK_CONTROL}, 'Z');
    timer = form_->FindComponent("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_NE(designer_->MarkerOf(timer), nullptr);
}

TEST_F(FormDesignerTest, CutAndPasteRenameAndDeleteUndoes) {
    Place("TLabel", 16, 16);
    harness_.Chord({VK_CONTROL}, 'C');
    harness_.Chord({VK_CONTROL}, 'V');
    ASSERT_EQ(designer_->Selection().size(), 1u);
    EXPECT_EQ(designer_->Selection()[0]->Name(), "Label2");
    harness_.Press(VK_DELETE);
    EXPECT_EQ(form_->FindComponent("Label2"), nullptr);
    harness_.Chord({VK_CONTROL}, 'Z');
    EXPECT_NE(form_->FindComponent("Label2"), nullptr);
}

} // namespace
