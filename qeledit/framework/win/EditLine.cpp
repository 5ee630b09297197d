#include "qeledit/framework/win/EditLine.h"

#include <algorithm>

namespace fw {

EditLine::EditLine(std::span<const CharPlace> places, std::span<const int> stops)
    : places_{places, {}, 0}, stops_(stops) {
    if (places.empty())
        return;
    int left = places.front().left;
    int right = places.front().right;
    for (const CharPlace& place : places) {
        left = std::min(left, place.left);
        right = std::max(right, place.right);
    }
    left_ = left;
    width_ = right - left;
}

EditLine::EditLine(std::span<const CharPlace> places, std::span<const int> stops,
                   std::pair<int, int> extent)
    : EditLine(CharPlaces{places, {}, 0}, stops, extent) {}

EditLine::EditLine(CharPlaces places, std::span<const int> stops, std::pair<int, int> extent)
    : places_(places), stops_(stops) {
    if (places_.empty())
        return;
    left_ = extent.first;
    width_ = extent.second - extent.first;
}

int EditLine::CaretX(int pos) const {
    if (places_.empty())
        return 0;
    pos = std::clamp(pos, 0, Length());
    if (pos == 0) {
        const CharPlace first = places_[0];
        return first.rightToLeft ? first.right : first.left;
    }
    const CharPlace before = places_[static_cast<std::size_t>(pos - 1)];
    return before.rightToLeft ? before.left : before.right;
}

std::pair<int, int> EditLine::ClusterAround(int c) const {
    const auto next = std::upper_bound(stops_.begin(), stops_.end(), c);
    return {*(next - 1), *next};
}

int EditLine::PositionAt(int x, std::pair<int, int> near) const {
    if (places_.empty())
        return 0;
    // The cluster whose range holds x, (left, right]; beyond either end, the outermost one.
    // The clusters near x are asked first: the first of them that holds x is the first of all.
    const auto holds = [&](int c) {
        const CharPlace place = places_[static_cast<std::size_t>(c)];
        return place.left < x && x <= place.right;
    };
    int hit = -1;
    // Beyond either end no cluster holds x, and the outermost one (the first leftmost, the last
    // rightmost) is the one at that end of the text when it reaches as far as the line does.
    const int last = stops_[stops_.size() - 2];
    if (x <= left_ && places_[0].left == left_)
        hit = 0;
    else if (x > left_ + width_ && places_[static_cast<std::size_t>(last)].right == left_ + width_)
        hit = last;
    const auto from = std::upper_bound(stops_.begin(), stops_.end() - 1, near.first);
    for (auto it = from == stops_.begin() ? from : from - 1;
         hit < 0 && it + 1 < stops_.end() && *it < near.second; ++it)
        if (holds(*it)) {
            hit = *it;
            break;
        }
    int outerLeft = -1;
    int outerRight = -1;
    for (std::size_t i = 0; hit < 0 && i + 1 < stops_.size(); ++i) {
        const int c = stops_[i];
        const CharPlace place = places_[static_cast<std::size_t>(c)];
        if (holds(c)) {
            hit = c;
            break;
        }
        if (outerLeft < 0 || place.left < places_[static_cast<std::size_t>(outerLeft)].left)
            outerLeft = c;
        if (outerRight < 0 || place.right >= places_[static_cast<std::size_t>(outerRight)].right)
            outerRight = c;
    }
    if (hit < 0)
        hit = x <= left_ ? outerLeft : outerRight;
    const CharPlace place = places_[static_cast<std::size_t>(hit)];
    const auto [start, end] = ClusterAround(hit);
    const bool leftSide = x - place.left < place.right - x;
    return leftSide != place.rightToLeft ? start : end;
}

const std::vector<std::pair<int, int>>&
EditLine::Spans(int start, int end, std::optional<std::pair<int, int>> visible) const {
    start = std::clamp(start, 0, Length());
    end = std::clamp(end, 0, Length());
    thread_local std::vector<std::pair<int, int>> spans;
    spans.clear();
    for (int c = start; c < end; ++c) {
        const CharPlace place = places_[static_cast<std::size_t>(c)];
        if (!visible || (place.right > visible->first && place.left < visible->second))
            spans.emplace_back(place.left, place.right);
    }
    std::sort(spans.begin(), spans.end());
    // Merged in place: merged counts the spans kept so far.
    std::size_t merged = 0;
    for (const auto& range : spans) {
        if (merged > 0 && range.first <= spans[merged - 1].second)
            spans[merged - 1].second = std::max(spans[merged - 1].second, range.second);
        else
            spans[merged++] = range;
    }
    spans.resize(merged);
    return spans;
}

} // namespace fw
