// Repainting a form that did not change must leave the heap alone: every allocation of this
// program is counted by the operator new below, and a second and third repaint of a form of
// edits with buttons (one of them focused) must make none.

#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelEditButton.h"
#include "qeledit/components/QelEditButtons.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/testing/AllocationCount.h"
#include "qeledit/framework/testing/HeadlessHarness.h"
#include "qeledit/framework/win/Paint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace fw;

class RepaintAllocation : public ::testing::Test, public THeadlessHarness {
protected:
    void TearDown() override { Stop(); }

    // Four right-aligned edits with two buttons each and a focused one with three (one with a
    // caption), and a panel with a caption, as a data entry form shows them.
    TForm* BuildForm() {
        TForm* form = MakeForm(640, 200);
        auto* panel = new TPanel(form);
        panel->SetBounds(10, 140, 200, 40);
        panel->SetCaption("Customer");
        panel->SetParent(form);
        for (int i = 0; i < 4; ++i) {
            auto* edit = new TQelEdit(form);
            edit->SetBounds(10 + (i % 2) * 300, 10 + (i / 2) * 40, 280, 24);
            edit->SetText(std::to_string(1000 + i * 37) + ".50");
            edit->SetQelAlignment(taRightJustify);
            AddButtons(edit, 2);
            edit->SetParent(form);
            edits_.push_back(edit);
        }
        focus_ = new TQelEdit(form);
        focus_->SetBounds(10, 100, 400, 24);
        focus_->SetText("the focused one");
        AddButtons(focus_, 3);
        focus_->QelButtons()->GetQELEditButton(0)->SetQelCaption("Go");
        focus_->SetParent(form);
        edits_.push_back(focus_);
        Pump();
        focus_->SetFocus();
        Pump();
        return form;
    }

    static void AddButtons(TQelEdit* edit, int count) {
        for (int b = 0; b < count; ++b)
            edit->QelButtons()->Add()->SetQelResBmpName("QELBMP_FILEOPEN");
    }

    // Black over the form and every edit, frames included, so that a repaint that skips
    // anything shows.
    void Scribble(TForm* form) {
        std::vector<HWND> windows{form->Handle()};
        for (TQelEdit* edit : edits_)
            windows.push_back(edit->Handle());
        for (HWND window : windows) {
            HDC dc = GetWindowDC(window);
            RECT r{0, 0, 4000, 4000};
            FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            ReleaseDC(window, dc);
        }
    }

    static std::vector<std::uint32_t> Pixels(TForm* form) {
        return GetWindowSurface(form->Handle())->Pixels();
    }

    // Allocations made by one repaint.
    static long long Repaint(HWND window, UINT flags) {
        const long long before = AllocationCount();
        RedrawWindow(window, nullptr, nullptr, flags);
        UpdateAllWindows();
        return AllocationCount() - before;
    }

    TQelEdit* focus_ = nullptr;
    std::vector<TQelEdit*> edits_;
};

TEST_F(RepaintAllocation, TheCounterSeesAllocations) {
    // Without this the test below could pass with a counter that never counts.
    const long long before = AllocationCount();
    auto* p = new std::string(100, 'x');
    EXPECT_GT(AllocationCount(), before);
    delete p;
}

TEST_F(RepaintAllocation, RepaintingAnUnchangedFormAllocatesNothing) {
    TForm* form = BuildForm();
    ASSERT_TRUE(focus_->Focused());
    const UINT all = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME;
    Repaint(form->Handle(), all); // the first may fill caches
    const std::vector<std::uint32_t> painted = Pixels(form);
    for (const char* which : {"second", "third"}) {
        Scribble(form);
        EXPECT_EQ(Repaint(form->Handle(), all), 0) << which << " repaint";
        // It painted everything again, the same.
        EXPECT_TRUE(Pixels(form) == painted) << which << " repaint";
    }
    // Without erasing (the backgrounds stay as they are).
    for (const char* which : {"second", "third"})
        EXPECT_EQ(Repaint(form->Handle(), RDW_INVALIDATE | RDW_ALLCHILDREN), 0)
            << which << " repaint without erasing";
    // One edit alone, the focused one with its caret.
    for (TQelEdit* edit : {edits_.front(), focus_}) {
        Repaint(edit->Handle(), all);
        EXPECT_EQ(Repaint(edit->Handle(), all), 0) << edit->Text();
        EXPECT_EQ(Repaint(edit->Handle(), all), 0) << edit->Text();
    }
    EXPECT_TRUE(focus_->Focused());
}

} // namespace
