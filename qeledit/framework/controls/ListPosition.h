#pragma once
// The selection and scroll position of a list of lines shown a page at a time, kept apart from
// the control that paints it: the selected line (-1 for none) and the first line shown, with
// the selection scrolled into view and the top kept where a full page still shows.

#include "qeledit/framework/base/Export.h"

#include <algorithm>

namespace fw {

class QEL_API TListPosition {
public:
    int Count() const { return count_; }
    int ItemIndex() const { return itemIndex_; }
    int TopIndex() const { return topIndex_; }

    // A new list: nothing selected, at the top.
    void Reset(int Count) {
        count_ = std::max(Count, 0);
        itemIndex_ = -1;
        topIndex_ = 0;
    }
    // Each returns whether anything changed. Page is the number of lines shown (at least one).
    bool SetTopIndex(int Value, int Page) {
        const int top = std::clamp(Value, 0, std::max(count_ - std::max(Page, 1), 0));
        const bool changed = top != topIndex_;
        topIndex_ = top;
        return changed;
    }
    // Out of range selects nothing; a selected line scrolls into view.
    bool SetItemIndex(int Value, int Page) {
        const int index = Value < 0 || Value >= count_ ? -1 : Value;
        bool changed = index != itemIndex_;
        itemIndex_ = index;
        if (index >= 0) {
            Page = std::max(Page, 1);
            if (index < topIndex_)
                changed = SetTopIndex(index, Page) || changed;
            else if (index >= topIndex_ + Page)
                changed = SetTopIndex(index - Page + 1, Page) || changed;
        }
        return changed;
    }
    // The line Delta lines on from the selection, inside the list; from none, the first line
    // going down and the last going up.
    int Moved(int Delta) const {
        if (count_ == 0)
            return -1;
        const int from = itemIndex_ >= 0 ? itemIndex_ : (Delta > 0 ? -1 : count_);
        return std::clamp(from + Delta, 0, count_ - 1);
    }

private:
    int count_ = 0;
    int itemIndex_ = -1;
    int topIndex_ = 0;
};

} // namespace fw
