/*
 * Checks what the form writer makes of live components, both as text and as a tree of TFormObject.
 * Each test builds widgets under the fixture's root, changes some properties and compares the
 * result. The text comparisons are exact, so they also pin down property order, indentation and
 * quoting. Which properties appear at all depends on the defaults and stored rules in the Publish
 * functions of the support header, so a change there shows up here.
 */
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/classes/FormBinding.h"
#include "qeledit/framework/classes/FormFileError.h"
#include "qeledit/framework/classes/FormReader.h"

#include "FormReaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace fw;
using namespace frmtest;

namespace {

// The framework builds a new fixture for each test, so every test starts with an empty form named
// Form1.
class FormWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before every test, so registering the same classes again must be harmless. The
        // colour names it adds are what turns 255 into clRed.
        RegisterFormTestClasses();
        root_.SetName("Form1");
    }

    // The form is passed as owner, so tests don't delete the widget. Ownership and nesting are
    // separate: a null parent puts the widget directly in the form's block, a panel puts it in the
    // panel's.
    TFrmWidget& Add(const char* name, TComponent* parent = nullptr) {
        auto* widget = new TFrmWidget(&root_);
        widget->SetName(name);
        widget->SetParentComponent(parent);
        return *widget;
    }

    TFrmRoot root_{nullptr};
};

// Left and Caption are published without a default, so they appear even as 0 and ''. The form's
// own Caption has '' as its default and is left out.
TEST_F(FormWriterTest, AFreshWidgetWritesOnlyWhatHasNoDefault) {
    Add("W");
    EXPECT_EQ(WriteComponent(root_), "object Form1: TFrmRoot\n"
                                     "  object W: TFrmWidget\n"
                                     "    Left = 0\n"
                                     "    Caption = ''\n"
                                     "  end\n"
                                     "end\n");
}

TEST_F(FormWriterTest, ChangedValuesComeInDeclaredOrder) {
    root_.SetCaption("Demo");
    TFrmWidget& w = Add("W");
    // Set in another order than declared; Secret and Count are never stored.
    w.SetColor(255);
    // 0.25 has an exact binary form, so the expected text doesn't depend on rounding.
    w.SetRatio(0.25);
    w.SetAnchors({akRight});
    w.SetAlign(alBottom);
    // A control character can't stand between quotes, so it is expected as its code, #13.
    w.SetAccel('\r');
    w.SetVisible(false);
    w.SetWidth(3);
    w.SetLeft(-2);
    // A quote inside the text is expected doubled.
    w.SetCaption("it's");
    w.SetHint("h");
    w.SetSecret("s");
    // Tag is inherited from TComponent, so it comes ahead of everything TFrmWidget declares,
    // although it is set last.
    w.SetTag(9);
    EXPECT_EQ(WriteComponent(root_), "object Form1: TFrmRoot\n"
                                     "  Caption = 'Demo'\n"
                                     "  object W: TFrmWidget\n"
                                     "    Tag = 9\n"
                                     "    Left = -2\n"
                                     "    Width = 3\n"
                                     "    Visible = False\n"
                                     "    Accel = #13\n"
                                     "    Align = alBottom\n"
                                     "    Anchors = [akRight]\n"
                                     "    Caption = 'it''s'\n"
                                     "    Hint = 'h'\n"
                                     "    Ratio = 0.25\n"
                                     "    Color = clRed\n"
                                     "  end\n"
                                     "end\n");
}

TEST_F(FormWriterTest, TextAndCharsAreWrittenAsUtf8) {
    root_.SetCaption("Łódź Київ 東京 😀");
    TFrmWidget& w = Add("W");
    // The byte 0xB7 stands for U+00B7, the middle dot, which the file holds as the two bytes of
    // its UTF-8 form.
    w.SetAccel('\xB7'); // a char's byte is the code point of its character
    // The tab splits the text into two quoted pieces with #9 between them; the letters on both
    // sides stay readable.
    w.SetCaption("שלום\tسلام");
    EXPECT_EQ(WriteComponent(root_), "object Form1: TFrmRoot\n"
                                     "  Caption = 'Łódź Київ 東京 😀'\n"
                                     "  object W: TFrmWidget\n"
                                     "    Left = 0\n"
                                     "    Accel = '·'\n"
                                     "    Caption = 'שלום'#9'سلام'\n"
                                     "  end\n"
                                     "end\n");
}

// Text from outside keeps a malformed byte as it came; the form file cannot, so writing says
// which component and property hold it instead of changing it.
TEST_F(FormWriterTest, TextThatIsNotUtf8IsRefusedNamingTheComponentAndProperty) {
    TFrmWidget& w = Add("W");
    w.Lines()->Add("one");
    // Both numbers in the expected message count from zero: this is the second line, hence
    // Strings[1], and the bad byte follows the three letters of "caf", hence byte 3.
    w.Lines()->Add("caf\xE9");
    try {
        WriteComponent(root_);
        // Reached only if the writer accepts the text; without it a missing exception would let
        // the test pass.
        ADD_FAILURE() << "written";
    } catch (const EWriteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "the text of W.Lines.Strings[1] holds the byte 0xE9 (at byte 3), which is not "
                  "UTF-8; a form file holds UTF-8 text only");
    }
    // The list is emptied first, so that the second exception can only come from the caption. The
    // byte 0xFF occurs nowhere in valid UTF-8.
    w.Lines()->Clear();
    w.SetCaption("\xFF");
    EXPECT_THROW(WriteComponent(root_), EWriteError);
}

