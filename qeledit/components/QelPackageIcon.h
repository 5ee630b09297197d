#pragma once
// The icon of a program built on the package: its edit picture (TQELEDIT, the component's
// palette bitmap) at 16, 32 and 48 pixels, for Application->SetIcon.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/ApplicationIcon.h"

#include <vector>

QEL_API std::vector<fw::TIconImage> QelPackageIcon();
