// A desktop chooser on the X display: while it waits for the user, the program's window keeps
// repainting in X (a timer changes what it paints), and the chooser is told the X window it
// belongs to.

#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/DialogService.h"
#include "qeledit/framework/controls/Dialogs.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/Timer.h"

#include "tests/framework/controls/ChooserStandIn.h"
#include "tests/framework/host/LiveX11Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace fw;
using namespace live;

namespace {

class LiveChooser : public LiveX11 {
protected:
    void SetUp() override {
        LiveX11::SetUp();
        SetDialogService(nullptr); // the desktop chooser
        standIn_.Start();
        standIn_.Install("zenity", "wait");
        standIn_.Reply("/tmp/chosen.txt\n");
    }
    void TearDown() override {
        form_.reset();
        standIn_.Stop();
        LiveX11::TearDown();
    }

    test::TChooserStandIn standIn_;
    std::unique_ptr<TForm> form_;
};

TEST_F(LiveChooser, TheWindowRepaintsInXWhileTheChooserWaits) {
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBorderStyle(bsSingle);
    form_->SetBounds(100, 80, 120, 80);
    int frame = 0;
    form_->SetOnPaint([&](TObject*) {
        form_->Canvas()->Brush().SetColor(frame % 2 == 0 ? clRed : clBlue);
        form_->Canvas()->FillRect(RECT{0, 0, 120, 80});
    });
    form_->Show();
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form_->Handle()) && form_->Active(); }));
    const HWND hwnd = form_->Handle();

    // What X shows, seen from the user's side, each time the timer repaints.
    std::set<std::uint32_t> seen;
    TTimer ticker(nullptr);
    ticker.SetInterval(20);
    ticker.SetOnTimer([&](TObject*) {
        if (!standIn_.Ran())
            return;
        seen.insert(Grab(hwnd).Pixel(30, 30) & 0xFFFFFF);
        ++frame;
        form_->Invalidate();
        if (seen.size() >= 2)
            standIn_.Release();
    });
    TOpenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Execute()) << Application->LastExceptionMessage();
    EXPECT_EQ(dialog.FileName(), "/tmp/chosen.txt");
    EXPECT_EQ(seen, (std::set<std::uint32_t>{0xFF0000, 0x0000FF}));
    const std::vector<std::string> args = standIn_.Arguments();
    EXPECT_NE(std::find(args.begin(), args.end(),
                        "--attach=" + std::to_string(presenter_.XWindowOf(hwnd))),
              args.end());
}

} // namespace
