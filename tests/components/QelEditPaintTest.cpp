// The edit's own painting while it has no focus: where the aligned text lands (measured on the
// painted pixels), the margins, the frame, the colours, password masking, painting into a given
// DC and a paint that fails half-way.

#include "qeledit/components/QelEdit.h"

#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/draw/DeviceContext.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/GdiFont.h"
#include "qeledit/framework/draw/SysColors.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Window.h"
#include "tests/framework/controls/ControlTestFixture.h"

#include <cstdlib>
#include <string>

using namespace fw;

namespace {

// An edit whose displayed text can fail, and which shows its paint canvas.
class TProbeEdit : public TQelEdit {
public:
    using TQelCustomEdit::QelPaintCanvas;
    using TQelEdit::TQelEdit;

    // Switched on by a test after the first normal paint, so that the failure meets a canvas
    // already in use.
    bool Fail = false;
    HDC DcWhenFailing = nullptr;

    std::string QelGetDisplayText() override {
        if (Fail) {
            // The DC is noted while the paint is still running. After the failure the test asks
            // with this handle whether the DC has been freed.
            DcWhenFailing = QelPaintCanvas()->Handle();
            throw Exception("The display text is not available");
        }
        return TQelEdit::QelGetDisplayText();
    }
};

// Tests make edits on form_, paint the form to a surface and compare pixels with positions worked
// out from Measure and the edit's own margins. The form owns the edits, and other_ holds the focus
// unless a test moves it.
class QelEditPaintTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form_ = MakeForm(360, 300);
        // The focus stays here, so the edits under test are unfocused.
        other_ = new TEdit(form_);
        other_->SetParent(form_);
        other_->SetBounds(10, 260, 80, 24);
        Pump();
        other_->SetFocus();
        Pump();
    }
    void TearDown() override {
        // Some tests leave SysLocale.MiddleEast or NewStyleControls changed; both are global and
        // would otherwise affect the tests that follow.
        ResetGlobals();
        ControlTestFixture::TearDown();
    }

    template <class T = TQelEdit>
    T* MakeEdit(int Top, int ClientWidth, const std::string& Text, TAlignment Alignment) {
        auto* edit = new T(form_);
        edit->SetParent(form_);
        // The extra 4 is only a first guess at the frame's width; FitClientWidth then corrects it
        // to the exact client width.
        edit->SetBounds(10, Top, ClientWidth + 4, 24);
        edit->SetText(Text);
        edit->SetQelAlignment(Alignment);
        FitClientWidth(edit, ClientWidth);
        return edit;
    }
    // The frame's width depends on the border settings; the client width is what the
    // positions are about.
    static void FitClientWidth(TControl* Edit, int ClientWidth) {
        Edit->SetWidth(Edit->Width() + ClientWidth - Edit->ClientWidth());
        ASSERT_EQ(Edit->ClientWidth(), ClientWidth);
    }
    static TQelEditButton* AddButton(TQelEdit* Edit, TQelEditButtonPosition Position, int Width) {
        TQelEditButton* button = Edit->QelButtons()->Add();
        button->SetQelPosition(Position);
        button->SetQelWidth(Width);
        return button;
    }

    // Where a font's text puts its first ink relative to its origin, and its advance width.
    struct TextInk {
        int Bearing = 0;
        int Width = 0;
    };
    // Draws the text on a scratch surface and searches column by column from the left; the first
    // pixel that is not white gives the bearing. Width is the advance from the text extent, which
    // is what alignment reckons with, not the width of the ink.
    static TextInk Measure(TFont* Font, const std::string& Text) {
        Surface surface(400, 60);
        HDC dc = CreateWindowDC(&surface, POINT{0, 0}, {RECT{0, 0, 400, 60}});
        HGDIOBJ old = SelectObject(dc, Font->Handle());
        // The origin stands at 20, not at 0, so that ink reaching left of it stays on the surface
        // and gives a negative bearing.
        TextOutA(dc, 20, 0, Text.c_str(), static_cast<int>(Text.size()));
        SIZE size;
        GetTextExtentPoint32A(dc, Text.c_str(), static_cast<int>(Text.size()), &size);
        // The font goes back out of the DC before the DC is deleted, since it still belongs to the
        // TFont.
        SelectObject(dc, old);
        DeleteWindowDC(dc);
        for (int x = 0; x < surface.Width(); ++x)
            for (int y = 0; y < surface.Height(); ++y)
                if (surface.PixelColor(x, y) != RGB(255, 255, 255))
                    return TextInk{x - 20, size.cx};
        // Text without ink, such as an empty string, has no first column, so its bearing counts as
        // 0.
        return TextInk{0, size.cx};
    }

    // The edit's client pixel (X, Y) on the form's surface.
    COLORREF ClientPixel(const Surface& s, const TControl* Edit, int X, int Y) const {
        const POINT origin = Edit->ClientOrigin();
        const POINT form = form_->ClientOrigin();
        return s.PixelColor(origin.x - form.x + X, origin.y - form.y + Y);
    }
    // The first client column in [From, To) holding a pixel other than Background; -1 if none.
    // Rows Inset .. ClientHeight - Inset - 1 only.
    int FirstInk(const Surface& s, const TControl* Edit, int From, int To, COLORREF Background,
                 int Inset = 0) const {
        for (int x = From; x < To; ++x)
            for (int y = Inset; y < Edit->ClientHeight() - Inset; ++y)
                if (ClientPixel(s, Edit, x, y) != Background)
                    return x;
        return -1;
    }
    // Looks for an exact match, so a single pixel in the full colour is enough and blended shades
    // do not count.
    bool HasClientColor(const Surface& s, const TControl* Edit, COLORREF Color) const {
        for (int x = 0; x < Edit->ClientWidth(); ++x)
            for (int y = 0; y < Edit->ClientHeight(); ++y)
                if (ClientPixel(s, Edit, x, y) == Color)
                    return true;
        return false;
    }

    TForm* form_ = nullptr;
    TEdit* other_ = nullptr;
};

