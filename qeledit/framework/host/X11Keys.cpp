/*
 * Turns an X key press into what the window system is to be sent. One lookup names the key by its
 * virtual key, another gives the character its keysym types, and PlanKeyPress weighs the two
 * against the US layout to choose key, character or both. The functions keep no state, so the
 * order of events does not matter to them. Zero means "none" throughout, and a keysym unknown to
 * one lookup can still be known to the other.
 */
#include "qeledit/framework/host/X11Keys.h"

#include "qeledit/framework/win/Input.h"

#include <X11/keysym.h>

namespace fw {

namespace {

struct KeyPair {
    unsigned long keysym;
    TVirtualKey vk;
};

// Keys whose keysym has no arithmetic relation to its virtual key.
constexpr KeyPair kKeys[] = {
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},
    {XK_KP_Space, VK_SPACE},
    {XK_Pause, VK_PAUSE},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_End, VK_END},
    {XK_KP_Home, VK_HOME},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    {XK_Shift_L, VK_LSHIFT},
    {XK_Shift_R, VK_RSHIFT},
    {XK_Control_L, VK_LCONTROL},
    {XK_Control_R, VK_RCONTROL},
    {XK_Alt_L, VK_LMENU},
    {XK_Alt_R, VK_RMENU},
    {XK_Meta_L, VK_LMENU},
    {XK_Meta_R, VK_RMENU},
    {XK_ISO_Level3_Shift, VK_RMENU},
    // US punctuation, plain and shifted, on the key that carries it there.
    {XK_semicolon, VK_OEM_1},
    {XK_colon, VK_OEM_1},
    {XK_equal, VK_OEM_PLUS},
    {XK_plus, VK_OEM_PLUS},
    {XK_comma, VK_OEM_COMMA},
    {XK_less, VK_OEM_COMMA},
    {XK_minus, VK_OEM_MINUS},
    {XK_underscore, VK_OEM_MINUS},
    {XK_period, VK_OEM_PERIOD},
    {XK_greater, VK_OEM_PERIOD},
    {XK_slash, VK_OEM_2},
    {XK_question, VK_OEM_2},
    {XK_grave, VK_OEM_3},
    {XK_asciitilde, VK_OEM_3},
    {XK_bracketleft, VK_OEM_4},
    {XK_braceleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},
    {XK_bar, VK_OEM_5},
    {XK_bracketright, VK_OEM_6},
    {XK_braceright, VK_OEM_6},
    {XK_apostrophe, VK_OEM_7},
    {XK_quotedbl, VK_OEM_7},
};

// Keysym values here are unrelated to the code points, so neither a cast nor a mask could give
// them.
struct CharPair {
    unsigned long keysym;
    char32_t codePoint;
};

// Latin-9 letters that Latin-1 keysyms do not have.
constexpr CharPair kLatin9[] = {
    {XK_OE, 0x0152},
    {XK_oe, 0x0153},
    {XK_Ydiaeresis, 0x0178},
};

} // namespace

TVirtualKey VirtualKeyFromKeysym(unsigned long keysym) {
    if (keysym >= XK_a && keysym <= XK_z)
        return static_cast<TVirtualKey>('A' + (keysym - XK_a));
    // Virtual keys of capitals and digits are their ASCII codes, as these keysyms are, so the
    // value passes unchanged.
    if (keysym >= XK_A && keysym <= XK_Z)
        return static_cast<TVirtualKey>(keysym);
    if (keysym >= XK_0 && keysym <= XK_9)
        return static_cast<TVirtualKey>(keysym);
    // Both ranges run without gaps, so the distance carries over: XK_F5 is 4 past XK_F1 and gives
    // VK_F1 + 4.
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return static_cast<TVirtualKey>(VK_F1 + (keysym - XK_F1));
    // Keypad digits stay apart from the top row's; without Num Lock the same keys arrive as
    // XK_KP_Home and the like, which the table maps.
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return static_cast<TVirtualKey>(VK_NUMPAD0 + (keysym - XK_KP_0));
    for (const KeyPair& k : kKeys)
        if (k.keysym == keysym)
            return k.vk;
    return 0;
}

char32_t CodePointFromKeysym(unsigned long keysym) {
    char32_t codePoint = 0;
    // The gap from 0x7F to 0x9F leaves out Delete and the C1 controls.
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
        codePoint = static_cast<char32_t>(keysym); // Latin-1 keysyms are their code points
    else if ((keysym & 0xFF000000UL) == 0x01000000UL)
        codePoint = static_cast<char32_t>(keysym & 0x00FFFFFFUL);
    else if (keysym == XK_EuroSign)
        codePoint = 0x20AC;
    else if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        codePoint = static_cast<char32_t>('0' + (keysym - XK_KP_0));
    for (const CharPair& c : kLatin9)
        if (c.keysym == keysym)
            codePoint = c.codePoint;
    // Unicode keysyms can carry any 24-bit value, so the result is checked too: 0x0100000A unmasks
    // to 0x0A, a line feed, and gives 0.
    if (codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0) ||
        codePoint > 0x10FFFF)
        return 0;
    return codePoint;
}

KeyPlan PlanKeyPress(TVirtualKey vk, char32_t typed, bool shift, bool ctrl, bool capsLock) {
    // Without a virtual key TranslateMessage has nothing to work from; the character goes alone.
    if (!vk)
        return KeyPlan{0, typed};
    const char32_t us = CharFromKey(vk, shift, ctrl, capsLock);
    // With Ctrl, X still reports the key's own character where TranslateMessage gives a control
    // character; both mean the same key.
    const char32_t plain = CharFromKey(vk, shift, false, capsLock);
    // Ctrl+C arrives with typed 'c' while us is the control character; plain matches, so only the
    // key is sent.
    if (typed == 0 || typed == us || typed == plain)
        return KeyPlan{vk, 0};
    // The key itself types nothing here, so sending both cannot double the text.
    if (us == 0)
        return KeyPlan{vk, typed};
    // Shift+2 typing '"' on a German layout would give '@' from the key, so the key is withheld.
    return KeyPlan{0, typed};
}

} // namespace fw
