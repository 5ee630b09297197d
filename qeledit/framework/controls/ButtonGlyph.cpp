/*
 * Places and draws a glyph with its caption, and keeps the images derived from the glyph strip.
 * Draw asks CalcLayout for the rectangles, takes the strip for the current resolution from
 * StripAt, and draws either the state's own image or an embossed one, then the caption. The scaled
 * copy and the ink maps are caches made on demand; changes to the strip, the image count or the
 * artwork go through DropImages, and the next drawing rebuilds them. Artwork has to be set after
 * the strip, because a strip change discards it.
 */
#include "qeledit/framework/controls/ButtonGlyph.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/controls/Control.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/graphics/GlyphScaling.h"
#include "qeledit/framework/win/ScreenResolution.h"

#include <string>

namespace fw {

namespace {

// Glyph pixels at least this bright count as background in the embossed disabled image, so
// that light details (the face colour itself) vanish as they do on a real greyed button.
constexpr int kInkBrightness = 0xC0;

bool IsInk(COLORREF Pixel, COLORREF Clear) {
    if (Pixel == Clear)
        return false;
    // Weighted brightness from 0 to 255. Grey 192,192,192 gives 192, which is not below the limit
    // and so is no ink; pure red gives 76 and is ink.
    const int brightness =
        (GetRValue(Pixel) * 30 + GetGValue(Pixel) * 59 + GetBValue(Pixel) * 11) / 100;
    return brightness < kInkBrightness;
}

// One image of the strip, drawn straight from it with the whole strip's transparent colour (not
// the part's own corner); cutting it into a bitmap of its own would cost every button its
// pixels again.
class TStripImage : public TGraphic {
public:
    // Image 2 of a strip with 16-pixel images covers x from 32 up to, but not including, 48.
    TStripImage(TBitmap& Strip, int Index, int Width)
        : strip_(Strip), part_{Index * Width, 0, Index * Width + Width, Strip.Height()} {}
    int Width() const override { return part_.right - part_.left; }
    int Height() const override { return part_.bottom; }
    bool Empty() const override { return Width() <= 0 || Height() <= 0; }

protected:
    void Draw(TCanvas& Canvas, const RECT& Rect) override {
        strip_.DrawPart(Canvas, Rect, part_, strip_.TransparentColor());
    }

private:
    // A reference, so the strip must outlive this object; Draw makes one on the stack for a single
    // call.
    TBitmap& strip_;
    RECT part_;
};

// The ink of image 0 of Strip, row by row.
std::vector<bool> InkOf(const TBitmap& Strip, int Width) {
    const int height = Strip.Height();
    const COLORREF clear = ColorToRGB(Strip.TransparentColor());
    const Surface* pixels = Strip.Pixels();
    std::vector<bool> ink(static_cast<std::size_t>(Width) * static_cast<std::size_t>(height),
                          false);
    // Without pixels the map stays all false, and the embossed drawing then sets nothing.
    if (pixels)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < Width; ++x)
                ink[static_cast<std::size_t>(y * Width + x)] =
                    IsInk(pixels->PixelColor(x, y), clear);
    return ink;
}

} // namespace

// The cached copy for one resolution. It is valid only while pixelsPerInch and face both match
// what StripAt is asked for; the artwork stays when the copy is dropped.
struct TButtonGlyph::TScaledStrip {
    TArtwork artwork;
    // What strip was made for; 0 while it is not made.
    int pixelsPerInch = 0;
    // The button face colour at the time, as RGB, so a change of the system colours makes the copy
    // stale.
    COLORREF face = 0;
    TBitmap strip;
    // Kept apart from the ink of the original, since the two strips differ in size.
    std::unique_ptr<std::vector<bool>> ink;
};

std::string StripAccelerator(const std::string& Caption, int* Underlined) {
    std::string shown;
    int underlined = -1;
    for (std::size_t i = 0; i < Caption.size(); ++i) {
        // "Save &As" gives "Save As" with index 5, and "R&&D" gives "R&D" with -1. A lone "&" at
        // the very end has nothing to mark and is kept as text.
        if (Caption[i] == '&' && i + 1 < Caption.size()) {
            ++i;
            // Only the first marked character counts; later marks are removed without effect. The
            // index counts bytes of the result, not characters.
            if (Caption[i] != '&' && underlined < 0)
                underlined = static_cast<int>(shown.size());
        }
        shown += Caption[i];
    }
    if (Underlined)
        *Underlined = underlined;
    return shown;
}

