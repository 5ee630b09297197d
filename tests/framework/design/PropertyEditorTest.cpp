/*
 * Checks the text side of published properties: how each kind is shown, parsed, refused, listed
 * and split into parts, and how TCollectionEditorModel changes a collection. The fixture puts two
 * gizmos and a plain component under one named root. Tests fetch an editor by property name, act
 * on it, then compare its text, the gizmo and the recording designer's lists. The designer's
 * modified count is the common yardstick: an accepted change is expected to raise it by one, a
 * refused or cancelled one to leave it alone.
 */
#include "DesignTestSupport.h"

#include "qeledit/framework/classes/ClassErrors.h"
#include "qeledit/framework/design/CollectionEditorModel.h"
#include "qeledit/framework/design/DesignErrors.h"
#include "qeledit/framework/design/PropertyEditors.h"

#include <gtest/gtest.h>

using namespace fw;
using namespace fw::test;

namespace {

// The names are part of the expectations: Form1 appears in error messages, Gizmo1 and Gizmo2 are
// valid partners, and Plain1 exists only as a component of the wrong type for Partner. The
// components are owned by root, so no test deletes them.
struct PropertyEditors : ::testing::Test {
    PropertyEditors() {
        root.SetName("Form1");
        gizmo = new TGizmo(&root);
        gizmo->SetName("Gizmo1");
        other = new TGizmo(&root);
        other->SetName("Gizmo2");
        (new TComponent(&root))->SetName("Plain1");
    }
    // Name must be published by the instance's runtime class. Each call makes a new editor, so
    // reading through a second one proves that a value reached the object and was not just kept in
    // the first.
    std::unique_ptr<TPropertyEditor> Editor(const std::string& Name, TPersistent* Instance) {
        const TPropInfo* prop = Instance->ClassType()->FindProperty(Name);
        EXPECT_NE(prop, nullptr) << Name;
        return CreatePropertyEditor(&designer, Instance, *prop);
    }
    std::unique_ptr<TPropertyEditor> Editor(const std::string& Name) { return Editor(Name, gizmo); }

