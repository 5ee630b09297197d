#include "qeledit/framework/text/ShapedLine.h"

#include "qeledit/framework/text/TextShaper_p.h"

#include <algorithm>

namespace fw {

namespace {

// Glyphs of one left-to-right run: clusters never decrease.
using Glyphs = std::vector<ShapedGlyph>;

std::size_t NextClusterStart(const Glyphs& glyphs, std::size_t i) {
    const std::size_t cluster = glyphs[i].cluster;
    while (i < glyphs.size() && glyphs[i].cluster == cluster)
        ++i;
    return i;
}

std::size_t ClusterStartBefore(const Glyphs& glyphs, std::size_t i) {
    --i;
    while (i > 0 && glyphs[i - 1].cluster == glyphs[i].cluster)
        --i;
    return i;
}

// HarfBuzz lets the line be cut at the start of the cluster that begins at glyph i.
bool Concatenates(const Glyphs& glyphs, std::size_t i) {
    for (std::size_t j = i; j < glyphs.size() && glyphs[j].cluster == glyphs[i].cluster; ++j)
        if (glyphs[j].unsafeToConcat)
            return false;
    return true;
}

// The first cluster start at or after glyph i where the line may be cut; the end if none.
std::size_t CutFrom(const Glyphs& glyphs, std::size_t i) {
    while (i < glyphs.size() && !Concatenates(glyphs, i))
        i = NextClusterStart(glyphs, i);
    return i;
}

// The last cluster start before glyph i where the line may be cut; 0 if none.
std::size_t CutBefore(const Glyphs& glyphs, std::size_t i) {
    while (i > 0) {
        i = ClusterStartBefore(glyphs, i);
        if (Concatenates(glyphs, i))
            return i;
    }
    return 0;
}

bool SameShape(const ShapedGlyph& a, const ShapedGlyph& b) {
    return a.font == b.font && a.index == b.index && a.advance == b.advance &&
           a.xOffset == b.xOffset && a.yOffset == b.yOffset && a.rightToLeft == b.rightToLeft;
}

std::int64_t Advances(Glyphs::const_iterator from, Glyphs::const_iterator to) {
    std::int64_t width = 0;
    for (; from != to; ++from)
        width += from->advance;
    return width;
}

// Makes [at, at + count) of v stand in place of [at, at + removed), for the caller to fill. A
// long line grows by an eighth, not twice over, so that it holds little beyond itself.
template <typename T>
void MakeRoom(std::vector<T>& v, std::size_t at, std::size_t removed, std::size_t count) {
    if (v.size() - removed + count > v.capacity())
        v.reserve(v.size() - removed + count + v.size() / 8);
    const auto first = v.begin() + static_cast<std::ptrdiff_t>(at);
    if (count <= removed)
        v.erase(first + static_cast<std::ptrdiff_t>(count),
                first + static_cast<std::ptrdiff_t>(removed));
    else
        v.insert(first + static_cast<std::ptrdiff_t>(removed), count - removed, T{});
}

// Glyphs [from, to) and their neighbours come in logical order and move the pen only forwards.
bool Ordered(const Glyphs& glyphs, std::size_t from, std::size_t to) {
    for (std::size_t g = from; g < to; ++g)
        if (glyphs[g].advance < 0 || glyphs[g].rightToLeft ||
            (g > 0 && glyphs[g - 1].cluster > glyphs[g].cluster) ||
            (g + 1 < glyphs.size() && glyphs[g].cluster > glyphs[g + 1].cluster))
            return false;
    return true;
}

} // namespace

void ShapedLine::Reset(RealizedFont& font, std::u32string text, bool rightToLeft,
                       std::span<const int> boundaries) {
    font_ = &font;
    rightToLeft_ = rightToLeft;
    text_ = std::move(text);
    ShapeAll(boundaries);
}

void ShapedLine::Replace(std::size_t start, std::size_t end, std::u32string_view insert,
                         std::span<const int> boundaries, std::size_t resume) {
    if (!font_)
        return;
    // Most lines are never edited, so this is worked out on the first change, of the line
    // as it was shaped.
    if (!local_)
        local_ = !rightToLeft_ &&
                 std::all_of(text_.begin(), text_.end(), [&](char32_t c) { return Local(c); });
    text_.replace(start, end - start, insert);
    const std::size_t newEnd = start + insert.size();
    const bool local =
        *local_ && std::all_of(insert.begin(), insert.end(), [&](char32_t c) { return Local(c); });
    if (local && Splice(start, end, newEnd, resume, boundaries))
        return;
    ShapeAll(boundaries);
}

bool ShapedLine::Local(char32_t c) const {
    return KeepsLeftToRight(c) && FaceFor(*font_, c) == font_;
}

void ShapedLine::ShapeAll(std::span<const int> boundaries) {
    shaped_ = *ShapeText(*font_, text_, rightToLeft_, nullptr, boundaries);
    lastShaped_ = text_.size();
    places_.assign(text_.size(), CharPlace{});
    PlaceRange(shaped_.glyphs, 0, 0, text_.size(), boundaries, places_.data());
    local_.reset();
    ordered_ = Ordered(shaped_.glyphs, 0, shaped_.glyphs.size());
    pensGood_ = 0;
    extentsGood_ = 0;
    Summarize(0, 0);
}

void ShapedLine::Summarize(std::size_t fromGlyph, std::size_t fromChar) {
    // The pen before the glyph a change starts at is as it was.
    pens_.resize((shaped_.glyphs.size() + kStride - 1) / kStride);
    extents_.resize((places_.size() + kStride - 1) / kStride);
    pensGood_ = static_cast<std::uint32_t>(
        std::min({std::size_t{pensGood_}, fromGlyph / kStride + 1, pens_.size()}));
    extentsGood_ = static_cast<std::uint32_t>(
        std::min({std::size_t{extentsGood_}, fromChar / kStride, extents_.size()}));
}

void ShapedLine::SummarizePens(std::size_t glyph, std::optional<std::int64_t> x) const {
    const Glyphs& glyphs = shaped_.glyphs;
    const std::size_t want = std::min(glyph / kStride + 1, pens_.size());
    if (pensGood_ == 0 && !pens_.empty()) {
        pens_[0] = 0;
        pensGood_ = 1;
    }
    while (pensGood_ < pens_.size() && (pensGood_ < want || (x && pens_[pensGood_ - 1] <= *x))) {
        const std::size_t from = (pensGood_ - 1) * kStride;
        pens_[pensGood_] = pens_[pensGood_ - 1] +
                           Advances(glyphs.begin() + static_cast<std::ptrdiff_t>(from),
                                    glyphs.begin() + static_cast<std::ptrdiff_t>(from + kStride));
        ++pensGood_;
    }
}

std::int64_t ShapedLine::PenBefore(std::size_t glyph) const {
    const Glyphs& glyphs = shaped_.glyphs;
    SummarizePens(glyph);
    const std::size_t stride = pens_.empty() ? 0 : std::min(glyph / kStride, pens_.size() - 1);
    const auto from = glyphs.begin() + static_cast<std::ptrdiff_t>(stride * kStride);
    return (pens_.empty() ? 0 : pens_[stride]) +
           Advances(from, glyphs.begin() + static_cast<std::ptrdiff_t>(glyph));
}

std::pair<int, int> ShapedLine::Extent() const {
    if (places_.empty())
        return {0, 0};
    // In order, each place starts where the one before ends at the latest.
    if (ordered_)
        return {places_.front().left, places_.back().right};
    for (; extentsGood_ < extents_.size(); ++extentsGood_) {
        const std::size_t from = extentsGood_ * kStride;
        const std::size_t to = std::min(from + kStride, places_.size());
        std::pair<int, int> extent{places_[from].left, places_[from].right};
        for (std::size_t c = from; c < to; ++c)
            extent = {std::min(extent.first, places_[c].left),
                      std::max(extent.second, places_[c].right)};
        extents_[extentsGood_] = extent;
    }
    std::pair<int, int> extent = extents_.front();
    for (const auto& [left, right] : extents_)
        extent = {std::min(extent.first, left), std::max(extent.second, right)};
    return extent;
}

ShapedLine::Stretch ShapedLine::Between(std::int64_t fromX, std::int64_t toX) const {
    const Glyphs& glyphs = shaped_.glyphs;
    if (!ordered_)
        return Stretch{0, glyphs.size(), 0, 0, text_.size()};
    // The last stride that starts at or before fromX, then glyph by glyph.
    SummarizePens(0, fromX);
    const auto good = pens_.begin() + static_cast<std::ptrdiff_t>(pensGood_);
    const auto after = std::upper_bound(pens_.begin(), good, fromX);
    const auto stride = after == pens_.begin()
                            ? std::size_t{0}
                            : static_cast<std::size_t>(after - pens_.begin()) - 1;
    std::size_t g = stride * kStride;
    std::int64_t pen = pens_.empty() ? 0 : pens_[stride];
    while (g < glyphs.size() && pen + glyphs[g].advance < fromX)
        pen += glyphs[g++].advance;
    // Whole clusters: back to the start of the first one.
    while (g > 0 && g < glyphs.size() && glyphs[g - 1].cluster == glyphs[g].cluster)
        pen -= glyphs[--g].advance;
    Stretch stretch;
    stretch.first = g;
    stretch.pen = pen;
    while (g < glyphs.size() &&
           (pen <= toX || (g > stretch.first && glyphs[g - 1].cluster == glyphs[g].cluster)))
        pen += glyphs[g++].advance;
    stretch.last = g;
    stretch.firstChar =
        stretch.first < glyphs.size() ? glyphs[stretch.first].cluster : text_.size();
    stretch.lastChar = stretch.last < glyphs.size() ? glyphs[stretch.last].cluster : text_.size();
    return stretch;
}

// The old line is one left-to-right run. It is cut before the change where HarfBuzz allows it,
// and after the change where both the old shaping and the new one allow it; the piece between
// is shaped again with the whole line as context and put in place. The new piece is shaped a
// little past its end, so that its glyphs there can be checked against the old ones; where a
// check fails the cuts move outwards.
bool ShapedLine::Splice(std::size_t start, std::size_t oldEnd, std::size_t newEnd,
                        std::size_t resume, std::span<const int> boundaries) {
    Glyphs& old = shaped_.glyphs;
    const auto delta = static_cast<std::ptrdiff_t>(newEnd) - static_cast<std::ptrdiff_t>(oldEnd);
    const std::size_t length = text_.size();
    const auto byCluster = [](const ShapedGlyph& g, std::size_t c) { return g.cluster < c; };
    const auto firstAt = [&](std::size_t c) {
        return static_cast<std::size_t>(std::lower_bound(old.begin(), old.end(), c, byCluster) -
                                        old.begin());
    };
    // Before: a cut strictly before the change, so the cluster it ends stays in the new piece.
    std::size_t left = CutBefore(old, firstAt(start));
    // After: a cut past the change (the cluster it begins may change) and past the clusters
    // whose grapheme boundaries may have moved.
    const auto resumeOld = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(resume) - delta);
    std::size_t right = CutFrom(old, firstAt(std::max(oldEnd + 1, resumeOld)));
    const auto isBoundary = [&](std::size_t c) {
        return std::binary_search(boundaries.begin(), boundaries.end(), static_cast<int>(c));
    };
    Glyphs piece;
    lastShaped_ = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::size_t from = left < old.size() ? old[left].cluster : length;
        const std::size_t from0 = left == 0 ? 0 : from;
        const std::size_t next =
            right < old.size() ? CutFrom(old, NextClusterStart(old, right)) : old.size();
        const auto newAt = [&](std::size_t i) {
            return i < old.size() ? static_cast<std::size_t>(
                                        static_cast<std::ptrdiff_t>(old[i].cluster) + delta)
                                  : length;
        };
        const std::size_t to = newAt(right);
        const std::size_t past = newAt(next);
        piece.clear();
        ShapeRun(text_, ShapingRun{from0, past, 0, font_}, piece);
        lastShaped_ += past - from0;
        const std::size_t kept = static_cast<std::size_t>(
            std::lower_bound(piece.begin(), piece.end(), to, byCluster) - piece.begin());
        bool fits = isBoundary(from0) && isBoundary(to) &&
                    (from0 == 0 || piece.empty() || !piece.front().unsafeToConcat);
        if (fits && right < old.size()) {
            fits = piece.size() - kept == next - right && kept < piece.size() &&
                   piece[kept].cluster == to && Concatenates(piece, kept);
            for (std::size_t k = 0; fits && k < next - right; ++k)
                fits = SameShape(piece[kept + k], old[right + k]) &&
                       piece[kept + k].cluster == newAt(right + k);
        }
        if (fits) {
            const std::int64_t pen = PenBefore(left);
            const std::int64_t oldWidth =
                Advances(old.begin() + static_cast<std::ptrdiff_t>(left),
                         old.begin() + static_cast<std::ptrdiff_t>(right));
            const std::int64_t newWidth =
                Advances(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(kept));
            if (left == 0 && right == old.size()) {
                // The whole line is new (a paste into an empty edit): it is taken, not copied.
                piece.resize(kept);
                old.swap(piece);
            } else {
                MakeRoom(old, left, right - left, kept);
                std::copy(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(kept),
                          old.begin() + static_cast<std::ptrdiff_t>(left));
            }
            for (std::size_t i = left + kept; i < old.size(); ++i)
                old[i].cluster =
                    static_cast<std::size_t>(static_cast<std::ptrdiff_t>(old[i].cluster) + delta);
            shaped_.width += newWidth - oldWidth;

            const auto b0 =
                std::lower_bound(boundaries.begin(), boundaries.end(), static_cast<int>(from0));
            const auto b1 = std::lower_bound(b0, boundaries.end(), static_cast<int>(to));
            const std::size_t oldTo =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(to) - delta);
            MakeRoom(places_, from0, oldTo - from0, to - from0);
            PlaceRange(std::span<const ShapedGlyph>(old.data() + left, kept), pen, from0, to,
                       std::span<const int>(&*b0, static_cast<std::size_t>(b1 - b0) + 1),
                       places_.data() + from0);
            const auto shift = static_cast<int>(newWidth - oldWidth);
            for (std::size_t c = to; c < places_.size(); ++c) {
                places_[c].left += shift;
                places_[c].right += shift;
            }
            ordered_ = ordered_ && Ordered(old, left == 0 ? 0 : left - 1,
                                           std::min(left + kept + 1, old.size()));
            Summarize(left, from0);
            return true;
        }
        if (left == 0 && right == old.size())
            return false;
        if (left > 0)
            left = CutBefore(old, left);
        if (right < old.size())
            right = next;
    }
    return false;
}

} // namespace fw
