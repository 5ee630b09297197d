#pragma once
// The glyph and caption of a speed button: a strip of up to four images side by side (up,
// disabled, down, exclusive), each state drawing its own image straight from the strip, and the
// one layout function that places glyph and caption in the button, used for painting and for
// measuring alike.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/graphics/Bitmap.h"
#include "qeledit/framework/graphics/Canvas.h"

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
    void DrawEmbossed(TCanvas& Canvas, int X, int Y);
    void DrawCaption(TCanvas& Canvas, const RECT& Bounds, const std::string& Caption,
                     TButtonState State);

    TBitmap original_;
    TNumGlyphs numGlyphs_ = 1;
    // The dark pixels of the up image, row by row, for the embossed disabled look; made at its
    // first drawing.
    std::unique_ptr<std::vector<bool>> ink_;
};

// The caption without its accelerator marks ("&&" stays a single "&"), and the index of the
// underlined character in it (-1 for none).
QEL_API std::string StripAccelerator(const std::string& Caption, int* Underlined);

} // namespace fw
