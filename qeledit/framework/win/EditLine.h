#pragma once
// The geometry of an edit's line of text: where the caret stands for a position, which
// position a click means and which stretches a selection covers. Positions are logical
// (characters); x is visual, from the line's left end, so right-to-left and mixed text get
// carets and selections where painting puts their characters. Left-to-right text comes out as
// the widths of its prefixes.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/text/ShapedLine.h"
#include "qeledit/framework/text/TextShaper.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace fw {

// A view: the places and stops stay where they are kept (the edit keeps its line shaped), and
// must outlive the line.
class QEL_API EditLine {
public:
    EditLine() = default;
    // places: one per character, in logical order (PlaceCharacters). stops: the positions a
    // caret may take, ascending, 0 and the length included.
    EditLine(std::span<const CharPlace> places, std::span<const int> stops);
    // The same, where the smallest left and largest right of places are known (ShapedLine
    // keeps them), so that a long line is not read through.
    EditLine(std::span<const CharPlace> places, std::span<const int> stops,
             std::pair<int, int> extent);
    // The places where a line kept shaped keeps them (ShapedLine::PlaceView), its extent known.
    EditLine(CharPlaces places, std::span<const int> stops, std::pair<int, int> extent);

    int Length() const { return static_cast<int>(places_.size()); }
    int Width() const { return width_; }
    // The caret after the character before pos, on the side its direction ends; at 0, where
    // the first character begins.
    int CaretX(int pos) const;
    // The stop nearest to x: the near side of the cluster x falls in, the right side on a tie.
    // near: characters [first, last) hold every place that covers x, when the caller knows
    // (the stretch of a long line drawn around x); the rest is read only when none covers it.
    int PositionAt(int x, std::pair<int, int> near = {0, kAll}) const;
    // The x ranges [left, right) that the characters start..end cover, left to right, touching
    // ranges merged; with visible, only the places that reach into (visible.first,
    // visible.second), which within it gives the same ranges. The vector is reused by the next
    // call, so that painting a selection allocates nothing.
    const std::vector<std::pair<int, int>>&
    Spans(int start, int end, std::optional<std::pair<int, int>> visible = std::nullopt) const;

    static constexpr int kAll = 0x7FFFFFFF;

private:
    // The stops either side of the cluster holding character c.
    std::pair<int, int> ClusterAround(int c) const;

    CharPlaces places_;
    std::span<const int> stops_;
    int left_ = 0;
    int width_ = 0;
};

} // namespace fw
