/*
 * Draws on a device context, selecting the font, brush and pen into it only when a drawing call
 * needs them. Such a call names its needs to Require, which selects whatever valid_ does not mark
 * as current; a change to one of the three objects clears its bit, so the next call selects it
 * again. The first object displaced of each kind is kept and put back by DeselectHandles before
 * the DC is swapped or the canvas destroyed. Calls that paint are bracketed by Changing and
 * Changed.
 */
#include "qeledit/framework/graphics/Canvas.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/graphics/Graphic.h"

namespace fw {

namespace {

// Separate bits, so needs can be combined: kPen | kBrush is 6.
constexpr int kFont = 1;
constexpr int kBrush = 2;
constexpr int kPen = 4;

} // namespace

TCanvas::TCanvas() {
    // A changed object gets a new handle; reselect it at the next drawing call.
    font_.OnChange = [this](TGraphicsObject*) { valid_ &= ~kFont; };
    brush_.OnChange = [this](TGraphicsObject*) { valid_ &= ~kBrush; };
    pen_.OnChange = [this](TGraphicsObject*) { valid_ &= ~kPen; };
}

TCanvas::~TCanvas() {
    // A derived destructor runs before this one, so a class that deletes its own DC must detach it
    // first with SetHandle(nullptr).
    DeselectHandles();
}

HDC TCanvas::Handle() {
    if (!handle_) {
        // The base CreateHandle does nothing. An override has to attach its DC through SetHandle,
        // since handle_ is private.
        CreateHandle();
        if (!handle_)
            throw EInvalidOperation("Canvas does not allow drawing");
    }
    return handle_;
}

void TCanvas::SetHandle(HDC dc) {
    // Attaching the same DC again keeps its selections and the valid_ bits.
    if (dc == handle_)
        return;
    DeselectHandles();
    handle_ = dc;
}

void TCanvas::DeselectHandles() {
    if (handle_) {
        // A null original means that kind was never selected into this DC, so there is nothing to
        // put back.
        if (originalFont_)
            SelectObject(handle_, originalFont_);
        if (originalBrush_)
            SelectObject(handle_, originalBrush_);
        if (originalPen_)
            SelectObject(handle_, originalPen_);
    }
    originalFont_ = originalBrush_ = originalPen_ = nullptr;
    // With no bit set, the next Require selects afresh and takes the new DC's objects as the
    // originals.
    valid_ = 0;
}

HDC TCanvas::Require(int needs) {
    HDC dc = Handle();
    if ((needs & kFont) && !(valid_ & kFont)) {
        HGDIOBJ old = SelectObject(dc, font_.Handle());
        // Only the first object displaced is the DC's own; on a later reselection old is a font of
        // the canvas and must not replace it.
        if (!originalFont_)
            originalFont_ = old;
        // The text colour belongs to the DC, not to the HFONT, so it is set along with the font.
        SetTextColor(dc, ColorToRGB(font_.Color()));
        valid_ |= kFont;
    }
    if ((needs & kBrush) && !(valid_ & kBrush)) {
        HGDIOBJ old = SelectObject(dc, brush_.Handle());
        if (!originalBrush_)
            originalBrush_ = old;
        // Opaque text and hatches use the background colour, so it follows a solid brush.
        if (brush_.Style() == bsSolid) {
            SetBkColor(dc, ColorToRGB(brush_.Color()));
            SetBkMode(dc, OPAQUE);
        } else {
            SetBkMode(dc, TRANSPARENT);
        }
        valid_ |= kBrush;
    }
    if ((needs & kPen) && !(valid_ & kPen)) {
        HGDIOBJ old = SelectObject(dc, pen_.Handle());
        if (!originalPen_)
            originalPen_ = old;
        valid_ |= kPen;
    }
    return dc;
}

void TCanvas::FillRect(const RECT& rect) {
    Changing();
    fw::FillRect(Require(kBrush), &rect, brush_.Handle());
    Changed();
}

void TCanvas::FillRect(const RECT& rect, HBRUSH brush) {
    Changing();
    // Require brings the DC's state up to date with the canvas's brush, but the fill itself uses
    // the caller's.
    fw::FillRect(Require(kBrush), &rect, brush);
    Changed();
}

void TCanvas::FrameRect(const RECT& rect) {
    Changing();
    fw::FrameRect(Require(kBrush), &rect, brush_.Handle());
    Changed();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    Changing();
    fw::Rectangle(Require(kPen | kBrush), left, top, right, bottom);
    Changed();
}

void TCanvas::MoveTo(int x, int y) {
    // A move paints nothing, so it needs no selected objects and sends no notifications.
    MoveToEx(Handle(), x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
    Changing();
    // The brush matters to a line too: the gaps of a dashed pen follow the background mode and
    // colour set with it.
    fw::LineTo(Require(kPen | kBrush), x, y);
    Changed();
}

POINT TCanvas::PenPos() {
    // The GDI reports the position only as the old one of a move, so move and move back.
    HDC dc = Handle();
    POINT pos;
    MoveToEx(dc, 0, 0, &pos);
    MoveToEx(dc, pos.x, pos.y, nullptr);
    return pos;
}

TColor TCanvas::Pixels(int x, int y) {
    // For a point outside the clipping region GetPixel gives CLR_INVALID, which becomes -1 here.
    return static_cast<TColor>(GetPixel(Handle(), x, y));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    Changing();
    SetPixel(Require(kPen), x, y, ColorToRGB(color));
    Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    Changing();
    HDC dc = Require(kFont | kBrush);
    ExtTextOutA(dc, x, y, static_cast<UINT>(textFlags_), nullptr, text.data(),
                static_cast<UINT>(text.size()), nullptr);
    // Text 40 pixels wide drawn at x = 10 leaves the pen at 50.
    MoveTo(x + TextWidth(text), y);
    Changed();
}

void TCanvas::TextRect(const RECT& rect, int x, int y, const std::string& text) {
    Changing();
    HDC dc = Require(kFont | kBrush);
    UINT options = ETO_CLIPPED | static_cast<UINT>(textFlags_);
    // ETO_OPAQUE fills rect with the background colour, which Require took from the solid brush,
    // so no separate FillRect is needed.
    if (brush_.Style() != bsClear)
        options |= ETO_OPAQUE;
    ExtTextOutA(dc, x, y, options, &rect, text.data(), static_cast<UINT>(text.size()), nullptr);
    Changed();
}

SIZE TCanvas::TextExtent(const std::string& text) {
    SIZE size;
    // A failed measurement counts as 0 by 0, and TextOut then leaves the pen at its starting x.
    if (!GetTextExtentPoint32A(Require(kFont), text.data(), static_cast<int>(text.size()), &size))
        return SIZE{};
    return size;
}

void TCanvas::Draw(int x, int y, TGraphic& graphic) {
    if (graphic.Empty())
        return;
    StretchDraw(RECT{x, y, x + graphic.Width(), y + graphic.Height()}, graphic);
}

void TCanvas::StretchDraw(const RECT& rect, TGraphic& graphic) {
    if (graphic.Empty())
        return;
    Changing();
    Require(kBrush);
    graphic.Draw(*this, rect);
    Changed();
}

void TCanvas::CopyRect(const RECT& dest, TCanvas& source, const RECT& sourceRect) {
    Changing();
    // Copies between monochrome and colour bitmaps use the DC's text and background colours, which
    // come with the font and the brush.
    HDC dc = Require(kFont | kBrush);
    StretchBlt(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top,
               source.Handle(), sourceRect.left, sourceRect.top, sourceRect.right - sourceRect.left,
               sourceRect.bottom - sourceRect.top, copyMode_);
    Changed();
}

void TCanvas::Changing() {
    if (OnChanging)
        OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange)
        OnChange(this);
}

} // namespace fw
