#pragma once
// The package's button glyphs (QELBMP_CHECKED, QELBMP_UNCHECKED, QELBMP_FILEOPEN,
// QELBMP_LOOKUPEDIT) as drawings: at a resolution other than 96 dots per inch a speed button
// draws them afresh, antialiased, instead of enlarging the 16-pixel bitmaps.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/graphics/Bitmap.h"

#include <string>

namespace qel {

// Whether the package's bitmap of that name (any case, as resource names go) has a drawing.
QEL_API bool HasPackageGlyphDrawing(const std::string& Name);

// Draws the glyph into Strip as its bitmap lays it out: the normal image and the disabled one
// side by side, each ScaledGlyphExtent(16, PixelsPerInch) square. Edges are smoothed against
// the button face; the rest is olive, the fixed transparent colour. EInvalidOperation for a
// name without a drawing.
QEL_API void DrawPackageGlyph(const std::string& Name, int PixelsPerInch, fw::TBitmap& Strip);

} // namespace qel
