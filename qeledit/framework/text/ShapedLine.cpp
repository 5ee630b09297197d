#include "qeledit/framework/text/ShapedLine.h"

#include "qeledit/framework/text/TextShaper_p.h"

#include <algorithm>
#include <memory>

namespace fw {

namespace {

// Glyphs of one left-to-right run: clusters never decrease. G is a vector of them or the
// line's gapped glyphs: g[i] and g.size().
using Glyphs = std::vector<ShapedGlyph>;

// The line's glyphs read through their gap: [0, at) as kept, [at + room, ...) with clusters
// relative to length.
struct GappedGlyphs {
    const Glyphs& kept;
    std::size_t at;
    std::size_t room;
    std::size_t length;

    std::size_t size() const { return kept.size() - room; }
    ShapedGlyph operator[](std::size_t i) const {
        if (i < at)
            return kept[i];
        ShapedGlyph glyph = kept[i + room];
        glyph.cluster += length;
        return glyph;
    }
};

template <typename G> std::size_t NextClusterStart(const G& glyphs, std::size_t i) {
    const std::size_t cluster = glyphs[i].cluster;
    while (i < glyphs.size() && glyphs[i].cluster == cluster)
        ++i;
    return i;
}

template <typename G> std::size_t ClusterStartBefore(const G& glyphs, std::size_t i) {
    --i;
    while (i > 0 && glyphs[i - 1].cluster == glyphs[i].cluster)
        --i;
    return i;
}

// HarfBuzz lets the line be cut at the start of the cluster that begins at glyph i.
template <typename G> bool Concatenates(const G& glyphs, std::size_t i) {
    const std::size_t cluster = glyphs[i].cluster;
    for (std::size_t j = i; j < glyphs.size(); ++j) {
        const ShapedGlyph glyph = glyphs[j];
        if (glyph.cluster != cluster)
            break;
        if (glyph.unsafeToConcat)
            return false;
    }
    return true;
}

// The first cluster start at or after glyph i where the line may be cut; the end if none.
template <typename G> std::size_t CutFrom(const G& glyphs, std::size_t i) {
    while (i < glyphs.size() && !Concatenates(glyphs, i))
        i = NextClusterStart(glyphs, i);
    return i;
}

// The last cluster start before glyph i where the line may be cut; 0 if none.
template <typename G> std::size_t CutBefore(const G& glyphs, std::size_t i) {
    while (i > 0) {
        i = ClusterStartBefore(glyphs, i);
        if (Concatenates(glyphs, i))
            return i;
    }
    return 0;
}

// The first glyph whose cluster is not before c.
template <typename G> std::size_t FirstAt(const G& glyphs, std::size_t c) {
    std::size_t low = 0;
    std::size_t high = glyphs.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (glyphs[mid].cluster < c)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

bool SameShape(const ShapedGlyph& a, const ShapedGlyph& b) {
    return a.font == b.font && a.index == b.index && a.advance == b.advance &&
           a.xOffset == b.xOffset && a.yOffset == b.yOffset && a.rightToLeft == b.rightToLeft;
}

template <typename G> std::int64_t Advances(const G& glyphs, std::size_t from, std::size_t to) {
    std::int64_t width = 0;
    for (; from < to; ++from)
        width += glyphs[from].advance;
    return width;
}

// Glyphs [from, to) and their neighbours come in logical order and move the pen only forwards.
template <typename G> bool Ordered(const G& glyphs, std::size_t from, std::size_t to) {
    for (std::size_t g = from; g < to; ++g)
        if (glyphs[g].advance < 0 || glyphs[g].rightToLeft ||
            (g > 0 && glyphs[g - 1].cluster > glyphs[g].cluster) ||
            (g + 1 < glyphs.size() && glyphs[g].cluster > glyphs[g + 1].cluster))
            return false;
    return true;
}

// What the entries after a gap are stored relative to: a glyph's cluster to the text's length,
// a place's sides to the line's width.
void Relate(ShapedGlyph& glyph, std::size_t length, bool toStored) {
    glyph.cluster = toStored ? glyph.cluster - length : glyph.cluster + length;
}

void Relate(CharPlace& place, std::int64_t width, bool toStored) {
    const auto shift = static_cast<int>(toStored ? -width : width);
    place.left += shift;
    place.right += shift;
}

// Moves the gap of v to at, each entry that crosses it taking the form of its new side.
template <typename T, typename Offset, typename Gap>
void MoveGap(std::vector<T>& v, Gap& gap, std::size_t at, Offset offset) {
    const auto it = [&v](std::size_t i) { return v.begin() + static_cast<std::ptrdiff_t>(i); };
    if (at < gap.at) {
        if (gap.length > 0)
            std::copy_backward(it(at), it(gap.at), it(gap.at + gap.length));
        for (std::size_t i = at + gap.length; i < gap.at + gap.length; ++i)
            Relate(v[i], offset, true);
    } else if (at > gap.at) {
        if (gap.length > 0)
            std::copy(it(gap.at + gap.length), it(at + gap.length), it(gap.at));
        for (std::size_t i = gap.at; i < at; ++i)
            Relate(v[i], offset, false);
    }
    gap.at = at;
}

// Entries [from, to) of v, the gap at to, give way to count entries at from, which the caller
// fills; the gap then follows them. A line grows its room by an eighth, not twice over, so
// that it holds little beyond itself.
template <typename T, typename Gap>
T* GiveWay(std::vector<T>& v, Gap& gap, std::size_t from, std::size_t count) {
    gap.length += gap.at - from;
    gap.at = from;
    if (gap.length < count) {
        // Within the block's capacity (a gap that Shaped() or Places() closed) only what the
        // change needs is added, so that a short line read whole after every key stays cheap.
        std::size_t grow = count - gap.length;
        if (v.size() + grow > v.capacity())
            grow += (v.size() - gap.length) / 8 + 16;
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(gap.at + gap.length), grow, T{});
        gap.length += grow;
    }
    gap.at += count;
    gap.length -= count;
    return v.data() + from;
}

// Moves the gap to the end and drops it: v holds every entry as it is.
template <typename T, typename Offset, typename Gap>
void CloseGap(std::vector<T>& v, Gap& gap, Offset offset) {
    MoveGap(v, gap, v.size() - gap.length, offset);
    v.resize(gap.at);
    gap.length = 0;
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

const ShapedText& ShapedLine::Shaped() const {
    CloseGap(shaped_.glyphs, glyphGap_, keptLength_);
    return shaped_;
}

const std::vector<CharPlace>& ShapedLine::Places() const {
    CloseGap(places_, placeGap_, shaped_.width);
    return places_;
}

CharPlaces ShapedLine::PlaceView() const {
    const std::span<const CharPlace> all(places_);
    return CharPlaces{all.first(placeGap_.at), all.subspan(placeGap_.at + placeGap_.length),
                      static_cast<int>(shaped_.width)};
}

ShapedGlyph ShapedLine::Glyph(std::size_t i) const {
    return GappedGlyphs{shaped_.glyphs, glyphGap_.at, glyphGap_.length, keptLength_}[i];
}

void ShapedLine::CopyGlyphs(std::size_t first, std::size_t last,
                            std::vector<ShapedGlyph>& out) const {
    const auto at = [this](std::size_t i) {
        return shaped_.glyphs.begin() + static_cast<std::ptrdiff_t>(i);
    };
    const std::size_t front = std::clamp(glyphGap_.at, first, last);
    out.assign(at(first), at(front));
    out.insert(out.end(), at(front + glyphGap_.length), at(last + glyphGap_.length));
    for (std::size_t i = front - first; i < out.size(); ++i)
        out[i].cluster += keptLength_;
}

void ShapedLine::ShapeAll(std::span<const int> boundaries) {
    // Both arrays start with room at their end for the changes to come, so that the first one
    // does not move the whole line into a larger block.
    const auto room = [](std::size_t size) { return size / 8 + 16; };
    const std::shared_ptr<const ShapedText> whole =
        ShapeText(*font_, text_, rightToLeft_, nullptr, boundaries);
    const std::size_t count = whole->glyphs.size();
    shaped_.glyphs.reserve(count + room(count));
    shaped_.glyphs.assign(whole->glyphs.begin(), whole->glyphs.end());
    shaped_.glyphs.resize(count + room(count));
    shaped_.width = whole->width;
    lastShaped_ = text_.size();
    keptLength_ = text_.size();
    places_.reserve(text_.size() + room(text_.size()));
    places_.assign(text_.size() + room(text_.size()), CharPlace{});
    PlaceRange(whole->glyphs, 0, 0, text_.size(), boundaries, places_.data());
    glyphGap_ = Gap{count, room(count)};
    placeGap_ = Gap{text_.size(), room(text_.size())};
    local_.reset();
    ordered_ = Ordered(whole->glyphs, 0, count);
    pensGood_ = 0;
    extentsGood_ = 0;
    Summarize(0, 0);
}

void ShapedLine::Summarize(std::size_t fromGlyph, std::size_t fromChar) {
    // The pen before the glyph a change starts at is as it was.
    pens_.resize((GlyphCount() + kStride - 1) / kStride);
    extents_.resize((text_.size() + kStride - 1) / kStride);
    pensGood_ = static_cast<std::uint32_t>(
        std::min({std::size_t{pensGood_}, fromGlyph / kStride + 1, pens_.size()}));
    extentsGood_ = static_cast<std::uint32_t>(
        std::min({std::size_t{extentsGood_}, fromChar / kStride, extents_.size()}));
}

void ShapedLine::SummarizePens(std::size_t glyph, std::optional<std::int64_t> x) const {
    const GappedGlyphs glyphs{shaped_.glyphs, glyphGap_.at, glyphGap_.length, keptLength_};
    const std::size_t want = std::min(glyph / kStride + 1, pens_.size());
    if (pensGood_ == 0 && !pens_.empty()) {
        pens_[0] = 0;
        pensGood_ = 1;
    }
    while (pensGood_ < pens_.size() && (pensGood_ < want || (x && pens_[pensGood_ - 1] <= *x))) {
        const std::size_t from = (pensGood_ - 1) * kStride;
        pens_[pensGood_] = pens_[pensGood_ - 1] + Advances(glyphs, from, from + kStride);
        ++pensGood_;
    }
}

std::int64_t ShapedLine::PenBefore(std::size_t glyph) const {
    SummarizePens(glyph);
    const std::size_t stride = pens_.empty() ? 0 : std::min(glyph / kStride, pens_.size() - 1);
    const GappedGlyphs glyphs{shaped_.glyphs, glyphGap_.at, glyphGap_.length, keptLength_};
    return (pens_.empty() ? 0 : pens_[stride]) + Advances(glyphs, stride * kStride, glyph);
}

std::pair<int, int> ShapedLine::Extent() const {
    const CharPlaces places = PlaceView();
    if (places.empty())
        return {0, 0};
    // In order, each place starts where the one before ends at the latest.
    if (ordered_)
        return {places[0].left, places[places.size() - 1].right};
    for (; extentsGood_ < extents_.size(); ++extentsGood_) {
        const std::size_t from = extentsGood_ * kStride;
        const std::size_t to = std::min(from + kStride, places.size());
        std::pair<int, int> extent{places[from].left, places[from].right};
        for (std::size_t c = from; c < to; ++c) {
            const CharPlace place = places[c];
            extent = {std::min(extent.first, place.left), std::max(extent.second, place.right)};
        }
        extents_[extentsGood_] = extent;
    }
    std::pair<int, int> extent = extents_.front();
    for (const auto& [left, right] : extents_)
        extent = {std::min(extent.first, left), std::max(extent.second, right)};
    return extent;
}

ShapedLine::Stretch ShapedLine::Between(std::int64_t fromX, std::int64_t toX) const {
    const GappedGlyphs glyphs{shaped_.glyphs, glyphGap_.at, glyphGap_.length, keptLength_};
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
// is shaped again with the whole line as context and put in place, at the gap, so that what
// follows stays where it is kept. The new piece is shaped a little past its end, so that its
// glyphs there can be checked against the old ones; where a check fails the cuts move outwards.
bool ShapedLine::Splice(std::size_t start, std::size_t oldEnd, std::size_t newEnd,
                        std::size_t resume, std::span<const int> boundaries) {
    const GappedGlyphs old{shaped_.glyphs, glyphGap_.at, glyphGap_.length, keptLength_};
    const auto delta = static_cast<std::ptrdiff_t>(newEnd) - static_cast<std::ptrdiff_t>(oldEnd);
    const std::size_t length = text_.size();
    const std::size_t count = old.size();
    // Before: a cut strictly before the change, so the cluster it ends stays in the new piece.
    std::size_t left = CutBefore(old, FirstAt(old, start));
    // After: a cut past the change (the cluster it begins may change) and past the clusters
    // whose grapheme boundaries may have moved.
    const auto resumeOld = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(resume) - delta);
    std::size_t right = CutFrom(old, FirstAt(old, std::max(oldEnd + 1, resumeOld)));
    const auto isBoundary = [&](std::size_t c) {
        return std::binary_search(boundaries.begin(), boundaries.end(), static_cast<int>(c));
    };
    const auto byCluster = [](const ShapedGlyph& g, std::size_t c) { return g.cluster < c; };
    Glyphs piece;
    lastShaped_ = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::size_t from = left < count ? old[left].cluster : length;
        const std::size_t from0 = left == 0 ? 0 : from;
        const std::size_t next = right < count ? CutFrom(old, NextClusterStart(old, right)) : count;
        const auto newAt = [&](std::size_t i) {
            return i < count ? static_cast<std::size_t>(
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
        if (fits && right < count) {
            fits = piece.size() - kept == next - right && kept < piece.size() &&
                   piece[kept].cluster == to && Concatenates(piece, kept);
            for (std::size_t k = 0; fits && k < next - right; ++k)
                fits = SameShape(piece[kept + k], old[right + k]) &&
                       piece[kept + k].cluster == newAt(right + k);
        }
        if (fits) {
            const std::int64_t pen = PenBefore(left);
            const std::int64_t oldWidth = Advances(old, left, right);
            const std::int64_t newWidth = Advances(piece, 0, kept);
            const std::size_t oldTo =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(to) - delta);
            // Glyphs [left, right) and places [from0, oldTo) give way to the new ones; what
            // follows them, kept relative to the length and the width, moves with those.
            if (left == 0 && right == count) {
                // The whole line is new (a paste into an empty edit): it is taken, not copied.
                piece.resize(kept);
                shaped_.glyphs.swap(piece);
                glyphGap_ = Gap{kept, 0};
            } else {
                MoveGap(shaped_.glyphs, glyphGap_, right, keptLength_);
                std::copy(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(kept),
                          GiveWay(shaped_.glyphs, glyphGap_, left, kept));
            }
            keptLength_ = length;
            MoveGap(places_, placeGap_, oldTo, shaped_.width);
            CharPlace* places = GiveWay(places_, placeGap_, from0, to - from0);
            shaped_.width += newWidth - oldWidth;

            const auto b0 =
                std::lower_bound(boundaries.begin(), boundaries.end(), static_cast<int>(from0));
            const auto b1 = std::lower_bound(b0, boundaries.end(), static_cast<int>(to));
            PlaceRange(std::span<const ShapedGlyph>(shaped_.glyphs.data() + left, kept), pen, from0,
                       to, std::span<const int>(&*b0, static_cast<std::size_t>(b1 - b0) + 1),
                       places);
            const GappedGlyphs now{shaped_.glyphs, glyphGap_.at, glyphGap_.length, keptLength_};
            ordered_ = ordered_ && Ordered(now, left == 0 ? 0 : left - 1,
                                           std::min(left + kept + 1, now.size()));
            Summarize(left, from0);
            return true;
        }
        if (left == 0 && right == count)
            return false;
        if (left > 0)
            left = CutBefore(old, left);
        if (right < count)
            right = next;
    }
    return false;
}

} // namespace fw