// The background that the scans treat as empty. It only fits edits that keep their default colour,
// so the test with another colour compares with that one instead.
const COLORREF kWindow = RGB(255, 255, 255);

struct AlignCase {
    const char* Name;
    TAlignment Alignment;
    // Widths in pixels; 0 means that no button is added on that side.
    int LeftButtons;
    int RightButtons;
    const char* Text;
};

TEST_F(QelEditPaintTest, UnfocusedAlignedTextStartsBetweenTheButtons) {
    const AlignCase cases[] = {
        {"right, right buttons", taRightJustify, 0, 40, "Hello"},
        {"right, left buttons only", taRightJustify, 20, 0, "Hello"},
        {"right, no buttons", taRightJustify, 0, 0, "W"},
        {"centre, both sides", taCenter, 20, 20, "Hello"},
        {"centre, one more letter", taCenter, 20, 20, "Hellos"},
        {"centre, right buttons only", taCenter, 0, 45, "Hi there"},
        {"centre, no buttons", taCenter, 0, 0, "Mid"},
    };
    // Each edit is 24 high and the next starts 30 lower. The seventh starts at 190 and ends at
    // 214, clear of other_ at 260.
    int top = 10;
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQelEdit* edit = MakeEdit(top, 200, c.Text, c.Alignment);
        top += 30;
        if (c.LeftButtons > 0)
            AddButton(edit, ebp_left, c.LeftButtons);
        if (c.RightButtons > 0)
            AddButton(edit, ebp_right, c.RightButtons);
        Pump();
        // A focused edit is painted the standard way, and wrong button widths would shift the
        // expected start, so both are settled before pixels are compared.
        ASSERT_FALSE(edit->QelEditFocused());
        ASSERT_EQ(edit->QelGetLeftButtonsWidth(), c.LeftButtons);
        ASSERT_EQ(edit->QelGetRightButtonsWidth(), c.RightButtons);

        const Surface& s = Paint(form_);
        const POINT m = edit->GetTextMargins();
        const TextInk ink = Measure(edit->Font(), c.Text);
        const int cw = edit->ClientWidth();
        // With a client width of 200, a text of 30 and a margin of 1, right alignment with 40 of
        // buttons starts at 200 - 30 - 1 - 1 - 40 = 128. Centred between 20 and 20 it starts at
        // (200 - 20 - 20 - 30) / 2 + 20 + 1 = 86.
        const int expected =
            c.Alignment == taRightJustify
                ? cw - ink.Width - m.x - 1 - c.RightButtons
                : (cw - c.RightButtons - c.LeftButtons - ink.Width) / 2 + c.LeftButtons + m.x;
        // The formula gives the text's origin, while the scan finds its first ink, so the bearing
        // has to be added. The scan stays between the buttons, whose own pixels would count as
        // ink.
        EXPECT_EQ(FirstInk(s, edit, c.LeftButtons, cw - c.RightButtons, kWindow),
                  expected + ink.Bearing);
        // The text stands M.Y below the client's top: nothing above that row.
        for (int y = 0; y < m.y; ++y)
            for (int x = c.LeftButtons; x < cw - c.RightButtons; ++x)
                ASSERT_EQ(ClientPixel(s, edit, x, y), kWindow) << x << "," << y;
    }
}

