/*
 * Drops the old handle first, so an OnChange listener that asks for one gets the new.
 */
#include "qeledit/framework/graphics/GraphicsObject.h"

namespace fw {

void TGraphicsObject::Changed() {
    FreeHandle();
    if (OnChange)
        OnChange(this);
}

} // namespace fw
