/*
 * Shows a rectangle as four one-pixel windows, one per side, that paint themselves dotted. Show
 * may be called again and again during a drag: it makes the windows the first time and afterwards
 * only moves them and brings them to the front, while Hide keeps them for the next drag.
 */
#include "tools/qeldesigner/DragFrame.h"

#include <algorithm>

namespace qeldesigner {

using namespace fw;

void TDragFrame::TEdge::Paint() {
    // Dots one pixel apart along the edge, in the text colour over the window colour.
    TCanvas& canvas = *Canvas();
    canvas.Brush().SetColor(clWindow);
    canvas.FillRect(ClientRect());
    canvas.Brush().SetColor(clWindowText);
    const bool across = Width() >= Height();
    const int length = across ? Width() : Height();
    for (int i = 0; i < length; i += 2)
        canvas.FillRect(across ? RECT{i, 0, i + 1, Height()} : RECT{0, i, Width(), i + 1});
}

void TDragFrame::Show(const RECT& Rect) {
    // The corners may come in any order. A drag from (30, 40) to (10, 20) gives left 10, right 30,
    // top 20 and bottom 40; the top side is then 21 pixels wide, as the right column belongs to
    // the frame.
    const int left = std::min(Rect.left, Rect.right), right = std::max(Rect.left, Rect.right);
    const int top = std::min(Rect.top, Rect.bottom), bottom = std::max(Rect.top, Rect.bottom);
    const RECT sides[4] = {{left, top, right + 1, top + 1},
                           {left, bottom, right + 1, bottom + 1},
                           {left, top, left + 1, bottom + 1},
                           {right, top, right + 1, bottom + 1}};
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        if (edges_[i] == nullptr) {
            edges_[i] = std::make_unique<TEdge>();
            edges_[i]->SetParent(&parent_);
        }
        TEdge& edge = *edges_[i];
        edge.SetBounds(sides[i].left, sides[i].top, sides[i].right - sides[i].left,
                       sides[i].bottom - sides[i].top);
        edge.Show();
        edge.BringToFront();
    }
}

void TDragFrame::Hide() {
    for (auto& edge : edges_)
        if (edge != nullptr)
            edge->Hide();
}

} // namespace qeldesigner