TEST_F(FormWriterTest, SubObjectsListsCollectionsReferencesAndEvents) {
    TFrmWidget& a = Add("A");
    TFrmWidget& b = Add("B");
    a.Style()->SetSize(12);
    a.Lines()->Add("one");
    // An empty line still counts and must come out as ''.
    a.Lines()->Add("");
    auto* item = dynamic_cast<TFrmItem*>(a.Items()->Add());
    item->SetCaption("x");
    item->SetTarget(&b);
    // This item keeps all its defaults, yet its empty block is needed to preserve the number of
    // items.
    a.Items()->Add();
    a.SetBuddy(&b);
    TNotifyEvent handler = [](TObject*) {};
    // Set through the property, because that is how a name gets attached to the handler; the name
    // is what the file stores.
    TFrmWidget::ClassInfo.FindProperty("OnClick")->SetHandler(a, handler, "AClick");
    b.OnClick = handler; // set without a name: nothing to write
    // Assigns the value it already has, so B is expected to stay without Style lines. A, with a
    // changed Size, gets all three.
    b.Style()->SetFace("Sans");
    const std::string text = WriteComponent(root_);
    EXPECT_EQ(text, "object Form1: TFrmRoot\n"
                    "  object A: TFrmWidget\n"
                    "    Left = 0\n"
                    "    Caption = ''\n"
                    "    Style.Face = 'Sans'\n"
                    "    Style.Size = 12\n"
                    "    Style.Bits = []\n"
                    "    Lines.Strings = (\n"
                    "      'one'\n"
                    "      '')\n"
                    "    Items = <\n"
                    "      item\n"
                    "        Caption = 'x'\n"
                    "        Target = B\n"
                    "      end\n"
                    "      item\n"
                    "      end>\n"
                    "    Buddy = B\n"
                    "    OnClick = AClick\n"
                    "  end\n"
                    "  object B: TFrmWidget\n"
                    "    Left = 0\n"
                    "    Caption = ''\n"
                    "  end\n"
                    "end\n");
}

TEST_F(FormWriterTest, ComponentsNestInsideTheirParent) {
    auto* panel = new TFrmPanel(&root_);
    panel->SetName("P");
    // Owned by the form like the others, but the panel as its parent moves it one level down. That
    // leaves three direct children: P, F and Outside.
    Add("Inside", panel);
    auto* inline_ = new TFrmPanel(&root_);
    inline_->SetName("F");
    inline_->SetInline(true);
    Add("Outside");
    const TFormObject tree = WriteComponentTree(root_);
    // ASSERT rather than EXPECT, since the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(tree.Children.size(), 3u);
    EXPECT_EQ(tree.Children[0].Name, "P");
    ASSERT_EQ(tree.Children[0].Children.size(), 1u);
    EXPECT_EQ(tree.Children[0].Children[0].Name, "Inside");
    EXPECT_EQ(tree.Children[1].Kind, TFormObjectKind::Inline);
    EXPECT_EQ(tree.Children[2].Name, "Outside");
}

// The whole tree less every property, at every level.
TFormObject WithoutProperties(TFormObject object) {
    // The parameter is a copy, so the caller's tree keeps its properties.
    object.Properties.clear();
    // Each child is moved into the call and its stripped form put back in the same place, so order
    // and nesting don't change.
    for (TFormObject& child : object.Children)
        child = WithoutProperties(std::move(child));
    return object;
}

TEST_F(FormWriterTest, TheOutlineIsTheTreeWithoutItsProperties) {
    auto* panel = new TFrmPanel(&root_);
    panel->SetName("P");
    Add("Inside", panel).SetBuddy(panel);
    auto* inline_ = new TFrmPanel(&root_);
    inline_->SetName("F");
    inline_->SetInline(true);
    Add("Outside");
    const TFormObject full = WriteComponentTree(root_);
    // Makes sure there is something to strip; otherwise the comparison below could hold without
    // proving anything.
    ASSERT_FALSE(full.Children[0].Children[0].Properties.empty());
    EXPECT_EQ(WriteComponentOutline(root_), WithoutProperties(full));
}

TEST_F(FormWriterTest, ReferencesIntoAnotherRootNameThatRoot) {
    TFrmRoot other(nullptr);
    other.SetName("Form2");
    auto* data = new TFrmWidget(&other);
    data->SetName("Data1");
    // Makes Form2 known as a root outside the form being written.
    RegisterGlobalRoot(other);
    TFrmWidget& w = Add("W");
    w.SetBuddy(data);
    const TFormObject tree = WriteComponentTree(root_);
    const TFormProperty* buddy = tree.Children[0].FindProperty("Buddy");
    ASSERT_NE(buddy, nullptr);
    // A target in the same form is written by its bare name, such as B; one in another form gets
    // that form's name in front.
    EXPECT_EQ(buddy->Value.AsIdent(), "Form2.Data1");
    // A target without a name cannot be written.
    data->SetName("");
    // The property is left out altogether, with no exception and no empty value.
    EXPECT_EQ(WriteComponentTree(root_).Children[0].FindProperty("Buddy"), nullptr);
}

TEST_F(FormWriterTest, AKeptHandlerNameIsWrittenBack) {
    TFormReadOptions options;
    // No handler called Edit1Click is supplied, so with this option the reader has to remember the
    // bare name for the writer.
    options.KeepUnknownHandlers = true;
    TFrmRoot root(nullptr);
    const std::string text = "object Form1: TFrmRoot\n"
                             "  object A: TFrmWidget\n"
                             "    Left = 0\n"
                             "    Caption = ''\n"
                             "    OnClick = Edit1Click\n"
                             "  end\n"
                             "end\n";
    ReadForm(text, root, options);
    // The input already holds the Left and Caption lines that the writer always adds, which is why
    // the text can match exactly.
    EXPECT_EQ(WriteComponent(root), text);
}

} // namespace
