/*
 * Keeps an image's transparency flag; setting it, even to the same value, calls OnChange when
 * there is one.
 */
#include "qeledit/framework/graphics/Graphic.h"

namespace fw {

void TGraphic::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Changed();
}

void TGraphic::Changed() {
    if (OnChange)
        OnChange(this);
}

} // namespace fw
