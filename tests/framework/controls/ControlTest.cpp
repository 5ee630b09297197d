/*
 * Checks the behaviour that controls share: bounds and constraints, anchors, parent and child
 * lists, change notifications, names, values taken from the parent, right-to-left rules and
 * published properties. Many cases use windowless controls, often under a parent on the stack that
 * never gets a window, so the logic is tested apart from the window system. Tables of cases hold
 * the inputs beside the expected results. Notifications are observed by a control that logs the
 * messages it is sent before passing them on.
 */
#include "tests/framework/controls/ControlTestFixture.h"

#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/CustomControl.h"

#include <gtest/gtest.h>

namespace fw::test {
namespace {

// Records the CM_ messages a windowless control receives.
class TMessageSpy : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    // Kept in order of arrival with repeats, so a test can tell one notification from two.
    std::vector<UINT> Messages;
    void Dispatch(TMessage& Message) override {
        // The range takes in CM_BASE and stops short of CN_BASE, so ordinary window messages and
        // reflected notifications pass through unrecorded. Recording comes before the inherited
        // handling and so does not depend on what that does.
        if (Message.Msg >= CM_BASE && Message.Msg < CN_BASE)
            Messages.push_back(Message.Msg);
        TGraphicControl::Dispatch(Message);
    }
    int Count(UINT Msg) const {
        return static_cast<int>(std::count(Messages.begin(), Messages.end(), Msg));
    }
};

class ControlTest : public ControlTestFixture {};

TEST_F(ControlTest, ControlStyleBitsAreTheClassicOnes) {
    EXPECT_EQ(TControlStyle{csAcceptsControls}.Bits(), 0x1u);
    EXPECT_EQ(TControlStyle{csNoDesignVisible}.Bits(), 0x400u);
    // The set is the OR of its members' bits: 0x1 + 0x400 + 0x800 = 0xC01. Each bit comes from the
    // style's place in its enumeration, so inserting or reordering styles would change these
    // values.
    EXPECT_EQ(TControlStyle({csAcceptsControls, csNoDesignVisible, csReplicatable}).Bits(), 0xC01u);
}

TEST_F(ControlTest, SetBoundsAppliesConstraints) {
    struct Case {
        // A limit of 0 means no limit on that side. In the last case 500 x 1 is asked for with
        // limits of 10 to 100 both ways, which gives 100 x 10.
        int minW, maxW, minH, maxH, w, h, wantW, wantH;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 50, 40, 50, 40},  {60, 0, 0, 0, 50, 40, 60, 40},
        {0, 30, 0, 0, 50, 40, 30, 40}, {0, 0, 45, 0, 50, 40, 50, 45},
        {0, 0, 0, 20, 50, 40, 50, 20}, {10, 100, 10, 100, 500, 1, 100, 10},
    };
    for (const Case& c : cases) {
        TGraphicControl control(nullptr);
        control.Constraints()->SetMinWidth(c.minW);
        control.Constraints()->SetMaxWidth(c.maxW);
        control.Constraints()->SetMinHeight(c.minH);
        control.Constraints()->SetMaxHeight(c.maxH);
        control.SetBounds(5, 6, c.w, c.h);
        EXPECT_EQ(control.Width(), c.wantW) << c.minW << " " << c.maxW;
        EXPECT_EQ(control.Height(), c.wantH) << c.minH << " " << c.maxH;
        EXPECT_EQ(control.Left(), 5);
        // Clamping changes the size but not the position: a width raised from 50 to 60 puts the
        // right edge at 5 + 60 = 65.
        EXPECT_EQ(control.BoundsRect(), (RECT{5, 6, 5 + c.wantW, 6 + c.wantH}));
    }
}

TEST_F(ControlTest, NewConstraintResizesTheControlAndNegativeLimitsAreRefused) {
    TGraphicControl control(nullptr);
    control.SetBounds(0, 0, 80, 30);
    // A new limit is applied to the current size at once, so 80 becomes 50 without another
    // SetBounds.
    control.Constraints()->SetMaxWidth(50);
    EXPECT_EQ(control.Width(), 50);
    EXPECT_THROW(control.Constraints()->SetMinHeight(-1), EInvalidOperation);
}