TEST_F(QelEditPaintTest, CentredTextWiderThanTheRoomTruncatesTowardZero) {
    const std::string text = "Wide centred text";
    TQelEdit* edit = MakeEdit(10, 200, text, taCenter);
    AddButton(edit, ebp_right, 20);
    const TextInk ink = Measure(edit->Font(), text);
    // Room between the buttons five pixels short of the text: the half is -2, not -3.
    FitClientWidth(edit, ink.Width + 20 - 5);
    Pump();
    // A wider margin keeps both -2 and -3 inside the client area, where they can be told apart.
    SendMessageA(edit->Handle(), EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(6, 0));
    const POINT m = edit->GetTextMargins();
    // If the start lay left of the client area, the scan would find ink at column 0 in both cases
    // and prove nothing.
    ASSERT_GE(m.x - 3 + ink.Bearing, 0) << "the start must be visible to be measured";
    const Surface& s = Paint(form_);
    EXPECT_EQ(FirstInk(s, edit, 0, edit->ClientWidth() - 20, kWindow), -2 + m.x + ink.Bearing);
}

TEST_F(QelEditPaintTest, FocusSwitchesBetweenTheOwnAndTheStandardPaint) {
    TQelEdit* edit = MakeEdit(10, 200, "Hello", taRightJustify);
    AddButton(edit, ebp_right, 20);
    Pump();
    // Column 180 is where the 20 pixels of button begin in a client width of 200.
    const int rightStart = FirstInk(Paint(form_), edit, 0, 180, kWindow);
    // A start beyond the middle shows that the text really is right-aligned before the focus
    // changes it.
    ASSERT_GT(rightStart, 100);

    edit->SetFocus();
    Pump();
    ASSERT_TRUE(edit->QelEditFocused());
    // The EDIT class paints it from the left of its text rectangle.
    const int focusedStart = FirstInk(Paint(form_), edit, 0, 180, kWindow);
    EXPECT_GE(focusedStart, 0);
    EXPECT_LT(focusedStart, 20);

    other_->SetFocus();
    Pump();
    // Losing the focus must bring back the very same column, so nothing of the standard paint may
    // remain in the margins or the style.
    EXPECT_EQ(FirstInk(Paint(form_), edit, 0, 180, kWindow), rightStart);
}

TEST_F(QelEditPaintTest, RightToLeftSwapsWhichAlignmentPaintsItself) {
    // The flag has to be on for the style part of this test: without it the edit leaves its
    // extended style alone, as the next test shows.
    SysLocale.MiddleEast = true;
    TQelEdit* leftJustified = MakeEdit(10, 200, "Hello", taLeftJustify);
    leftJustified->SetBiDiMode(bdRightToLeft);
    TQelEdit* rightJustified = MakeEdit(50, 200, "Hello", taRightJustify);
    rightJustified->SetBiDiMode(bdRightToLeft);
    Pump();
    // Painting comes before the style is read below, because it is the paint that brings the style
    // in line.
    const Surface& s = Paint(form_);
    const TextInk ink = Measure(leftJustified->Font(), "Hello");
    const POINT m = leftJustified->GetTextMargins();
    // taLeftJustify becomes right-aligned and is painted by the edit.
    EXPECT_EQ(FirstInk(s, leftJustified, 0, 200, kWindow), 200 - ink.Width - m.x - 1 + ink.Bearing);
    // taRightJustify becomes left-aligned: the standard paint, after the extended style was
    // brought in line (right-to-left alignment with a left effective alignment: WS_EX_RIGHT).
    const LONG ex = GetWindowLongA(rightJustified->Handle(), GWL_EXSTYLE);
    EXPECT_EQ(ex & (WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR),
              static_cast<LONG>(WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR));
}

