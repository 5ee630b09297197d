#pragma once
// The children of a windowed control, kept for TWinControl alone: their Z order (bottom first)
// and, for the windowed ones, their tab order. Each child comes with its windowed self, told
// once when it is added, so that the walks over windowed children test a pointer instead of
// the class tree. Every change goes through here, so that both orders always hold the same
// windowed children; nothing is counted beside them.

#include "qeledit/framework/base/Export.h"

#include <cstddef>
#include <vector>

namespace fw {

class TControl;
class TWinControl;

class QEL_API TControlList {
public:
    struct TEntry {
        TControl* Control;
        TWinControl* Windowed; // Control as a windowed control; nullptr for a windowless one
    };

    std::size_t Count() const { return zOrder_.size(); }
    bool Empty() const { return zOrder_.empty(); }
    TControl* At(std::size_t Index) const { return zOrder_[Index].Control; }
    // Bottom first.
    const std::vector<TEntry>& ZOrder() const { return zOrder_; }
    const std::vector<TWinControl*>& TabOrder() const { return tabOrder_; }
    bool Contains(const TControl* Control) const;

    // On top of the Z order and, when Windowed is given, last in the tab order. Windowed is
    // Control itself as a windowed control, or nullptr.
    void Add(TControl* Control, TWinControl* Windowed);
    // False when Control is not in the list.
    bool Remove(const TControl* Control);
    // To the top or the bottom of the Z order; false when Control is not in the list.
    bool Restack(const TControl* Control, bool TopMost);
    // -1 for a control that is not among the windowed children.
    int TabIndex(const TWinControl* Control) const;
    // To Index in the tab order, the end for an index outside it; false when Control is not
    // among the windowed children.
    bool MoveInTabOrder(TWinControl* Control, int Index);

private:
    std::vector<TEntry> zOrder_;
    std::vector<TWinControl*> tabOrder_;
};

} // namespace fw
