/*
 * Sends fonts, brushes, pens and bitmaps through the form file format as sub-objects of a small
 * test component. The fixture builds a root with one such widget; tests change the widget, write
 * the tree as text or as a form tree, read it back and compare. Other tests feed hand-written text
 * to the reader, including bad values whose error position is checked. The graphics classes and
 * the widget class are registered before anything is read, since the text names classes by name.
 * The last two tests look at assignment and the property tables without a form.
 */
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/FormFileError.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/graphics/Bitmap.h"
#include "qeledit/framework/graphics/Brush.h"
#include "qeledit/framework/graphics/Font.h"
#include "qeledit/framework/graphics/GraphicsClasses.h"
#include "qeledit/framework/graphics/Pen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace fw;

namespace {

// A component with each graphics object as a published sub-object.
class TGfxWidget : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TGfxWidget, TComponent>("TGfxWidget");
    TClass ClassType() const override { return &ClassInfo; }
    // The order of these calls is the order in which the sub-objects appear in the written text,
    // which the tests compare literally.
    static void Publish(TPropertyBuilder<TGfxWidget>& p) {
        p.Object("Font", &TGfxWidget::Font)
            .Object("Brush", &TGfxWidget::Brush)
            .Object("Pen", &TGfxWidget::Pen)
            .Object("Glyph", &TGfxWidget::Glyph);
    }
    using TComponent::TComponent;

    // The accessors lend plain pointers; the widget keeps ownership, so callers must not delete
    // them.
    TFont* Font() const { return font_.get(); }
    TBrush* Brush() const { return brush_.get(); }
    TPen* Pen() const { return pen_.get(); }
    TBitmap* Glyph() const { return glyph_.get(); }

private:
    std::unique_ptr<TFont> font_ = std::make_unique<TFont>();
    std::unique_ptr<TBrush> brush_ = std::make_unique<TBrush>();
    std::unique_ptr<TPen> pen_ = std::make_unique<TPen>();
    std::unique_ptr<TBitmap> glyph_ = std::make_unique<TBitmap>();
};

class FormGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGraphicsClasses();
        // The reader meets TGfxWidget as a name in the text and needs the registration to create
        // one.
        RegisterClass(&TGfxWidget::ClassInfo);
        root_.SetName("Form1");
        // The root is passed as the owner, so the fixture holds a plain pointer and does not
        // delete the widget itself.
        widget_ = new TGfxWidget(&root_);
        widget_->SetName("G");
    }

    // Writes the current tree and builds a second, independent one from the text. The reader hands
    // over a new root, which the unique_ptr then owns.
    std::unique_ptr<TComponent> ReadBack() {
        return std::unique_ptr<TComponent>(ReadComponent(WriteComponent(root_)));
    }

    TComponent root_{nullptr};
    TGfxWidget* widget_ = nullptr;
};

TEST_F(FormGraphicsTest, DefaultObjectsWriteNothing) {
    // Objects still in their initial state leave no trace, not even a font, whose name and height
    // have no declared default.
    EXPECT_EQ(WriteComponent(root_), "object Form1: TComponent\n"
                                     "  object G: TGfxWidget\n"
                                     "  end\n"
                                     "end\n");
}

