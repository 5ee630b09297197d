// The looks by name, the system colours each gives, and the stock brushes each keeps.

#include "qeledit/framework/draw/Style.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/draw/Gdi.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

// Among these cases the theme sways "modern" alone, and what counts is how the theme ends:
// "Adwaita-dark" turns it into "modern-dark", while "dark-Adwaita" and an empty theme leave it
// alone. "classic" stays classic under a dark theme, and "modern-dark" stays dark under a light
// one.
TEST(Style, ANameAndTheDesktopsThemeChooseTheLook) {
    struct Case {
        const char* name;
        const char* theme;
        const char* chosen;
    };
    for (const Case& c :
         {Case{"classic", "Adwaita-dark", "classic"}, Case{"modern", "", "modern"},
          Case{"modern", "Adwaita", "modern"}, Case{"modern", "Adwaita-dark", "modern-dark"},
          Case{"modern", "dark-Adwaita", "modern"},
          Case{"modern-dark", "Adwaita", "modern-dark"}}) {
        SCOPED_TRACE(std::string(c.name) + " under '" + c.theme + "'");
        EXPECT_EQ(ResolveStyle(c.name, c.theme).Name(), c.chosen);
    }
}

// Names match by exact case, so "Modern" is refused. The whole message is compared, list of known
// names included, so adding a style changes this text too.
TEST(Style, AnUnknownNameIsRefusedWithTheKnownOnes) {
    try {
        ResolveStyle("Modern", "");
        FAIL() << "no error";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Unknown style 'Modern' (known: classic, modern, modern-dark)");
    }
    // FindStyle reports a miss with a null pointer where ResolveStyle throws, so its result may be
    // dereferenced straight away just for a name known to exist.
    EXPECT_EQ(FindStyle(""), nullptr);
}

TEST(Style, TheSystemColoursAreTheCurrentStyles) {
    // The current style outlives the test, so the guard puts classic back at scope exit, even when
    // a failed assertion leaves early. Without it later tests would start with the last style set
    // here.
    const TScopeGuard restore([] { SetCurrentStyle(*FindStyle("classic")); });
    struct Case {
        const char* style;
        int index;
        COLORREF color;
    };
    for (const Case& c : {Case{"classic", COLOR_BTNFACE, RGB(192, 192, 192)},
                          Case{"classic", COLOR_HIGHLIGHT, RGB(0, 0, 128)},
                          Case{"modern", COLOR_BTNFACE, RGB(0xF6, 0xF5, 0xF4)},
                          Case{"modern", COLOR_HIGHLIGHT, RGB(0x35, 0x84, 0xE4)},
                          Case{"modern", COLOR_WINDOWTEXT, RGB(0x2E, 0x34, 0x36)},
                          Case{"modern-dark", COLOR_WINDOW, RGB(0x2D, 0x2D, 0x2D)},
                          Case{"modern-dark", COLOR_WINDOWTEXT, RGB(0xEE, 0xEE, 0xEC)},
                          Case{"modern-dark", COLOR_HIGHLIGHT, RGB(0x35, 0x84, 0xE4)},
                          Case{"modern-dark", COLOR_MENUBAR + 1, 0}}) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.index));
        SetCurrentStyle(*FindStyle(c.style));
        // The last case asks for the index just past COLOR_MENUBAR, which names no system colour:
        // the answer is 0.
        EXPECT_EQ(GetSysColor(c.index), c.color);
    }
}

TEST(Style, ABrushKeepsTheColourOfTheStyleItCameFrom) {
    const TScopeGuard restore([] { SetCurrentStyle(*FindStyle("classic")); });
    SetCurrentStyle(*FindStyle("modern-dark"));
    // Taken before the switch and inspected after it: a brush someone still holds must be neither
    // freed nor recoloured when the style changes.
    HBRUSH dark = GetSysColorBrush(COLOR_BTNFACE);
    SetCurrentStyle(*FindStyle("classic"));
    HBRUSH classic = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(dark, classic);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), classic) << "asked again";
    LOGBRUSH shown{};
    ASSERT_EQ(GetObjectA(dark, sizeof shown, &shown), static_cast<int>(sizeof shown));
    EXPECT_EQ(shown.lbColor, RGB(0x35, 0x35, 0x35));
    ASSERT_EQ(GetObjectA(classic, sizeof shown, &shown), static_cast<int>(sizeof shown));
    EXPECT_EQ(shown.lbColor, RGB(192, 192, 192));
    EXPECT_EQ(GetSysColorBrush(COLOR_MENUBAR + 1), nullptr);
}

// The size is a trailing number above zero, and a blank after it does no harm. "Font 0" has no
// usable size, so the whole text becomes the name at the default 10. " 12" has a size but no name,
// so both are dropped and the result is sans-serif at 10, not 12.
TEST(Style, TheModernDefaultFontIsTheDesktopsElseSansSerifAtTen) {
    const TScopeGuard restore([] { SetDesktopFont(""); });
    struct Case {
        const char* gtkFontName;
        const char* name;
        int points;
    };
    for (const Case& c :
         {Case{"", "sans-serif", 10}, Case{"Cantarell 11", "Cantarell", 11},
          Case{"Noto Sans 9 ", "Noto Sans", 9}, Case{"DejaVu Sans", "DejaVu Sans", 10},
          Case{"Font 0", "Font 0", 10}, Case{" 12", "sans-serif", 10}}) {
        SCOPED_TRACE(std::string("'") + c.gtkFontName + "'");
        SetDesktopFont(c.gtkFontName);
        const TStyleFont font = FindStyle("modern-dark")->DefaultFont();
        EXPECT_EQ(font.Name, c.name);
        EXPECT_EQ(font.Points, c.points);
        EXPECT_EQ(FindStyle("classic")->DefaultFont().Name, "MS Sans Serif")
            << "the classic look keeps its font";
    }
}

} // namespace
