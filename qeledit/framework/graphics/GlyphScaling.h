#pragma once
// Glyphs at the screen's resolution: the size an image designed at 96 dots per inch takes, and
// a smooth resampling of a strip of colour-keyed images that keeps their transparent parts
// transparent.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/graphics/Bitmap.h"
#include "qeledit/framework/graphics/Color.h"

namespace fw {

// Size designed at 96 dots per inch, shown at PixelsPerInch: round(Size * PixelsPerInch / 96),
// at least 1.
QEL_API int ScaledGlyphExtent(int Size, int PixelsPerInch);

// Strip holds Count images side by side, drawn with Clear left out. Dest receives each image
// resampled to ScaledGlyphExtent of its sides (area averaging where it shrinks, bilinear where
// it grows), side by side again, with Clear as its fixed transparent colour. Clear pixels are
// kept out of the colour averages and a pixel mostly made of them is Clear again, so neither a
// tinge of Clear nor a ragged hole appears at an image's edge.
QEL_API void ScaleGlyphStrip(const TBitmap& Strip, int Count, TColor Clear, int PixelsPerInch,
                             TBitmap& Dest);

} // namespace fw