TEST_F(ControlTest, AnchorsFollowTheParentsResize) {
    struct Case {
        TAnchors anchors;
        RECT want;
    };
    // Placed at (10, 20, 60, 50) in a 200 x 100 form that then grows to 300 x 160.
    const Case cases[] = {
        {{akLeft, akTop}, {10, 20, 60, 50}},
        {{akLeft, akTop, akRight}, {10, 20, 160, 50}},
        {{akTop, akRight}, {110, 20, 160, 50}},
        {{akLeft, akBottom}, {10, 80, 60, 110}},
        {{akLeft, akTop, akRight, akBottom}, {10, 20, 160, 110}},
    };
    // The form grows by 100 across and 60 down, and an edge moves by that growth only if it is
    // held to the right or bottom. With akTop and akRight the control slides from 10..60 to
    // 110..160; adding akLeft pins the left edge, so it stretches to 10..160 instead.
    for (const Case& c : cases) {
        TForm* form = MakeForm(200, 100);
        auto* child = new TGraphicControl(form);
        child->SetParent(form);
        child->SetBounds(10, 20, 50, 30);
        child->SetAnchors(c.anchors);
        form->SetBounds(form->Left(), form->Top(), 300, 160);
        EXPECT_EQ(child->BoundsRect(), c.want) << c.anchors.Bits();
        delete form;
    }
}

TEST_F(ControlTest, AnchorsWorkBeforeTheParentHasAWindow) {
    TCustomControl parent(nullptr);
    parent.SetBounds(0, 0, 100, 100);
    auto* child = new TGraphicControl(nullptr);
    child->SetParent(&parent);
    child->SetBounds(70, 70, 20, 20);
    child->SetAnchors({akRight, akBottom});
    // The parent grows by 50 and 20, so the child moves from (70, 70) to (120, 90) and keeps its
    // 20 x 20 size. Nothing here asks for a window handle, so anchoring must work from the stored
    // bounds alone.
    parent.SetBounds(0, 0, 150, 120);
    EXPECT_EQ(child->BoundsRect(), (RECT{120, 90, 140, 110}));
}

TEST_F(ControlTest, SetParentMaintainsTheControlListsAndRefusesCycles) {
    TCustomControl a(nullptr), b(nullptr);
    auto* g = new TGraphicControl(nullptr);
    g->SetParent(&a);
    EXPECT_EQ(a.ControlCount(), 1);
    EXPECT_EQ(a.Controls(0), g);
    // Taking a new parent also removes the control from the old parent's list; no separate detach
    // is needed.
    g->SetParent(&b);
    EXPECT_EQ(a.ControlCount(), 0);
    EXPECT_EQ(b.Controls(0), g);
    EXPECT_TRUE(b.ContainsControl(g));
    EXPECT_FALSE(a.ContainsControl(g));
    a.SetParent(&b);
    // At this point b already contains a, so putting b inside a would close a loop.
    EXPECT_THROW(b.SetParent(&a), EInvalidOperation);
    EXPECT_THROW(a.Controls(5), EListError);
    // Being declared later, b is destroyed before a. Detaching first keeps a, which lives on the
    // stack, out of the list of a parent that is going away.
    a.SetParent(nullptr);
}

TEST_F(ControlTest, EnabledAndVisibleChangesNotifyTheControlOnce) {
    TCustomControl parent(nullptr);
    auto* spy = new TMessageSpy(nullptr);
    spy->SetParent(&parent);
    // Drops whatever arrived while the parent was being set, so the counts below come from these
    // calls alone.
    spy->Messages.clear();
    spy->SetEnabled(false);
    // Setting the value it already has sends nothing, hence one enabled message; hiding and
    // showing are two real changes, hence two visible messages.
    spy->SetEnabled(false);
    spy->SetVisible(false);
    spy->SetVisible(true);
    EXPECT_EQ(spy->Count(CM_ENABLEDCHANGED), 1);
    EXPECT_EQ(spy->Count(CM_VISIBLECHANGED), 2);
}

