// The scroll bar driven as a user does: keys through the focus, presses on its arrows and track,
// the thumb dragged, the wheel, the repeat of a held arrow on the manual clock; its form file; and
// its pictures.

#include "qeledit/framework/controls/ScrollBar.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/win/Input.h"

#include <functional>
#include <string>
#include <vector>

using namespace fw;

namespace {

// Drives one vertical scroll bar through injected input and checks its Position, its scroll codes
// and its painted pixels. SetUp gives the bar the focus, steps of 2 and pages of 10 over the range
// 0 to 100, and the scroll codes it reports go into codes_ until a test replaces the handler.
// Mouse points are in the bar's client coordinates, 16 by 200, while colours are read in form
// coordinates, 10 further each way. A held button repeats only as a test moves the clock with
// Advance, so the timings are exact.
class ScrollBarTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form_ = MakeForm(320, 240);
        bar_ = new TScrollBar(form_);
        bar_->SetParent(form_);
        bar_->SetKind(sbVertical);
        bar_->SetBounds(10, 10, 16, 200);
        bar_->SetSmallChange(2);
        bar_->SetLargeChange(10);
        // The handler leaves the landing position, its int& argument, untouched, so recording the
        // codes does not alter where the bar goes.
        bar_->SetOnScroll([this](TObject*, TScrollCode Code, int&) { codes_.push_back(Code); });
        Pump();
        bar_->SetFocus();
        Pump();
    }
    // Works the thumb out from the bar's present range and position, in client coordinates that
    // can go straight to MouseDown. The answer goes stale as soon as Position or PageSize changes,
    // so call it again after a scroll.
    POINT ThumbCentre() const {
        const RECT t = ScrollBarGeometry(bar_->ClientRect(),
                                         TScrollBarRange{true, bar_->Min(), bar_->Max(),
                                                         bar_->Position(), bar_->PageSize()})
                           .Thumb;
        return POINT{(t.left + t.right) / 2, (t.top + t.bottom) / 2};
    }

    // The painted colour at (X, Y) of the form.
    COLORREF At(int X, int Y) { return Surface::ColorRefFromArgb(Pixel(form_, X, Y)) & 0xFFFFFF; }

    TForm* form_ = nullptr;
    TScrollBar* bar_ = nullptr;
    std::vector<TScrollCode> codes_;
};

