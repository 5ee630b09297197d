#include "qeledit/framework/text/TextShaper.h"

#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/text/EmojiPresentation.h"
#include "qeledit/framework/text/FontEngine.h"
#include "qeledit/framework/text/ShapeMemo.h"
#include "qeledit/framework/text/TextShaper_p.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <limits>

namespace fw {

namespace {

std::vector<int> EmbeddingLevels(std::u32string_view text, bool rightToLeft) {
    std::vector<int> levels(text.size(), rightToLeft ? 1 : 0);
    if (text.empty())
        return levels;
    // Below U+0590 there is no right-to-left letter, Arabic digit or directional control, so a
    // left-to-right paragraph of such text is all level 0 without asking fribidi.
    if (!rightToLeft &&
        std::all_of(text.begin(), text.end(), [](char32_t c) { return c < kFirstRightToLeft; }))
        return levels;
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> raw(text.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    fribidi_get_bidi_types(chars, length, types.data());
    fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            raw.data()) == 0)
        return levels;
    for (std::size_t i = 0; i < text.size(); ++i)
        levels[i] = raw[i];
    return levels;
}

// The face for each grapheme cluster: the font's when it has the base character, else the
// fallback fontconfig picks for it; marks and joiners follow their base.
std::vector<RealizedFont*> Faces(RealizedFont& font, std::u32string_view text,
                                 std::span<const int> boundaries) {
    std::vector<RealizedFont*> faces(text.size(), &font);
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
        const auto at = static_cast<std::size_t>(boundaries[i]);
        const char32_t next =
            at + 1 < static_cast<std::size_t>(boundaries[i + 1]) ? text[at + 1] : 0;
        RealizedFont* face = FaceFor(font, text[at], next);
        std::fill(faces.begin() + at, faces.begin() + boundaries[i + 1], face);
    }
    return faces;
}

std::vector<ShapingRun> Runs(std::u32string_view text, const std::vector<int>& levels,
                             const std::vector<RealizedFont*>& faces) {
    std::vector<ShapingRun> runs;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (runs.empty() || runs.back().level != levels[i] || runs.back().font != faces[i])
            runs.push_back(ShapingRun{i, i, levels[i], faces[i]});
        runs.back().end = i + 1;
    }
    return runs;
}

