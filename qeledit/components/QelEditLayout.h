#pragma once
// TQelEditLayout: where the parts of an edit with buttons stand, in client coordinates of the edit:
// the two side panels, the text band between them and each button's place inside its panel. One
// pass over the buttons in the search order gives all of it; the text rectangle, the panels and the
// aligned paint read it from here.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <vector>

class TQelEditButton;

struct QEL_API TQelEditLayout {
    // One button of either collection and where it stands.
    struct TButtonPlace {
        TQelEditButton* Button;
        bool Left;       // in the left panel, else in the right one
        bool Shown;      // currently visible: it takes room in its panel
        fw::RECT Bounds; // in its panel; a button that is not shown stands at 0
    };

    // As wide as the currently visible buttons of the side, at the very edge, client high.
    fw::RECT LeftPanel{};
    fw::RECT RightPanel{};
    // Between the panels, one pixel below the client area; inverted, not clamped, when the
    // buttons are wider than the edit.
    fw::RECT TextBand{};
    // A side keeps its panel while its buttons, shown or not, have any width at all.
    bool LeftPanelNeeded = false;
    bool RightPanelNeeded = false;
    std::vector<TButtonPlace> Buttons;

    int LeftWidth() const { return LeftPanel.right - LeftPanel.left; }
    int RightWidth() const { return RightPanel.right - RightPanel.left; }
};