TEST_F(ScrollBarTest, KeysPressesAndTheWheelMoveIt) {
    struct Case {
        const char* what;
        std::function<void()> act;
        int position;
    };
    // Each expected position counts from 50: an arrow moves by SmallChange to 52 or 48, a page by
    // LargeChange to 60 or 40.
    const Case cases[] = {
        {"Down", [&] { Press(VK_DOWN); }, 52},
        {"Right", [&] { Press(VK_RIGHT); }, 52},
        {"Up", [&] { Press(VK_UP); }, 48},
        {"PgDn", [&] { Press(VK_NEXT); }, 60},
        {"PgUp", [&] { Press(VK_PRIOR); }, 40},
        {"Home", [&] { Press(VK_HOME); }, 0},
        {"End", [&] { Press(VK_END); }, 100},
        {"the bottom arrow", [&] { Click(bar_, 8, 195); }, 52},
        {"the top arrow", [&] { Click(bar_, 8, 5); }, 48},
        {"the track below the thumb", [&] { Click(bar_, 8, 180); }, 60},
        {"the track above the thumb", [&] { Click(bar_, 8, 20); }, 40},
        {"the wheel towards the user",
         [&] {
             const POINT p = ScreenPoint(bar_, 8, 100);
             // One notch is three small changes, 3 * 2 = 6, and a negative delta scrolls down: 50
             // + 6 = 56.
             InjectMouseWheel(-WHEEL_DELTA, p.x, p.y);
             Pump();
         },
         56},
        {"the wheel away, two notches",
         [&] {
             const POINT p = ScreenPoint(bar_, 8, 100);
             // Two notches in one message count double: 50 - 2 * 6 = 38.
             InjectMouseWheel(2 * WHEEL_DELTA, p.x, p.y);
             Pump();
         },
         38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset a case would start where the one before it ended, and its expected
        // number would be wrong.
        bar_->SetPosition(50);
        c.act();
        EXPECT_EQ(bar_->Position(), c.position);
    }
    // A full page from 99 would land on 109, which is cut to Max.
    bar_->SetPosition(99);
    Press(VK_NEXT);
    EXPECT_EQ(bar_->Position(), 100) << "never past Max";
    // The bar stands at 100 here, so setting a page must itself pull Position back: 100 - 20 + 1 =
    // 81.
    bar_->SetPageSize(20);
    EXPECT_EQ(bar_->Position(), 81) << "the last page starts at Max less the page";
}

TEST_F(ScrollBarTest, AHeldArrowRepeatsAfterADelay) {
    bar_->SetPosition(50);
    // The press itself makes the first step, 50 to 52; the clock governs only the repeats.
    MouseDown(bar_, 8, 195);
    EXPECT_EQ(bar_->Position(), 52);
    Advance(399);
    EXPECT_EQ(bar_->Position(), 52);
    Advance(1);
    EXPECT_EQ(bar_->Position(), 54);
    // After the first repeat at 400 ms the pace is one step per 100 ms, so 300 ms adds three
    // steps: 54 + 3 * 2 = 60.
    Advance(300);
    EXPECT_EQ(bar_->Position(), 60);
    MouseMove(bar_, 60, 100); // off the arrow: the repeat waits
    Advance(200);
    EXPECT_EQ(bar_->Position(), 60);
    // Back on the arrow with the button still down, the repeat resumes without a new 400 ms delay:
    // one step in 100 ms.
    MouseMove(bar_, 8, 195);
    Advance(100);
    EXPECT_EQ(bar_->Position(), 62);
    MouseUp(bar_, 8, 195);
    Advance(1000);
    EXPECT_EQ(bar_->Position(), 62);
    EXPECT_EQ(codes_.back(), scEndScroll);
}

TEST_F(ScrollBarTest, AHeldTrackPagesUntilTheThumbReachesThePointer) {
    bar_->SetPosition(0);
    MouseDown(bar_, 8, 150);
    // Long enough to run to the end if nothing stopped it: at the arrow's pace 2000 ms gives 17
    // more pages of 10. A position below 100 therefore shows that paging stopped at the pointer.
    Advance(2000);
    MouseUp(bar_, 8, 150);
    const POINT thumb = ThumbCentre();
    EXPECT_LT(bar_->Position(), 100);
    EXPECT_GT(bar_->Position(), 50);
    EXPECT_LE(std::abs(thumb.y - 150), 20) << "the thumb stops under the pointer";
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithThePosition) {
    bar_->SetPosition(0);
    const POINT thumb = ThumbCentre();
    // Drops anything logged so far, so that front() is the first code of the drag itself.
    codes_.clear();
    MouseDown(bar_, thumb.x, thumb.y);
    // y = 100 is the middle of the 200-pixel bar, hence a position near 50; the tolerance of 3
    // allows for whole-pixel rounding.
    MouseMove(bar_, thumb.x, 100);
    const int middle = bar_->Position();
    EXPECT_NEAR(middle, 50, 3);
    MouseMove(bar_, thumb.x + 5, 400); // far past the end, and beside the bar
    EXPECT_EQ(bar_->Position(), 100);
    MouseUp(bar_, thumb.x, 400);
    // Two moves, then scPosition and scEndScroll on release make four codes. The assertion also
    // guards the size() - 2 index below.
    ASSERT_GE(codes_.size(), 4U);
    EXPECT_EQ(codes_.front(), scTrack);
    EXPECT_EQ(codes_[codes_.size() - 2], scPosition);
    EXPECT_EQ(codes_.back(), scEndScroll);

    // OnScroll may move the landing point; OnChange tells each change once.
    int changes = 0;
    bar_->SetOnChange([&](TObject*) { ++changes; });
    // Rounds down to tens: PgDn goes 0 to 10 and stays, then Down asks for 12 and is put back to
    // 10, which is no change. That leaves a single OnChange.
    bar_->SetOnScroll([](TObject*, TScrollCode, int& Pos) { Pos = Pos / 10 * 10; });
    bar_->SetPosition(0);
    // SetPosition(0) has just moved the bar from 100, so a count from that move must not be mixed
    // in.
    changes = 0;
    Press(VK_NEXT);
    Press(VK_DOWN);
    EXPECT_EQ(bar_->Position(), 10);
    EXPECT_EQ(changes, 1);
}

TEST_F(ScrollBarTest, TheHorizontalWheelMovesAHorizontalBarOnly) {
    auto* wide = new TScrollBar(form_);
    wide->SetParent(form_);
    wide->SetBounds(40, 10, 200, 16);
    // Kind and SmallChange keep their defaults on this bar: it lies horizontally and one notch
    // moves it 3 * 1, from 50 to 53.
    wide->SetPosition(50);
    bar_->SetPosition(50);
    Pump();
    for (TScrollBar* bar : {bar_, wide}) {
        bar->SetFocus();
        Pump();
        // The pointer is put over the same bar that has just taken the focus, so both point to one
        // receiver for the wheel.
        const POINT p = ScreenPoint(bar, 5, 5);
        InjectMouseHWheel(WHEEL_DELTA, p.x, p.y);
        Pump();
    }
    EXPECT_EQ(bar_->Position(), 50) << "a vertical bar has no sideways";
    EXPECT_EQ(wide->Position(), 53) << "three small changes to the right";
}

TEST_F(ScrollBarTest, BadRangesAreRefusedWithAClearMessage) {
    EXPECT_THROW(bar_->SetParams(0, 10, 5), EInvalidOperation);
    // 101 lies just above the present Max of 100. The checks after it show that a refused call
    // leaves the old range whole.
    EXPECT_THROW(bar_->SetMin(101), EInvalidOperation);
    EXPECT_EQ(bar_->Min(), 0);
    EXPECT_EQ(bar_->Max(), 100);
}

TEST_F(ScrollBarTest, FormFileRoundTrip) {
    // The reader creates Volume from its class name in the text, so the class has to be registered
    // before ReadForm.
    RegisterControlsClasses();
    constexpr const char* kText = R"(object Main: TForm
  object Volume: TScrollBar
    Left = 10
    Top = 10
    Width = 16
    Height = 120
    Kind = sbVertical
    LargeChange = 8
    Max = 400
    Min = 200
    PageSize = 40
    Position = 300
    SmallChange = 4
    TabOrder = 0
  end
end
)";
    TForm* form = MakeForm(200, 160);
    ReadForm(kText, *form);
    // The cast gives null for a missing component and for one of another class; the assertion
    // stops the test before either is used.
    auto* volume = dynamic_cast<TScrollBar*>(form->FindComponent("Volume"));
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->Kind(), sbVertical);
    EXPECT_EQ(volume->Height(), 120) << "the kind read does not turn the bounds read";
    EXPECT_EQ(volume->Min(), 200) << "Min before a Max that makes room for it";
    EXPECT_EQ(volume->Max(), 400);
    // 300 lies below the start of the last page, 400 - 40 + 1 = 361, so the page size does not
    // pull it back.
    EXPECT_EQ(volume->Position(), 300);
    EXPECT_EQ(volume->PageSize(), 40);
    const std::string written = WriteComponent(*form);
    for (const char* line : {"Kind = sbVertical", "LargeChange = 8", "Max = 400", "Min = 200",
                             "PageSize = 40", "Position = 300", "SmallChange = 4"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(written.find(line), std::string::npos) << written;
    }
    EXPECT_EQ(written.find("TabStop"), std::string::npos) << "a default is not written";
}

