#pragma once
// The geometry of an edit's line of text: where the caret stands for a position, which
// position a click means and which stretches a selection covers. Positions are logical
// (characters); x is visual, from the line's left end, so right-to-left and mixed text get
// carets and selections where painting puts their characters. Left-to-right text comes out as
// the widths of its prefixes.

#include "qeledit/framework/text/TextShaper.h"

#include <span>
#include <utility>
#include <vector>

namespace fw {

// A view: the places and stops stay where they are kept (the edit keeps its line shaped), and
// must outlive the line.
class EditLine {
public:
    EditLine() = default;
    // places: one per character, in logical order (PlaceCharacters). stops: the positions a
    // caret may take, ascending, 0 and the length included.
    EditLine(std::span<const CharPlace> places, std::span<const int> stops);

    int Length() const { return static_cast<int>(places_.size()); }
    int Width() const { return width_; }
    // The caret after the character before pos, on the side its direction ends; at 0, where
    // the first character begins.
    int CaretX(int pos) const;
    // The stop nearest to x: the near side of the cluster x falls in, the right side on a tie.
    int PositionAt(int x) const;
    // The x ranges [left, right) that the characters start..end cover, left to right, touching
    // ranges merged. The vector is reused by the next call, so that painting a selection
    // allocates nothing.
    const std::vector<std::pair<int, int>>& Spans(int start, int end) const;

private:
    // The stops either side of the cluster holding character c.
    std::pair<int, int> ClusterAround(int c) const;

    std::span<const CharPlace> places_;
    std::span<const int> stops_;
    int left_ = 0;
    int width_ = 0;
};

} // namespace fw
