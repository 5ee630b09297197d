#pragma once
// Translating X key events into the window system's keys and characters.
//
// Who types a key's WM_CHAR: a key whose virtual key gives a character on the US layout
// (CharFromKey) gets it from TranslateMessage, as any injected key does. Only text that path
// cannot give (a letter the US layout lacks such as 'é' or '€', or a character another layout puts
// on a key) is injected with InjectChar; such a key is then delivered as its character alone when
// the US layout would type something else on it, so that no character comes twice.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/VirtualKeys.h"

namespace fw {

// The virtual key of a keysym (letters of either case, digits, F1..F24, navigation and editing
// keys, modifiers, US punctuation, keypad); 0 for a keysym without one.
QEL_API TVirtualKey VirtualKeyFromKeysym(unsigned long keysym);
// The printable character (a code point) a keysym types; 0 for none (control keys included).
// Latin-1 and Unicode keysyms and the euro; other legacy keysyms come through the input method.
QEL_API char32_t CodePointFromKeysym(unsigned long keysym);

struct QEL_API KeyPlan {
    TVirtualKey keyDown = 0; // inject this key (0: none)
    char32_t ch = 0;         // then this character with InjectChar (0: none)
};

// vk from VirtualKeyFromKeysym, typed the character X typed (0: none); the modifiers as the
// window system sees them.
QEL_API KeyPlan PlanKeyPress(TVirtualKey vk, char32_t typed, bool shift, bool ctrl, bool capsLock);

} // namespace fw