TEST_F(ScrollBarTest, PaintsArrowsTrackAndThumbInItsStates) {
    form_->SetColor(clBtnFace);
    bar_->SetPosition(30);
    auto* wide = new TScrollBar(form_);
    wide->SetParent(form_);
    wide->SetBounds(40, 10, 200, 16);
    wide->SetPageSize(25);
    wide->SetPosition(40);
    auto* off = new TScrollBar(form_);
    off->SetParent(form_);
    off->SetBounds(40, 40, 200, 16);
    off->SetEnabled(false);
    Pump();
    // Held: the lower page side darkens while the button is down.
    MouseDown(bar_, 8, 180);
    const std::string path = SavePng(form_, "qel_scrollbar_states.png");
    // Arrow ink on the button face, the dithered track, the thumb's raised face.
    EXPECT_EQ(At(10 + 8, 10 + 8 - 1), ColorToRGB(clBtnText)) << path;
    // Client point (8, 170) is between the thumb and the press at 180, so it belongs to the page
    // side being held.
    EXPECT_EQ(At(10 + 8, 10 + 170), ColorToRGB(cl3DDkShadow)) << "the held page side is dark";
    MouseUp(bar_, 8, 180);
    // The press has paged the bar on from 30, so the thumb is located anew before its face is
    // sampled.
    const POINT thumb = ThumbCentre();
    EXPECT_EQ(At(10 + 2, 10 + thumb.y), ColorToRGB(clBtnFace));
    EXPECT_NE(Pixel(form_, 10 + 2, 10 + 180), Pixel(form_, 10 + 3, 10 + 180))
        << "the track is dithered";
    EXPECT_EQ(At(40 + 8, 40 + 8), ColorToRGB(clBtnShadow)) << "a disabled bar greys its arrows";
    SavePng(form_, "qel_scrollbar_after.png");
}

} // namespace