TButtonGlyph::TButtonGlyph() {
    // The callback holds this object's address, which stays right because the class cannot be
    // copied.
    original_.OnChange = [this](TGraphic*) { GlyphChanged(); };
}

TButtonGlyph::~TButtonGlyph() {
    // Members are destroyed in reverse order, so ink_ and scaled_ go before original_. A change
    // reported by the dying bitmap would otherwise reach GlyphChanged with those already gone.
    original_.OnChange = nullptr;
}

void TButtonGlyph::SetArtwork(TArtwork Artwork) {
    if (!scaled_)
        scaled_ = std::make_unique<TScaledStrip>();
    scaled_->artwork = std::move(Artwork);
    DropImages();
    if (Shown != nullptr)
        Shown->Invalidate();
}

int TButtonGlyph::PixelsPerInch() const {
    if (Shown != nullptr)
        if (const TCustomForm* form = GetParentForm(Shown))
            return form->PixelsPerInch();
    return ScreenPixelsPerInch();
}

TBitmap& TButtonGlyph::StripAt(int PixelsPerInch) {
    // An empty strip is returned as it is at any resolution, even when artwork is set.
    if (PixelsPerInch == kDesignPixelsPerInch || original_.Empty())
        return original_;
    if (!scaled_)
        scaled_ = std::make_unique<TScaledStrip>();
    TScaledStrip& scaled = *scaled_;
    const COLORREF face = ColorToRGB(clBtnFace);
    // The copy is made again only when the resolution or the face colour differs, so repeated
    // drawing and measuring reuse it. The returned reference is to the same bitmap each time, and
    // a call for another resolution overwrites its contents.
    if (scaled.pixelsPerInch != PixelsPerInch || scaled.face != face) {
        if (scaled.artwork)
            scaled.artwork(scaled.strip, PixelsPerInch);
        // Artwork laid out for another NumGlyphs than the one set gives way to the strip.
        if (!scaled.artwork || scaled.strip.Width() != numGlyphs_ * scaled.strip.Height())
            ScaleGlyphStrip(original_, numGlyphs_, original_.TransparentColor(), PixelsPerInch,
                            scaled.strip);
        scaled.pixelsPerInch = PixelsPerInch;
        scaled.face = face;
        // The old ink map was indexed by the old image width and would not fit the new strip.
        scaled.ink.reset();
    }
    return scaled.strip;
}

void TButtonGlyph::SetNumGlyphs(TNumGlyphs Value) {
    // Checked before anything changes, so a refused value leaves the glyph as it was.
    if (Value < 1 || Value > 4)
        throw EInvalidOperation("NumGlyphs must be between 1 and 4, not " + std::to_string(Value));
    numGlyphs_ = Value;
    // The width of one image depends on the count, so the ink map and the scaled copy no longer
    // fit.
    DropImages();
    if (Shown != nullptr)
        Shown->Invalidate();
}

int TButtonGlyph::ImageWidth() const {
    // The size in the original strip, not the scaled one: 64 pixels with 4 images give 16.
    return original_.Empty() ? 0 : original_.Width() / numGlyphs_;
}

void TButtonGlyph::GlyphChanged() {
    // Artwork drawn for the old strip does not show the new one.
    if (scaled_)
        scaled_->artwork = nullptr;
    // A strip of square images tells how many it holds.
    if (!original_.Empty() && original_.Height() > 0 &&
        original_.Width() % original_.Height() == 0) {
        // A 48 by 16 strip gives 3. An 80 by 16 strip gives 5, which is out of range, so it counts
        // as a single image. A 40 by 16 strip does not get here and keeps the previous count.
        const int count = original_.Width() / original_.Height();
        numGlyphs_ = count >= 1 && count <= 4 ? count : 1;
    }
    DropImages();
    if (Shown != nullptr)
        Shown->Invalidate();
}

void TButtonGlyph::DropImages() {
    ink_.reset();
    if (scaled_) {
        // Zero matches no real resolution, so StripAt makes the copy again; the bitmap itself is
        // kept for reuse.
        scaled_->pixelsPerInch = 0;
        scaled_->ink.reset();
    }
}

int TButtonGlyph::StateImage(TButtonState State) const {
    if (original_.Empty())
        return -1;
    // The order of TButtonState is the order of the images in the strip, so the enumerators must
    // not be rearranged.
    int index = static_cast<int>(State);
    // With two images, bsDown (2) falls back to the up image 0. With one image, bsDisabled (1)
    // gives -1 and Draw embosses instead.
    if (index >= numGlyphs_) {
        if (State == bsDisabled)
            return -1;
        index = 0;
    }
    return ImageWidth() > 0 ? index : -1;
}