TEST_F(ControlTest, TextChangesThroughMessagesAndCaptionFollowsTheName) {
    TCustomControl parent(nullptr);
    auto* spy = new TMessageSpy(nullptr);
    spy->SetParent(&parent);
    spy->SetName("Spy1");
    EXPECT_EQ(spy->Caption(), "Spy1"); // csSetCaption: the name was the (empty) text
    spy->SetText("Hello");
    spy->SetText("Hello");
    EXPECT_EQ(spy->Count(CM_TEXTCHANGED), 2); // once from the name, once from "Hello"
    EXPECT_EQ(spy->Perform(WM_GETTEXTLENGTH, 0, 0), 5);
    spy->SetName("Spy2");
    EXPECT_EQ(spy->Text(), "Hello"); // no longer the name
}

TEST_F(ControlTest, InvalidNamesAreRefused) {
    TCustomControl owner(nullptr);
    auto* a = new TGraphicControl(&owner);
    auto* b = new TGraphicControl(&owner);
    a->SetName("Button1");
    // The bad names cover a leading digit, a space, a hyphen and a letter outside ASCII.
    for (const char* bad : {"1abc", "a b", "a-b", "ä"})
        EXPECT_THROW(b->SetName(bad), EComponentError) << bad;
    // Names must be unique within one owner without regard to case, so this clashes with Button1
    // on the sibling.
    EXPECT_THROW(b->SetName("BUTTON1"), EComponentError);
    b->SetName("Button2");
    EXPECT_EQ(b->Name(), "Button2");
}

TEST_F(ControlTest, ParentFontAndColorFollowTheParentUntilSetOwn) {
    TCustomControl parent(nullptr);
    auto* child = new TGraphicControl(nullptr);
    child->SetParent(&parent);
    parent.SetColor(clYellow);
    parent.Font()->SetName("DejaVu Sans");
    parent.Font()->SetSize(12);
    EXPECT_EQ(child->Color(), clYellow);
    EXPECT_TRUE(child->ParentColor());
    EXPECT_EQ(child->Font()->Name(), "DejaVu Sans");
    EXPECT_EQ(child->Font()->Size(), 12);
    EXPECT_TRUE(child->ParentFont());

    child->SetColor(clLime);
    // Changing the child's own font object is enough to clear ParentFont; the control itself is
    // not called.
    child->Font()->SetSize(20);
    parent.SetColor(clAqua);
    parent.Font()->SetSize(9);
    EXPECT_EQ(child->Color(), clLime);
    EXPECT_FALSE(child->ParentColor());
    EXPECT_EQ(child->Font()->Size(), 20);
    EXPECT_FALSE(child->ParentFont());

    // Turning the flags back on fetches the parent's present values immediately (size 9, aqua),
    // not the ones the child followed earlier.
    child->SetParentFont(true);
    child->SetParentColor(true);
    EXPECT_EQ(child->Font()->Size(), 9);
    EXPECT_EQ(child->Color(), clAqua);
}

TEST_F(ControlTest, ChangeBiDiModeAlignmentSwapsLeftAndRight) {
    const std::pair<TAlignment, TAlignment> cases[] = {
        {taLeftJustify, taRightJustify}, {taRightJustify, taLeftJustify}, {taCenter, taCenter}};
    for (auto [in, want] : cases) {
        TAlignment a = in;
        ChangeBiDiModeAlignment(a);
        EXPECT_EQ(a, want) << in;
    }
}

TEST_F(ControlTest, BiDiFunctionsDependOnTheMiddleEastLocale) {
    struct Case {
        bool middleEast;
        TBiDiMode mode;
        bool alignment, reading, scrollBar;
    };
    const Case cases[] = {
        {false, bdRightToLeft, false, false, false},
        {true, bdLeftToRight, false, false, false},
        {true, bdRightToLeft, true, true, true},
        {true, bdRightToLeftNoAlign, false, true, true},
        {true, bdRightToLeftReadingOnly, false, true, false},
    };
    for (const Case& c : cases) {
        // This is a global that outlives the control; the fixture's reset puts it back after the
        // test. While it is false, even bdRightToLeft has no effect. When it is true, the NoAlign
        // mode drops only the alignment and the ReadingOnly mode keeps only the reading order.
        SysLocale.MiddleEast = c.middleEast;
        TGraphicControl control(nullptr);
        control.SetBiDiMode(c.mode);
        EXPECT_EQ(control.UseRightToLeftAlignment(), c.alignment) << c.middleEast << c.mode;
        EXPECT_EQ(control.UseRightToLeftReading(), c.reading) << c.middleEast << c.mode;
        EXPECT_EQ(control.UseRightToLeftScrollBar(), c.scrollBar) << c.middleEast << c.mode;
        EXPECT_EQ(control.IsRightToLeft(), c.alignment || c.reading || c.scrollBar);
    }
}

