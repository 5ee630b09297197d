#pragma once
// The dotted frame the designer shows while a rectangle is dragged on the form (the rubber band
// that selects, the bounds of a component being placed): four thin windows above the form's
// controls, so that it shows over them as the grab handles do.

#include "qeledit/framework/controls/CustomControl.h"

#include <array>
#include <memory>

namespace qeldesigner {

class TDragFrame {
public:
    explicit TDragFrame(fw::TWinControl& Parent) : parent_(Parent) {}
    // Rect in Parent's client coordinates.
    void Show(const fw::RECT& Rect);
    void Hide();
    bool Visible() const { return edges_[0] != nullptr && edges_[0]->Visible(); }

private:
    class TEdge : public fw::TCustomControl {
    public:
        TEdge() : TCustomControl(nullptr) {}

    protected:
        void Paint() override;
    };

    fw::TWinControl& parent_;
    std::array<std::unique_ptr<TEdge>, 4> edges_;
};

} // namespace qeldesigner
