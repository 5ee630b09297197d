#pragma once
// One face at one pixel size and style, as the font engine realizes it, with the glyphs it has
// rendered. Made and owned by a FontEngine; it lives as long as that engine.

#include "qeledit/framework/base/Export.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_Bitmap_;
struct FT_FaceRec_;
struct hb_font_t;

namespace fw {

class FontEngine;

// A glyph's coverage (0..255), placed relative to the pen position on the baseline. A glyph of
// a colour face (emoji) also has its own pixels, premultiplied 0xAARRGGBB; its coverage is their
// alpha, which is what a device without colour draws in the ink of the text.
struct QEL_API GlyphImage {
    int left = 0; // from the pen position to the first column
    int top = 0;  // from the baseline up to the first row
    int width = 0;
    int rows = 0;
    int advance = 0; // whole pixels, as used for layout
    std::vector<std::uint8_t> coverage;
    std::vector<std::uint32_t> color; // empty unless the face draws this glyph in colour
};

class QEL_API RealizedFont {
public:
    ~RealizedFont();
    // The pixel size at which face's cell (its Windows ascent and descent) is cellHeight.
    static int PixelSizeForCell(FT_FaceRec_* face, int cellHeight);
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    // The engine that made this font, and finds its fallbacks.
    FontEngine& Engine() const { return engine_; }

    // Glyphs are rendered at first use and kept by this font: a reference holds as long as the
    // font.
    const GlyphImage& Glyph(char32_t codePoint) { return GlyphAt(GlyphIndex(codePoint)); }
    const GlyphImage& GlyphAt(unsigned index);
    int Advance(char32_t codePoint) { return Glyph(codePoint).advance; }
    // Glyph indexes, as shaping gives them; 0 is the face's missing-glyph box.
    unsigned GlyphIndex(char32_t codePoint) const;
    bool HasChar(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }
    // The face for HarfBuzz, made at first use; owned by this font.
    hb_font_t* ShapingFont();

    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int PixelSize() const { return pixelSize_; }
    int ExternalLeading() const { return externalLeading_; }
    int AveCharWidth() const { return aveCharWidth_; }
    // The widest advance of the code page's characters.
    int MaxCharWidth();
    bool FixedPitch() const { return fixedPitch_; }
    std::string FamilyName() const;
    // Offsets below (+) the baseline, and line thickness, for underline and strike-out.
    int UnderlineOffset() const { return underlineOffset_; }
    int StrikeOutOffset() const { return strikeOutOffset_; }
    int LineThickness() const { return lineThickness_; }
    bool Emboldened() const { return embolden_; }
    bool Slanted() const { return slant_; }
    bool Antialiased() const { return antialias_; }
    // A face with colour glyphs (colour bitmaps such as CBDT, or colour layers such as COLR).
    bool HasColor() const { return color_; }

private:
    // Only an engine makes fonts, and it keeps each until it goes itself: what the engine keeps
    // by a font's address (its shapings, its fallbacks) cannot outlive the font.
    friend class FontEngine;
    // Takes face, whose pixel size this sets. cellHeight > 0 makes ascent + descent exactly
    // that, as a positive lfHeight asks.
    RealizedFont(FontEngine& engine, FT_FaceRec_* face, int pixelSize, int cellHeight,
                 bool embolden, bool slant, bool antialias);
    void Render(unsigned index, GlyphImage& image) const;
    // A face of fixed-size colour bitmaps only: picks the strike to reduce from and the factor.
    void SelectColorStrike(int cellHeight);
    void TakeColorBitmap(const FT_Bitmap_& bitmap, GlyphImage& image) const;

    FontEngine& engine_;
    FT_FaceRec_* face_;
    int pixelSize_;
    bool embolden_;
    bool slant_;
    bool antialias_;
    bool color_ = false;
    // Colour bitmaps come at their strike's size and are reduced by this to the line's height.
    double bitmapScale_ = 1.0;
    int ascent_ = 0;
    int descent_ = 0;
    int externalLeading_ = 0;
    int aveCharWidth_ = 0;
    int maxCharWidth_ = 0; // worked out at first use
    bool fixedPitch_ = false;
    int underlineOffset_ = 1;
    int strikeOutOffset_ = 0;
    int lineThickness_ = 1;
    hb_font_t* shaping_ = nullptr;
    // The glyph table, by glyph index: a face's Latin letters, digits and punctuation have low
    // indexes and are looked up in the array; the rest are in the map. Its nodes stay put, so
    // references to its glyphs hold as the table grows.
    static constexpr unsigned kLowGlyphs = 256;
    std::array<std::unique_ptr<GlyphImage>, kLowGlyphs> lowGlyphs_;
    std::unordered_map<unsigned, GlyphImage> otherGlyphs_;
    // Glyph indexes of the first 256 code points, asked of FreeType once each: shaping and
    // fallback checks ask for the same Latin characters over and over.
    static constexpr unsigned kUnknownIndex = ~0u;
    mutable std::array<unsigned, 256> latinIndexes_;
};

} // namespace fw