struct StyleCase {
    const char* Name;
    TBiDiMode BiDiMode;
    TAlignment Alignment;
    // The bits planted just before the paint. They differ from Expected in every case, so a paint
    // that did nothing could not pass.
    LONG Before;
    LONG Expected; // of the three right-to-left bits
};

TEST_F(QelEditPaintTest, StandardPaintAlignsTheExtendedStyleUnderAMiddleEastLocale) {
    SysLocale.MiddleEast = true;
    // Serves both as a mask and as the full set: the tests plant, compare and clear only these
    // three bits.
    const LONG all = WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;
    // Under bdRightToLeft the sides swap, so right alignment gains WS_EX_RIGHT and left alignment
    // loses it. With bdRightToLeftNoAlign nothing swaps, so it is right alignment that carries the
    // bit as it stands. Reading-only keeps just the reading bit and must clear the other two.
    const StyleCase cases[] = {
        // Effective alignment left under right-to-left alignment: WS_EX_RIGHT.
        {"right-to-left, right", bdRightToLeft, taRightJustify, 0, all},
        {"right-to-left, left", bdRightToLeft, taLeftJustify, WS_EX_RIGHT,
         WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR},
        {"right-to-left, centre", bdRightToLeft, taCenter, 0,
         WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR},
        {"reading only, left", bdRightToLeftReadingOnly, taLeftJustify, all, WS_EX_RTLREADING},
        {"no align, left", bdRightToLeftNoAlign, taLeftJustify, WS_EX_RIGHT,
         WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR},
        {"no align, right", bdRightToLeftNoAlign, taRightJustify, 0,
         WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR},
    };
    int top = 10;
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQelEdit* edit = MakeEdit(top, 150, "abc", c.Alignment);
        top += 30;
        edit->SetBiDiMode(c.BiDiMode);
        edit->SetFocus(); // aligned edits take the standard paint only while focused
        Pump();
        const HWND wnd = edit->Handle();
        // The remaining style bits are kept aside so that the test can show they come through the
        // paint unchanged.
        const LONG other = GetWindowLongA(wnd, GWL_EXSTYLE) & ~all;
        SetWindowLongA(wnd, GWL_EXSTYLE, other | c.Before);
        // The message goes straight to the edit, so the style is checked after exactly one paint.
        edit->Perform(WM_PAINT, 0, 0);
        EXPECT_EQ(GetWindowLongA(wnd, GWL_EXSTYLE) & all, c.Expected);
        // The other bits are kept, and a second paint leaves the style as it is.
        EXPECT_EQ(GetWindowLongA(wnd, GWL_EXSTYLE) & ~all, other);
        edit->Perform(WM_PAINT, 0, 0);
        // The second paint starts from a style that is already right, so any bit toggled instead
        // of set would show here.
        EXPECT_EQ(GetWindowLongA(wnd, GWL_EXSTYLE), other | c.Expected);
    }
    // Outside a Middle-East locale the style is not touched.
    SysLocale.MiddleEast = false;
    // A left-aligned edit takes the standard paint without the focus, so this one needs no
    // SetFocus.
    TQelEdit* plain = MakeEdit(top, 150, "abc", taLeftJustify);
    Pump();
    // The scroll bar bit is planted as a marker: a paint that still aligned the style would clear
    // it for this left-to-right edit.
    SetWindowLongA(plain->Handle(), GWL_EXSTYLE,
                   GetWindowLongA(plain->Handle(), GWL_EXSTYLE) | WS_EX_LEFTSCROLLBAR);
    plain->Perform(WM_PAINT, 0, 0);
    EXPECT_NE(GetWindowLongA(plain->Handle(), GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR, 0);
}

