#pragma once
// The alignment of a field's text. Controls declare the same type; both are to share one
// declaration in the classes layer, which this header will then include instead.

namespace fw {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

} // namespace fw
