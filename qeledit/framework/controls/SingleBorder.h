#pragma once
// The frame of the framed controls (list box, combo box, memo): the sunken client edge of the
// 3D look, or a one-pixel border without it.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/WinControl.h"

namespace fw {

QEL_API void AddSingleBorder(TCreateParams& Params, bool Ctl3D);

} // namespace fw
