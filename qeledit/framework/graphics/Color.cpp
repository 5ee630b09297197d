/*
 * Converts TColor values to plain RGB for the GDI, and to and from the text used in form files.
 * Both name lookups scan the same table, and the two string functions try a name first and a
 * number second. What ColorToString writes, StringToColor reads back as the same value, system
 * colours included.
 */
#include "qeledit/framework/graphics/Color.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/draw/SysColors.h"

#include <charconv>
#include <cstdio>
#include <iterator>

namespace fw {

namespace {

struct ColorName {
    TColor color;
    const char* name;
};

// In the order of the classic colour list, so the first of two aliases (clGray before clDkGray)
// is the one written.
constexpr ColorName kNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
};

} // namespace

COLORREF ColorToRGB(TColor color) {
    // The top bit makes a system colour negative, and its low byte is the index: clBtnFace is
    // 0x8000000F and asks for GetSysColor(15). clNone and clDefault are positive, so they pass
    // through unchanged.
    if (color < 0)
        return GetSysColor(color & 0xFF);
    return static_cast<COLORREF>(color);
}

bool ColorToIdent(TColor color, std::string& ident) {
    for (const ColorName& entry : kNames) {
        if (entry.color == color) {
            ident = entry.name;
            return true;
        }
    }
    // ident keeps its old value when the colour has no name.
    return false;
}

bool IdentToColor(const std::string& ident, TColor& color) {
    for (const ColorName& entry : kNames) {
        if (SameText(ident, entry.name)) {
            // Written only on a match, so the caller's value survives an unknown name.
            color = entry.color;
            return true;
        }
    }
    return false;
}

std::string ColorToString(TColor color) {
    std::string ident;
    if (ColorToIdent(color, ident))
        return ident;
    char text[16];
    // The unsigned cast prints the bit pattern, not a signed number: 0x123456 gives "$00123456".
    // With the dollar sign and the terminator that is 10 of the 16 characters.
    std::snprintf(text, sizeof text, "$%.8X", static_cast<unsigned>(color));
    return text;
}

TColor StringToColor(const std::string& text) {
    TColor color = 0;
    if (IdentToColor(text, color))
        return color;
    const std::string trimmed = Trim(text);
    // Form files write colours in hexadecimal ("$00FF8000"), which StrToInt does not read.
    if (trimmed.size() > 1 && trimmed[0] == '$') {
        // Unsigned, because "$80000005" is too large for a signed 32-bit number; the cast on
        // return turns it into the negative value of clWindow.
        std::uint32_t value = 0;
        const char* begin = trimmed.data() + 1;
        const char* end = trimmed.data() + trimmed.size();
        const auto [ptr, ec] = std::from_chars(begin, end, value, 16);
        // Parsing must use up the whole text: "$FFxy" stops at the x and is refused. More than 32
        // bits of digits sets ec.
        if (ec != std::errc() || ptr != end)
            throw EConvertError("'" + text + "' is not a valid integer value");
        return static_cast<TColor>(value);
    }
    return StrToInt(text);
}

} // namespace fw
