// The buttons editor and the package's Register, in a designer host with a recording designer.
#include "qeledit/components/QelEditEditor.h"
#include "qeledit/components/QELButton.h"
#include "qeledit/components/QelCustomDBEdit.h"
#include "qeledit/components/QelSpEdit.h"
#include "qeledit/registration/QelRegEdt.h"

#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/FormStreaming.h"
#include "qeledit/framework/design/DesignErrors.h"
#include "qeledit/framework/design/DesignHost.h"
#include "qeledit/framework/design/Designer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

using namespace fw;

namespace {

// Records what the editors ask of the designer; EditCollection can be made to fail.
class TSpyDesigner : public IDesigner {
public:
    explicit TSpyDesigner(TComponent* Root) : root(Root) {}
    void Modified() override { ++modified; }
    TComponent* GetRoot() const override { return root; }
    // Only the name is kept. The empty result stands for no method, so the tests compare handler
    // names, not handlers.
    std::any CreateMethod(const std::string& Name, const TPropInfo&) override {
        created.push_back(Name);
        return {};
    }
    // With no method ever reported as existing, an editor that looks for a handler finds none.
    bool MethodExists(const std::string&) const override { return false; }
    void ShowMethod(const std::string& Name) override { shown.push_back(Name); }
    // The answer is the same however often it is asked, so two components named through it would
    // clash; the tests set names themselves.
    std::string UniqueName(const std::string& ClassName) override { return ClassName + "1"; }
    // The call is recorded before the failure is raised, so a test that lets it fail has to clear
    // the list before it checks what happens next.
    void EditCollection(TComponent* Component, const std::string& PropertyName) override {
        collections.push_back(Component->Name() + "." + PropertyName);
        if (failCollection)
            throw EDesignError("The collection editor cannot open");
    }
    bool EditText(const std::string&, std::string&) override { return false; }

    TComponent* root;
    bool failCollection = false;
    int modified = 0;
    std::vector<std::string> created, shown, collections;
};

// An edit of the family that publishes its buttons under a name in other letter case.
class TLowerCaseButtonsEdit : public TQelCustomEdit {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TLowerCaseButtonsEdit, TQelCustomEdit>("TLowerCaseButtonsEdit");
    TClass ClassType() const override { return &ClassInfo; }
    using TQelCustomEdit::TQelCustomEdit;
    // The buttons stand between two events under the name "qelbuttons". An editor must find them
    // without regard to case, and a default double-click must still pick OnChange, not the
    // collection.
    static void Publish(TPropertyBuilder<TLowerCaseButtonsEdit>& p) {
        p.Event("OnChange", &TLowerCaseButtonsEdit::OnChange, &TLowerCaseButtonsEdit::SetOnChange)
            .Object("qelbuttons", &TLowerCaseButtonsEdit::QelButtons,
                    &TLowerCaseButtonsEdit::SeTQELEditButtons)
            .Event("OnClick", &TLowerCaseButtonsEdit::OnClick, &TLowerCaseButtonsEdit::SetOnClick);
    }
};

// Keeps the order of the classes, which the palette test relies on.
std::vector<std::string> Names(const std::vector<TClass>& Classes) {
    std::vector<std::string> names;
    for (TClass c : Classes)
        names.push_back(c->ClassName());
    return names;
}

// The designer points at the root component, so root_ has to stay declared before designer_. The
// root owns whatever Make creates, and the host is declared first so that it outlives both.
class QelEditEditorTest : public ::testing::Test {
protected:
    // Register runs through the host because it throws when called outside a designer, as the last
    // test shows.
    void SetUp() override { host_.Register(Register); }

    template <class C> C* Make(const std::string& Name) {
        auto* c = new C(&root_);
        c->SetName(Name);
        return c;
    }
    // The editor works on this fixture's recording designer, so what it asks for can be read from
    // designer_ afterwards.
    std::unique_ptr<TComponentEditor> EditorOf(TComponent* Component) {
        return host_.GetComponentEditor(Component, &designer_);
    }

