#pragma once
// A line of text kept shaped while it is edited: a change reshapes only the stretch around it
// that HarfBuzz says the change can reach, so typing into a long line costs what it touches.
// The result is always that of shaping the whole line (ShapeText, PlaceCharacters); lines the
// local reshaping cannot stand for (right-to-left or embedded text, characters from fallback
// faces, a right-to-left paragraph) are shaped whole after each change.
//
// The line keeps no grapheme boundaries of its own: its owner keeps those of the text it shows
// (the edit's model keeps them across changes) and passes them to each call.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/text/TextShaper.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

// A view of a line's character places: those before the line's gap as they are, those after it
// stored relative to the line's width, so that a change does not move every place after it.
struct QEL_API CharPlaces {
    std::span<const CharPlace> front;
    std::span<const CharPlace> back;
    int backShift = 0; // added to the left and right of every place of back

    std::size_t size() const { return front.size() + back.size(); }
    bool empty() const { return size() == 0; }
    CharPlace operator[](std::size_t c) const {
        if (c < front.size())
            return front[c];
        const CharPlace& stored = back[c - front.size()];
        return CharPlace{stored.left + backShift, stored.right + backShift, stored.rightToLeft};
    }
};

class QEL_API ShapedLine {
public:
    // Shapes text whole with font's face and its fallbacks; rightToLeft is the paragraph's.
    // boundaries: the grapheme boundaries of text, as GraphemeBoundaries finds them.
    void Reset(RealizedFont& font, std::u32string text, bool rightToLeft,
               std::span<const int> boundaries);
    // Characters [start, end) are replaced by insert. boundaries are those of the new text;
    // from resume on they are the old ones moved by the change (UpdateGraphemeBoundaries).
    void Replace(std::size_t start, std::size_t end, std::u32string_view insert,
                 std::span<const int> boundaries, std::size_t resume);

    RealizedFont* Font() const { return font_; }
    bool RightToLeft() const { return rightToLeft_; }
    const std::u32string& Text() const { return text_; }
    // The glyphs and the places are kept with a gap where the last change was made; these two
    // close theirs (a pass over what follows it). Places() so ends every view PlaceView gave.
    const ShapedText& Shaped() const;
    // One per character, as PlaceCharacters gives them.
    const std::vector<CharPlace>& Places() const;
    // The places as they are kept, valid until the next change or Places().
    CharPlaces PlaceView() const;
    std::size_t GlyphCount() const { return shaped_.glyphs.size() - glyphGap_.length; }
    // Glyph i of Shaped(), read where it is kept.
    ShapedGlyph Glyph(std::size_t i) const;
    // Glyphs [first, last) of Shaped() into out, in place of what it held.
    void CopyGlyphs(std::size_t first, std::size_t last, std::vector<ShapedGlyph>& out) const;
    // The characters the last Reset or Replace shaped: what the change cost.
    std::size_t LastShaped() const { return lastShaped_; }

    // The smallest left and largest right of the places: the line's extent.
    std::pair<int, int> Extent() const;
    // Glyphs [first, last) of Shaped(), the first one's pen at pen: those drawn between fromX and
    // toX (from the line's left end), the glyph at either edge included. Where the glyphs come
    // in logical order and never move the pen back, clusters are the characters they show:
    // [firstChar, lastChar) holds every character whose glyphs lie in the stretch (rounded out
    // to whole clusters by the caller, who keeps the boundaries). Otherwise the whole line.
    struct Stretch {
        std::size_t first = 0;
        std::size_t last = 0;
        std::int64_t pen = 0;
        std::size_t firstChar = 0;
        std::size_t lastChar = 0;
    };
    Stretch Between(std::int64_t fromX, std::int64_t toX) const;

private:
    bool Local(char32_t c) const;
    void ShapeAll(std::span<const int> boundaries);
    bool Splice(std::size_t start, std::size_t oldEnd, std::size_t newEnd, std::size_t resume,
                std::span<const int> boundaries);
    // Forgets the summaries below from glyph fromGlyph and character fromChar on; what lies
    // before them is as it was. They are made again where they are asked for.
    void Summarize(std::size_t fromGlyph, std::size_t fromChar);
    // Makes the pens good up to the stride holding glyph (all of them past the end), or, with
    // x, until one lies beyond x.
    void SummarizePens(std::size_t glyph, std::optional<std::int64_t> x = std::nullopt) const;
    // The pen before the given glyph, from the kept pens.
    std::int64_t PenBefore(std::size_t glyph) const;

    // Where the glyphs or places are parted: [0, at) hold their values, [at, at + length) is
    // room, and the rest hold theirs relative to the end (clusters to the text's length, places
    // to the width), so a change at the gap leaves what follows it untouched.
    struct Gap {
        std::size_t at = 0;
        std::size_t length = 0;
    };

    RealizedFont* font_ = nullptr;
    bool rightToLeft_ = false;
    // Every character keeps left to right and comes from the font's own face, so the line is
    // one run and a change can be reshaped where it is. Unknown until the first change.
    std::optional<bool> local_;
    // pens_[0, pensGood_) and extents_[0, extentsGood_) hold (below); kept beside the flags,
    // where they take no room.
    mutable std::uint32_t pensGood_ = 0;
    std::u32string text_;
    // Gapped (above); the glyphs' clusters after the gap are relative to keptLength_, which is
    // the text's length but for the moment a change is spliced in.
    mutable ShapedText shaped_;
    mutable std::vector<CharPlace> places_;
    mutable Gap glyphGap_;
    mutable Gap placeGap_;
    std::size_t keptLength_ = 0;
    std::size_t lastShaped_ = 0;
    // Summaries that let a long line be painted and hit-tested where it shows: the pen before
    // every kStride-th glyph, and the extent of every kStride characters' places. A change
    // drops them from where it starts, as it moves what follows; they are made again up to
    // where painting or a lookup reaches, so that typing near the start of a long line does
    // not sum up its rest. The extents serve lines whose places are out of order.
    static constexpr std::size_t kStride = 256;
    mutable std::vector<std::int64_t> pens_;
    mutable std::vector<std::pair<int, int>> extents_;
    // Visual order is logical order and no advance is negative: the pens rise with the
    // clusters, so a stretch of x is a stretch of glyphs and of characters.
    bool ordered_ = true;
    mutable std::uint32_t extentsGood_ = 0;
};

} // namespace fw
