#pragma once
// The horizontal alignment of text, shared by controls and dataset fields.

namespace fw {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

} // namespace fw
