/*
 * Checks the steps from an X key to the window system's input: a keysym becomes a virtual key, a
 * keysym becomes a Unicode character, and PlanKeyPress decides which of the two to inject. Each
 * test walks a table, so a new case is a new row. In the results 0 means no key or no character.
 * The last table keeps the rule that a typed character arrives once: through the key when the US
 * layout types it from there, otherwise as a character of its own.
 */
#include "qeledit/framework/host/X11Keys.h"

#include "qeledit/framework/win/Input.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

using namespace fw;

namespace {

TEST(X11Keys, KeysymsMapToVirtualKeys) {
    struct Row {
        unsigned long keysym;
        TVirtualKey vk;
    };
    // A virtual key names a key, not a character: XK_Z and XK_z share 'Z', and the question mark
    // gives the same key as the slash. The keypad's 7 and its Home symbol stay apart, as
    // VK_NUMPAD0 + 7 and VK_HOME. F24 still has a code while F25 gives 0, as does a letter without
    // a US key.
    const Row rows[] = {
        {XK_a, 'A'},
        {XK_Z, 'Z'},
        {XK_z, 'Z'},
        {XK_0, '0'},
        {XK_9, '9'},
        {XK_F1, VK_F1},
        {XK_F12, VK_F12},
        {XK_F24, static_cast<TVirtualKey>(VK_F1 + 23)},
        {XK_Left, VK_LEFT},
        {XK_Up, VK_UP},
        {XK_Right, VK_RIGHT},
        {XK_Down, VK_DOWN},
        {XK_Home, VK_HOME},
        {XK_End, VK_END},
        {XK_Prior, VK_PRIOR},
        {XK_Next, VK_NEXT},
        {XK_Insert, VK_INSERT},
        {XK_Delete, VK_DELETE},
        {XK_BackSpace, VK_BACK},
        {XK_Tab, VK_TAB},
        {XK_ISO_Left_Tab, VK_TAB},
        {XK_Return, VK_RETURN},
        {XK_KP_Enter, VK_RETURN},
        {XK_Escape, VK_ESCAPE},
        {XK_space, VK_SPACE},
        {XK_Shift_L, VK_LSHIFT},
        {XK_Shift_R, VK_RSHIFT},
        {XK_Control_L, VK_LCONTROL},
        {XK_Control_R, VK_RCONTROL},
        {XK_Alt_L, VK_LMENU},
        {XK_Alt_R, VK_RMENU},
        {XK_semicolon, VK_OEM_1},
        {XK_equal, VK_OEM_PLUS},
        {XK_comma, VK_OEM_COMMA},
        {XK_minus, VK_OEM_MINUS},
        {XK_period, VK_OEM_PERIOD},
        {XK_slash, VK_OEM_2},
        {XK_grave, VK_OEM_3},
        {XK_bracketleft, VK_OEM_4},
        {XK_backslash, VK_OEM_5},
        {XK_bracketright, VK_OEM_6},
        {XK_apostrophe, VK_OEM_7},
        {XK_question, VK_OEM_2},
        {XK_KP_0, VK_NUMPAD0},
        {XK_KP_7, static_cast<TVirtualKey>(VK_NUMPAD0 + 7)},
        {XK_KP_Add, VK_ADD},
        {XK_KP_Home, VK_HOME},
        {XK_eacute, 0},
        {XK_F25, 0},
        {0, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(VirtualKeyFromKeysym(row.keysym), row.vk)
            << "keysym 0x" << std::hex << row.keysym;
}

TEST(X11Keys, KeysymsTypeUnicodeCharacters) {
    struct Row {
        unsigned long keysym;
        char32_t ch;
    };
    // A keysym of the form 0x01000000 plus a code point carries the character itself, so
    // 0x01002026 is U+2026. Control characters give 0 in that form too, and Return, BackSpace and
    // Escape type nothing here because their virtual keys do that work.
    const Row rows[] = {
        {XK_a, 'a'},
        {XK_A, 'A'},
        {XK_space, ' '},
        {XK_asciitilde, '~'},
        {XK_eacute, U'é'},
        {XK_ydiaeresis, U'ÿ'},
        {XK_nobreakspace, 0xA0},
        {XK_EuroSign, U'€'},
        {XK_OE, U'Œ'},
        {0x01000000UL + 0x2026, U'…'}, // the Unicode keysym of an ellipsis
        {0x01000000UL + 0x0141, U'Ł'},
        {0x01000000UL + 0x1F600, U'😀'},
        {0x01000000UL + 0x0085, 0}, // a C1 control
        {XK_KP_5, '5'},
        {XK_Return, 0},
        {XK_BackSpace, 0},
        {XK_Escape, 0},
        {XK_Shift_L, 0},
        {0x01000000UL + 0x0007, 0}, // a control character
    };
    for (const Row& row : rows)
        EXPECT_EQ(CodePointFromKeysym(row.keysym), row.ch) << "keysym 0x" << std::hex << row.keysym;
}

// Each row: the key and what X typed, the modifiers; what is injected.
TEST(X11Keys, ExactlyOnePathTypesEachCharacter) {
    struct Row {
        const char* what;
        TVirtualKey vk;
        char32_t typed;
        bool shift;
        bool ctrl;
        bool caps;
        KeyPlan expected;
    };
    // The expected pair is the key to press, then the character to inject. The US layout types '2'
    // on the key '2', so for a typed é the key is dropped and the character goes in alone. F5
    // types nothing by itself and is therefore kept beside its é. Ctrl with C stays a plain key
    // although X reports a 'c'.
    const Row rows[] = {
        {"letter", 'A', 'a', false, false, false, {'A', 0}},
        {"shifted letter", 'A', 'A', true, false, false, {'A', 0}},
        {"caps lock letter", 'A', 'A', false, false, true, {'A', 0}},
        {"ctrl letter", 'C', 'c', false, true, false, {'C', 0}},
        {"shifted digit", '1', '!', true, false, false, {'1', 0}},
        {"control key", VK_BACK, 0, false, false, false, {VK_BACK, 0}},
        {"navigation key", VK_LEFT, 0, false, false, false, {VK_LEFT, 0}},
        {"key without a US character that types one",
         VK_F5,
         0xE9,
         false,
         false,
         false,
         {VK_F5, 0xE9}},
        {"no virtual key", 0, 0xE9, false, false, false, {0, 0xE9}},
        {"another layout's character on a US key", '2', 0xE9, false, false, false, {0, 0xE9}},
        {"AltGr character", 'E', U'€', false, false, false, {0, U'€'}},
        {"Polish layout letter", 'L', U'ł', false, false, false, {0, U'ł'}},
        {"Cyrillic layout letter", 'Q', U'й', false, false, false, {0, U'й'}},
        {"nothing at all", 0, 0, false, false, false, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const KeyPlan plan = PlanKeyPress(row.vk, row.typed, row.shift, row.ctrl, row.caps);
        EXPECT_EQ(plan.keyDown, row.expected.keyDown);
        EXPECT_EQ(plan.ch, row.expected.ch);
        // Never both a key that types on its own and a second character.
        if (plan.keyDown && plan.ch) {
            // Of the rows above, the F5 one gets here: its key must yield no character under the
            // same modifiers, or text would arrive twice.
            EXPECT_EQ(CharFromKey(plan.keyDown, row.shift, row.ctrl, row.caps), 0);
        }
    }
}

} // namespace