void TButtonGlyph::DrawEmbossed(TCanvas& Canvas, TBitmap& Strip, int X, int Y) {
    const int width = Strip.Width() / numGlyphs_;
    const int height = Strip.Height();
    // The address tells which cache belongs to Strip, so it has to be either original_ or the
    // scaled copy, as StripAt returns them.
    std::unique_ptr<std::vector<bool>>& made = &Strip == &original_ ? ink_ : scaled_->ink;
    if (!made)
        made = std::make_unique<std::vector<bool>>(InkOf(Strip, width));
    const std::vector<bool>& ink = *made;
    // Highlight one pixel down and right, shadow on top: the etched look of a greyed glyph.
    HDC dc = Canvas.Handle();
    const COLORREF highlight = ColorToRGB(clBtnHighlight);
    const COLORREF shadow = ColorToRGB(clBtnShadow);
    // The shadow pass comes second so that it covers the highlight where they overlap. For X = 10
    // and Y = 5, ink at (3, 2) puts the highlight at (14, 8) and the shadow at (13, 7).
    for (int pass = 0; pass < 2; ++pass) {
        const int shift = pass == 0 ? 1 : 0;
        const COLORREF color = pass == 0 ? highlight : shadow;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (ink[static_cast<std::size_t>(y * width + x)])
                    SetPixel(dc, X + x + shift, Y + y + shift, color);
    }
}

TButtonGeometry TButtonGlyph::CalcLayout(TCanvas& Canvas, const RECT& Client, POINT Offset,
                                         const std::string& Caption, TButtonLayout Layout,
                                         int Margin, int Spacing) {
    const POINT clientSize{Client.right - Client.left, Client.bottom - Client.top};
    // The glyph is measured from the strip for the current resolution, the same one Draw shows, so
    // layout and image sizes match.
    const TBitmap& strip = StripAt(PixelsPerInch());
    const POINT glyphSize =
        strip.Empty() ? POINT{0, 0} : POINT{strip.Width() / numGlyphs_, strip.Height()};
    POINT textSize{0, 0};
    if (!Caption.empty()) {
        // Measured without the accelerator marks, as DrawCaption draws it.
        const SIZE extent = Canvas.TextExtent(StripAccelerator(Caption, nullptr));
        textSize = POINT{extent.cx, extent.cy};
    }
    const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
    POINT glyphPos{0, 0};
    POINT textPos{0, 0};
    // Across the layout direction both are centred.
    if (horizontal) {
        // The added 1 rounds an odd remainder up: a 16-pixel glyph in a height of 25 starts at 5.
        glyphPos.y = (clientSize.y - glyphSize.y + 1) / 2;
        textPos.y = (clientSize.y - textSize.y + 1) / 2;
    } else {
        glyphPos.x = (clientSize.x - glyphSize.x + 1) / 2;
        textPos.x = (clientSize.x - textSize.x + 1) / 2;
    }
    // Along it: glyph and text with Spacing between them, Margin from the glyph's edge.
    const int clientAlong = horizontal ? clientSize.x : clientSize.y;
    const int glyphAlong = horizontal ? glyphSize.x : glyphSize.y;
    const int textAlong = horizontal ? textSize.x : textSize.y;
    // With only one of the two present there is no gap, not even the spread one asked for by -1,
    // and a Margin of -1 then simply centres it.
    if (textAlong == 0 || glyphAlong == 0)
        Spacing = 0;
    if (Margin == -1) {
        if (Spacing == -1) {
            // The free room is split into thirds: before, between and after. A client of 100 with
            // a glyph of 16 and a text of 40 leaves 44, so margin and spacing become 14 and the
            // last 16 stay at the end.
            Margin = (clientAlong - (glyphAlong + textAlong)) / 3;
            Spacing = Margin;
        } else {
            // Glyph, gap and text are centred as one block. With the same sizes and a Spacing of 4
            // the margin is 20, so the text runs from 40 to 80.
            Margin = (clientAlong - (glyphAlong + Spacing + textAlong) + 1) / 2;
        }
    } else if (Spacing == -1) {
        // The glyph stays at the given margin and the text is centred in the rest: with a Margin
        // of 10, (100 - 26 - 40) / 2 = 17 on each side of it.
        Spacing = (clientAlong - (Margin + glyphAlong) - textAlong) / 2;
    }
    switch (Layout) {
    case blGlyphLeft:
        glyphPos.x = Margin;
        textPos.x = glyphPos.x + glyphSize.x + Spacing;
        break;
    case blGlyphRight:
        // The margin counts from the far edge here. With a margin of 20 and a spacing of 4 in a
        // width of 100, the glyph starts at 64 and the text at 20.
        glyphPos.x = clientSize.x - Margin - glyphSize.x;
        textPos.x = glyphPos.x - Spacing - textSize.x;
        break;
    case blGlyphTop:
        glyphPos.y = Margin;
        textPos.y = glyphPos.y + glyphSize.y + Spacing;
        break;
    case blGlyphBottom:
        glyphPos.y = clientSize.y - Margin - glyphSize.y;
        textPos.y = glyphPos.y - Spacing - textSize.y;
        break;
    }
    // Positions so far count from the client's corner; this moves them to canvas coordinates and
    // adds the pressed offset.
    const int dx = Client.left + Offset.x;
    const int dy = Client.top + Offset.y;
    TButtonGeometry geometry;
    if (glyphSize.x > 0)
        geometry.GlyphRect = RECT{glyphPos.x + dx, glyphPos.y + dy, glyphPos.x + dx + glyphSize.x,
                                  glyphPos.y + dy + glyphSize.y};
    if (textSize.x > 0)
        geometry.TextBounds = RECT{textPos.x + dx, textPos.y + dy, textPos.x + dx + textSize.x,
                                   textPos.y + dy + textSize.y};
    return geometry;
}

