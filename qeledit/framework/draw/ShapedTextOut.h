#pragma once
// Text output of lines shaped beforehand, for framework code that keeps a line shaped (the EDIT
// class): the same drawing as ExtTextOutA without shaping the text again.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/text/ShapedText.h"

namespace fw {

// The font the DC's text functions shape with, realized, and whether ExtTextOutA with these
// options (ETO_RTLREADING) orders text right to left; nullptr when the DC has no usable font.
QEL_API RealizedFont* ShapingFontOf(HDC dc, UINT options, bool* rightToLeft);
// Draws run as ExtTextOutA draws the text it was shaped from with the DC's font: the same
// alignment, current position, background, ETO_OPAQUE and ETO_CLIPPED, colours and clipping.
// Glyphs wholly outside the clipping are skipped, so a long line costs what it shows.
QEL_API BOOL ExtTextOutShaped(HDC dc, int x, int y, UINT options, const RECT* rect,
                              const ShapedText& run);

} // namespace fw
