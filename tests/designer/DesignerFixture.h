#pragma once
// A headless form under the designer, with the standard controls and the package module on the
// palette, and the mouse driven in the form's coordinates.
#include "tools/qeldesigner/FormDesigner.h"
#include "tools/qeldesigner/Palette.h"

#include "package/QelEditD4Path.h"
#include "qeledit/framework/testing/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace qeldesigner::test {

using namespace fw;

class DesignerFixture : public ::testing::Test {
protected:
    DesignerFixture() {
        qeldesigner::BuildPalette(host_, {qel::QelEditD4Path});
        form_ = harness_.MakeForm(400, 300);
        form_->SetName("Form1");
        designer_ = std::make_unique<TFormDesigner>(host_, *form_);
    }
    ~DesignerFixture() override {
        designer_.reset();
        harness_.Stop();
    }

    // Chooses ClassName on the palette and clicks the form at (X, Y).
    TControl* Place(const std::string& ClassName, int X, int Y) {
        designer_->SetPaletteClass(host_.FindComponentClass(ClassName));
        harness_.Click(form_, X, Y);
        EXPECT_EQ(designer_->Selection().size(), 1u);
        return designer_->Selection().empty() ? nullptr
                                              : dynamic_cast<TControl*>(designer_->Selection()[0]);
    }
    // From and To in Control's client coordinates at the press: the control moves on the way.
    void Drag(const TControl* Control, POINT From, POINT To) {
        const POINT a = form_->ScreenToClient(harness_.ScreenPoint(Control, From.x, From.y));
        const POINT b = form_->ScreenToClient(harness_.ScreenPoint(Control, To.x, To.y));
        harness_.MouseDown(form_, a.x, a.y);
        harness_.MouseMove(form_, (a.x + b.x) / 2, (a.y + b.y) / 2);
        harness_.MouseMove(form_, b.x, b.y);
        harness_.MouseUp(form_, b.x, b.y);
    }
    // Left, top, right, bottom.
    using TBounds = std::array<int, 4>;
    static TBounds Bounds(const TControl* c) {
        const RECT r = c->BoundsRect();
        return {r.left, r.top, r.right, r.bottom};
    }

    TDesignHost host_;
    THeadlessHarness harness_;
    TForm* form_ = nullptr;
    std::unique_ptr<TFormDesigner> designer_;
};

} // namespace qeldesigner::test
