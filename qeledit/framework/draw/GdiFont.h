#pragma once
// Fonts and text output (gdi32, and DrawTextA of user32). Faces are found through fontconfig
// and drawn anti-aliased through FreeType; text is UTF-8 (lengths in bytes, widths per
// character). Sizes are pixels at 96 dpi.
// When no font can be loaded at all, creating fonts still succeeds but the text functions fail
// (FALSE, 0) and FontEngineAvailable says why.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/text/LogFont.h"
#include "qeledit/framework/text/TextShaper.h"

#include <string>
#include <vector>

namespace fw {

// ExtTextOutA options.
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;
inline constexpr UINT ETO_RTLREADING = 0x0080;

// DrawTextA formats.
inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;
inline constexpr UINT DT_RTLREADING = 0x00020000;
inline constexpr UINT DT_HIDEPREFIX = 0x00100000;

// The face name is matched through fontconfig: unknown names fall back to a sans face,
// "Courier New" and other fixed faces to a monospace one.
QEL_API HFONT CreateFontIndirectA(const LOGFONTA* font);
QEL_API HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight,
                          DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                          DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                          DWORD pitchAndFamily, const char* faceName);

// Text drawn at (x, y) per the DC's text alignment, in the text colour; an opaque background
// mode fills the character cells with the background colour first.
QEL_API BOOL TextOutA(HDC dc, int x, int y, const char* text, int length);
// rect may be null unless ETO_OPAQUE or ETO_CLIPPED is given. widths, when given, are the
// advances to use instead of the font's.
QEL_API BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text,
                         UINT length, const int* widths);
// length -1: text is null-terminated. Returns the text height, 0 on failure.
QEL_API int DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT format);

QEL_API BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);
// Where each character of the text stands as ExtTextOutA with these options (ETO_RTLREADING)
// paints it, one place per character in logical order, x from the text's left end. Stands in
// for GetCharacterPlacement's caret positions with its bidirectional ordering.
QEL_API BOOL GetCharPlacesA(HDC dc, const char* text, int length, UINT options,
                            std::vector<CharPlace>* places);
QEL_API BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
// Advances of the characters first..last into widths.
QEL_API BOOL GetCharWidth32A(HDC dc, UINT first, UINT last, int* widths);
// Copies the selected font's face name (as asked for, or the face found when none was);
// returns the characters copied with the terminating null, or the size needed for a null
// buffer.
QEL_API int GetTextFaceA(HDC dc, int size, char* faceName);

// Whether text can be drawn at all; when not, reason (if given) says why.
QEL_API bool FontEngineAvailable(std::string* reason);

} // namespace fw
