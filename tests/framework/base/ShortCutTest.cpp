/*
 * Checks the packing of a key and its modifiers into one TShortCut, the unpacking, and the text
 * made from it. The round trip crosses every listed key with every listed modifier set, so a
 * modifier that disturbs a key code shows up. The other two tests pin exact values and spellings,
 * which a round trip alone would not catch.
 */
#include "qeledit/framework/base/ShortCut.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

TEST(BaseShortCut, KeyAndShiftRoundTrip) {
    const TVirtualKey keys[] = {'A',     'Z',       '0',       '9',       VK_F1,    VK_F12,
                                VK_DOWN, VK_RETURN, VK_ESCAPE, VK_DELETE, VK_SPACE, VK_BACK};
    const TShiftState shifts[] = {{},
                                  {ssShift},
                                  {ssCtrl},
                                  {ssAlt},
                                  {ssShift, ssCtrl},
                                  {ssCtrl, ssAlt},
                                  {ssShift, ssCtrl, ssAlt}};
    for (TVirtualKey key : keys) {
        for (TShiftState shift : shifts) {
            const TShortCut shortCut = ShortCut(key, shift);
            EXPECT_EQ(shortCut & 0xFF, key);
            TVirtualKey backKey = 0;
            // Starts with a wrong member on purpose: ShortCutToKey must replace the whole set, and
            // if it only added members, ssLeft would survive and the comparison below would fail.
            TShiftState backShift{ssLeft};
            ShortCutToKey(shortCut, backKey, backShift);
            EXPECT_EQ(backKey, key);
            EXPECT_EQ(backShift, shift) << key << " " << shift.Bits();
        }
    }
}

TEST(BaseShortCut, KnownValuesAndMouseButtonsIgnored) {
    EXPECT_EQ(ShortCut(VK_F3, {}), 114);
    EXPECT_EQ(ShortCut(VK_DOWN, {ssAlt}), scAlt + VK_DOWN);
    EXPECT_EQ(ShortCut('S', {ssCtrl, ssShift}), scCtrl | scShift | 'S');
    // Mouse and double-click states have no place in a shortcut, so they must drop out and leave
    // plain Ctrl+S.
    EXPECT_EQ(ShortCut('S', {ssCtrl, ssLeft, ssDouble}), ShortCut('S', {ssCtrl}));
}

TEST(BaseShortCut, Text) {
    struct TRow {
        TShortCut ShortCut;
        const char* Text;
    };
    const TRow rows[] = {
        {0, ""},
        {ShortCut(VK_F3, {}), "F3"},
        {ShortCut('S', {ssCtrl, ssShift}), "Shift+Ctrl+S"},
        {ShortCut(VK_DOWN, {ssAlt}), "Alt+Down"},
        {ShortCut(VK_DELETE, {ssShift, ssCtrl, ssAlt}), "Shift+Ctrl+Alt+Del"},
        {ShortCut(VK_PRIOR, {}), "PgUp"},
        {ShortCut(VK_RETURN, {ssCtrl}), "Ctrl+Enter"},
    };
    for (const TRow& row : rows)
        EXPECT_EQ(ShortCutToText(row.ShortCut), row.Text);
}

} // namespace