TEST_F(ControlTest, ChildTakesTheParentsBiDiModeAndShowHint) {
    TCustomControl parent(nullptr);
    auto* child = new TGraphicControl(nullptr);
    child->SetParent(&parent);
    // The locale flag is still off here: the mode is handed down regardless, and the locale only
    // decides whether it takes effect.
    parent.SetBiDiMode(bdRightToLeft);
    parent.SetShowHint(true);
    EXPECT_EQ(child->BiDiMode(), bdRightToLeft);
    EXPECT_TRUE(child->ShowHint());
    EXPECT_TRUE(child->ParentBiDiMode());
    child->SetBiDiMode(bdLeftToRight);
    parent.SetBiDiMode(bdRightToLeftNoAlign);
    EXPECT_EQ(child->BiDiMode(), bdLeftToRight);
}

TEST_F(ControlTest, DragAndReferencePropertiesKeepTheirValues) {
    TGraphicControl control(nullptr);
    EXPECT_EQ(control.DragCursor(), crDrag);
    EXPECT_EQ(control.DragMode(), dmManual);
    control.SetDragMode(dmAutomatic);
    control.SetDragKind(dkDock);
    control.SetDragCursor(crHandPoint);
    EXPECT_EQ(control.DragMode(), dmAutomatic);
    EXPECT_EQ(control.DragKind(), dkDock);
    EXPECT_EQ(control.DragCursor(), crHandPoint);
    {
        // The inner scope destroys the menu while the control is still alive, which is the order
        // that would otherwise leave a dangling pointer.
        TComponent menu(nullptr);
        control.SetPopupMenu(&menu);
        EXPECT_EQ(control.PopupMenu(), &menu);
    }
    EXPECT_EQ(control.PopupMenu(), nullptr); // cleared by free notification
}

TEST_F(ControlTest, TrackerNoticesDestruction) {
    auto* control = new TGraphicControl(nullptr);
    TControlTracker tracker(control);
    EXPECT_TRUE(tracker.Alive());
    delete control;
    EXPECT_TRUE(tracker.Deleted());
}

TEST_F(ControlTest, ControlClassesAreRegisteredWithTheirProperties) {
    RegisterControlsClasses();
    for (const char* name :
         {"TControl", "TWinControl", "TCustomControl", "TGraphicControl", "TCustomForm", "TForm"})
        EXPECT_NE(GetClass(name), nullptr) << name;
    const TPropList& props = TForm::ClassInfo.Properties();
    for (const char* name : {"Left", "Top", "Width", "Height", "Caption", "Color", "Font",
                             "BorderStyle", "KeyPreview", "OnClose", "OnCreate"})
        EXPECT_NE(props.Find(name), nullptr) << name;
    // The list runs from ancestor to descendant, so code walking it meets the base properties
    // first.
    EXPECT_LT(props.IndexOf("Left"), props.IndexOf("BorderStyle")); // inherited first

    TForm form(nullptr);
    const TPropInfo* border = props.Find("BorderStyle");
    EXPECT_EQ(border->GetEnumName(form), "bsSizeable");
    EXPECT_TRUE(border->IsDefault(form));
    border->SetEnumName(form, "bsDialog");
    EXPECT_EQ(form.BorderStyle(), bsDialog);
    // The default is judged per class: clBtnFace counts as the default for a form.
    EXPECT_TRUE(props.Find("Color")->IsDefault(form)); // a form is clBtnFace
    form.SetColor(clWhite);
    EXPECT_FALSE(props.Find("Color")->IsDefault(form));
}

} // namespace
} // namespace fw::test
