#pragma once
// The glyph and caption of a speed button: a strip of up to four images side by side (up,
// disabled, down, exclusive), each state drawing its own image straight from the strip, and the
// one layout function that places glyph and caption in the button, used for painting and for
// measuring alike. The strip is designed at 96 dots per inch; at another resolution the glyph
// shows a copy made for it once (drawn afresh by its artwork, or the strip resampled).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/graphics/Bitmap.h"
#include "qeledit/framework/graphics/Canvas.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class TControl;

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
using TNumGlyphs = int; // 1..4

// Where glyph and caption go, in the canvas's coordinates.
struct QEL_API TButtonGeometry {
    RECT GlyphRect;  // empty without a glyph
    RECT TextBounds; // empty without a caption
};

class QEL_API TButtonGlyph {
public:
    TButtonGlyph();
    TButtonGlyph(const TButtonGlyph&) = delete;
    TButtonGlyph& operator=(const TButtonGlyph&) = delete;
    ~TButtonGlyph();

    // The strip as given. Changing it (through the reference too) drops what was worked out from it
    // and, when its width is a multiple of its height, sets NumGlyphs to that count (up to 4).
    TBitmap& Glyph() { return original_; }
    void SetGlyph(const TBitmap* Value) { original_.Assign(Value); }
    TNumGlyphs NumGlyphs() const { return numGlyphs_; }
    // EInvalidOperation outside 1..4.
    void SetNumGlyphs(TNumGlyphs Value);
    // The width of one image of the strip.
    int ImageWidth() const;

    // Draws the strip afresh for a resolution: NumGlyphs square images side by side, each
    // ScaledGlyphExtent of the strip's own, with a fixed transparent colour (otherwise the strip
    // is resampled). For artwork kept as a drawing, which stays crisper than the strip
    // resampled. Changing the strip drops it.
    using TArtwork = std::function<void(TBitmap& Strip, int PixelsPerInch)>;
    void SetArtwork(TArtwork Artwork);
    // The resolution the glyph is shown at: that of Shown's form, else the screen's.
    int PixelsPerInch() const;
    // The strip as shown at PixelsPerInch: the strip itself at 96, otherwise its copy for that
    // resolution (and the current button face, which drawn artwork is smoothed against).
    TBitmap& StripAt(int PixelsPerInch);

    // Client is the room inside the frame; Offset moves everything (a pressed button shows its
    // content one pixel down and right). Margin -1 centres; Spacing -1 spreads evenly.
    TButtonGeometry CalcLayout(TCanvas& Canvas, const RECT& Client, POINT Offset,
                               const std::string& Caption, TButtonLayout Layout, int Margin,
                               int Spacing);
    // Draws glyph and caption with the canvas's font; returns the geometry used.
    TButtonGeometry Draw(TCanvas& Canvas, const RECT& Client, POINT Offset,
                         const std::string& Caption, TButtonLayout Layout, int Margin, int Spacing,
                         TButtonState State);

    // The control that shows the glyph, repainted after the strip or NumGlyphs changed (none
    // while nullptr). A pointer, not a slot: every speed button has a glyph.
    TControl* Shown = nullptr;

private:
    void GlyphChanged();
    void DropImages();
    // The index in the strip of the image the state shows; -1 when the state has none of its
    // own in the strip (a disabled state is then embossed from the up image).
    int StateImage(TButtonState State) const;
    void DrawEmbossed(TCanvas& Canvas, TBitmap& Strip, int X, int Y);
    void DrawCaption(TCanvas& Canvas, const RECT& Bounds, const std::string& Caption,
                     TButtonState State);

    TBitmap original_;
    TNumGlyphs numGlyphs_ = 1;
    // The dark pixels of the up image, row by row, for the embossed disabled look; made at its
    // first drawing.
    std::unique_ptr<std::vector<bool>> ink_;
    // The artwork and the copy of the strip for a resolution other than 96 (with its own ink);
    // none for a glyph only ever shown at 96.
    struct TScaledStrip;
    std::unique_ptr<TScaledStrip> scaled_;
};

// The caption without its accelerator marks ("&&" stays a single "&"), and the index of the
// underlined character in it (-1 for none).
QEL_API std::string StripAccelerator(const std::string& Caption, int* Underlined);

} // namespace fw
