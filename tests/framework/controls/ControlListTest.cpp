// The child list of a windowed control: both orders stay in step through every change, and
// what the parent derives from them (the windows' stacking, the align pass) follows the
// children as they come, go, move and change their alignment.

#include "ControlTestFixture.h"

#include "qeledit/framework/controls/ControlList.h"
#include "qeledit/framework/controls/CustomControl.h"

#include <map>
#include <memory>
#include <sstream>

namespace fw::test {
namespace {

// ---- the list alone ----

// One step on a list of the controls a..f (a, c and e windowed): "+x" adds, "-x" removes,
// "^x" and "_x" move to the top and the bottom, "x=N" sets the tab index.
struct TListCase {
    const char* Name;
    std::vector<std::string> Steps;
    const char* ZOrder;   // names bottom first
    const char* TabOrder; // windowed names in tab order
};

class ControlListTest : public ControlTestFixture {
protected:
    ControlListTest() {
        for (char name = 'a'; name <= 'f'; ++name) {
            std::unique_ptr<TControl> control;
            if ((name - 'a') % 2 == 0)
                control = std::make_unique<TWinControl>(nullptr);
            else
                control = std::make_unique<TGraphicControl>(nullptr);
            control->SetName(std::string(1, name));
            controls[name] = std::move(control);
        }
    }

    TControl* Get(char Name) { return controls.at(Name).get(); }

    void Apply(TControlList& List, const std::string& Step) {
        TControl* c =
            Get(Step[0] == '+' || Step[0] == '-' || Step[0] == '^' || Step[0] == '_' ? Step[1]
                                                                                     : Step[0]);
        switch (Step[0]) {
        case '+':
            List.Add(c, dynamic_cast<TWinControl*>(c));
            return;
        case '-':
            List.Remove(c);
            return;
        case '^':
        case '_':
            List.Restack(c, Step[0] == '^');
            return;
        default:
            List.MoveInTabOrder(dynamic_cast<TWinControl*>(c), std::stoi(Step.substr(2)));
            return;
        }
    }

    static std::string Names(const std::vector<TControl*>& Controls) {
        std::string names;
        for (const TControl* c : Controls)
            names += (names.empty() ? "" : " ") + c->Name();
        return names;
    }