TButtonGeometry TButtonGlyph::Draw(TCanvas& Canvas, const RECT& Client, POINT Offset,
                                   const std::string& Caption, TButtonLayout Layout, int Margin,
                                   int Spacing, TButtonState State) {
    const TButtonGeometry geometry =
        CalcLayout(Canvas, Client, Offset, Caption, Layout, Margin, Spacing);
    if (geometry.GlyphRect.right > geometry.GlyphRect.left) {
        TBitmap& strip = StripAt(PixelsPerInch());
        // An index of -1 means the state has no image of its own, and the glyph is embossed from
        // image 0.
        if (const int index = StateImage(State); index >= 0) {
            TStripImage image(strip, index, strip.Width() / numGlyphs_);
            Canvas.Draw(geometry.GlyphRect.left, geometry.GlyphRect.top, image);
        } else {
            DrawEmbossed(Canvas, strip, geometry.GlyphRect.left, geometry.GlyphRect.top);
        }
    }
    if (!Caption.empty())
        DrawCaption(Canvas, geometry.TextBounds, Caption, State);
    return geometry;
}

void TButtonGlyph::DrawCaption(TCanvas& Canvas, const RECT& Bounds, const std::string& Caption,
                               TButtonState State) {
    int underlined = -1;
    const std::string shown = StripAccelerator(Caption, &underlined);
    // Kept because drawAt changes the canvas font's colour; the last line puts it back. The brush
    // style and pen colour are not restored.
    const TColor textColor = Canvas.Font().Color();
    // With a filled background, the second text of the disabled look would wipe out the highlight
    // under it.
    Canvas.Brush().SetStyle(bsClear);
    auto drawAt = [&](int x, int y, TColor color) {
        Canvas.Font().SetColor(color);
        Canvas.TextOut(x, y, shown);
        if (underlined >= 0) {
            // Under the accelerator character, on the line below the baseline.
            const int start =
                Canvas.TextWidth(shown.substr(0, static_cast<std::size_t>(underlined)));
            const auto at = static_cast<std::size_t>(underlined);
            // The whole UTF-8 character is measured, since an accented letter takes more than one
            // byte and cutting it would give a wrong width.
            const int width = Canvas.TextWidth(
                shown.substr(at, static_cast<std::size_t>(DecodeUtf8(shown, at).length)));
            TEXTMETRICA metrics;
            GetTextMetricsA(Canvas.Handle(), &metrics);
            const int lineY = y + metrics.tmAscent + 1;
            Canvas.Pen().SetColor(color);
            Canvas.MoveTo(x + start, lineY);
            Canvas.LineTo(x + start + width, lineY);
        }
    };
    if (State == bsDisabled) {
        // As with the embossed glyph, the highlight goes down first, one pixel right and down, and
        // the shadow is drawn over it.
        drawAt(Bounds.left + 1, Bounds.top + 1, clBtnHighlight);
        drawAt(Bounds.left, Bounds.top, clBtnShadow);
    } else {
        drawAt(Bounds.left, Bounds.top, textColor);
    }
    Canvas.Font().SetColor(textColor);
}

} // namespace fw
