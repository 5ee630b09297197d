#pragma once
// Virtual-key codes with their Win32 values.

#include <cstdint>

namespace fw {

using TVirtualKey = std::uint16_t;

inline constexpr TVirtualKey VK_LBUTTON = 0x01;
inline constexpr TVirtualKey VK_RBUTTON = 0x02;
inline constexpr TVirtualKey VK_MBUTTON = 0x04;
inline constexpr TVirtualKey VK_BACK = 0x08;
inline constexpr TVirtualKey VK_TAB = 0x09;
inline constexpr TVirtualKey VK_RETURN = 0x0D;
inline constexpr TVirtualKey VK_SHIFT = 0x10;
inline constexpr TVirtualKey VK_CONTROL = 0x11;
inline constexpr TVirtualKey VK_MENU = 0x12; // Alt
inline constexpr TVirtualKey VK_PAUSE = 0x13;
inline constexpr TVirtualKey VK_CAPITAL = 0x14;
inline constexpr TVirtualKey VK_ESCAPE = 0x1B;
inline constexpr TVirtualKey VK_SPACE = 0x20;
inline constexpr TVirtualKey VK_PRIOR = 0x21;
inline constexpr TVirtualKey VK_NEXT = 0x22;
inline constexpr TVirtualKey VK_END = 0x23;
inline constexpr TVirtualKey VK_HOME = 0x24;
inline constexpr TVirtualKey VK_LEFT = 0x25;
inline constexpr TVirtualKey VK_UP = 0x26;
inline constexpr TVirtualKey VK_RIGHT = 0x27;
inline constexpr TVirtualKey VK_DOWN = 0x28;
inline constexpr TVirtualKey VK_INSERT = 0x2D;
inline constexpr TVirtualKey VK_DELETE = 0x2E;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
inline constexpr TVirtualKey VK_APPS = 0x5D; // the Menu key
inline constexpr TVirtualKey VK_NUMPAD0 = 0x60;
inline constexpr TVirtualKey VK_MULTIPLY = 0x6A;
inline constexpr TVirtualKey VK_ADD = 0x6B;
inline constexpr TVirtualKey VK_SUBTRACT = 0x6D;
inline constexpr TVirtualKey VK_DECIMAL = 0x6E;
inline constexpr TVirtualKey VK_DIVIDE = 0x6F;
inline constexpr TVirtualKey VK_F1 = 0x70; // VK_F1 + n - 1 is Fn, up to F24
inline constexpr TVirtualKey VK_F2 = 0x71;
inline constexpr TVirtualKey VK_F3 = 0x72;
inline constexpr TVirtualKey VK_F4 = 0x73;
inline constexpr TVirtualKey VK_F5 = 0x74;
inline constexpr TVirtualKey VK_F10 = 0x79;
inline constexpr TVirtualKey VK_F12 = 0x7B;
inline constexpr TVirtualKey VK_LSHIFT = 0xA0;
inline constexpr TVirtualKey VK_RSHIFT = 0xA1;
inline constexpr TVirtualKey VK_LCONTROL = 0xA2;
inline constexpr TVirtualKey VK_RCONTROL = 0xA3;
inline constexpr TVirtualKey VK_LMENU = 0xA4;
inline constexpr TVirtualKey VK_RMENU = 0xA5;
// Punctuation keys, named after the US layout.
inline constexpr TVirtualKey VK_OEM_1 = 0xBA;      // ;:
inline constexpr TVirtualKey VK_OEM_PLUS = 0xBB;   // =+
inline constexpr TVirtualKey VK_OEM_COMMA = 0xBC;  // ,<
inline constexpr TVirtualKey VK_OEM_MINUS = 0xBD;  // -_
inline constexpr TVirtualKey VK_OEM_PERIOD = 0xBE; // .>
inline constexpr TVirtualKey VK_OEM_2 = 0xBF;      // /?
inline constexpr TVirtualKey VK_OEM_3 = 0xC0;      // `~
inline constexpr TVirtualKey VK_OEM_4 = 0xDB;      // [{
inline constexpr TVirtualKey VK_OEM_5 = 0xDC;      // \|
inline constexpr TVirtualKey VK_OEM_6 = 0xDD;      // ]}
inline constexpr TVirtualKey VK_OEM_7 = 0xDE;      // '"

} // namespace fw
