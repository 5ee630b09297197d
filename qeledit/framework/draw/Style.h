#pragma once
// TStyle: the look the controls paint with. It owns the system colours, the frames windows and
// buttons get, the focus marks and the edit's inner padding; painting code asks the current
// style once per colour or per frame, never per pixel.
//
// Two looks ship: "classic" (grey faces, navy selection, 3D bevels; the default) and "modern"
// (flat faces, 1-pixel frames with rounded corners, an accent colour, a focus ring, text centred
// in edits), the latter in light ("modern") and dark ("modern-dark").
//
// It lives in the drawing layer because the window system's own painting (frames, the EDIT
// class) draws with it as well as the controls above.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/draw/SysColorIndex.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// One ring of a window's frame, from the outside in: the colours of its top-left and its
// bottom-right sides (system colour indices).
struct QEL_API TFrameRing {
    int TopLeft = 0;
    int BottomRight = 0;
};

// At most three rings, in a fixed array: every framed window asks for its rings when it paints.
struct QEL_API TFrameRings {
    std::array<TFrameRing, 3> Ring{};
    int Count = 0;
};

// The frame a window asks for, from its window styles.
struct QEL_API TFrameParts {
    bool Border = false;
    bool ClientEdge = false;
    bool StaticEdge = false;
};

// A font by family and size in points.
struct QEL_API TStyleFont {
    std::string Name;
    int Points = 0;
};

// What a check box's mark shows.
struct QEL_API TCheckMarkState {
    bool Checked = false;
    bool Grayed = false; // the third state: neither checked nor unchecked
    bool Pushed = false;
    bool Enabled = true;
};

// What a push button's face shows.
struct QEL_API TButtonFaceState {
    bool Pushed = false;
    bool Default = false; // the button Enter presses: classic draws a dark outer frame
    bool Focused = false;
    bool Enabled = true;
};

class QEL_API TStyle {
public:
    virtual ~TStyle() = default;

    // "classic", "modern" or "modern-dark".
    virtual std::string Name() const = 0;
    // The colour of a system colour index; 0 outside the table, as Win32 does.
    virtual COLORREF SysColor(int Index) const = 0;
    // The font a new TFont starts as: classic keeps the framework's "MS Sans Serif" at 8 points;
    // modern takes the desktop's (SetDesktopFont), else fontconfig's "sans-serif" at 10.
    virtual TStyleFont DefaultFont() const = 0;
    // A stock brush of SysColor(Index), made at the first ask and never freed; 0 for an
    // unknown index. Each style keeps its own, so a brush keeps its colour when styles change.
    HBRUSH SysColorBrush(int Index) const;
    // Flat faces with 1-pixel frames instead of bevels.
    virtual bool Flat() const = 0;
    virtual bool Dark() const = 0;
    // The colour of selections, focus rings and checked marks.
    virtual COLORREF Accent() const = 0;

    // The rings of the non-client frame of a window with a plain border (WS_BORDER without a
    // caption), a client edge and a static edge as asked; Focused is whether it has the
    // keyboard focus (a modern frame shows a focus ring then).
    virtual TFrameRings FrameRings(const TFrameParts& Parts, bool Focused) const = 0;
    // Whether a window's frame changes with its focus, so the window system repaints it then.
    virtual bool FrameFollowsFocus() const = 0;
    // Corners of frames and button faces are cut by this many pixels (0: square).
    virtual int CornerRadius() const = 0;

    // Face, frame and focus mark of a push button filling Rect; Rect comes back as the area
    // left for its caption.
    virtual void DrawButtonFace(HDC Dc, RECT& Rect, const TButtonFaceState& State) const = 0;
    // Face and frame of a tool (speed) button that is not flat, raised or Pushed, filling Rect.
    virtual void DrawToolButtonFace(HDC Dc, const RECT& Rect, bool Pushed) const = 0;
    // A check box's mark in Box (kCheckMarkSize square): classic draws a sunken white box with
    // a black tick, modern a 1-pixel box that the accent fills while checked.
    virtual void DrawCheckMark(HDC Dc, const RECT& Box, const TCheckMarkState& State) const = 0;
    // The focus mark of a push button over its caption, when its face does not show it.
    virtual void DrawButtonFocus(HDC Dc, const RECT& Client) const = 0;
    // The focus mark of a control whose classic dotted frame would be FocusRect and whose whole
    // area is Bounds.
    virtual void DrawFocus(HDC Dc, const RECT& Bounds, const RECT& FocusRect) const = 0;

    // An EDIT window's padding beside its text (each side), given its margin there.
    virtual int EditSidePadding(int Margin) const = 0;
    // Whether an EDIT window's line is centred in its height (else it sits at the top).
    virtual bool CentresEditText() const = 0;

private:
    mutable std::array<HBRUSH, kSysColorCount> brushes_{};
};

// The style every control paints with now: classic until SetCurrentStyle.
QEL_API const TStyle& CurrentStyle();
// Makes Style current; it must outlive its use (the shipped ones are static). Windows painted
// already keep their pixels until they repaint.
QEL_API void SetCurrentStyle(const TStyle& Style);
// The shipped style of that name, nullptr for an unknown name.
QEL_API const TStyle* FindStyle(std::string_view Name);
// The names FindStyle knows, for messages and help texts.
QEL_API const std::vector<std::string>& StyleNames();

// The desktop's font as XSETTINGS Gtk/FontName gives it ("Cantarell 11": the family, then the
// size in points), for the modern style's default font; empty for none. A name without a size
// keeps 10 points.
QEL_API void SetDesktopFont(std::string_view GtkFontName);

// The style a name asks for, following the desktop's dark preference: "modern" becomes
// "modern-dark" when DesktopTheme (the XSETTINGS Net/ThemeName) ends in "-dark". Throws
// EInvalidOperation naming the known styles for an unknown name.
QEL_API const TStyle& ResolveStyle(std::string_view Name, std::string_view DesktopTheme);

} // namespace fw