struct MarginCase {
    const char* Name;
    bool NewStyle;
    TBorderStyle Border;
    bool Ctl3D;
    int Inset; // added to the edit control's left margin under new-style controls
};

TEST_F(QelEditPaintTest, TextMarginsUnderNewStyleControls) {
    // The inset depends on Ctl3D only when there is a border; without one it is 0 either way,
    // which the first and last case show.
    const MarginCase cases[] = {
        {"no border", true, bsNone, true, 0},
        {"single, 3D", true, bsSingle, true, 1},
        {"single, flat", true, bsSingle, false, 2},
        {"no border, flat", true, bsNone, false, 0},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The edit is a local, so it is destroyed at the end of each round and takes itself off
        // the form that owns it.
        TQelEdit edit(form_);
        edit.SetParent(form_);
        edit.SetBorderStyle(c.Border);
        edit.SetCtl3d(c.Ctl3D);
        const LRESULT margins = SendMessageA(edit.Handle(), EM_GETMARGINS, 0, 0);
        // EM_GETMARGINS returns the left margin in the low word and the right one in the high
        // word.
        const int left = LOWORD(static_cast<std::uintptr_t>(margins));
        ASSERT_GT(left, 0) << "the control's own margin must show in the result";
        const POINT m = edit.GetTextMargins();
        // Only the horizontal value includes the control's own margin. With a left margin of 3, a
        // flat single border gives x = 3 + 2 = 5 and y = 2.
        EXPECT_EQ(m.x, left + c.Inset);
        EXPECT_EQ(m.y, c.Inset);
    }
}

TEST_F(QelEditPaintTest, TextMarginsWithoutNewStyleControlsComeFromTheSmallerFont) {
    // Set before any edit is made, so that both the creation and the margins follow the old style.
    NewStyleControls = false;
    HDC screen = GetDC(nullptr);
    TEXTMETRICA system;
    // A screen DC that nothing has been selected into has the system font, so these are the system
    // font's metrics.
    GetTextMetricsA(screen, &system);
    ReleaseDC(nullptr, screen);
    ASSERT_GT(system.tmHeight, 8);

    struct Case {
        const char* Name;
        TBorderStyle Border;
        int FontHeight; // cell height in pixels
        bool SmallerThanSystem;
    };
    // A font 12 high gives 12 / 4 = 3. For the font of 60 the system font is the smaller one and
    // decides: at a height of 16 it would give 4. Without a border the result is 0 whatever the
    // font.
    const Case cases[] = {
        {"small font", bsSingle, 12, true},
        {"large font", bsSingle, 60, false},
        {"no border", bsNone, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TQelEdit edit(form_);
        edit.SetParent(form_);
        edit.SetBorderStyle(c.Border);
        edit.Font()->SetHeight(c.FontHeight);
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, edit.Font()->Handle());
        TEXTMETRICA font;
        GetTextMetricsA(dc, &font);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        // Which font is smaller depends on the fonts at hand, so the case's assumption is checked
        // before the expected value is built on it.
        ASSERT_EQ(font.tmHeight < system.tmHeight, c.SmallerThanSystem);
        const int smaller = c.SmallerThanSystem ? font.tmHeight : system.tmHeight;
        const int expected = c.Border == bsNone ? 0 : smaller / 4;
        const POINT m = edit.GetTextMargins();
        EXPECT_EQ(m.x, expected);
        EXPECT_EQ(m.y, expected);
    }
}

