// The object inspector's rows for a file-name edit: values typed into them taken or refused by
// the framework's property editors, parts unfolded, drop-down values, events bound by name, and
// each accepted value one undo step.
#include "tools/qeldesigner/InspectorModel.h"
#include "tests/designer/DesignerFixture.h"

namespace {

using namespace fw;
using qeldesigner::TInspectorModel;

// Runs typed text through the inspector model against a live designer and checks both the row
// shown afterwards and the form behind it. The tests address rows by dotted path, and the helpers
// unfold the parents and look the index up again each time. Edits go through SetValue, which
// returns an empty string on success and an error text on refusal. After an undo or redo the tests
// call Refresh before they read the rows again.
class InspectorModelTest : public qeldesigner::test::DesignerFixture {
protected:
    // The dialog is created before anything is inspected, so QelOpenDialog has a component on the
    // form to refer to. Inspect comes last because it needs the placed edit.
    InspectorModelTest() {
        designer_->CreateComponent(host_.FindComponentClass("TOpenDialog"), nullptr, {});
        edit_ = Place("TQelFilenameEdit", 16, 16);
        inspector_.Inspect(edit_);
    }
    // Unfolds every level of Path ("Font.Style.fsBold") and returns its row.
    int Row(const std::string& Path) {
        // For "Font.Style.fsBold" the dots give "Font", then "Font.Style", and each is expanded in
        // turn. The last part is looked up but not expanded.
        for (std::size_t dot = Path.find('.'); dot != std::string::npos;
             dot = Path.find('.', dot + 1))
            if (const int parent = inspector_.FindRow(Path.substr(0, dot)); parent >= 0)
                inspector_.Expand(parent);
        return inspector_.FindRow(Path);
    }
    // Finds the row afresh on each call, so a caller never reads through an old index. A missing
    // path gives "(no row)", which fails a comparison readably instead of indexing with -1.
    std::string Shown(const std::string& Path) {
        const int row = Row(Path);
        return row < 0 ? "(no row)" : inspector_.Rows()[static_cast<std::size_t>(row)].Value;
    }

    TControl* edit_ = nullptr;
    // Built from *designer_, so the base fixture must have set designer_ by the time members are
    // initialised.
    TInspectorModel inspector_{*designer_};
};

TEST_F(InspectorModelTest, TypedValuesAreTakenOrRefusedByThePropertyEditors) {
    // The rows run in order on one component and their effects add up: "sixty" is refused after
    // "64" was taken, so Left must still show 64.
    struct TCase {
        TInspectorModel::TPage page;
        const char* path;
        const char* typed;
        bool taken;
        // May differ from the typed text: "-2" typed into Cursor reads back as crArrow.
        const char* shown; // when taken
    } cases[] = {
        {TInspectorModel::TPage::Properties, "Left", "64", true, "64"},
        {TInspectorModel::TPage::Properties, "Left", "sixty", false, ""},
        {TInspectorModel::TPage::Properties, "Hint", "Pick a file", true, "Pick a file"},
        {TInspectorModel::TPage::Properties, "Enabled", "False", true, "False"},
        {TInspectorModel::TPage::Properties, "Enabled", "Perhaps", false, ""},
        {TInspectorModel::TPage::Properties, "QelAlignment", "taCenter", true, "taCenter"},
        {TInspectorModel::TPage::Properties, "QelAlignment", "taNowhere", false, ""},
        {TInspectorModel::TPage::Properties, "Color", "clRed", true, "clRed"},
        {TInspectorModel::TPage::Properties, "Color", "reddish", false, ""},
        {TInspectorModel::TPage::Properties, "Color", "$00336699", true, "$00336699"},
        {TInspectorModel::TPage::Properties, "Cursor", "crHandPoint", true, "crHandPoint"},
        {TInspectorModel::TPage::Properties, "Cursor", "-2", true, "crArrow"},
        {TInspectorModel::TPage::Properties, "Cursor", "crNowhere", false, ""},
        {TInspectorModel::TPage::Properties, "Font.Size", "12", true, "12"},
        {TInspectorModel::TPage::Properties, "Font.Color", "clNavy", true, "clNavy"},
        {TInspectorModel::TPage::Properties, "Font.Size", "1.5.2", false, ""},
        {TInspectorModel::TPage::Properties, "Font.Style.fsBold", "True", true, "True"},
        {TInspectorModel::TPage::Properties, "QelOpenDialog", "OpenDialog1", true, "OpenDialog1"},
        {TInspectorModel::TPage::Properties, "QelOpenDialog", "Nobody", false, ""},
        {TInspectorModel::TPage::Events, "OnChange", "NameChanged", true, "NameChanged"},
        {TInspectorModel::TPage::Events, "OnChange", "not a name", false, ""},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(std::string(row.path) + " = " + row.typed);
        // The page is chosen before the path is looked up, since OnChange is listed under Events
        // and the other paths under Properties.
        inspector_.SetPage(row.page);
        const int index = Row(row.path);
        ASSERT_GE(index, 0);
        const std::string before = Shown(row.path);
        const std::string error = inspector_.SetValue(index, row.typed);
        if (row.taken) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(Shown(row.path), row.shown);
        } else {
            EXPECT_NE(error, "");
            EXPECT_EQ(Shown(row.path), before);
        }
    }
    // The form file holds what was taken.
    const std::string text = designer_->FormText();
    // "Nobody" and "not a name" were tried after these values, so finding them here also shows
    // that a refusal left the form alone.
    EXPECT_NE(text.find("QelOpenDialog = OpenDialog1"), std::string::npos) << text;
    EXPECT_NE(text.find("OnChange = NameChanged"), std::string::npos) << text;
}

