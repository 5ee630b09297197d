/*
 * Checks that one explicit call registers the controls layer well enough to load a form from text
 * and write it back identically. The fixture first strips the classes and the property names that
 * static initialisers may have registered, so a test passes only through RegisterControlsClasses,
 * and it restores them afterwards. The round trip depends on both halves: class names to create
 * the objects, and identifier tables for values such as colours and cursors. The cursor table is
 * also tested on its own, outside the fixture.
 */
#include "qeledit/framework/controls/ControlsRegistration.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/controls/Controls.h"
#include "qeledit/framework/controls/ControlsSizeConstraints.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/MaskEdit.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/SpeedButton.h"
#include "qeledit/framework/controls/Timer.h"
#include "qeledit/framework/graphics/Bitmap.h"
#include "qeledit/framework/graphics/Color.h"

#include <memory>
#include <string>

using namespace fw;

namespace {

// A form as the writer writes it: named colours, named cursors, a glyph, a timer, edits.
constexpr const char* kForm = R"(object Main: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 120
  Caption = 'Registration'
  ClientHeight = 120
  ClientWidth = 300
  ShowHint = False
  object Bar: TPanel
    Left = 4
    Top = 4
    Width = 292
    Height = 32
    BevelOuter = bvLowered
    BiDiMode = bdLeftToRight
    Caption = ''
    Ctl3D = True
    ParentBiDiMode = False
    ParentCtl3D = False
    ParentShowHint = False
    ShowHint = False
    TabOrder = 0
    object Open: TSpeedButton
      Left = 2
      Top = 2
      Width = 28
      Height = 28
      Cursor = crHandPoint
      BiDiMode = bdLeftToRight
      GroupIndex = 2
      Down = True
      Caption = ''
      Flat = True
      Glyph.Data = {
        46000000424D4600000000000000360000002800000002000000020000000100
        1800000000001000000000000000000000000000000000000000008000FF00FF
        0000FF00FF0080000000}
      ParentShowHint = False
      ParentBiDiMode = False
      ShowHint = False
    end
  end
  object Tick: TTimer
    Interval = 250
  end
  object Name: TEdit
    Left = 4
    Top = 40
    Width = 120
    Height = 21
    BiDiMode = bdLeftToRight
    Color = clBtnFace
    Ctl3D = True
    DragCursor = crHSplit
    ParentBiDiMode = False
    ParentCtl3D = False
    ParentShowHint = False
    ShowHint = False
    TabOrder = 1
    Text = 'plain'
  end
  object Date: TMaskEdit
    Left = 4
    Top = 70
    Width = 120
    Height = 21
    BiDiMode = bdLeftToRight
    Color = clInfoBk
    Ctl3D = True
    EditMask = '!99/99/0000;1;_'
    MaxLength = 10
    ParentBiDiMode = False
    ParentCtl3D = False
    ParentShowHint = False
    ShowHint = False
    TabOrder = 2
    Text = '/  /    '
  end
end
)";

// What a program has that linked none of the controls' static initialisers: none of the
// layer's classes registered and no names for the controls' integer properties.
class ControlsRegistrationTest : public test::ControlTestFixture {
protected:
    // The base runs first so that the application is fresh; the registries are then emptied for
    // this test.
    void SetUp() override {
        ControlTestFixture::SetUp();
        UnRegisterClasses({&TForm::ClassInfo, &TCustomForm::ClassInfo, &TPanel::ClassInfo,
                           &TCustomPanel::ClassInfo, &TSpeedButton::ClassInfo, &TTimer::ClassInfo,
                           &TEdit::ClassInfo, &TMaskEdit::ClassInfo, &TCustomMaskEdit::ClassInfo,
                           &TSizeConstraints::ClassInfo});
        // Both translators report failure for every input, so a name such as crHandPoint cannot be
        // read, nor can a value be written as a name. They are registered for TControl, where the
        // properties shared by the controls are looked up.
        const TIntegerIdents nameless{[](const std::string&, long long&) { return false; },
                                      [](long long, std::string&) { return false; }};
        for (const char* property : {"Color", "Cursor", "DragCursor"})
            RegisterIntegerIdents(&TControl::ClassInfo, property, nameless);
    }
    // The tests that follow in this process find the layer as the initialisers left it.
    void TearDown() override {
        // This has to undo both parts of SetUp: it brings the classes back and replaces the
        // nameless translators with the real ones.
        RegisterControlsClasses();
        ControlTestFixture::TearDown();
    }
};

