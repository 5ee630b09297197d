// The edits with buttons on a form loaded at another screen resolution: each edit and each
// button in its frame scales, and the text grows with them.

#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelFilenameEdit.h"
#include "qeledit/components/QelSpEdit.h"
#include "qeledit/components/QelSpeedbutton.h"
#include "tests/components/ComponentsTestSupport.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/classes/FormBinding.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/win/ScreenResolution.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using namespace fw;

namespace {

std::string EditStatesForm() {
    const char* source = std::getenv("QEL_SOURCE_DIR");
    EXPECT_NE(source, nullptr) << "QEL_SOURCE_DIR must name the source tree";
    std::ifstream in(std::string(source ? source : ".") + "/examples/states/edit-states.dfm");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Edge(int Value, int Dpi) {
    return (Value * Dpi + 48) / 96;
}

// The rows of the edit's client area that hold ink darker than the window colour.
int InkRows(const Surface& S, TQelEdit* Edit, int FormLeft, int FormTop) {
    const POINT origin = Edit->ClientToScreen(POINT{0, 0});
    int first = -1, last = -1;
    for (int y = 0; y < Edit->ClientHeight(); ++y)
        for (int x = 0; x < Edit->ClientWidth() / 2; ++x) {
            const COLORREF c = S.PixelColor(origin.x - FormLeft + x, origin.y - FormTop + y);
            if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    return first < 0 ? 0 : last - first + 1;
}

class QelEditScalingTest : public fw::test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        RegisterControlsClasses();
        RegisterQelEditClasses();
    }
    void TearDown() override {
        SetScreenPixelsPerInch(kDesignPixelsPerInch);
        ControlTestFixture::TearDown();
    }
    // A new form read from Text on a screen of Dpi dots per inch.
    TForm* LoadAt(const std::string& Text, int Dpi) {
        SetScreenPixelsPerInch(Dpi);
        TForm* form = MakeForm(10, 10);
        ReadForm(Text, *form);
        Pump();
        return form;
    }
};

TEST_F(QelEditScalingTest, EditsAndTheirButtonsScaleWithTheForm) {
    const std::string text = EditStatesForm();
    ASSERT_FALSE(text.empty());
    int inkAtDesign = 0;
    for (int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        TForm* form = LoadAt(text, dpi);
        const TScopeGuard free([form] { delete form; });
        auto* centred = dynamic_cast<TQelEdit*>(form->FindComponent("Centred"));
        ASSERT_NE(centred, nullptr);
        // Designed at Left 8, Top 40, Width 310, two buttons of the default width 20.
        EXPECT_EQ(centred->Left(), Edge(8, dpi));
        EXPECT_EQ(centred->Top(), Edge(40, dpi));
        EXPECT_EQ(centred->Left() + centred->Width(), Edge(318, dpi));
        ASSERT_EQ(centred->QelButtons()->Count(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(centred->QelButtons()->GetQELEditButton(i)->QelWidth(), Edge(20, dpi));
        const Surface& s = Paint(form);
        SavePng(form, "qel_edit_states_at_" + std::to_string(dpi) + "_dpi.png");
        const int ink = InkRows(s, centred, FormLeft, FormTop);
        if (dpi == 96)
            inkAtDesign = ink;
        // The text grows with the scale, give or take the rounding of its glyphs.
        EXPECT_GE(ink * 96, inkAtDesign * dpi * 8 / 10);
        EXPECT_LE(ink * 96, inkAtDesign * dpi * 12 / 10);
    }
    EXPECT_GT(inkAtDesign, 5);
}

// A derived edit's own button widens too, so that its glyph, drawn for the resolution, fits.
TEST_F(QelEditScalingTest, FixedButtonsScaleWithTheirGlyphs) {
    const std::string text = "object F: TForm\n"
                             "  object FileName: TQelFilenameEdit\n"
                             "    Left = 8\n"
                             "    Top = 8\n"
                             "    Width = 200\n"
                             "  end\n"
                             "end\n";
    RegisterQelSpEditClasses();
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        TForm* form = LoadAt(text, dpi);
        const TScopeGuard free([form] { delete form; });
        auto* edit = dynamic_cast<TQelFilenameEdit*>(form->FindComponent("FileName"));
        ASSERT_NE(edit, nullptr);
        TQelEditButton* search = edit->QelSearchButton();
        EXPECT_EQ(search->QelWidth(), Edge(20, dpi));
        Paint(form);
        TQelSpeedbutton* button = search->QelSpeedButton();
        const RECT glyph = button->ContentGeometry().GlyphRect;
        EXPECT_EQ(glyph.right - glyph.left, Edge(16, dpi));
        EXPECT_GE(glyph.left, 0);
        EXPECT_LE(glyph.right, button->Width());
    }
}

} // namespace