    TDesignHost host_;
    TComponent root_{nullptr};
    TSpyDesigner designer_{&root_};
};

TEST_F(QelEditEditorTest, RegisterFillsThePalettePageInOrder) {
    const std::vector<std::string> expected = {"TQelEdit", "TQelSpeedbutton", "TQelFilenameEdit",
                                               "TQelDBSpeedbutton", "TQelDBEdit"};
    const std::vector<std::string> found = Names(host_.ClassesOnPage("QelEdit"));
    // The missing names are gathered first, so a failure says which classes are absent before the
    // exact comparison reports only that two lists differ.
    std::string missing;
    for (const std::string& name : expected)
        if (std::find(found.begin(), found.end(), name) == found.end())
            missing += " " + name;
    EXPECT_EQ(missing, "") << "not on the palette yet:" << missing;
    // This comparison also catches wrong order and extra classes, which the search above cannot
    // see.
    EXPECT_EQ(found, expected);
    EXPECT_EQ(host_.PalettePages(), std::vector<std::string>{"QelEdit"});
}

TEST_F(QelEditEditorTest, SpecialEditIsStreamedButNotOnThePalette) {
    const std::vector<std::string> found = Names(host_.ClassesOnPage("QelEdit"));
    EXPECT_EQ(std::count(found.begin(), found.end(), "TQelSpecialEdit"), 0);
    // Streaming finds the class by name, while the host does not know it as a component to place,
    // neither on the page nor in its own list.
    EXPECT_EQ(GetClass("TQelSpecialEdit"), &TQelSpecialEdit::ClassInfo);
    EXPECT_EQ(host_.FindComponentClass("TQelSpecialEdit"), nullptr);
    EXPECT_FALSE(host_.IsNoIcon(&TQelSpecialEdit::ClassInfo));
}

TEST_F(QelEditEditorTest, EveryEditOfTheFamilyShowsOneVerbWhateverTheIndex) {
    std::vector<TComponent*> edits = {
        Make<TQelCustomEdit>("Custom1"),      Make<TQelEdit>("Edit1"),
        Make<TQelSpecialEdit>("Special1"),    Make<TQelFilenameEdit>("File1"),
        Make<TQelCustomDBEdit>("CustomDB1"),  Make<TQelDBEdit>("DBEdit1"),
        Make<TLowerCaseButtonsEdit>("Lower1")};
    for (TComponent* edit : edits) {
        SCOPED_TRACE(edit->Name());
        std::unique_ptr<TComponentEditor> editor = EditorOf(edit);
        ASSERT_NE(dynamic_cast<TQelEditEditor*>(editor.get()), nullptr);
        EXPECT_EQ(editor->GetVerbCount(), 1);
        // The index is ignored: the valid 0, the first one past the end, a negative one and a far
        // one give the same caption.
        for (int index : {0, 1, -1, 42})
            EXPECT_EQ(editor->GetVerb(index), "&Buttons editor");
    }
    // A speed button is not an edit of the family, so it must get some other editor, here one
    // without verbs.
    std::unique_ptr<TComponentEditor> other = EditorOf(Make<TQelSpeedbutton>("Speed1"));
    EXPECT_EQ(dynamic_cast<TQelEditEditor*>(other.get()), nullptr);
    EXPECT_EQ(other->GetVerbCount(), 0);
}

TEST_F(QelEditEditorTest, VerbOpensOnlyTheButtonsCollectionEditor) {
    struct Case {
        TComponent* edit;
        int index;
        std::vector<std::string> collections;
    };
    // The indexes 3 and -1 lie outside the single verb and still open the buttons, so executing
    // ignores the index just as the caption does.
    const Case cases[] = {
        {Make<TQelEdit>("Edit1"), 0, {"Edit1.QelButtons"}},
        {Make<TQelFilenameEdit>("File1"), 3, {"File1.QelButtons"}},
        {Make<TQelDBEdit>("DBEdit1"), -1, {"DBEdit1.QelButtons"}},
        // The name matches without regard to case; the designer is given the published name.
        {Make<TLowerCaseButtonsEdit>("Lower1"), 0, {"Lower1.qelbuttons"}},
        // No QelButtons published: no property editor is opened.
        {Make<TQelCustomEdit>("Custom1"), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit->Name());
        // The designer is shared by all cases, so its list has to be emptied or the previous
        // edit's entry would count for this one.
        designer_.collections.clear();
        std::unique_ptr<TComponentEditor> editor = EditorOf(c.edit);
        editor->ExecuteVerb(c.index);
        EXPECT_EQ(designer_.collections, c.collections);
        // Nothing after the buttons is offered and the default event edit does not run.
        EXPECT_TRUE(designer_.created.empty());
        EXPECT_TRUE(designer_.shown.empty());
        // The flag is up only while the verb runs. The cast relies on every edit here getting a
        // TQelEditEditor, which the verb test checks with a dynamic cast.
        EXPECT_FALSE(static_cast<TQelEditEditor&>(*editor).EditorActive());
    }
}

TEST_F(QelEditEditorTest, FlagIsClearedWhenTheCollectionEditorFails) {
    TQelEdit* edit = Make<TQelEdit>("Edit1");
    designer_.failCollection = true;
    std::unique_ptr<TComponentEditor> editor = EditorOf(edit);
    auto& qelEditor = static_cast<TQelEditEditor&>(*editor);
    EXPECT_FALSE(qelEditor.EditorActive());
    // The designer's error must reach the caller and not be swallowed, and the flag must come down
    // on that way out too.
    EXPECT_THROW(qelEditor.Executeverb(0), EDesignError);
    EXPECT_FALSE(qelEditor.EditorActive());
    // Afterwards a double-click is the default one again, not the buttons editor.
    designer_.collections.clear();
    // A flag left up would make this double-click search for the buttons again; instead it must
    // create an event handler.
    editor->Edit();
    EXPECT_TRUE(designer_.collections.empty());
    EXPECT_FALSE(designer_.created.empty());
}

// Each editor gets a fresh edit: editing an event records its handler on the component.
template <class E> void ExpectDefaultDoubleClick(TDesignHost& Host) {
    TComponent plainRoot(nullptr), familyRoot(nullptr);
    auto* plainEdit = new E(&plainRoot);
    auto* familyEdit = new E(&familyRoot);
    plainEdit->SetName("Edit1");
    familyEdit->SetName("Edit1");
    TSpyDesigner plain(&plainRoot), family(&familyRoot);
    TDefaultEditor(plainEdit, &plain).Edit();
    Host.GetComponentEditor(familyEdit, &family)->Edit();
    // Pins down the reference itself; otherwise two editors that both did nothing would count as
    // equal.
    EXPECT_EQ(plain.created, std::vector<std::string>{"Edit1Change"});
    EXPECT_EQ(family.created, plain.created);
    EXPECT_EQ(family.shown, plain.shown);
    EXPECT_TRUE(family.collections.empty());
}

TEST_F(QelEditEditorTest, DoubleClickBehavesAsTheDefaultEditor) {
    ExpectDefaultDoubleClick<TQelEdit>(host_);
    ExpectDefaultDoubleClick<TLowerCaseButtonsEdit>(host_);
    ExpectDefaultDoubleClick<TQelDBEdit>(host_);
}

TEST(QelRegEdt, RegisterOutsideADesignerIsRefused) {
    // A plain test without the fixture: no host exists here, so there is nothing to register with.
    EXPECT_THROW(Register(), EDesignError);
}

} // namespace
