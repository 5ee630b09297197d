/*
 * Two looks are kept here as constant objects, the flat one in a light and a dark instance, with a
 * pointer to the one in force. Painting code takes that object from CurrentStyle and calls its
 * virtual methods, which combine small helpers for one-pixel rings, cut corners and the tick. The
 * helpers mostly take a system colour index and ask GetSysColorBrush for it, while colours the
 * methods need directly come from the object's own palette. Choosing a look takes two steps:
 * ResolveStyle turns a name and the desktop theme into a style, and SetCurrentStyle puts it in
 * force. The desktop font is shared state beside this: SetDesktopFont stores it and the flat
 * look's DefaultFont reads it at each call.
 */
#include "qeledit/framework/draw/Style.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/GdiObjectTable.h"

#include <algorithm>
#include <charconv>

namespace fw {

namespace {

using TPalette = std::array<COLORREF, kSysColorCount>;

// The classic Windows scheme, by index.
constexpr TPalette kClassic{
    RGB(192, 192, 192), // COLOR_SCROLLBAR
    RGB(0, 128, 128),   // COLOR_BACKGROUND
    RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(192, 192, 192), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(192, 192, 192), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),       // COLOR_3DDKSHADOW
    RGB(192, 192, 192), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(192, 192, 192), // 25, unnamed
    RGB(0, 0, 255),     // COLOR_HOTLIGHT
    RGB(16, 132, 208),  // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181), // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),     // COLOR_MENUHILIGHT
    RGB(192, 192, 192), // COLOR_MENUBAR
};

// The desktop accent most GNOME desktops show; XSETTINGS has no standard key for one.
constexpr COLORREF kAccent = RGB(0x35, 0x84, 0xE4);

// A flat scheme: the bevel colours all become the one border colour, so every classic bevel
// drawn with them comes out as a 1-pixel frame.
struct TFlatColors {
    // Both schemes below fill these by position and all have the same type, so swapping two of
    // them changes colours without a compile error.
    COLORREF Face, Pressed, Window, Text, Border, Gray, InfoBack, InfoText, Trough;
};

// The entries stand in system colour index order, 0 to 30. COLOR_3DLIGHT is the exception among
// the bevel colours: it carries Pressed, which the flat faces use as their pushed fill.
constexpr TPalette FlatPalette(const TFlatColors& c) {
    return TPalette{
        c.Trough,           // COLOR_SCROLLBAR
        c.Face,             // COLOR_BACKGROUND
        kAccent,            // COLOR_ACTIVECAPTION
        c.Border,           // COLOR_INACTIVECAPTION
        c.Window,           // COLOR_MENU
        c.Window,           // COLOR_WINDOW
        c.Border,           // COLOR_WINDOWFRAME
        c.Text,             // COLOR_MENUTEXT
        c.Text,             // COLOR_WINDOWTEXT
        RGB(255, 255, 255), // COLOR_CAPTIONTEXT
        c.Face,             // COLOR_ACTIVEBORDER
        c.Face,             // COLOR_INACTIVEBORDER
        c.Face,             // COLOR_APPWORKSPACE
        kAccent,            // COLOR_HIGHLIGHT
        RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
        c.Face,             // COLOR_BTNFACE
        c.Border,           // COLOR_BTNSHADOW
        c.Gray,             // COLOR_GRAYTEXT
        c.Text,             // COLOR_BTNTEXT
        c.Gray,             // COLOR_INACTIVECAPTIONTEXT
        c.Border,           // COLOR_BTNHIGHLIGHT
        c.Border,           // COLOR_3DDKSHADOW
        c.Pressed,          // COLOR_3DLIGHT
        c.InfoText,         // COLOR_INFOTEXT
        c.InfoBack,         // COLOR_INFOBK
        c.Face,             // 25, unnamed
        kAccent,            // COLOR_HOTLIGHT
        kAccent,            // COLOR_GRADIENTACTIVECAPTION
        c.Border,           // COLOR_GRADIENTINACTIVECAPTION
        kAccent,            // COLOR_MENUHILIGHT
        c.Face,             // COLOR_MENUBAR
    };
}

// In both schemes the pressed fill is darker than the face, and the info colours are light text on
// a dark ground, so in the light scheme that pair runs opposite to window and text.
constexpr TPalette kModernLight =
    FlatPalette(TFlatColors{RGB(0xF6, 0xF5, 0xF4), RGB(0xDE, 0xDD, 0xDA), RGB(0xFF, 0xFF, 0xFF),
                            RGB(0x2E, 0x34, 0x36), RGB(0xCD, 0xC7, 0xC2), RGB(0x92, 0x95, 0x95),
                            RGB(0x35, 0x35, 0x35), RGB(0xFF, 0xFF, 0xFF), RGB(0xE3, 0xE1, 0xDE)});
constexpr TPalette kModernDark =
    FlatPalette(TFlatColors{RGB(0x35, 0x35, 0x35), RGB(0x28, 0x28, 0x28), RGB(0x2D, 0x2D, 0x2D),
                            RGB(0xEE, 0xEE, 0xEC), RGB(0x1B, 0x1B, 0x1B), RGB(0x91, 0x91, 0x90),
                            RGB(0x1B, 0x1B, 0x1B), RGB(0xEE, 0xEE, 0xEC), RGB(0x29, 0x29, 0x29)});

// The negative test has to come before the cast, which would turn -1 into a huge index. The 0 for
// an unknown index is also black, so a caller cannot tell the two apart.
COLORREF FromPalette(const TPalette& Palette, int Index) {
    if (Index < 0 || Index >= static_cast<int>(Palette.size()))
        return 0;
    return Palette[static_cast<std::size_t>(Index)];
}

// With the system colour's stock brush: painting makes no brush.
void Fill(HDC Dc, const RECT& R, int ColorIndex) {
    FillRect(Dc, &R, GetSysColorBrush(ColorIndex));
}

// A ring as the classic bevel draws it: top and left stop a pixel short, so the bottom-right
// colour takes both far corners. Rect shrinks by the ring.
void Bevel(HDC Dc, RECT& Rect, int TopLeft, int BottomRight) {
    // An empty rectangle is neither drawn nor shrunk, so stacked rings stop by themselves once the
    // inside is used up.
    if (Rect.right - Rect.left <= 0 || Rect.bottom - Rect.top <= 0)
        return;
    HBRUSH top = GetSysColorBrush(TopLeft);
    HBRUSH bottom = GetSysColorBrush(BottomRight);
    const int right = Rect.right - 1;
    const int last = Rect.bottom - 1;
    // For a rectangle (0, 0, 10, 6), right is 9 and last is 5. The left strip covers rows 1 to 5
    // of column 0 and so touches the corner (0, 5); the lower strip must be filled after it to
    // take that corner back. The side strip has the corner (9, 0) to itself, as the upper one ends
    // at column 8.
    const RECT left{Rect.left, Rect.top + 1, Rect.left + 1, last + 1};
    const RECT upper{Rect.left, Rect.top, right, Rect.top + 1};
    const RECT side{right, Rect.top, right + 1, last};
    const RECT lower{Rect.left, last, right + 1, last + 1};
    FillRect(Dc, &left, top);
    FillRect(Dc, &upper, top);
    FillRect(Dc, &side, bottom);
    FillRect(Dc, &lower, bottom);
    // The caller's rectangle moves in by the ring just drawn, so the next call draws directly
    // inside it.
    InflateRect(&Rect, -1, -1);
}

// A 1-pixel frame in Color whose corner pixels are cut and drawn one step inside, so that it
// reads as rounded; the cut corners show Outside.
void RoundedFrame(HDC Dc, const RECT& R, int ColorIndex, COLORREF Outside) {
    // Under 4 pixels there is no room for separate inner corner pixels: at width 3, left + 1 and
    // right - 2 are the same column. Such a rectangle gets a plain square frame.
    if (R.right - R.left < 4 || R.bottom - R.top < 4) {
        FrameRect(Dc, &R, GetSysColorBrush(ColorIndex));
        return;
    }
    const int Color = ColorIndex;
    Fill(Dc, RECT{R.left + 1, R.top, R.right - 1, R.top + 1}, Color);
    Fill(Dc, RECT{R.left + 1, R.bottom - 1, R.right - 1, R.bottom}, Color);
    Fill(Dc, RECT{R.left, R.top + 1, R.left + 1, R.bottom - 1}, Color);
    Fill(Dc, RECT{R.right - 1, R.top + 1, R.right, R.bottom - 1}, Color);
    // The strips leave the corners out, but callers have usually filled the whole rectangle
    // before, so the corners must be painted back. For (0, 0, 10, 8) these are (0, 0), (9, 0), (0,
    // 7) and (9, 7); the inner pixels set below are (1, 1), (8, 1), (1, 6) and (8, 6).
    for (const POINT corner : {POINT{R.left, R.top}, POINT{R.right - 1, R.top},
                               POINT{R.left, R.bottom - 1}, POINT{R.right - 1, R.bottom - 1}})
        SetPixel(Dc, corner.x, corner.y, Outside);
    const COLORREF color = GetSysColor(ColorIndex);
    SetPixel(Dc, R.left + 1, R.top + 1, color);
    SetPixel(Dc, R.right - 2, R.top + 1, color);
    SetPixel(Dc, R.left + 1, R.bottom - 2, color);
    SetPixel(Dc, R.right - 2, R.bottom - 2, color);
}

// What SetDesktopFont was given, parsed; an empty name for none.
TStyleFont desktopFont;

// The tick: seven columns three pixels high, down to the fourth and up again, from (X, Y).
void Tick(HDC Dc, int X, int Y, COLORREF Ink) {
    // Top row of each column. Column 2 is the lowest, covering rows 4 to 6, and column 6 covers
    // rows 0 to 2, so the mark needs 7 by 7 pixels; nothing here clips it to a box.
    static constexpr int kTickTop[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < 3; ++row)
            SetPixel(Dc, X + column, Y + kTickTop[column] + row, Ink);
}

class TClassicStyle final : public TStyle {
public:
    std::string Name() const override { return "classic"; }
    COLORREF SysColor(int Index) const override { return FromPalette(kClassic, Index); }
    TStyleFont DefaultFont() const override { return {"MS Sans Serif", 8}; }
    bool Flat() const override { return false; }
    bool Dark() const override { return false; }
    COLORREF Accent() const override { return kClassic[COLOR_HIGHLIGHT]; }