TEST_F(QelEditPaintTest, SingleBorderWithoutNewStyle3DGetsAWindowFrame) {
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    struct Case {
        const char* Name;
        bool NewStyle;
        bool Ctl3D;
        bool Framed;
    };
    // Only the 3D border of new-style controls does without the painted frame; a flat edit or an
    // old-style one has to draw its own.
    const Case cases[] = {
        {"new style, 3D", true, true, false},
        {"new style, flat", true, false, true},
        {"old style, 3D", false, true, true},
    };
    int top = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The setting is global and has to be in place before this round's edit is created.
        NewStyleControls = c.NewStyle;
        TQelEdit* edit = MakeEdit(top, 150, "Framed", taRightJustify);
        top += 40;
        edit->SetCtl3d(c.Ctl3D);
        // Changing Ctl3D can change the window's own border and so the client width, which the
        // checks at column 149 need to be exactly 150.
        FitClientWidth(edit, 150);
        Pump();
        const Surface& s = Paint(form_);
        const int mid = edit->ClientHeight() / 2;
        // One pixel on each side of the frame: left, top, right and bottom.
        EXPECT_EQ(ClientPixel(s, edit, 0, mid) == frame, c.Framed);
        EXPECT_EQ(ClientPixel(s, edit, 60, 0) == frame, c.Framed);
        EXPECT_EQ(ClientPixel(s, edit, 149, mid) == frame, c.Framed);
        EXPECT_EQ(ClientPixel(s, edit, 60, edit->ClientHeight() - 1) == frame, c.Framed);
        // Inside the frame the background is the edit's colour, and the text still ends
        // where the margins say.
        EXPECT_EQ(ClientPixel(s, edit, 1, mid), kWindow);
        const POINT m = edit->GetTextMargins();
        const TextInk ink = Measure(edit->Font(), "Framed");
        // Columns 1 to 148 and an inset of one row leave out the one-pixel frame, whose colour
        // would otherwise be taken for ink at once.
        EXPECT_EQ(FirstInk(s, edit, 1, 149, kWindow, 1), 150 - ink.Width - m.x - 1 + ink.Bearing);
    }
}

TEST_F(QelEditPaintTest, DisabledTextIsGrayOnTheEditsColour) {
    const COLORREF cream = RGB(255, 250, 205);
    TQelEdit* edit = MakeEdit(10, 200, "Disabled", taCenter);
    // A colour other than the window's white tells the edit's own background from a default fill.
    edit->SetColor(static_cast<TColor>(cream));
    edit->SetEnabled(false);
    // Gray is for the painting only; the font's colour is kept to show that the paint did not
    // change the font itself.
    const TColor fontColor = edit->Font()->Color();
    Pump();
    const Surface& s = Paint(form_);
    // The two corners show that the fill covers the whole width, not just the area behind the
    // text.
    EXPECT_EQ(ClientPixel(s, edit, 2, 2), cream);
    EXPECT_EQ(ClientPixel(s, edit, 198, edit->ClientHeight() - 2), cream);
    EXPECT_TRUE(HasClientColor(s, edit, GetSysColor(COLOR_GRAYTEXT)));
    EXPECT_FALSE(HasClientColor(s, edit, GetSysColor(COLOR_WINDOWTEXT)));
    EXPECT_EQ(edit->Font()->Color(), fontColor);
    // Enabled again: the text is in the font's colour.
    edit->SetEnabled(true);
    Pump();
    // The edit has to be painted again: the earlier surface was made while it was still disabled.
    EXPECT_TRUE(HasClientColor(Paint(form_), edit, GetSysColor(COLOR_WINDOWTEXT)));
}

TEST_F(QelEditPaintTest, PasswordPaintsMaskedCharactersAtTheMaskedWidth) {
    for (TAlignment alignment : {taRightJustify, taCenter}) {
        SCOPED_TRACE(alignment == taCenter ? "centre" : "right");
        TQelEdit* password = MakeEdit(10, 200, "Wim", alignment);
        password->SetPasswordChar('*');
        // Three literal stars are the pattern. If the position were worked out from "Wim" but the
        // stars drawn, this edit and the password edit would differ.
        TQelEdit* stars = MakeEdit(50, 200, "***", alignment);
        TQelEdit* plain = MakeEdit(90, 200, "Wim", alignment);
        for (TQelEdit* e : {password, stars, plain})
            AddButton(e, ebp_right, 20);
        Pump();
        const Surface& s = Paint(form_);
        // Stops at 180, where the button begins, and compares pixel for pixel, so the glyphs,
        // their start and the background must all agree.
        for (int x = 0; x < 180; ++x)
            for (int y = 0; y < password->ClientHeight(); ++y)
                ASSERT_EQ(ClientPixel(s, password, x, y), ClientPixel(s, stars, x, y))
                    << x << "," << y;
        // The unmasked text must start elsewhere; otherwise the match with the stars would not
        // show which width was measured.
        EXPECT_NE(FirstInk(s, password, 0, 180, kWindow), FirstInk(s, plain, 0, 180, kWindow));
        EXPECT_EQ(password->Text(), "Wim");
        // The next round puts its edits in the same three places, so these have to go first.
        delete password;
        delete stars;
        delete plain;
    }
}