TEST_F(FormGraphicsTest, AChangedFontWritesItsStoredPropertiesWithNames) {
    widget_->Font()->SetColor(clRed);
    widget_->Font()->SetStyle({fsBold, fsUnderline});
    widget_->Font()->SetSize(10);
    widget_->Brush()->SetStyle(bsClear);
    widget_->Pen()->SetColor(clBtnFace);
    widget_->Pen()->SetWidth(3);
    // One change in the font brings out its unchanged character set and name too, because those
    // have no declared default. Pitch is missing as it still has its default, and Size as it is
    // not stored: size 10 appears as Height = -13. Brush and pen list just what was changed.
    EXPECT_EQ(WriteComponent(root_), "object Form1: TComponent\n"
                                     "  object G: TGfxWidget\n"
                                     "    Font.Charset = DEFAULT_CHARSET\n"
                                     "    Font.Color = clRed\n"
                                     "    Font.Height = -13\n"
                                     "    Font.Name = 'MS Sans Serif'\n"
                                     "    Font.Style = [fsBold, fsUnderline]\n"
                                     "    Brush.Style = bsClear\n"
                                     "    Pen.Color = clBtnFace\n"
                                     "    Pen.Width = 3\n"
                                     "  end\n"
                                     "end\n");
    auto read = ReadBack();
    // A cast to a reference throws if the reader made some other class, so the test fails instead
    // of going on with a null pointer.
    const auto& back = dynamic_cast<const TGfxWidget&>(*read->FindComponent("G"));
    EXPECT_EQ(back.Font()->Color(), clRed);
    EXPECT_EQ(back.Font()->Size(), 10);
    EXPECT_EQ(back.Font()->Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(back.Brush()->Style(), bsClear);
    EXPECT_EQ(back.Pen()->Color(), clBtnFace);
    EXPECT_EQ(back.Pen()->Width(), 3);
    // Writing the copy must give the same text, which also catches differences in properties not
    // checked one by one above.
    EXPECT_EQ(WriteComponent(*read), WriteComponent(root_));
}

TEST_F(FormGraphicsTest, ColoursWithoutANameAndSizesAreRead) {
    std::unique_ptr<TComponent> read(ReadComponent("object Form1: TComponent\n"
                                                   "  object G: TGfxWidget\n"
                                                   "    Font.Size = 12\n"
                                                   "    Font.Color = 1193046\n"
                                                   "    Font.Charset = 238\n"
                                                   "    Brush.Color = clwindow\n"
                                                   "  end\nend"));
    const auto& g = dynamic_cast<const TGfxWidget&>(*read->FindComponent("G"));
    // Size is never written but is still accepted: 12 * 96 / 72 = 16, stored as -16.
    EXPECT_EQ(g.Font()->Height(), -16);
    // 1193046 in decimal is 0x123456, a colour that has no name.
    EXPECT_EQ(g.Font()->Color(), 0x123456);
    EXPECT_EQ(g.Font()->Charset(), 238);
    EXPECT_EQ(g.Brush()->Color(), clWindow);
    try {
        ReadComponent(
            "object Form1: TComponent object G: TGfxWidget\n  Pen.Mode = pmPaint\nend end");
        FAIL() << "no error";
    } catch (const EReadError& error) {
        // Column 3 is where the property name starts after two spaces, not where the bad value
        // stands. The message uses the last part of the name, Mode, without "Pen."
        EXPECT_STREQ(error.what(), "Line 2, column 3: invalid value pmPaint for Mode");
    }
}

TEST_F(FormGraphicsTest, AGlyphTravelsAsBinaryData) {
    TBitmap& glyph = *widget_->Glyph();
    glyph.SetSize(3, 2);
    glyph.Canvas().SetPixels(0, 0, clBlue);
    glyph.Canvas().SetPixels(2, 1, clLime);
    const TFormObject tree = WriteComponentTree(root_);
    // The image is stored under a property called Data below Glyph, and in the tree it is found by
    // the full dotted name.
    const TFormProperty* data = tree.Children[0].FindProperty("Glyph.Data");
    ASSERT_NE(data, nullptr);
    const std::vector<std::uint8_t> file = glyph.SaveToBytes();
    const std::vector<std::uint8_t>& bytes = data->Value.AsBinary();
    // The value is the complete bitmap file with a 4-byte length in front, lowest byte first. A
    // length of 300, for instance, would be stored as 44, 1, 0, 0.
    ASSERT_EQ(bytes.size(), file.size() + 4);
    EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24,
              static_cast<int>(file.size()));
    EXPECT_TRUE(std::equal(file.begin(), file.end(), bytes.begin() + 4));

    // The reader has to take both forms: with the length in front, as written, and the bare bitmap
    // file.
    for (const bool prefixed : {true, false}) {
        SCOPED_TRACE(prefixed);
        TFormObject copy = tree;
        // The glyph is the only thing changed on the widget, so its data is the first property.
        // The tree was copied, so the replacement does not reach the original.
        if (!prefixed)
            copy.Children[0].Properties[0].Value = TFormValue::Binary(file);
        std::unique_ptr<TComponent> read(ReadComponent(copy));
        TBitmap& back = *dynamic_cast<TGfxWidget&>(*read->FindComponent("G")).Glyph();
        EXPECT_EQ(back.Width(), 3);
        EXPECT_EQ(back.Canvas().Pixels(0, 0), clBlue);
        EXPECT_EQ(back.Canvas().Pixels(2, 1), clLime);
        // Byte equality covers the format and headers as well as the pixels.
        EXPECT_EQ(back.SaveToBytes(), file);
    }
}

