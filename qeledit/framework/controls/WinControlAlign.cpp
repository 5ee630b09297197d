// The align engine: after every size change of a windowed control, its aligned children dock
// into its client area (top, bottom, left, right, then client, each kind in the order of its
// current position) and the other children follow their anchors.

#include "qeledit/framework/controls/WinControl.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/controls/LayoutChanges.h"

#include <algorithm>

namespace fw {

namespace {

// Which of two controls of the same alignment docks first: the one nearer the edge it docks
// to, so that a second pass keeps the order the first one made.
bool DocksBefore(TAlign Align, const TControl* A, const TControl* B) {
    switch (Align) {
    case alTop:
        return A->Top() < B->Top();
    case alBottom:
        return A->Top() + A->Height() > B->Top() + B->Height();
    case alLeft:
        return A->Left() < B->Left();
    case alRight:
        return A->Left() + A->Width() > B->Left() + B->Width();
    default:
        return false;
    }
}

// Places Control at its edge of Rest and takes its room out of Rest.
void Dock(TControl* Control, TAlign Align, RECT& Rest) {
    const int restWidth = std::max<int>(Rest.right - Rest.left, 0);
    const int restHeight = std::max<int>(Rest.bottom - Rest.top, 0);
    switch (Align) {
    case alTop:
        Control->SetBounds(Rest.left, Rest.top, restWidth, Control->Height());
        Rest.top += Control->Height();
        break;
    case alBottom:
        Control->SetBounds(Rest.left, Rest.bottom - Control->Height(), restWidth,
                           Control->Height());
        Rest.bottom -= Control->Height();
        break;
    case alLeft:
        Control->SetBounds(Rest.left, Rest.top, Control->Width(), restHeight);
        Rest.left += Control->Width();
        break;
    case alRight:
        Control->SetBounds(Rest.right - Control->Width(), Rest.top, Control->Width(), restHeight);
        Rest.right -= Control->Width();
        break;
    case alClient:
        Control->SetBounds(Rest.left, Rest.top, restWidth, restHeight);
        break;
    case alNone:
        break;
    }
}

} // namespace

RECT TWinControl::AlignRect() const {
    return ClientRect();
}

void TWinControl::Realign() {
    AlignControls(-1, -1);
}

void TWinControl::AlignControls(int OldWidth, int OldHeight) {
    // Docking moves children, whose moves ask for another pass: one pass at a time.
    // Not one child docks or follows the right or bottom edge (the buttons of a panel): the
    // pass would move nothing.
    if (aligning_)
        return;
    const auto& entries = children_.ZOrder();
    if (std::none_of(entries.begin(), entries.end(),
                     [](const TControlList::TEntry& e) { return e.Control->InAlignPass(); }))
        return;
    // Nothing the pass reads has changed since a pass that moved nothing: this one would move
    // nothing either (each of n children loading asks for a pass).
    const RECT room = AlignRect();
    const int w = ClientWidth();
    const int h = ClientHeight();
    if (settled_.Valid && settled_.Changes == LayoutChanges() && settled_.Room == room &&
        settled_.Width == w && settled_.Height == h)
        return;
    const std::uint64_t before = LayoutChanges();
    aligning_ = true;
    const TScopeGuard aligned([this] { aligning_ = false; });
    std::vector<TControl*> children;
    children.reserve(entries.size());
    for (const TControlList::TEntry& e : entries)
        children.push_back(e.Control);
    RECT rest = room;
    const bool anyDocked = std::any_of(children.begin(), children.end(),
                                       [](const TControl* c) { return c->Align() != alNone; });
    if (anyDocked) {
        for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
            std::vector<TControl*> docked;
            for (TControl* c : children)
                if (c->Align() == align && c->Visible())
                    docked.push_back(c);
            std::stable_sort(docked.begin(), docked.end(), [align](TControl* a, TControl* b) {
                return DocksBefore(align, a, b);
            });
            for (TControl* c : docked)
                Dock(c, align, rest);
        }
    }
    for (TControl* c : children)
        if (c->Align() == alNone && c->InAlignPass())
            c->AnchorsParentResized(OldWidth, OldHeight, w, h);
    settled_ = {LayoutChanges() == before, LayoutChanges(), room, w, h};
}

} // namespace fw
