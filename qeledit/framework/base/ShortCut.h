#pragma once
// A keyboard shortcut: a virtual key in the low byte and the Shift, Ctrl and Alt state in the
// high bits, so that 114 is F3 and scAlt + VK_DOWN is Alt+Down. 0 means none.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/ShiftState.h"
#include "qeledit/framework/base/VirtualKeys.h"

#include <cstdint>
#include <string>

namespace fw {

using TShortCut = std::uint16_t;

inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

// Only the low byte of Key is kept; mouse buttons in Shift are ignored.
QEL_API TShortCut ShortCut(TVirtualKey Key, TShiftState Shift);
QEL_API void ShortCutToKey(TShortCut ShortCut, TVirtualKey& Key, TShiftState& Shift);

// "Shift+Ctrl+F3", "Alt+Down", "" for none: for designers and messages.
QEL_API std::string ShortCutToText(TShortCut ShortCut);

} // namespace fw