TEST_F(QelEditPaintTest, EmptyTextPaintsOnlyTheBackground) {
    TQelEdit* edit = MakeEdit(10, 200, "", taRightJustify);
    AddButton(edit, ebp_left, 20);
    Pump();
    const Surface& s = Paint(form_);
    // The scan begins after the 20 pixels of the left button, and -1 means that no pixel differed
    // from the background.
    EXPECT_EQ(FirstInk(s, edit, 20, 200, kWindow), -1);
}

TEST_F(QelEditPaintTest, CopyPaintingIntoAGivenDcLeavesTheWindowAlone) {
    auto* edit = MakeEdit<TProbeEdit>(10, 200, "Copy", taLeftJustify);
    AddButton(edit, ebp_left, 30);
    Pump();
    Paint(form_);
    // The window was just painted, so it is invalidated again to have a pending update that the
    // copy painting must leave alone.
    InvalidateRect(edit->Handle(), nullptr, FALSE);

    // Filled with black, so a pixel that the edit does not paint cannot pass for its white
    // background.
    Surface copy(edit->ClientWidth(), edit->ClientHeight(), 0xFF000000);
    HDC dc = CreateWindowDC(&copy, POINT{0, 0}, {RECT{0, 0, copy.Width(), copy.Height()}});
    edit->SetControlState(edit->ControlState().Include(csPaintCopy));
    // The target DC travels in WPARAM. The csPaintCopy state is set only around this message, as
    // later paints must go to the window again.
    edit->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    edit->SetControlState(edit->ControlState().Exclude(csPaintCopy));

    // Left alignment in copy painting starts at the margin, the left buttons not allowed for.
    const POINT m = edit->GetTextMargins();
    const TextInk ink = Measure(edit->Font(), "Copy");
    int first = -1;
    for (int x = 0; x < copy.Width() && first < 0; ++x)
        for (int y = 0; y < copy.Height(); ++y)
            if (copy.PixelColor(x, y) != kWindow) {
                first = x;
                break;
            }
    // The 30 pixels of the left button do not appear in the sum; text placed after the button
    // would start at least that much later.
    EXPECT_EQ(first, m.x + ink.Bearing);
    // The whole client area was filled: no black left from the surface's fill.
    EXPECT_EQ(copy.PixelColor(copy.Width() - 1, copy.Height() - 1), kWindow);
    // No BeginPaint/EndPaint: the given DC is still the caller's and the window still waits for
    // its paint.
    EXPECT_NE(GetObjectType(dc), 0u);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(edit->Handle(), &update, FALSE));
    ASSERT_NE(edit->QelPaintCanvas(), nullptr);
    // The canvas must have let go of the DC, because the caller deletes it right afterwards.
    EXPECT_FALSE(edit->QelPaintCanvas()->HandleAllocated());
    DeleteWindowDC(dc);
}