    std::map<char, std::unique_ptr<TControl>> controls;
};

const TListCase listCases[] = {
    {"AddKeepsBothOrders", {"+a", "+b", "+c", "+d"}, "a b c d", "a c"},
    {"RemoveTakesAWindowedChildOutOfBoth", {"+a", "+b", "+c", "-a"}, "b c", "c"},
    {"RemoveOfAWindowlessOneLeavesTheTabOrder", {"+a", "+b", "+c", "-b"}, "a c", "a c"},
    {"RemoveOfAStrangerChangesNothing", {"+a", "+b", "-c", "-d"}, "a b", "a"},
    {"RestackMovesInZOrderOnly", {"+a", "+b", "+c", "+e", "_e", "^a"}, "e b c a", "a c e"},
    {"RestackOfAStrangerChangesNothing", {"+a", "+b", "^c"}, "a b", "a"},
    {"TabIndexMovesInTabOrderOnly", {"+a", "+b", "+c", "+e", "e=0"}, "a b c e", "e a c"},
    {"TabIndexOutsideGoesLast", {"+a", "+c", "+e", "a=7", "c=-1"}, "a c e", "e a c"},
    {"ReAddedChildComesOnTopAndLast", {"+a", "+c", "+e", "a=2", "-c", "+c"}, "a e c", "e a c"},
    {"EmptiedAndFilledAgain", {"+a", "+b", "-a", "-b", "+e", "+f"}, "e f", "e"},
};

class ControlListCases : public ControlListTest, public ::testing::WithParamInterface<TListCase> {};

TEST_P(ControlListCases, OrdersMatchTheStepsAndEachOther) {
    const TListCase& c = GetParam();
    TControlList list;
    for (const std::string& step : c.Steps)
        Apply(list, step);

    std::vector<TControl*> zOrder;
    std::vector<TControl*> windowed; // recounted from the controls themselves
    for (const TControlList::TEntry& e : list.ZOrder()) {
        zOrder.push_back(e.Control);
        EXPECT_EQ(e.Windowed, dynamic_cast<TWinControl*>(e.Control)) << e.Control->Name();
        if (dynamic_cast<TWinControl*>(e.Control) != nullptr)
            windowed.push_back(e.Control);
    }
    const std::vector<TControl*> tabOrder(list.TabOrder().begin(), list.TabOrder().end());
    EXPECT_EQ(Names(zOrder), c.ZOrder);
    EXPECT_EQ(Names(tabOrder), c.TabOrder);
    EXPECT_EQ(list.Count(), zOrder.size());
    ASSERT_EQ(tabOrder.size(), windowed.size());
    for (TControl* w : windowed) {
        EXPECT_TRUE(list.Contains(w));
        EXPECT_EQ(tabOrder[static_cast<std::size_t>(list.TabIndex(static_cast<TWinControl*>(w)))],
                  w);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ControlListCases, ::testing::ValuesIn(listCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- what the parent derives from it ----

class ChildBookkeepingTest : public ControlTestFixture {
protected:
    // The child windows of Parent, bottom first, by their controls' names.
    static std::string WindowOrder(TWinControl* Parent) {
        std::vector<std::string> names;
        for (HWND w = GetWindow(Parent->Handle(), GW_CHILD); w != nullptr;
             w = GetWindow(w, GW_HWNDNEXT))
            names.insert(names.begin(), FindControl(w)->Name());
        std::string text;
        for (const std::string& n : names)
            text += (text.empty() ? "" : " ") + n;
        return text;
    }

    TCustomControl* Child(TWinControl* Parent, const char* Name, bool Visible = true) {
        auto* c = new TCustomControl(form);
        c->SetName(Name);
        c->SetVisible(Visible);
        c->SetParent(Parent);
        return c;
    }

    TForm* form = nullptr;
};

// A window is made under the lowest windowed sibling above it that has one, or stays at the
// bottom, where the window system puts a new child, when none has: whether a showing parent
// makes it (knowing that neighbour) or it is made alone (searching for it).
TEST_F(ChildBookkeepingTest, NewWindowsGoUnderTheNextSiblingWindowAbove) {
    form = MakeForm(300, 200, bsNone, false);
    auto* panel = new TCustomControl(form);
    panel->SetName("panel");
    panel->SetParent(form);
    TCustomControl* a = Child(panel, "a");
    TCustomControl* b = Child(panel, "b", false);
    auto* label = new TGraphicControl(form);
    label->SetParent(panel);
    TCustomControl* c = Child(panel, "c");
    TCustomControl* d = Child(panel, "d", false);
    form->Show();
    Pump();
    EXPECT_EQ(WindowOrder(panel), "c a");

    b->SetVisible(true); // alone: under c
    EXPECT_EQ(WindowOrder(panel), "b c a");
    d->SendToBack();
    d->SetVisible(true); // alone: under a, past the others
    EXPECT_EQ(WindowOrder(panel), "b c d a");

    // Hidden without windows, the panel makes all four again in its showing pass.
    panel->SetVisible(false);
    panel->DestroyHandle();
    c->SendToBack();
    panel->SetVisible(true);
    EXPECT_EQ(WindowOrder(panel), "b a d c");

    TCustomControl* e = Child(panel, "e");
    e->SendToBack();
    a->SetParent(form);
    a->SetParent(panel);
    EXPECT_EQ(WindowOrder(panel), "a e b d c");

    // The showing pass again, now with windows above the one it makes: under e.
    TCustomControl* f = Child(panel, "f", false);
    f->SendToBack();
    panel->SetVisible(false);
    f->SetVisible(true);
    EXPECT_FALSE(f->HandleAllocated());
    panel->SetVisible(true);
    EXPECT_EQ(WindowOrder(panel), "a f e b d c");
}

struct TAlignStep {
    const char* Name;
    TAlign Align;
    TAnchors Anchors;
    bool MovedByResize; // the child's bounds change when its parent grows
};

class AlignPassCases : public ChildBookkeepingTest,
                       public ::testing::WithParamInterface<TAlignStep> {};

// The align pass runs exactly when a child docks or follows the right or bottom edge, whatever
// the child was when it came in.
TEST_P(AlignPassCases, ParentResizeMovesTheChildExactlyWhenItTakesPart) {
    const TAlignStep& s = GetParam();
    form = MakeForm(300, 200);
    auto* panel = new TCustomControl(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 200, 100);
    TCustomControl* child = Child(panel, "child");
    child->SetBounds(10, 10, 50, 20);
    auto* other = new TGraphicControl(form);
    other->SetParent(panel);
    // Changed after it came in, and once more around a move to another parent.
    child->SetAlign(s.Align);
    child->SetAnchors(s.Anchors);
    child->SetParent(form);
    child->SetParent(panel);
    child->SetBounds(10, 10, 50, 20);
    const RECT before = child->BoundsRect();
    panel->SetBounds(0, 0, 260, 150);
    Pump();
    const RECT after = child->BoundsRect();
    EXPECT_EQ(!EqualRect(&before, &after), s.MovedByResize);
}

INSTANTIATE_TEST_SUITE_P(Alignments, AlignPassCases,
                         ::testing::Values(TAlignStep{"None", alNone, {akLeft, akTop}, false},
                                           TAlignStep{"Top", alTop, {akLeft, akTop}, true},
                                           TAlignStep{"Client", alClient, {akLeft, akTop}, true},
                                           TAlignStep{"Right", alNone, {akLeft, akRight}, true},
                                           TAlignStep{"Bottom", alNone, {akTop, akBottom}, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace fw::test