TEST_F(ControlsRegistrationTest, ReadsAFormFileAndWritesItBackUnchanged) {
    ASSERT_EQ(GetClass("TPanel"), nullptr) << "the fixture starts without the classes";
    RegisterControlsClasses();
    RegisterControlsClasses(); // a second call changes nothing

    // The reader creates objects by class name, so registration must come first. The root owns
    // everything it read, and the plain pointers below are valid only while it lives.
    std::unique_ptr<TComponent> root(ReadComponent(kForm));
    auto* form = dynamic_cast<TForm*>(root.get());
    ASSERT_NE(form, nullptr);
    // Open is nested inside Bar in the text yet is found directly on the form: the form owns every
    // component, while nesting sets only the parent, as the check on Parent shows.
    auto* open = dynamic_cast<TSpeedButton*>(form->FindComponent("Open"));
    auto* name = dynamic_cast<TEdit*>(form->FindComponent("Name"));
    auto* date = dynamic_cast<TMaskEdit*>(form->FindComponent("Date"));
    auto* tick = dynamic_cast<TTimer*>(form->FindComponent("Tick"));
    // Stops the test if a component is absent or has another type, since the lines below use all
    // four pointers.
    ASSERT_TRUE(open && name && date && tick);
    EXPECT_EQ(open->Parent(), form->FindComponent("Bar"));
    EXPECT_EQ(open->Cursor(), crHandPoint);
    EXPECT_EQ(open->Glyph()->Width(), 2);
    EXPECT_TRUE(open->Down());
    EXPECT_EQ(name->Color(), clBtnFace);
    EXPECT_EQ(name->DragCursor(), crHSplit);
    EXPECT_EQ(date->Color(), clInfoBk);
    EXPECT_EQ(date->EditMask(), "!99/99/0000;1;_");
    EXPECT_EQ(tick->Interval(), 250u);

    // The comparison is exact, so the text above must keep the writer's property order,
    // indentation and line breaks. A property added to a control's written output has to be added
    // there as well.
    EXPECT_EQ(WriteComponent(*form), kForm);
}

TEST_F(ControlsRegistrationTest, MakesEveryPublishedClassKnownByName) {
    RegisterControlsClasses();
    // The lower-case tedit row shows that lookup ignores case. The last two rows take their
    // expected class from the same lookup, so for them the check that counts is that the result is
    // not null.
    const struct {
        const char* Name;
        TClass Class;
    } cases[] = {
        {"TForm", &TForm::ClassInfo},
        {"TPanel", &TPanel::ClassInfo},
        {"TSpeedButton", &TSpeedButton::ClassInfo},
        {"TTimer", &TTimer::ClassInfo},
        {"tedit", &TEdit::ClassInfo},
        {"TMaskEdit", &TMaskEdit::ClassInfo},
        {"TSizeConstraints", &TSizeConstraints::ClassInfo},
        {"TFont", GetClass("TFont")}, // the graphics layer's, registered along
        {"TStringList", GetClass("TStringList")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(c.Class, nullptr);
        EXPECT_EQ(GetClass(c.Name), c.Class);
    }
}

TEST(CursorIdents, TranslatesBetweenNamesAndValues) {
    const TIntegerIdents idents = CursorIdents();
    // Reading accepts more names than writing produces. crSize and crSizeAll stand for one value,
    // which is written as crSizeAll, and CRHANDPOINT is read in capitals but comes back as
    // crHandPoint.
    const struct {
        const char* Ident;
        TCursor Value;
        const char* Written; // the name the value is written with
    } cases[] = {
        {"crDefault", crDefault, "crDefault"}, {"crArrow", crArrow, "crArrow"},
        {"crIBeam", crIBeam, "crIBeam"},       {"CRHANDPOINT", crHandPoint, "crHandPoint"},
        {"crSQLWait", crSQLWait, "crSQLWait"}, {"crSize", crSize, "crSizeAll"},
        {"crSizeAll", crSizeAll, "crSizeAll"}, {"crNone", crNone, "crNone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ident);
        // Starting from 1 means that a cursor whose value is 0 passes only if ToInt really stores
        // it.
        long long value = 1;
        ASSERT_TRUE(idents.ToInt(c.Ident, value));
        EXPECT_EQ(value, c.Value);
        std::string written;
        ASSERT_TRUE(idents.ToIdent(c.Value, written));
        EXPECT_EQ(written, c.Written);
    }
    long long value = 0;
    // An unknown name is reported through the return value, not by an exception, so the caller
    // must test it before using the number.
    EXPECT_FALSE(idents.ToInt("crPointer", value));
    std::string written;
    EXPECT_FALSE(idents.ToIdent(5, written)) << "a custom cursor is written as its number";
}

} // namespace