TEST_F(QelEditPaintTest, AFailingDisplayTextStillDetachesAndEndsThePaint) {
    auto* edit = MakeEdit<TProbeEdit>(10, 200, "Recovered", taRightJustify);
    Pump();
    // One good paint comes first, so that the canvas exists and can be compared with the one used
    // after the failure.
    Paint(form_);
    TControlCanvas* canvas = edit->QelPaintCanvas();
    ASSERT_NE(canvas, nullptr);

    edit->Fail = true;
    InvalidateRect(edit->Handle(), nullptr, FALSE);
    // The error has to come out of Perform unchanged, after the clean-up that the following lines
    // check.
    EXPECT_THROW(edit->Perform(WM_PAINT, 0, 0), Exception);
    ASSERT_NE(edit->DcWhenFailing, nullptr);
    // EndPaint freed the paint DC, the canvas holds none, and the window is validated.
    EXPECT_EQ(GetObjectType(edit->DcWhenFailing), 0u);
    EXPECT_FALSE(canvas->HandleAllocated());
    RECT update;
    // An update region left behind would make the window ask for the same failing paint over and
    // over.
    EXPECT_FALSE(GetUpdateRect(edit->Handle(), &update, FALSE));

    // The same canvas paints the next time.
    edit->Fail = false;
    InvalidateRect(edit->Handle(), nullptr, FALSE);
    const Surface& s = Paint(form_);
    EXPECT_EQ(edit->QelPaintCanvas(), canvas);
    // The right-aligned text starts beyond column 100 again, so the reused canvas paints normally.
    EXPECT_GT(FirstInk(s, edit, 0, 200, kWindow), 100);
}

TEST_F(QelEditPaintTest, RendersTheUnfocusedStatesToPng) {
    form_->SetColor(clBtnFace);
    // A width of 0 adds no button on that side; otherwise the button gets a caption so that it
    // shows in the picture.
    auto withButtons = [&](TQelEdit* Edit, int Left, int Right) {
        if (Left > 0)
            AddButton(Edit, ebp_left, Left)->SetQelCaption("<");
        if (Right > 0)
            AddButton(Edit, ebp_right, Right)->SetQelCaption("...");
    };
    TQelEdit* right = MakeEdit(10, 200, "Right aligned", taRightJustify);
    withButtons(right, 18, 22);
    TQelEdit* centre = MakeEdit(45, 200, "Centred", taCenter);
    withButtons(centre, 20, 20);
    TQelEdit* disabled = MakeEdit(80, 200, "Disabled", taRightJustify);
    withButtons(disabled, 0, 20);
    disabled->SetEnabled(false);
    TQelEdit* password = MakeEdit(115, 200, "secret", taCenter);
    password->SetPasswordChar('*');
    withButtons(password, 0, 20);
    Pump();
    // The picture is for looking at; the checks below paint the form again and work on that
    // surface.
    const std::string path = SavePng(form_, "qel_edit_unfocused_states.png");
    const Surface& s = Paint(form_);

    // Right: the text ends one pixel plus the margin before the right button.
    const POINT m = right->GetTextMargins();
    const TextInk ink = Measure(right->Font(), "Right aligned");
    // With a margin of 1 and a text of 60, the origin is 200 - 22 - 1 - 1 - 60 = 116. The left
    // button's 18 pixels only set where the scan starts.
    EXPECT_EQ(FirstInk(s, right, 18, 178, kWindow), 200 - 22 - m.x - 1 - ink.Width + ink.Bearing);
    // Centre: as much room on either side, give or take the rounding and the margin.
    int last = -1;
    // Scans back from 179, the last column before the right button, to find where the centred
    // text's ink ends.
    for (int x = 179; x >= 20 && last < 0; --x)
        for (int y = 0; y < centre->ClientHeight(); ++y)
            if (ClientPixel(s, centre, x, y) != kWindow) {
                last = x;
                break;
            }
    const int first = FirstInk(s, centre, 20, 180, kWindow);
    // Compares the gap on the left with the one on the right. The margin moves the text right,
    // which widens one gap and narrows the other and so counts twice; the 3 allows for halving and
    // for the glyphs' side bearings.
    EXPECT_LE(std::abs((first - 20) - (179 - last)), 2 * centre->GetTextMargins().x + 3);
    EXPECT_TRUE(HasClientColor(s, disabled, GetSysColor(COLOR_GRAYTEXT)));
    // Centred stars begin well inside the field; ink before column 60 would mean the text was
    // placed at the left.
    EXPECT_GT(FirstInk(s, password, 0, 180, kWindow), 60);
    EXPECT_FALSE(path.empty());
}

} // namespace
