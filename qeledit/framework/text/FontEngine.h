#pragma once
// FreeType and fontconfig behind the GDI fonts: finds the face file for a LOGFONTA, sizes it,
// and caches the rendered glyphs. Realized fonts live as long as the engine. A character the
// face lacks comes from a fallback face that fontconfig picks for it (Fallback); TextShaper
// shapes with HarfBuzz on these faces.

#include "qeledit/framework/text/LogFont.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace fw {

// A glyph's coverage (0..255), placed relative to the pen position on the baseline.
struct GlyphImage {
    int left = 0; // from the pen position to the first column
    int top = 0;  // from the baseline up to the first row
    int width = 0;
    int rows = 0;
    int advance = 0; // whole pixels, as used for layout
    std::vector<std::uint8_t> coverage;
};

class RealizedFont {
public:
    // cellHeight > 0 makes ascent + descent exactly that, as a positive lfHeight asks.
    RealizedFont(FT_FaceRec_* face, int pixelSize, int cellHeight, bool embolden, bool slant,
                 bool antialias);
    ~RealizedFont();
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    const GlyphImage& Glyph(char32_t codePoint);
    int Advance(char32_t codePoint) { return Glyph(codePoint).advance; }
    // Glyph indexes, as shaping gives them; 0 is the face's missing-glyph box.
    unsigned GlyphIndex(char32_t codePoint) const;
    bool HasChar(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }
    const GlyphImage& GlyphAt(unsigned index);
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

private:
    FT_FaceRec_* face_;
    int pixelSize_;
    bool embolden_;
    bool slant_;
    bool antialias_;
    int ascent_ = 0;
    int descent_ = 0;
    int externalLeading_ = 0;
    int aveCharWidth_ = 0;
    int maxCharWidth_ = 0;
    bool fixedPitch_ = false;
    int underlineOffset_ = 1;
    int strikeOutOffset_ = 0;
    int lineThickness_ = 1;
    std::unordered_map<unsigned, const GlyphImage*> glyphs_; // by glyph index, in the glyph cache
    hb_font_t* shaping_ = nullptr;
    // Glyph indexes of the first 256 code points, asked of FreeType once each: shaping and
    // fallback checks ask for the same Latin characters over and over.
    static constexpr unsigned kUnknownIndex = ~0u;
    mutable std::array<unsigned, 256> latinIndexes_;
};

class FontEngine {
public:
    static FontEngine& Instance();
    ~FontEngine();

    // nullptr when no face at all can be loaded; the reason is kept for Available.
    RealizedFont* Realize(const LOGFONTA& font);
    bool Available(std::string* reason);
    // A font at the size and style of base whose face has the character, for text base cannot
    // show; nullptr when fontconfig knows none. Answers are cached per character.
    RealizedFont* Fallback(RealizedFont& base, char32_t codePoint);

    // Character height for a LOGFONTA of lfHeight 0.
    static constexpr int kDefaultPixelSize = 12;
    // Larger sizes are drawn at this size, so that one glyph cannot exhaust memory.
    static constexpr int kMaxPixelSize = 1024;

private:
    FontEngine();
    bool Start();
    struct Match {
        std::string file;
        int index = 0;
        int weight = 0;
        int slant = 0;
    };
    bool Find(const std::string& family, const LOGFONTA& font, Match& match);
    FT_FaceRec_* Open(const Match& match);
    RealizedFont* RealizeNew(const LOGFONTA& font);
    RealizedFont* Sized(const Match& match, FT_FaceRec_* face, int pixelSize, int cellHeight,
                        bool embolden, bool slant, bool antialias);

    FT_LibraryRec_* library_ = nullptr;
    void* config_ = nullptr;
    bool started_ = false;
    std::string failure_;
    // family, bold, italic, fixed pitch
    using MatchKey = std::tuple<std::string, bool, bool, bool>;
    std::map<MatchKey, Match> matches_;
    // file, index, pixel size, cell height, embolden, slant, antialias
    using Key = std::tuple<std::string, int, int, int, bool, bool, bool>;
    std::map<Key, std::unique_ptr<RealizedFont>> fonts_;
    // Every field of a LOGFONTA realized before: the same request needs no face opened again.
    using RequestKey = std::tuple<std::string, LONG, LONG, LONG, LONG, LONG, BYTE, BYTE, BYTE, BYTE,
                                  BYTE, BYTE, BYTE, BYTE>;
    std::map<RequestKey, RealizedFont*> requests_;
    // The request answered last, byte for byte: controls ask for the same font over and over.
    LOGFONTA lastRequest_{};
    RealizedFont* lastRealized_ = nullptr;
    std::map<std::pair<RealizedFont*, char32_t>, RealizedFont*> fallbacks_;
};

} // namespace fw
