#pragma once
// What the form files know of this layer: the classes TFont, TBrush, TPen and TBitmap, colour
// names for the Color properties (Color = clBtnFace), charset names for TFont.Charset, and a
// bitmap's pixels as its binary Data (the .bmp file prefixed by its length, four bytes little
// endian; a plain .bmp file is read too). Harmless to call more than once.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/FormStreaming.h"

namespace fw {

QEL_API void RegisterGraphicsClasses();

// The colour names, for other layers' Color properties.
QEL_API TIntegerIdents ColorIdents();

} // namespace fw
