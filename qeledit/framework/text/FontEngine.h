#pragma once
// FreeType and fontconfig behind the GDI fonts: finds the face file for a LOGFONTA and sizes it
// (RealizedFont). A character the face lacks comes from a fallback face that fontconfig picks
// for it (Fallback); TextShaper shapes with HarfBuzz on these faces.
//
// The caches of the text layer. The engine owns every realized font and each cache lives in its
// owner, so nothing outlives what it points into: fonts live as long as their engine.
//
// cache                    key                          invalidated by         bounded by
// -----------------------  ---------------------------  ---------------------  ----------------
// FontEngine::fonts_       face file and index, pixel   owns the fonts: freed  the faces and
//                          size, cell height, style     with the engine        sizes asked for
// FontEngine::requests_    every field of a LOGFONTA    nothing: one request,  the requests
//                                                       one font               made
// FontEngine::matches_     family, bold, italic,        nothing: fontconfig's  the families
//                          fixed pitch                  setup is loaded once   asked for
// FontEngine::             -                            nothing                one name
//   configuredSans_
// FontEngine::fallbacks_   font, code point             freed with the fonts   the characters
//                                                                              fonts lack
// FontEngine::             font, code point             freed with the fonts   the emoji drawn
//   colorFallbacks_
// FontEngine::shapings_    font, direction, text        freed with the fonts;  2048 texts of at
//   (ShapeMemo)                                         the least recently     most 64 chars
//                                                       used entry gives way
// RealizedFont glyph       glyph index                  freed with its font    the glyphs it
//   table                                                                      draws
// RealizedFont::           code point below 256         freed with its font    256 indexes
//   latinIndexes_
// RealizedFont::           -                            freed with its font    one value
//   maxCharWidth_
// BlendCoverage's memo     ink, background pixel        either one changing    256 mixes
//   (one per thread)
//
// Not caches, but kept between calls: each font's HarfBuzz font and the engine's one HarfBuzz
// buffer, freed with their owners.
//
// Shaping results are std::shared_ptr<const ShapedText>: a result stays as it is while its
// holder keeps it, whatever is shaped or forgotten meanwhile.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/text/LogFont.h"
#include "qeledit/framework/text/RealizedFont.h"
#include "qeledit/framework/text/ShapeMemo.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

struct FT_LibraryRec_;
struct hb_buffer_t;

namespace fw {

class QEL_API FontEngine {
public:
    // The engine of the program; the GDI's fonts come from it.
    static FontEngine& Instance();
    // An engine of one's own, whose fonts go with it.
    FontEngine();
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    // nullptr when no face at all can be loaded; the reason is kept for Available. The font
    // lives as long as the engine.
    RealizedFont* Realize(const LOGFONTA& font);
    bool Available(std::string* reason);
    // A font at the size and style of base (one of this engine's) whose face has the
    // character, for text base cannot show; nullptr when fontconfig knows none.
    RealizedFont* Fallback(RealizedFont& base, char32_t codePoint);
    // The same from a face that draws in colour (emoji), for a character shown as emoji;
    // nullptr when fontconfig knows no colour face with it.
    RealizedFont* ColorFallback(RealizedFont& base, char32_t codePoint);

    // The shapings of the short texts shaped last with this engine's fonts.
    ShapeMemo& Shapings() { return shapings_; }
    // One HarfBuzz buffer, cleared for each run: shaping is on the GUI thread, and this keeps
    // an edit's small reshapes free of allocation.
    hb_buffer_t* ShapingBuffer();

    // Character height for a LOGFONTA of lfHeight 0.
    static constexpr int kDefaultPixelSize = 12;
    // Larger sizes are drawn at this size, so that one glyph cannot exhaust memory.
    static constexpr int kMaxPixelSize = 1024;

private:
    bool Start();
    struct Match {
        std::string file;
        int index = 0;
        int weight = 0;
        int slant = 0;
    };
    bool Find(const std::string& family, const LOGFONTA& font, Match& match);
    const std::string& ConfiguredSans();
    FT_FaceRec_* Open(const Match& match);
    RealizedFont* RealizeNew(const LOGFONTA& font);
    RealizedFont* FindFallback(RealizedFont& base, char32_t codePoint, bool color);
    RealizedFont* Sized(const Match& match, FT_FaceRec_* face, int pixelSize, int cellHeight,
                        bool embolden, bool slant, bool antialias);

    FT_LibraryRec_* library_ = nullptr;
    void* config_ = nullptr;
    hb_buffer_t* shapingBuffer_ = nullptr;
    bool started_ = false;
    std::string failure_;
    // family, bold, italic, fixed pitch
    using MatchKey = std::tuple<std::string, bool, bool, bool>;
    std::map<MatchKey, Match> matches_;
    std::optional<std::string> configuredSans_;
    // What a font is: file, index, pixel size, cell height, embolden, slant, antialias. Requests
    // that come to the same face and size share one font, and so its glyphs.
    using Key = std::tuple<std::string, int, int, int, bool, bool, bool>;
    std::map<Key, std::unique_ptr<RealizedFont>> fonts_;
    // Every field of a LOGFONTA realized before: the same request needs no face opened again.
    using RequestKey = std::tuple<std::string, LONG, LONG, LONG, LONG, LONG, BYTE, BYTE, BYTE, BYTE,
                                  BYTE, BYTE, BYTE, BYTE>;
    std::map<RequestKey, RealizedFont*> requests_;
    std::map<std::pair<RealizedFont*, char32_t>, RealizedFont*> fallbacks_;
    std::map<std::pair<RealizedFont*, char32_t>, RealizedFont*> colorFallbacks_;
    // Its entries point at fonts, so it goes first.
    ShapeMemo shapings_;
};

} // namespace fw