    // Must stay ahead of designer, which is constructed with its address.
    TComponent root{nullptr};
    TRecordingDesigner designer{&root};
    TGizmo* gizmo;
    TGizmo* other;
};

TEST_F(PropertyEditors, ValuesByKind) {
    gizmo->SetEdges({edLeft, edBottom});
    gizmo->SetPartner(other);
    // The text read back can differ from the text typed. The blank before 42 is dropped, and
    // SHTRIANGLE and gizmo1 match in any case but return in their declared spelling, whereas
    // Caption keeps its blanks.
    struct Case {
        std::string property, shown, typed, after;
    } cases[] = {
        {"Width", "10", " 42", "42"},
        {"PasswordChar", "#0", "*", "*"},
        {"PasswordChar", "#0", "#9", "#9"},
        {"Flat", "False", "true", "True"},
        {"Shape", "shCircle", "SHTRIANGLE", "shTriangle"},
        {"Edges", "[edLeft,edBottom]", "[ edTop , edRight ]", "[edTop,edRight]"},
        {"Edges", "[edLeft,edBottom]", "[]", "[]"},
        {"Caption", "", " two words ", " two words "},
        {"Ratio", "1.5", "0.25", "0.25"},
        {"Partner", "Gizmo2", "gizmo1", "Gizmo1"},
        {"Partner", "Gizmo2", "", ""},
    };
    for (const Case& c : cases) {
        // All rows share one gizmo. Edges, Partner and PasswordChar occur in two rows each, so
        // they are reset to give the second row the same start.
        gizmo->SetEdges({edLeft, edBottom});
        gizmo->SetPartner(other);
        gizmo->SetPasswordChar('\0');
        auto editor = Editor(c.property);
        EXPECT_EQ(editor->GetValue(), c.shown) << c.property;
        const int modified = designer.modified;
        editor->SetValue(c.typed);
        EXPECT_EQ(editor->GetValue(), c.after) << c.property << " <- " << c.typed;
        EXPECT_EQ(designer.modified, modified + 1) << c.property;
    }
}

TEST_F(PropertyEditors, RejectedValuesNameTheProperty) {
    // The message is a fragment to be found in the error text, which is why the #256 row can give
    // only the ending. For -1 the setter itself throws EInvalidOperation; the editor must turn
    // that into an EPropertyError that keeps the setter's text after a prefix.
    struct Case {
        std::string property, typed, message;
    } cases[] = {
        {"Width", "wide", "'wide' is not a valid integer value for property Width"},
        {"Width", "-1", "Cannot set property Width: A width cannot be negative"},
        {"PasswordChar", "ab",
         "'ab' is not a character (one character or #0..#255) for property "
         "PasswordChar"},
        {"PasswordChar", "#256", "for property PasswordChar"},
        {"Flat", "yes", "'yes' is not a value of the type for property Flat"},
        {"Shape", "shHexagon", "'shHexagon' is not a value of the type for property Shape"},
        {"Edges", "[edLeft,edMiddle]",
         "'edMiddle' is not an element of the set for property Edges"},
        {"Edges", "[edLeft,,edTop]", "is not a set such as [a,b] for property Edges"},
        {"Ratio", "1,5", "'1,5' is not a valid floating point value for property Ratio"},
        {"Partner", "Nobody", "Property Partner: there is no component named 'Nobody' in Form1"},
        {"Partner", "Plain1", "Property Partner: 'Plain1' is a TComponent, not a TGizmo"},
        {"Version", "8", "Property Version is read-only"},
        {"OnClick", "9lives", "'9lives' is not a valid method name for property OnClick"},
        {"Font", "(TTestFont)", "Property Font cannot be set as text"},
    };
    for (const Case& c : cases) {
        auto editor = Editor(c.property);
        // Taken before the attempt, because a refusal must leave both the shown text and the
        // modified count as they were.
        const std::string before = editor->GetValue();
        const int modified = designer.modified;
        try {
            editor->SetValue(c.typed);
            ADD_FAILURE() << c.property << " took " << c.typed;
        } catch (const EPropertyError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(editor->GetValue(), before) << c.property;
        EXPECT_EQ(designer.modified, modified) << c.property;
    }
}

TEST_F(PropertyEditors, ValueListsAndAttributes) {
    // Partner offers only Gizmo2: Gizmo1 is the component being edited and Plain1 is no TGizmo.
    // The list is only a suggestion, since ValuesByKind types gizmo1 and has it accepted.
    struct Case {
        std::string property;
        std::vector<std::string> values;
        TPropertyAttributes has, lacks;
    } cases[] = {
        {"Flat", {"False", "True"}, {paValueList}, {paReadOnly, paSubProperties}},
        {"Shape", {"shCircle", "shSquare", "shTriangle"}, {paValueList, paSortList}, {paReadOnly}},
        {"Partner", {"Gizmo2"}, {paValueList}, {paReadOnly}},
        {"Edges", {}, {paSubProperties}, {paValueList}},
        {"Font", {}, {paSubProperties, paReadOnly}, {paDialog}},
        {"Buttons", {}, {paDialog, paReadOnly}, {paSubProperties}},
        {"Lines", {}, {paDialog, paReadOnly}, {paSubProperties}},
        {"Version", {}, {paReadOnly}, {paValueList}},
    };
    for (const Case& c : cases) {
        auto editor = Editor(c.property);
        std::vector<std::string> values;
        editor->GetValues(values);
        EXPECT_EQ(values, c.values) << c.property;
        // The product of two sets is their intersection, so everything in has must be present and
        // nothing in lacks. Attributes named in neither column are not checked.
        EXPECT_EQ(editor->GetAttributes() * c.has, c.has) << c.property;
        EXPECT_TRUE((editor->GetAttributes() * c.lacks).Empty()) << c.property;
    }
}

TEST_F(PropertyEditors, SubPropertiesOfObjectsAndSets) {
    TPropertyEditorList parts;
    // The parent editor is a temporary that dies with this statement, so the part editors must
    // work without it.
    Editor("Font")->GetProperties(parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(Editor("Font")->GetValue(), "(TTestFont)");
    EXPECT_EQ(parts[0]->GetName(), "Height");
    // A nested editor reports the gizmo that holds the font, not the font itself.
    EXPECT_EQ(parts[0]->Component(), gizmo);
    parts[0]->SetValue("12");
    EXPECT_EQ(gizmo->Font()->Height(), 12);

    TPropertyEditorList elements;
    Editor("Edges")->GetProperties(elements);
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[1]->GetName(), "edTop");
    // Each element editor changes its own member only. From the empty set, True for elements 1 and
    // 3 gives [edTop,edBottom]; False for 3 then leaves [edTop].
    elements[1]->SetValue("True");
    elements[3]->SetValue("true");
    EXPECT_EQ(Editor("Edges")->GetValue(), "[edTop,edBottom]");
    elements[3]->SetValue("False");
    EXPECT_EQ(elements[1]->GetValue(), "True");
    EXPECT_EQ(Editor("Edges")->GetValue(), "[edTop]");
    EXPECT_THROW(elements[0]->SetValue("maybe"), EPropertyError);
}

TEST_F(PropertyEditors, EventsTakeHandlerNames) {
    auto editor = Editor("OnClick");
    EXPECT_EQ(editor->GetValue(), "");
    // The name is unknown to the designer, so the handler is created first and then assigned.
    // Firing the event below proves that the stored handler is the designer's.
    editor->SetValue("GizmoClicked");
    EXPECT_EQ(editor->GetValue(), "GizmoClicked");
    EXPECT_EQ(designer.created, std::vector<std::string>{"GizmoClicked"});
    ASSERT_TRUE(gizmo->OnClick);
    gizmo->OnClick(gizmo);
    EXPECT_EQ(designer.called, std::vector<std::string>{"GizmoClicked"});
    // With a handler already assigned, Edit only shows it.
    editor->Edit();
    EXPECT_EQ(designer.shown, std::vector<std::string>{"GizmoClicked"});
    editor->SetValue("");
    EXPECT_EQ(editor->GetValue(), "");
    EXPECT_FALSE(gizmo->OnClick);
}

TEST_F(PropertyEditors, CollectionAndStringListsOpenTheirEditors) {
    gizmo->Lines()->Add("one");
    EXPECT_EQ(Editor("Buttons")->GetValue(), "(TTestButtons)");
    EXPECT_EQ(Editor("Lines")->GetValue(), "(TStringList)");
    Editor("Buttons")->Edit();
    // The editor hands the work to the designer, which gets the component and property name.
    EXPECT_EQ(designer.collections, std::vector<std::string>{"Gizmo1.Buttons"});

    Editor("Lines")->Edit(); // cancelled
    // Text ends each line with a line break, the last one included, though the reply below needs
    // none after b to count as two lines.
    EXPECT_EQ(gizmo->Lines()->Text(), "one\r\n");
    EXPECT_EQ(designer.modified, 0);
    designer.textReply = "a\r\nb";
    Editor("Lines")->Edit();
    EXPECT_EQ(gizmo->Lines()->Count(), 2);
    EXPECT_EQ(designer.titles.back(), "Gizmo1.Lines");
    EXPECT_EQ(designer.modified, 1);
}

TEST_F(PropertyEditors, ComponentReferenceNeedsARoot) {
    gizmo->SetPartner(other);
    const TPropInfo* prop = gizmo->ClassType()->FindProperty("Partner");
    // Without a designer there is no root in which to look up a name. Reading still works from the
    // reference itself, but setting a name has to fail.
    auto editor = CreatePropertyEditor(nullptr, gizmo, *prop);
    EXPECT_EQ(editor->GetValue(), "Form1.Gizmo2") << "without a root the owner is named";
    EXPECT_THROW(editor->SetValue("Gizmo1"), EDesignError);
}

// Reuses the fixture under another name, so these tests form a suite of their own.
struct CollectionEditor : PropertyEditors {};

TEST_F(CollectionEditor, AddDeleteMoveAndEditItems) {
    // The property is found whatever its case, and the caption shows the published spelling.
    TCollectionEditorModel model(&designer, gizmo, "buttons");
    EXPECT_EQ(model.Caption(), "Editing Gizmo1.Buttons");
    EXPECT_EQ(model.Add(), 0);
    EXPECT_EQ(model.Add(), 1);
    // Inserting at 0 shifts the two existing items up. Items are numbered by position, so the list
    // still runs from 0 to 2.
    EXPECT_EQ(model.Insert(0), 0);
    EXPECT_EQ(designer.modified, 3);
    EXPECT_EQ(model.Items(),
              (std::vector<std::string>{"0 - TTestButton", "1 - TTestButton", "2 - TTestButton"}));

    model.SelectItem(2);
    // The order follows TTestButton::Publish: Caption first, OnClick second. These editors belong
    // to item 2 and must not be used once it is deleted.
    TPropertyEditorList editors = model.PropertyEditors();
    ASSERT_EQ(editors.size(), 2u);
    EXPECT_EQ(editors[0]->GetName(), "Caption");
    editors[0]->SetValue("Open");
    EXPECT_EQ(model.ItemText(2), "2 - Open");
    EXPECT_EQ(designer.modified, 4);
    // No handler is assigned yet, so Edit makes up a name from component, property, item index and
    // the event without its On: Gizmo1, Buttons, 2, Click.
    editors[1]->Edit(); // a new handler for the item's OnClick
    EXPECT_EQ(designer.shown, std::vector<std::string>{"Gizmo1Buttons2Click"});
    EXPECT_EQ(designer.modified, 5);

    model.Move(2, 0);
    EXPECT_EQ(model.Selected(), 0) << "the selection follows the moved item";
    EXPECT_EQ(model.ItemText(0), "0 - Open");
    // The next item slides into place 0, so the selection stays there. Deleting the last item at 1
    // below moves it back to 0, and emptying the list gives -1.
    model.Delete(0);
    EXPECT_EQ(model.Selected(), 0);
    EXPECT_EQ(model.Items(), (std::vector<std::string>{"0 - TTestButton", "1 - TTestButton"}));
    model.SelectItem(1);
    model.Delete(1);
    EXPECT_EQ(model.Selected(), 0);
    model.Delete(0);
    EXPECT_EQ(model.Selected(), -1);
    EXPECT_TRUE(model.PropertyEditors().empty());
    // Five changes so far, plus one move and three deletes, make 9; selecting an item does not
    // count.
    EXPECT_EQ(designer.modified, 9);

    // In an empty list 0 is already out of range for deleting and selecting, and 1 lies past the
    // end for inserting.
    EXPECT_THROW(model.Delete(0), EListError);
    EXPECT_THROW(model.Insert(1), EListError);
    EXPECT_THROW(model.SelectItem(0), EListError);
    EXPECT_EQ(designer.modified, 9);
}

TEST_F(CollectionEditor, NeedsACollectionProperty) {
    // An object that is no collection, a plain number and an unpublished name must all give the
    // same message.
    for (const char* name : {"Font", "Width", "Missing"}) {
        try {
            TCollectionEditorModel model(&designer, gizmo, name);
            ADD_FAILURE() << name;
        } catch (const EDesignError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "TGizmo has no collection property named '" + std::string(name) + "'");
        }
    }
}

} // namespace
