// The pointer's shape on the X display follows the control under it, in the cursor theme's
// shapes, read back as the X server shows it (XFixes).

#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/Screen.h"

#include "tests/framework/host/LiveX11Fixture.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <memory>
#include <string>

using namespace fw;
using namespace live;

namespace {

class LiveCursors : public LiveX11 {
protected:
    // Both the screen cursor and the form are undone before the base teardown. The cursor is
    // program-wide, so an hourglass left set would carry over into the next test.
    void TearDown() override {
        fw::Screen->SetCursor(crDefault);
        form_.reset();
        LiveX11::TearDown();
    }

    // The name of the cursor X shows now; empty for an unnamed one.
    std::string ShownCursor() {
        XFixesCursorImage* image = XFixesGetCursorImage(user_);
        // The name points into the block that XFree releases, so it is copied out before that.
        std::string name = image && image->name ? image->name : "";
        if (image)
            XFree(image);
        return name;
    }

    void MoveTo(const TControl& control, int x, int y) {
        // The framework's screen position becomes an offset inside the form, then is added to
        // where X has the window. An offset of 70, 30 in a form that X shows at 80, 60 puts the
        // pointer at 150, 90.
        const POINT p = control.ClientToScreen(POINT{x, y});
        const XWindowAttributes a = Attributes(form_->Handle());
        const RECT r = form_->BoundsRect();
        XTestFakeMotionEvent(user_, 0, a.x + p.x - r.left, a.y + p.y - r.top, 0);
        XSync(user_, False);
    }

    std::unique_ptr<TForm> form_;
};

TEST_F(LiveCursors, TheIBeamOverAnEditTheArrowBesideItAndTheHourGlassWhenBusy) {
    int base = 0;
    int error = 0;
    ASSERT_TRUE(XFixesQueryExtension(user_, &base, &error)) << "the X server lacks XFixes";
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBounds(80, 60, 300, 160);
    auto* edit = new TEdit(form_.get());
    edit->SetParent(form_.get());
    edit->SetBounds(20, 20, 200, 24);
    form_->Show();
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form_->Handle()); }));

    const struct {
        const char* where;
        const TControl* control;
        int x, y;
        TCursor screen;
        const char* shape;
    } cases[] = {
        {"over the edit", edit, 50, 10, crDefault, "text"},
        {"over the form", form_.get(), 150, 120, crDefault, "default"},
        {"over the edit while busy", edit, 60, 10, crHourGlass, "wait"},
        {"over the edit again", edit, 70, 10, crDefault, "text"},
    };
    // The rows run in order on one form. Each row over the edit uses another x (50, 60, 70), so
    // the pointer really moves and the cursor is chosen again after the screen cursor has changed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        fw::Screen->SetCursor(c.screen);
        MoveTo(*c.control, c.x, c.y);
        EXPECT_TRUE(PumpUntil([&] { return ShownCursor() == c.shape; }))
            << "X shows \"" << ShownCursor() << "\"";
    }
}

} // namespace
