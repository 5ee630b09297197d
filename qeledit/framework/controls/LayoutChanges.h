#pragma once
// A count of every change an align pass reads: a control's bounds, alignment, anchors and
// their distances, visibility, size limits, or a parent's list of children. A parent whose
// last pass moved nothing and that sees the same count and the same room knows that another
// pass would move nothing either, which keeps loading n aligned children from making n passes.
// Controls live on the one GUI thread, so a plain count serves.

#include <cstdint>

namespace fw {

inline std::uint64_t layoutChanges = 0;

inline void NoteLayoutChange() {
    ++layoutChanges;
}

inline std::uint64_t LayoutChanges() {
    return layoutChanges;
}

} // namespace fw
