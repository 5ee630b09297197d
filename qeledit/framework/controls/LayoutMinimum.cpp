#include "qeledit/framework/controls/LayoutMinimum.h"

#include "qeledit/framework/controls/WinControl.h"

#include <algorithm>

namespace fw {

namespace {

// One direction of the layout, so that both are worked out by the same code.
struct TAxis {
    TAnchorKind nearAnchor;
    TAnchorKind farAnchor;
    TAlign nearAlign;
    TAlign farAlign;
    bool horizontal;

    int Pos(const TControl& c) const { return horizontal ? c.Left() : c.Top(); }
    int Extent(const TControl& c) const { return horizontal ? c.Width() : c.Height(); }
    int ClientExtent(const TWinControl& c) const {
        return horizontal ? c.ClientWidth() : c.ClientHeight();
    }
};

constexpr TAxis kHorizontal{akLeft, akRight, alLeft, alRight, true};
constexpr TAxis kVertical{akTop, akBottom, alTop, alBottom, false};

// The least a control may shrink to along the axis when the layout stretches it: a square of
// its shorter side, plus the room its own child controls take (an edit's buttons), since a
// control may place its children by its own rules rather than by their Align and Anchors.
int SmallestExtent(const TControl& Control, const TAxis& Axis) {
    int least = std::min(Control.Width(), Control.Height());
    if (const auto* w = dynamic_cast<const TWinControl*>(&Control))
        for (int i = 0; i < w->ControlCount(); ++i)
            if (const TControl& child = *w->Controls(i); child.Visible())
                least += Axis.Extent(child);
    return std::min(least, Axis.Extent(Control));
}

int SmallestClientExtent(const TWinControl& Container, const TAxis& Axis) {
    const int client = Axis.ClientExtent(Container);
    int nearAligned = 0;
    int farAligned = 0;
    for (int i = 0; i < Container.ControlCount(); ++i) {
        const TControl& c = *Container.Controls(i);
        if (!c.Visible())
            continue;
        if (c.Align() == Axis.nearAlign)
            nearAligned += Axis.Extent(c);
        else if (c.Align() == Axis.farAlign)
            farAligned += Axis.Extent(c);
    }
    int needed = nearAligned + farAligned;
    for (int i = 0; i < Container.ControlCount(); ++i) {
        const TControl& c = *Container.Controls(i);
        if (!c.Visible() || c.Align() == Axis.nearAlign || c.Align() == Axis.farAlign)
            continue;
        if (c.Align() == alClient) {
            needed = std::max(needed, nearAligned + farAligned + SmallestExtent(c, Axis));
            continue;
        }
        if (c.Align() != alNone) { // aligned across: spans the whole client extent
            needed = std::max(needed, SmallestExtent(c, Axis));
            continue;
        }
        const int farMargin = client - Axis.Pos(c) - Axis.Extent(c);
        const bool nearAnchored = c.Anchors().Contains(Axis.nearAnchor);
        const bool farAnchored = c.Anchors().Contains(Axis.farAnchor);
        if (nearAnchored && farAnchored)
            needed = std::max(needed, Axis.Pos(c) + SmallestExtent(c, Axis) + farMargin);
        else if (farAnchored)
            needed = std::max(needed, Axis.Extent(c) + farMargin);
        else // and the far-aligned controls below or beside it
            needed = std::max(needed, Axis.Pos(c) + Axis.Extent(c) + farAligned);
    }
    return needed;
}

} // namespace

SIZE SmallestClientSize(const TWinControl& Container) {
    return SIZE{SmallestClientExtent(Container, kHorizontal),
                SmallestClientExtent(Container, kVertical)};
}

} // namespace fw