    // A client edge wins over a static edge. Border and client edge together give three rings,
    // which is all that TFrameRings holds, so another ring needs a larger array.
    TFrameRings FrameRings(const TFrameParts& Parts, bool) const override {
        TFrameRings rings;
        if (Parts.Border)
            rings.Ring[rings.Count++] = {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
        if (Parts.ClientEdge) {
            rings.Ring[rings.Count++] = {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
            rings.Ring[rings.Count++] = {COLOR_3DDKSHADOW, COLOR_3DLIGHT};
        } else if (Parts.StaticEdge) {
            rings.Ring[rings.Count++] = {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
        }
        return rings;
    }
    bool FrameFollowsFocus() const override { return false; }
    int CornerRadius() const override { return 0; }

    // The caption area depends on the state. From (0, 0, 75, 23) a raised button leaves (2, 2, 73,
    // 21), and a default or focused one (3, 3, 72, 20), because its dark ring is drawn first and
    // pushes the bevels inwards. A pushed one leaves (1, 1, 74, 22) moved to (2, 2, 75, 23), so a
    // centred caption shifts one pixel right and down.
    void DrawButtonFace(HDC Dc, RECT& Rect, const TButtonFaceState& State) const override {
        FillRect(Dc, &Rect, GetSysColorBrush(COLOR_BTNFACE));
        if (State.Default || State.Focused)
            Bevel(Dc, Rect, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW);
        if (State.Pushed) {
            Bevel(Dc, Rect, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
            OffsetRect(&Rect, 1, 1);
        } else {
            Bevel(Dc, Rect, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
            Bevel(Dc, Rect, COLOR_3DLIGHT, COLOR_BTNSHADOW);
        }
    }

    void DrawToolButtonFace(HDC Dc, const RECT& Rect, bool Pushed) const override {
        // Bevel shrinks what it is given, hence the copy.
        RECT rect = Rect;
        FillRect(Dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
        if (Pushed) {
            Bevel(Dc, rect, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
            Bevel(Dc, rect, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
        } else {
            // The two light colours are in the reverse order of DrawButtonFace's raised bevel,
            // while the dark ones are in the same order.
            Bevel(Dc, rect, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
            Bevel(Dc, rect, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
        }
    }

    void DrawCheckMark(HDC Dc, const RECT& Box, const TCheckMarkState& State) const override {
        // The sunken box, white inside; grey while pushed, grayed or disabled.
        RECT inside = Box;
        Bevel(Dc, inside, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
        Bevel(Dc, inside, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
        const bool grey = State.Pushed || State.Grayed || !State.Enabled;
        FillRect(Dc, &inside, GetSysColorBrush(grey ? COLOR_BTNFACE : COLOR_WINDOW));
        // The grayed state shows a tick even when Checked is false, in the shadow colour. Two
        // rings and one pixel of margin put it 3 pixels in from the box's corner.
        if (State.Checked || State.Grayed)
            Tick(Dc, inside.left + 1, inside.top + 1,
                 SysColor(State.Grayed || !State.Enabled ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
    }

    void DrawButtonFocus(HDC Dc, const RECT& Client) const override {
        RECT focus = Client;
        InflateRect(&focus, -4, -4);
        DrawFocus(Dc, Client, focus);
    }

    void DrawFocus(HDC Dc, const RECT&, const RECT& R) const override {
        // Below 2 pixels opposite sides would be the same line and be walked twice.
        if (R.right - R.left < 2 || R.bottom - R.top < 2)
            return;
        const COLORREF color = SysColor(COLOR_WINDOWTEXT);
        // Every other pixel round the edge, the pattern continuing round the corners.
        int step = 0;
        // The counter runs on through all four loops, and each loop leaves its last corner to the
        // next, so each edge pixel is visited once. A 5 by 4 rectangle takes 4 + 3 + 4 + 3 = 14
        // steps; the count is even for every size, so the last pixel is blank beside the dotted
        // first one. Pixels are set and not inverted, so drawing the mark twice does not remove
        // it.
        auto dot = [&](int x, int y) {
            if ((step++ & 1) == 0)
                SetPixel(Dc, x, y, color);
        };
        for (int x = R.left; x < R.right - 1; ++x)
            dot(x, R.top);
        for (int y = R.top; y < R.bottom - 1; ++y)
            dot(R.right - 1, y);
        for (int x = R.right - 1; x > R.left; --x)
            dot(x, R.bottom - 1);
        for (int y = R.bottom - 1; y > R.top; --y)
            dot(R.left, y);
    }

    int EditSidePadding(int Margin) const override { return Margin; }
    bool CentresEditText() const override { return false; }
};

class TModernStyle final : public TStyle {
public:
    // It must stay constexpr, since the constinit objects below are built from it at compile time.
    constexpr explicit TModernStyle(bool Dark)
        : dark_(Dark), palette_(Dark ? kModernDark : kModernLight) {}

    std::string Name() const override { return dark_ ? "modern-dark" : "modern"; }
    COLORREF SysColor(int Index) const override { return FromPalette(palette_, Index); }
    TStyleFont DefaultFont() const override {
        // Read at each call, so a later SetDesktopFont shows in the next answer, for the light and
        // the dark instance alike.
        return desktopFont.Name.empty() ? TStyleFont{"sans-serif", 10} : desktopFont;
    }
    bool Flat() const override { return true; }
    bool Dark() const override { return dark_; }
    COLORREF Accent() const override { return kAccent; }

    // Every frame is one ring of the border colour (the accent while focused); a client edge
    // keeps its second ring in the window's colour as padding, so the client area stays put.
    TFrameRings FrameRings(const TFrameParts& Parts, bool Focused) const override {
        TFrameRings rings;
        const int outer = Focused ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW;
        if (Parts.Border)
            rings.Ring[rings.Count++] = {outer, outer};
        // Focus changes only the colours, never the number of rings, so the client area does not
        // move with it. A client edge alone gives outer and inner; with a border it gives outer, a
        // window-coloured gap and inner. A static edge adds nothing beside a border.
        if (Parts.ClientEdge) {
            if (rings.Count == 0)
                rings.Ring[rings.Count++] = {outer, outer};
            else
                rings.Ring[rings.Count++] = {COLOR_WINDOW, COLOR_WINDOW};
            const int inner = Focused ? COLOR_HIGHLIGHT : COLOR_WINDOW;
            rings.Ring[rings.Count++] = {inner, inner};
        } else if (Parts.StaticEdge && rings.Count == 0) {
            rings.Ring[rings.Count++] = {outer, outer};
        }
        return rings;
    }
    // Has to stay true while FrameRings chooses colours by Focused, or frames would keep the old
    // focus colour.
    bool FrameFollowsFocus() const override { return true; }
    int CornerRadius() const override { return 1; }

    void DrawButtonFace(HDC Dc, RECT& Rect, const TButtonFaceState& State) const override {
        const COLORREF face = SysColor(COLOR_BTNFACE);
        Fill(Dc, Rect, State.Pushed ? COLOR_3DLIGHT : COLOR_BTNFACE);
        // A disabled button gets no focus ring, though being the default button still gives it the
        // accent frame.
        const bool ring = State.Focused && State.Enabled;
        RoundedFrame(Dc, Rect, ring || State.Default ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW, face);
        if (ring) {
            RECT inner = Rect;
            InflateRect(&inner, -1, -1);
            // The inner frame's corners fall on pixels the outer frame drew just inside its own,
            // such as (1, 1). Passing kAccent as the outside colour keeps them coloured, so both
            // frames join into one thick ring.
            RoundedFrame(Dc, inner, COLOR_HIGHLIGHT, kAccent);
        }
        // Two pixels in every state, so unlike in the classic look the caption stays in place when
        // the button is pushed or focused.
        InflateRect(&Rect, -2, -2);
    }

    void DrawToolButtonFace(HDC Dc, const RECT& Rect, bool Pushed) const override {
        Fill(Dc, Rect, Pushed ? COLOR_3DLIGHT : COLOR_BTNFACE);
        // The fill has covered the corners, with the pressed colour when pushed; they go back to
        // the face colour, which presumes a button lying on a face-coloured ground.
        RoundedFrame(Dc, Rect, COLOR_BTNSHADOW, SysColor(COLOR_BTNFACE));
    }

    void DrawCheckMark(HDC Dc, const RECT& Box, const TCheckMarkState& State) const override {
        const bool filled = State.Checked && State.Enabled && !State.Grayed;
        // Must be read before the fill covers it. The background has to be painted by then, and
        // this one pixel stands for all four corners.
        const COLORREF outside = GetPixel(Dc, Box.left, Box.top);
        // Checked wins over pushed. A checked but disabled box, or a grayed one, is not filled and
        // gets a grey tick instead.
        Fill(Dc, Box, filled ? COLOR_HIGHLIGHT : State.Pushed ? COLOR_3DLIGHT : COLOR_WINDOW);
        RoundedFrame(Dc, Box, filled ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW, outside);
        if (State.Checked || State.Grayed)
            Tick(Dc, Box.left + 3, Box.top + 3,
                 SysColor(filled ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT));
    }

    // The face's accent frame is the mark.
    void DrawButtonFocus(HDC, const RECT&) const override {}

    // The ring lies one pixel outside R where Bounds allows: R (4, 4, 50, 20) gives (3, 3, 51,
    // 21), but an R equal to Bounds is framed on its own edge. The corner colour is read as an
    // argument, before the frame is drawn, so the cut corners keep the background found at the top
    // left.
    void DrawFocus(HDC Dc, const RECT& Bounds, const RECT& R) const override {
        RECT ring = R;
        InflateRect(&ring, 1, 1);
        IntersectRect(&ring, &ring, &Bounds);
        RoundedFrame(Dc, ring, COLOR_HIGHLIGHT, GetPixel(Dc, ring.left, ring.top));
    }

    // Margins of 0 to 3 become 4; larger ones are kept.
    int EditSidePadding(int Margin) const override { return std::max(Margin, 4); }
    bool CentresEditText() const override { return true; }

private:
    bool dark_;
    TPalette palette_;
};

// Constant-initialised, so that painting from other files' static objects finds them made.
constinit const TClassicStyle kClassicStyle;
constinit const TModernStyle kModernLightStyle(false);
constinit const TModernStyle kModernDarkStyle(true);

// Never null: it starts at a static object and is replaced only from a reference.
constinit const TStyle* current = &kClassicStyle;

// The size test comes first because the subtraction would otherwise wrap round and substr would
// throw.
bool EndsWith(std::string_view Text, std::string_view Tail) {
    return Text.size() >= Tail.size() && Text.substr(Text.size() - Tail.size()) == Tail;
}

} // namespace

HBRUSH TStyle::SysColorBrush(int Index) const {
    if (Index < 0 || Index >= kSysColorCount)
        return nullptr;
    // A reference into the mutable cache, so the assignment below stores the brush for later calls
    // although the method is const. The colour is taken once, which suffices because the palettes
    // here do not change after construction.
    HBRUSH& brush = brushes_[static_cast<std::size_t>(Index)];
    if (!brush)
        brush = GdiObjectTable::Instance().AddStock(GdiObject{GdiBrush{0, SysColor(Index)}});
    return brush;
}

const TStyle& CurrentStyle() {
    return *current;
}

void SetCurrentStyle(const TStyle& Style) {
    current = &Style;
}

const TStyle* FindStyle(std::string_view Name) {
    // The casts give the braced list a single element type; pointers to two different classes
    // would not deduce one. Names must match exactly, case included.
    for (const TStyle* style : {static_cast<const TStyle*>(&kClassicStyle),
                                static_cast<const TStyle*>(&kModernLightStyle),
                                static_cast<const TStyle*>(&kModernDarkStyle)})
        if (style->Name() == Name)
            return style;
    return nullptr;
}

const std::vector<std::string>& StyleNames() {
    // Kept by hand beside the list in FindStyle: a new style has to be added to both, or the error
    // message of ResolveStyle leaves it out.
    static const std::vector<std::string> names{"classic", "modern", "modern-dark"};
    return names;
}

void SetDesktopFont(std::string_view GtkFontName) {
    std::string_view name = GtkFontName;
    // Trailing spaces go first, so that the last space found below is the one before the size.
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    int points = 10;
    const std::size_t space = name.rfind(' ');
    if (space != std::string_view::npos) {
        const std::string_view size = name.substr(space + 1);
        int value = 0;
        const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), value);
        // The number must use up the whole last word and lie between 1 and 199. "Cantarell 11"
        // gives "Cantarell" at 11 points; in "Noto Sans" the last word is no number, so the whole
        // text stays the family at 10 points.
        if (error == std::errc() && end == size.data() + size.size() && value > 0 && value < 200) {
            points = value;
            name = name.substr(0, space);
        }
    }
    // The name is copied, so the caller's text need not outlive the call. An empty one makes
    // DefaultFont fall back to "sans-serif".
    desktopFont = name.empty() ? TStyleFont{} : TStyleFont{std::string(name), points};
}

// Only picks a style; the caller still has to pass the result to SetCurrentStyle.
const TStyle& ResolveStyle(std::string_view Name, std::string_view DesktopTheme) {
    const TStyle* style = FindStyle(Name);
    if (style == nullptr) {
        std::string known;
        for (const std::string& name : StyleNames())
            known += (known.empty() ? "" : ", ") + name;
        throw EInvalidOperation("Unknown style '" + std::string(Name) + "' (known: " + known + ")");
    }
    // Only the light style is switched: "classic" stays classic under a dark theme, and
    // "modern-dark" stays dark under a light one.
    if (style == &kModernLightStyle && EndsWith(DesktopTheme, "-dark"))
        return kModernDarkStyle;
    return *style;
}

} // namespace fw