TEST_F(InspectorModelTest, DropDownsOfferTheValuesOfTheirKind) {
    const int dialog = Row("QelOpenDialog");
    ASSERT_GE(dialog, 0);
    EXPECT_TRUE(inspector_.Rows()[static_cast<std::size_t>(dialog)].HasValueList);
    // Exactly one entry, because the constructor creates a single TOpenDialog.
    EXPECT_EQ(inspector_.Values(dialog), std::vector<std::string>{"OpenDialog1"});
    EXPECT_EQ(inspector_.Values(Row("Enabled")), (std::vector<std::string>{"False", "True"}));
    const std::vector<std::string> colours = inspector_.Values(Row("Color"));
    EXPECT_NE(std::find(colours.begin(), colours.end(), "clWindow"), colours.end());
    EXPECT_NE(std::find(colours.begin(), colours.end(), "clRed"), colours.end());
    const std::vector<std::string> cursors = inspector_.Values(Row("Cursor"));
    EXPECT_NE(std::find(cursors.begin(), cursors.end(), "crDefault"), cursors.end());
    EXPECT_NE(std::find(cursors.begin(), cursors.end(), "crIBeam"), cursors.end());
    // A set unfolds into one Boolean row per element; folding hides them again.
    const int style = Row("Font.Style");
    // Row unfolds only the parents of its path, so Font.Style itself still has to be expanded
    // here.
    inspector_.Expand(style);
    EXPECT_GE(inspector_.FindRow("Font.Style.fsItalic"), 0);
    // FindRow is used directly from here on, since Row would unfold Font again and defeat the
    // check.
    inspector_.Collapse(inspector_.FindRow("Font"));
    EXPECT_LT(inspector_.FindRow("Font.Style"), 0);
}

TEST_F(InspectorModelTest, AnAcceptedValueIsOneUndoStepAndTheRowsFollowTheUndo) {
    ASSERT_EQ(inspector_.SetValue(Row("Left"), "96"), "");
    ASSERT_EQ(inspector_.SetValue(Row("Font.Size"), "14"), "");
    // Takes back only the later edit, Font.Size, and leaves Left at 96.
    designer_->Undo();
    inspector_.Refresh();
    EXPECT_EQ(Shown("Left"), "96");
    EXPECT_NE(Shown("Font.Size"), "14");
    designer_->Undo();
    inspector_.Refresh();
    // 16 is where the constructor placed the edit.
    EXPECT_EQ(Shown("Left"), "16");
    designer_->Redo();
    designer_->Redo();
    inspector_.Refresh();
    EXPECT_EQ(Shown("Font.Size"), "14");
    // A refused value records nothing.
    ASSERT_NE(inspector_.SetValue(Row("Left"), "x"), "");
    // The last recorded step is still Font.Size = 14. Had the refused "x" been recorded, this undo
    // would remove that step and 14 would still show.
    designer_->Undo();
    inspector_.Refresh();
    EXPECT_NE(Shown("Font.Size"), "14");
}

TEST_F(InspectorModelTest, UndoTakesTheFormsOwnPropertiesBackToTheirDefaults) {
    // The text before the change leaves the defaults out, so undo must restore them itself.
    inspector_.Inspect(form_);
    ASSERT_EQ(inspector_.SetValue(Row("Color"), "clRed"), "");
    ASSERT_EQ(inspector_.SetValue(Row("Font.Size"), "15"), "");
    designer_->Undo();
    designer_->Undo();
    inspector_.Refresh();
    EXPECT_EQ(Shown("Color"), "clBtnFace");
    EXPECT_NE(Shown("Font.Size"), "15");
    // Resetting the form's properties must not clear its name along with them.
    EXPECT_EQ(form_->Name(), "Form1");
    designer_->Redo();
    designer_->Redo();
    inspector_.Refresh();
    EXPECT_EQ(Shown("Color"), "clRed");
    EXPECT_EQ(Shown("Font.Size"), "15");
}

} // namespace
