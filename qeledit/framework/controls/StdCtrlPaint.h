#pragma once
// What the standard controls (button, check box, radio button, label, group box) share: the
// dotted focus frame, captions drawn with their accelerator underlined (embossed in grey when
// disabled), and the accelerator test behind the mnemonics.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/graphics/Canvas.h"

#include <string>

namespace fw {

// The style's focus mark round Rect inside the control's Bounds: classic draws dots one pixel
// apart just inside Rect, in the text colour.
QEL_API void DrawFocusFrame(TCanvas& Canvas, const RECT& Rect, const RECT& Bounds);
// The same with Rect as the bounds too.
QEL_API void DrawFocusFrame(TCanvas& Canvas, const RECT& Rect);
// DrawTextA of Caption in Rect with Format in the canvas's font ('&' marks the accelerator
// unless DT_NOPREFIX); a disabled caption comes out embossed in the shadow colours, or plain
// grey in a flat style.
QEL_API void DrawControlText(TCanvas& Canvas, RECT Rect, const std::string& Caption, UINT Format,
                             bool Enabled);
// The size DrawTextA gives Caption with Format, wrapped at Rect's width with DT_WORDBREAK.
QEL_API SIZE MeasureControlText(TCanvas& Canvas, RECT Rect, const std::string& Caption,
                                UINT Format);
// The side of a check box or radio button that Alignment puts its mark on (taRightJustify, the
// default: the mark on the left, the caption to its right), each of the two parts in Client.
inline constexpr int kCheckMarkSize = 13;
QEL_API void LayOutCheckControl(const RECT& Client, bool TextOnRight, RECT& Mark, RECT& Text);
// Key is Caption's accelerator (the character after a single '&'), compared without case.
QEL_API bool IsAccel(char32_t Key, const std::string& Caption);

} // namespace fw
