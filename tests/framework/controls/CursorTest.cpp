// The pointer's shape as the mouse moves: Screen->Cursor over everything, else the Cursor of the
// control under the pointer, else the window class's (the I-beam over an edit, the arrow over
// other controls and frames).

#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/win/InputCursor.h"

#include "tests/framework/controls/ControlTestFixture.h"

#include <gtest/gtest.h>

namespace fw::test {
namespace {

class CursorTest : public ControlTestFixture {
protected:
    void SetUp() override {
        form = MakeForm(320, 200, bsSingle);
        panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(10, 10, 120, 80);
        graphic = new TSpyGraphic(panel, &log);
        graphic->SetParent(panel);
        graphic->SetBounds(60, 40, 40, 30);
        edit = new TSpyEdit(form, &log);
        edit->SetParent(form);
        edit->SetBounds(150, 10, 120, 22);
        Pump();
    }
    void TearDown() override {
        Screen->SetCursor(crDefault);
        ControlTestFixture::TearDown();
    }

    // The built-in cursor id shown after the pointer moved to (X, Y) of Control.
    int ShownAt(const TControl* Control, int X, int Y) {
        MouseMove(Control, X, Y);
        return SystemCursorId(GetCursor());
    }

    TForm* form = nullptr;
    TPanel* panel = nullptr;
    TSpyGraphic* graphic = nullptr;
    TSpyEdit* edit = nullptr;
    TLog log;
};

TEST_F(CursorTest, EachCursorValueShowsItsShape) {
    const struct {
        TCursor cursor;
        int shape;
    } cases[] = {
        {crDefault, 32512},   {crArrow, 32512},  {crIBeam, 32513},  {crHandPoint, 32649},
        {crHourGlass, 32514}, {crSizeWE, 32644}, {crSizeNS, 32645}, {crSizeAll, 32646},
        {crNo, 32648},        {crCross, 32515},  {crDrag, 32767},   {crHelp, 32651},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cursor);
        panel->SetCursor(c.cursor);
        MouseMove(form, 300, 180); // off the panel first, so that the move over it counts
        EXPECT_EQ(ShownAt(panel, 5, 5), c.shape);
    }
    panel->SetCursor(crNone);
    MouseMove(form, 300, 180);
    MouseMove(panel, 5, 5);
    EXPECT_EQ(GetCursor(), nullptr);
}

TEST_F(CursorTest, TheControlUnderThePointerChooses) {
    graphic->SetCursor(crHandPoint);
    const struct {
        const char* where;
        const TControl* control;
        int x, y;
        int shape;
    } cases[] = {
        {"the form", form, 300, 180, 32512},
        {"an edit's text", edit, 30, 10, 32513},
        {"a windowless control on a panel", graphic, 10, 10, 32649},
        {"the panel beside it", panel, 5, 5, 32512},
        {"the edit again", edit, 100, 5, 32513},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(ShownAt(c.control, c.x, c.y), c.shape);
    }
}

TEST_F(CursorTest, TheScreenCursorCoversEverythingAtOnceUntilItIsDefaultAgain) {
    EXPECT_EQ(ShownAt(edit, 30, 10), 32513);
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(SystemCursorId(GetCursor()), 32514); // without a move
    EXPECT_EQ(ShownAt(panel, 5, 5), 32514);
    EXPECT_EQ(ShownAt(edit, 30, 10), 32514);
    Screen->SetCursor(crDefault);
    EXPECT_EQ(SystemCursorId(GetCursor()), 32513);
    EXPECT_EQ(ShownAt(panel, 5, 5), 32512);
}

} // namespace
} // namespace fw::test
