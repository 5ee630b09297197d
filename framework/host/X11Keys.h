#pragma once
// Translating X key events into the window system's keys and characters.
//
// Who types a key's WM_CHAR: a key whose virtual key gives a character on the US layout
// (CharFromKey) gets it from TranslateMessage, as any injected key does. Only text that path
// cannot give (a letter the US layout lacks such as 'é' or '€', or a character another layout puts
// on a key) is injected with InjectChar; such a key is then delivered as its character alone when
// the US layout would type something else on it, so that no character comes twice.

#include "qeledit/framework/base/VirtualKeys.h"

namespace fw {

// The virtual key of a keysym (letters of either case, digits, F1..F24, navigation and editing
// keys, modifiers, US punctuation, keypad); 0 for a keysym without one.
TVirtualKey VirtualKeyFromKeysym(unsigned long keysym);
// The printable code page 1252 character a keysym types; 0 for none (control keys included).
unsigned char Cp1252FromKeysym(unsigned long keysym);

struct KeyPlan {
    TVirtualKey keyDown = 0; // inject this key (0: none)
    unsigned char ch = 0;    // then this character with InjectChar (0: none)
};

// vk from VirtualKeyFromKeysym, typed from Cp1252FromKeysym of the keysym X typed; the
// modifiers as the window system sees them.
KeyPlan PlanKeyPress(TVirtualKey vk, unsigned char typed, bool shift, bool ctrl, bool capsLock);

} // namespace fw
