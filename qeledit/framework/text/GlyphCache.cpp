/*
 * Keeps rendered glyph coverage in one map for the whole process and blends coverage into pixels.
 * CachedGlyph packs the style into the key, renders a missing glyph straight into its entry and
 * returns a reference to it. Keys hold the face's address, so ForgetFaceGlyphs must run before a
 * face is freed, or a new face at that address would be given the old glyphs. BlendCoverage does
 * not touch the map: it takes a block of coverage bytes and reuses mixes from earlier calls on its
 * thread.
 */
#include "qeledit/framework/text/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cstring>
#include <tuple>
#include <unordered_map>

namespace fw {

namespace {

struct Key {
    const FT_FaceRec_* face;
    int pixelSize;
    unsigned style; // embolden, slant, antialias bits
    unsigned glyph;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::size_t h = std::hash<const void*>()(k.face);
        // Multiplying before each xor makes the order of the fields count, so equal values in two
        // fields do not cancel out.
        for (std::size_t v : {static_cast<std::size_t>(k.pixelSize),
                              static_cast<std::size_t>(k.style), static_cast<std::size_t>(k.glyph)})
            h = h * 1000003u ^ v;
        return h;
    }
};

// The map's nodes stay put when it rehashes, so references handed out earlier hold while glyphs
// are added.
std::unordered_map<Key, GlyphImage, KeyHash>& Glyphs() {
    static std::unordered_map<Key, GlyphImage, KeyHash> glyphs;
    return glyphs;
}

void Render(FT_Face face, const GlyphStyle& style, unsigned index, GlyphImage& image) {
    const FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP |
                           (style.Antialias ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO);
    if (FT_Load_Glyph(face, index, flags) != 0) {
        // A glyph that cannot be loaded becomes an empty image half the pixel size wide, 6 at size
        // 12. It is kept like the others, so loading is not tried again.
        image.advance = style.PixelSize / 2;
        return;
    }
    FT_GlyphSlot slot = face->glyph;
    // Both change the outline, so they come before rendering; emboldening also widens the advance
    // read below.
    if (style.Embolden)
        FT_GlyphSlot_Embolden(slot);
    if (style.Slant)
        FT_GlyphSlot_Oblique(slot);
    // From 26.6 fixed point to the nearest pixel: 480 is 7.5 pixels, and (480 + 32) >> 6 gives 8.
    image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, style.Antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
        return;
    const FT_Bitmap& bitmap = slot->bitmap;
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.width = static_cast<int>(bitmap.width);
    image.rows = static_cast<int>(bitmap.rows);
    image.coverage.resize(static_cast<std::size_t>(image.width) * image.rows);
    for (int y = 0; y < image.rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
        std::uint8_t* out = image.coverage.data() + static_cast<std::size_t>(y) * image.width;
        // Monochrome rows hold eight pixels to a byte, leftmost in the top bit: x = 10 is bit 5 of
        // byte 1.
        for (int x = 0; x < image.width; ++x)
            out[x] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                         ? (((row[x / 8] >> (7 - x % 8)) & 1) ? 255 : 0)
                         : row[x];
    }
}

} // namespace

const GlyphImage& CachedGlyph(FT_FaceRec_* Face, const GlyphStyle& Style, unsigned GlyphIndex) {
    const unsigned style =
        (Style.Embolden ? 1u : 0u) | (Style.Slant ? 2u : 0u) | (Style.Antialias ? 4u : 0u);
    // One lookup both finds and inserts; made tells whether the entry is new and still has to be
    // rendered.
    auto [it, made] = Glyphs().try_emplace(Key{Face, Style.PixelSize, style, GlyphIndex});
    if (made)
        Render(Face, Style, GlyphIndex, it->second);
    return it->second;
}

void ForgetFaceGlyphs(const FT_FaceRec_* Face) {
    std::erase_if(Glyphs(), [Face](const auto& entry) { return entry.first.face == Face; });
}

namespace {

// Moves each colour channel from d towards the ink by coverage/255. From 0 to 200 at coverage 128
// that is (25600 + 127) / 255 = 100. The background's alpha is dropped.
std::uint32_t Mix(std::uint32_t d, std::uint32_t argb, int coverage) {
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int dc = static_cast<int>((d >> shift) & 0xFF);
        const int sc = static_cast<int>((argb >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(dc + ((sc - dc) * coverage + 127) / 255) << shift;
    }
    return out;
}

// Text is nearly always one colour over one background: the mix of each coverage over the last
// background is kept, so most edge pixels cost a lookup instead of three divisions. A mix is
// opaque, so 0 marks one not made yet.
struct BlendMemo {
    std::uint32_t dest = 0;
    std::uint32_t ink = 0;
    std::uint32_t mixed[256] = {};

    void Forget() { std::memset(mixed, 0, sizeof mixed); }
};

thread_local BlendMemo memo;

} // namespace

void BlendCoverage(std::uint32_t* Pixels, std::ptrdiff_t PixelStride, const std::uint8_t* Coverage,
                   std::ptrdiff_t CoverageStride, int Count, int Rows, std::uint32_t Argb) {
    const std::uint32_t opaque = Argb | 0xFF000000u;
    BlendMemo& m = memo;
    if (m.ink != Argb) {
        m.ink = Argb;
        m.Forget();
    }
    // Kept in a local: the stores into the block could otherwise change it as far as the compiler
    // knows.
    std::uint32_t dest = m.dest;
    for (int y = 0; y < Rows; ++y, Pixels += PixelStride, Coverage += CoverageStride) {
        for (int i = 0; i < Count; ++i) {
            const int coverage = Coverage[i];
            // Blank and full pixels skip the memo, so a change of background there does not empty
            // it.
            if (coverage == 0)
                continue;
            if (coverage == 255) {
                Pixels[i] = opaque;
                continue;
            }
            const std::uint32_t d = Pixels[i];
            if (d != dest) {
                dest = d;
                m.Forget();
            }
            std::uint32_t& mixed = m.mixed[coverage];
            if (mixed == 0)
                mixed = Mix(d, Argb, coverage);
            Pixels[i] = mixed;
        }
    }
    // Must match the mixes just stored: with an older background here, the next call could reuse
    // mixes made over another colour.
    m.dest = dest;
}

} // namespace fw
