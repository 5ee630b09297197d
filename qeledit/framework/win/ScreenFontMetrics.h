#pragma once
// A font's metrics as the screen DC gives them, remembered for the last few fonts by their
// LOGFONT: edits measure their font whenever one is made or its window is, and each edit's
// font is a handle of its own with the same description.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/draw/GdiFont.h"

namespace fw {

// GetTextMetricsA of the screen DC with font selected; zeros when it cannot be measured.
QEL_API TEXTMETRICA ScreenFontMetrics(HFONT font);

} // namespace fw