// Rule L2 of the algorithm on whole runs: from the highest level down to the lowest odd one,
// every sequence of runs at that level or above is reversed.
void ReorderRuns(std::vector<ShapingRun>& runs) {
    if (runs.empty())
        return;
    int highest = 0;
    int lowestOdd = 255;
    for (const ShapingRun& run : runs) {
        highest = std::max(highest, run.level);
        if (run.level % 2 == 1)
            lowestOdd = std::min(lowestOdd, run.level);
    }
    for (int level = highest; level >= lowestOdd; --level) {
        for (std::size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && runs[j].level >= level)
                ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                         runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

// Stacked characters in a row that are shaped together; the limit of the stream-safe format.
constexpr std::size_t kMaxStacked = 30;

int Pixels(hb_position_t value) {
    return static_cast<int>((value + 32) >> 6);
}

// Each cluster's characters' widths go to its first glyph in visual order.
void ApplyWidths(std::vector<ShapedGlyph>& glyphs, std::size_t length, const int* widths) {
    std::vector<std::size_t> starts;
    for (const ShapedGlyph& glyph : glyphs)
        starts.push_back(glyph.cluster);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    std::vector<bool> given(length, false);
    for (ShapedGlyph& glyph : glyphs) {
        glyph.advance = 0;
        if (given[glyph.cluster])
            continue;
        given[glyph.cluster] = true;
        const auto next = std::upper_bound(starts.begin(), starts.end(), glyph.cluster);
        const std::size_t end = next == starts.end() ? length : *next;
        for (std::size_t c = glyph.cluster; c < end; ++c)
            glyph.advance += widths[c];
    }
}

// The x range a glyph cluster covers on the line and the direction of its run.
struct ClusterBox {
    std::int64_t left = std::numeric_limits<std::int64_t>::max();
    std::int64_t right = std::numeric_limits<std::int64_t>::min();
    bool rightToLeft = false;
    bool empty() const { return left > right; }
    void Add(std::int64_t from, std::int64_t to) {
        left = std::min(left, from);
        right = std::max(right, to);
    }
};

int Clamped(std::int64_t x) {
    return static_cast<int>(std::clamp<std::int64_t>(x, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

RealizedFont* FaceFor(RealizedFont& font, char32_t base, char32_t next) {
    // Emoji come from a colour face where there is one, even when the font has a plain glyph.
    const bool emoji = next == kEmojiPresentationSelector ||
                       (next != kTextPresentationSelector && HasEmojiPresentation(base));
    if (emoji)
        if (RealizedFont* colorFace = font.Engine().ColorFallback(font, base))
            return colorFace;
    if (base >= 0x20 && !font.HasChar(base))
        if (RealizedFont* fallback = font.Engine().Fallback(font, base))
            return fallback;
    return &font;
}

bool KeepsLeftToRight(char32_t c) {
    if (c < kFirstRightToLeft)
        return true;
    const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
    return !FRIBIDI_IS_RTL(type) && !FRIBIDI_IS_ARABIC(type) && !FRIBIDI_IS_EXPLICIT(type) &&
           !FRIBIDI_IS_ISOLATE(type);
}

namespace {

// Characters that stack on the character before them: marks that take no room of their own
// and every character of a nonzero combining class.
bool Stacks(char32_t c) {
    if (c < 0x0300) // the combining diacritical marks are the first
        return false;
    hb_unicode_funcs_t* const unicode = hb_unicode_funcs_get_default();
    const hb_unicode_general_category_t category = hb_unicode_general_category(unicode, c);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
           hb_unicode_combining_class(unicode, c) != HB_UNICODE_COMBINING_CLASS_NOT_REORDERED;
}

// A piece of a run shaped on its own: the run up to a break, or the stacked characters past
// one, which continue the cluster before them.
struct ShapingPiece {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool continuation = false;
};

// As the stream-safe text format does, a break after each kMaxStacked stacked characters in a
// row: HarfBuzz places each mark by looking back over the marks before it, which grows with
// their square.
std::vector<ShapingPiece> Pieces(std::u32string_view text, const ShapingRun& run) {
    std::vector<ShapingPiece> pieces{{run.begin, run.end, false}};
    std::size_t stacked = 0;
    for (std::size_t i = run.begin; i < run.end; ++i) {
        if (!Stacks(text[i])) {
            stacked = 0;
            if (pieces.back().continuation)
                pieces.push_back({i, run.end, false});
            continue;
        }
        if (++stacked > kMaxStacked && (stacked - 1) % kMaxStacked == 0) {
            pieces.back().end = i;
            pieces.push_back({i, run.end, true});
        }
    }
    for (std::size_t k = 0; k + 1 < pieces.size(); ++k)
        pieces[k].end = pieces[k + 1].begin;
    return pieces;
}

// A piece longer than this is shaped in a buffer of its own, freed once it is read, so that the
// engine's buffer keeps only the room that short runs need.
constexpr std::size_t kLongPiece = std::size_t{1} << 16;

struct OwnBuffer {
    hb_buffer_t* buffer;
    ~OwnBuffer() {
        if (buffer)
            hb_buffer_destroy(buffer);
    }
};

void ShapePiece(std::u32string_view text, const ShapingRun& run, const ShapingPiece& piece,
                std::vector<ShapedGlyph>& out) {
    const OwnBuffer own{piece.end - piece.begin > kLongPiece ? hb_buffer_create() : nullptr};
    hb_buffer_t* const buffer = own.buffer ? own.buffer : run.font->Engine().ShapingBuffer();
    hb_buffer_clear_contents(buffer);
    // Marks past a break have no base in their piece; they are not a broken cluster.
    const unsigned flags =
        HB_BUFFER_FLAG_PRODUCE_UNSAFE_TO_CONCAT |
        (piece.continuation ? unsigned{HB_BUFFER_FLAG_DO_NOT_INSERT_DOTTED_CIRCLE} : 0u);
    hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(flags));
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()),
                        static_cast<int>(text.size()), static_cast<unsigned>(piece.begin),
                        static_cast<int>(piece.end - piece.begin));
    hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    static const hb_feature_t kFeatures[] = {
        {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    hb_shape(run.font->ShapingFont(), buffer, kFeatures, 3);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
    // No exact reserve for a short piece: a text of many runs appends many times, and the
    // vector's own growth keeps that linear. A piece longer than what is there already is
    // reserved for, which at least doubles the room and spares a long line the doubling.
    if (count > out.size() && out.size() + count > out.capacity())
        out.reserve(out.size() + count);
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph glyph;
        glyph.font = run.font;
        glyph.index = info[i].codepoint;
        glyph.image = &run.font->GlyphAt(glyph.index);
        // Whole-pixel advances of the rendered glyph, as the rest of the text functions use;
        // a glyph the shaping gives no advance (a mark) keeps none.
        glyph.advance = position[i].x_advance != 0 ? glyph.image->advance : 0;
        glyph.xOffset = Pixels(position[i].x_offset);
        glyph.yOffset = Pixels(position[i].y_offset);
        glyph.cluster = info[i].cluster;
        glyph.rightToLeft = run.level % 2 == 1;
        glyph.unsafeToConcat =
            (hb_glyph_info_get_glyph_flags(&info[i]) & HB_GLYPH_FLAG_UNSAFE_TO_CONCAT) != 0;
        out.push_back(glyph);
    }
}

} // namespace

void ShapeRun(std::u32string_view text, const ShapingRun& run, std::vector<ShapedGlyph>& out) {
    const std::vector<ShapingPiece> pieces = Pieces(text, run);
    if (pieces.size() == 1) {
        ShapePiece(text, run, pieces.front(), out);
        return;
    }
    // A piece past a break belongs to the cluster the break cut: its glyphs take that
    // cluster's index and follow that cluster's glyphs, drawn from where they end. Left to
    // right, that is where they come; right to left, the cluster is the first thing its piece
    // shows, and the pieces come in reverse.
    const bool rightToLeft = run.level % 2 == 1;
    std::vector<ShapedGlyph> logical; // right to left: the pieces' glyphs before reordering
    std::vector<ShapedGlyph>& into = rightToLeft ? logical : out;
    std::vector<std::size_t> starts; // of each piece's glyphs in into
    std::size_t cluster = run.begin;
    for (const ShapingPiece& piece : pieces) {
        starts.push_back(into.size());
        ShapePiece(text, run, piece, into);
        for (std::size_t g = starts.back(); g < into.size(); ++g) {
            if (piece.continuation)
                into[g].cluster = cluster;
            else
                cluster = std::max(cluster, into[g].cluster);
        }
    }
    if (!rightToLeft)
        return;
    starts.push_back(logical.size());
    const auto glyphsOf = [&](std::size_t k) {
        return std::pair{logical.begin() + static_cast<std::ptrdiff_t>(starts[k]),
                         logical.begin() + static_cast<std::ptrdiff_t>(starts[k + 1])};
    };
    for (std::size_t k = pieces.size(); k-- > 0;) {
        if (pieces[k].continuation)
            continue;
        // This piece and the continuations after it: the cut cluster (its first glyphs),
        // the continuations, then the rest of the piece.
        const auto [first, last] = glyphsOf(k);
        auto cut = first;
        while (cut != last && cut->cluster == first->cluster)
            ++cut;
        out.insert(out.end(), first, cut);
        for (std::size_t c = k + 1; c < pieces.size() && pieces[c].continuation; ++c) {
            const auto [from, to] = glyphsOf(c);
            out.insert(out.end(), from, to);
        }
        out.insert(out.end(), cut, last);
    }
}

void PlaceRange(std::span<const ShapedGlyph> glyphs, std::int64_t pen, std::size_t begin,
                std::size_t end, std::span<const int> boundaries, CharPlace* places) {
    const std::size_t length = end - begin;
    if (length == 0)
        return;
    // The glyphs' boxes gathered by the character that starts their cluster.
    std::vector<ClusterBox> clusters(length);
    for (const ShapedGlyph& glyph : glyphs) {
        if (glyph.cluster >= begin && glyph.cluster < end) {
            clusters[glyph.cluster - begin].Add(pen, pen + glyph.advance);
            clusters[glyph.cluster - begin].rightToLeft = glyph.rightToLeft;
        }
        pen += glyph.advance;
    }
    // Graphemes are finished in logical order, so that no array per grapheme or per character
    // is needed beside the clusters: a grapheme is final once the clusters still to come start
    // past it. open holds the boxes of graphemes done, done + 1, ...
    const auto graphemeAt = [&](std::size_t c, std::size_t from) {
        while (static_cast<std::size_t>(boundaries[from + 1]) <= begin + c)
            ++from;
        return from;
    };
    std::size_t done = 0;
    std::vector<ClusterBox> open;
    const auto finish = [&](std::size_t upTo) {
        std::size_t kept = 0;
        for (; done < upTo; ++done, ++kept) {
            const ClusterBox box = kept < open.size() ? open[kept] : ClusterBox{};
            const CharPlace place =
                box.empty() ? CharPlace{}
                            : CharPlace{Clamped(box.left), Clamped(box.right), box.rightToLeft};
            for (auto c = static_cast<std::size_t>(boundaries[done]);
                 c < static_cast<std::size_t>(boundaries[done + 1]); ++c)
                places[c - begin] = place;
        }
        open.erase(open.begin(),
                   open.begin() + static_cast<std::ptrdiff_t>(std::min(kept, open.size())));
    };
    std::size_t firstOfStart = 0; // the grapheme of start
    std::size_t lastOfStop = 0;   // the grapheme of stop - 1
    for (std::size_t start = 0; start < length;) {
        std::size_t stop = start + 1;
        while (stop < length && clusters[stop].empty())
            ++stop;
        const ClusterBox& box = clusters[start];
        firstOfStart = graphemeAt(start, firstOfStart);
        lastOfStop = graphemeAt(stop - 1, std::max(lastOfStop, firstOfStart));
        if (!box.empty()) {
            const std::size_t first = firstOfStart;
            const std::size_t count = lastOfStop - first + 1;
            if (open.size() < lastOfStop + 1 - done)
                open.resize(lastOfStop + 1 - done);
            const std::int64_t width = box.right - box.left;
            for (std::size_t k = 0; k < count; ++k) {
                // The k-th grapheme in logical order; a right-to-left run counts from the right.
                const std::size_t slot = box.rightToLeft ? count - 1 - k : k;
                const auto share = [&](std::size_t i) {
                    return box.left +
                           width * static_cast<std::int64_t>(i) / static_cast<std::int64_t>(count);
                };
                open[first + k - done].Add(share(slot), share(slot + 1));
                open[first + k - done].rightToLeft = box.rightToLeft;
            }
        }
        start = stop;
        finish(stop < length ? graphemeAt(stop, lastOfStop) : boundaries.size() - 1);
    }
}

std::vector<CharPlace> PlaceCharacters(const ShapedText& shaped, std::u32string_view text) {
    std::vector<CharPlace> places(text.size());
    const std::vector<int> boundaries = GraphemeBoundaries(text);
    PlaceRange(shaped.glyphs, 0, 0, text.size(), boundaries, places.data());
    return places;
}

namespace {

// boundaries: the text's grapheme boundaries when the caller has them, else empty.
ShapedText ShapeWhole(RealizedFont& font, std::u32string_view text, bool rightToLeft,
                      const int* widths, std::span<const int> boundaries) {
    ShapedText shaped;
    std::vector<int> own;
    if (boundaries.empty()) {
        own = GraphemeBoundaries(text);
        boundaries = own;
    }
    const std::vector<int> levels = EmbeddingLevels(text, rightToLeft);
    std::vector<ShapingRun> runs = Runs(text, levels, Faces(font, text, boundaries));
    ReorderRuns(runs);
    for (const ShapingRun& run : runs)
        ShapeRun(text, run, shaped.glyphs);
    if (widths)
        ApplyWidths(shaped.glyphs, text.size(), widths);
    for (const ShapedGlyph& glyph : shaped.glyphs)
        shaped.width += glyph.advance;
    return shaped;
}

} // namespace

std::shared_ptr<const ShapedText> ShapeText(RealizedFont& font, std::u32string_view text,
                                            bool rightToLeft, const int* widths,
                                            std::span<const int> boundaries) {
    if (widths || text.size() > ShapeMemo::kLongestText)
        return std::make_shared<const ShapedText>(
            ShapeWhole(font, text, rightToLeft, widths, boundaries));
    ShapeMemo& memo = font.Engine().Shapings();
    if (auto known = memo.Find(font, text, rightToLeft))
        return known;
    return memo.Remember(font, text, rightToLeft,
                         ShapeWhole(font, text, rightToLeft, nullptr, boundaries));
}

} // namespace fw
