// A window made again (RecreateWnd) is laid out by the WM_SIZE of its creation alone: the text
// band it ends with must be the one the layout gives, whatever the font (WM_SETFONT comes after
// that first layout and changes the EDIT class's margins) and whatever the buttons.
#include "qeledit/components/QelEdit.h"
#include "tests/components/ComponentsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fw;

namespace {

class QelEditRecreateTest : public qel::test::ComponentsFixture {};

struct Button {
    TQelEditButtonPosition pos;
    int width;
};

// The band as the edit was given it: EM_GETRECT reports it with the margins taken off.
std::string SentBand(TQelEdit* Edit) {
    RECT r{};
    SendMessageA(Edit->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    const LRESULT margins = SendMessageA(Edit->Handle(), EM_GETMARGINS, 0, 0);
    return std::to_string(r.left - LOWORD(margins)) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right + HIWORD(margins)) + "," + std::to_string(r.bottom);
}

std::string LaidOutBand(TQelEdit* Edit) {
    const RECT r = Edit->Layout().TextBand;
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

TEST_F(QelEditRecreateTest, WindowMadeAgainKeepsTheTextBandOfTheLayout) {
    struct Case {
        const char* name;
        std::vector<Button> buttons;
        int fontHeight; // 0: the default font
        TBorderStyle border;
        int width;
    };
    const std::vector<Case> cases{
        {"no buttons", {}, 0, bsNone, 120},
        {"one right", {{ebp_right, 20}}, 0, bsNone, 120},
        {"both sides, bordered", {{ebp_left, 18}, {ebp_right, 25}}, 0, bsSingle, 150},
        {"large font", {{ebp_right, 20}}, -20, bsSingle, 140},
        {"small font, both sides", {{ebp_left, 16}, {ebp_right, 16}}, -9, bsNone, 100},
        {"buttons wider than the edit", {{ebp_left, 50}, {ebp_right, 60}}, 0, bsNone, 80},
    };
    for (const Case& c : cases) {
        auto* edit = new TQelEdit(form_);
        edit->SetAutoSize(false);
        edit->SetBorderStyle(c.border);
        if (c.fontHeight != 0)
            edit->Font()->SetHeight(c.fontHeight);
        edit->SetBounds(10, 10, c.width, 21);
        edit->SetParent(form_);
        for (const Button& b : c.buttons) {
            TQelEditButton* item = edit->QelButtons()->Add();
            item->SetQelPosition(b.pos);
            item->SetQelWidth(b.width);
        }
        edit->HandleNeeded();
        Pump();
        const std::string first = SentBand(edit);
        const HWND before = edit->Handle();
        edit->RecreateWnd();
        edit->HandleNeeded();
        Pump();
        EXPECT_NE(edit->Handle(), before) << c.name;
        EXPECT_EQ(SentBand(edit), first) << c.name;
        // The inverted band of buttons wider than the edit reads back clamped.
        if (edit->Layout().TextBand.right >= edit->Layout().TextBand.left) {
            EXPECT_EQ(SentBand(edit), LaidOutBand(edit)) << c.name;
        }
        delete edit;
    }
}

} // namespace