TEST_F(FormGraphicsTest, BadGlyphDataIsAReadErrorAtItsPlace) {
    try {
        // The two bytes 01 02 are too few for a length and are no bitmap either. The failure must
        // surface as a read error with a position, not as the bitmap's own exception.
        ReadComponent("object Form1: TComponent object G: TGfxWidget\n  Glyph.Data = {0102}\nend "
                      "end");
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Line(), 2);
        EXPECT_EQ(error.Column(), 3);
        // The wording of the reason is left open; it just has to be there.
        EXPECT_FALSE(error.Reason().empty());
    }
}

TEST(GraphicsPersistence, AssignTakesAnyPersistentOfItsKind) {
    TFont font;
    TFont other;
    other.SetName("Serif");
    other.SetStyle({fsItalic});
    // Passing a base pointer tests the general Assign, which has to find out for itself that the
    // source is a font.
    const TPersistent* source = &other;
    font.Assign(source);
    EXPECT_EQ(font.Name(), "Serif");
    EXPECT_EQ(font.Style(), TFontStyles{fsItalic});
    TPen pen;
    pen.SetWidth(4);
    TPen pen2;
    pen2.Assign(static_cast<const TPersistent*>(&pen));
    EXPECT_EQ(pen2.Width(), 4);
    TBrush brush;
    // A source of another kind raises a conversion error. The same holds for the bitmap below,
    // which is offered a font.
    EXPECT_THROW(brush.Assign(static_cast<const TPersistent*>(&pen)), EConvertError);
    TBitmap bitmap;
    EXPECT_THROW(bitmap.Assign(&font), EConvertError);
    EXPECT_EQ(font.ClassName(), "TFont");
    EXPECT_TRUE(bitmap.InheritsFrom(&TGraphic::ClassInfo));
}

TEST(GraphicsPersistence, ThePropertyTablesHaveTheClassicDefaults) {
    // One row per published property: whether it declares a default value, and whether it is
    // stored when a form is written.
    struct TCase {
        TClass Class;
        const char* Name;
        bool HasDefault;
        bool Stored;
    };
    // Font size is the one property that is not stored. It follows from Height, so writing both
    // would save the same fact twice.
    const TCase cases[] = {
        {&TFont::ClassInfo, "Charset", false, true}, {&TFont::ClassInfo, "Color", false, true},
        {&TFont::ClassInfo, "Height", false, true},  {&TFont::ClassInfo, "Name", false, true},
        {&TFont::ClassInfo, "Pitch", true, true},    {&TFont::ClassInfo, "Size", false, false},
        {&TFont::ClassInfo, "Style", false, true},   {&TBrush::ClassInfo, "Color", true, true},
        {&TBrush::ClassInfo, "Style", true, true},   {&TPen::ClassInfo, "Color", true, true},
        {&TPen::ClassInfo, "Mode", true, true},      {&TPen::ClassInfo, "Style", true, true},
        {&TPen::ClassInfo, "Width", true, true},
    };
    TFont font;
    TBrush brush;
    TPen pen;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Class->ClassName() + "." + c.Name);
        const TPropInfo* info = c.Class->FindProperty(c.Name);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->HasDefault(), c.HasDefault);
        // The property must be asked about an object of its own class, so the pen is replaced by
        // the font or brush when the row belongs to one of those.
        const TObject* fresh = &pen;
        if (c.Class == &TFont::ClassInfo)
            fresh = &font;
        else if (c.Class == &TBrush::ClassInfo)
            fresh = &brush;
        EXPECT_EQ(info->IsStored(*fresh), c.Stored);
        // A fresh object has the declared default.
        EXPECT_EQ(info->IsDefault(*fresh), c.HasDefault);
    }
    // Seven matches the number of font rows above, so a new font property fails here until it gets
    // a row. The index check pins the pen's order, with Mode second.
    EXPECT_EQ(TFont::ClassInfo.Properties().Count(), 7);
    EXPECT_EQ(TPen::ClassInfo.Properties()[1].Name(), "Mode");
}

} // namespace
