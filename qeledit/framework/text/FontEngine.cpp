/*
 * Turns a font request into a sized font in two steps: fontconfig names a file for the family and
 * style, and FreeType opens it. Realize answers a repeated request from a map and otherwise goes
 * through Find, Open and Sized, where requests that come to the same face and size end in one
 * font. The fallback searches join that path at Open, with files taken from fontconfig's sorted
 * list. An open face belongs to the code that opened it until Sized takes it over. Start has to
 * succeed before the library or the configuration is used, so the fallbacks count on a base font
 * that came from Realize.
 */
#include "qeledit/framework/text/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <algorithm>
#include <cstring>

namespace fw {

namespace {

constexpr const char* kDefaultFamily = "DejaVu Sans";

// A name that fills the 32 bytes has no terminator, so the length is bounded here.
std::string FaceName(const LOGFONTA& font) {
    return std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
}

// The low two bits hold the pitch and the high four the family. 0x30 (FF_MODERN with the default
// pitch) counts as fixed just as 0x01 does.
bool WantsFixedPitch(const LOGFONTA& font) {
    return (font.lfPitchAndFamily & 0x03) == FIXED_PITCH ||
           (font.lfPitchAndFamily & 0xF0) == FF_MODERN;
}

} // namespace

FontEngine& FontEngine::Instance() {
    static FontEngine engine;
    return engine;
}

FontEngine::FontEngine() = default;

FontEngine::~FontEngine() {
    // The fonts go before the library: their destructors call FT_Done_Face, which must not run on
    // faces that FT_Done_FreeType has already taken down.
    fonts_.clear();
    if (shapingBuffer_)
        hb_buffer_destroy(shapingBuffer_);
    if (library_)
        FT_Done_FreeType(library_);
    if (config_)
        FcConfigDestroy(static_cast<FcConfig*>(config_));
}

// The first call decides for the engine's lifetime: started_ is set before the attempt, so a
// failure is not tried again and its text stays in failure_.
bool FontEngine::Start() {
    if (started_)
        return library_ && config_;
    started_ = true;
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        failure_ = "No usable font: FreeType could not be initialised";
        return false;
    }
    // This configuration belongs to the engine, which passes it to the fontconfig calls explicitly
    // and destroys it at the end.
    config_ = FcInitLoadConfigAndFonts();
    if (!config_) {
        failure_ = "No usable font: fontconfig could not load its configuration";
        return false;
    }
    return true;
}

namespace {

// A generic name is answered with a real family, so a result that does not carry the name is no
// sign that the request failed. Find uses this to leave such requests alone.
bool IsGenericFamily(const std::string& family) {
    for (const char* generic : {"sans", "sans-serif", "serif", "monospace"})
        if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(family.c_str()),
                               reinterpret_cast<const FcChar8*>(generic)) == 0)
            return true;
    return false;
}

// A face can list several family names, such as localised ones, so the values are walked until
// fontconfig has no more. Case does not count.
bool HasFamily(FcPattern* found, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0)
            return true;
    return false;
}

// The family fontconfig gives a plain "sans" request: what it answers with for a family it has
// no rule for.
std::string ConfiguredSansFamily(FcConfig* config) {
    std::string family;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* found = FcFontMatch(config, pattern, &result)) {
        FcChar8* name = nullptr;
        // The name points into the found pattern, so it is copied before that pattern is
        // destroyed. With no match the result stays empty, and Find then skips its comparison.
        if (FcPatternGetString(found, FC_FAMILY, 0, &name) == FcResultMatch && name)
            family = reinterpret_cast<const char*>(name);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return family;
}

} // namespace

// Fills match with the file for one family and returns false when there is none. Weights come down
// to two: 600 and up asks for bold, and 500 or 300 for regular.
bool FontEngine::Find(const std::string& family, const LOGFONTA& font, Match& match) {
    const bool bold = font.lfWeight >= FW_SEMIBOLD;
    const bool italic = font.lfItalic != 0;
    const bool fixed = WantsFixedPitch(font);
    const MatchKey key{family, bold, italic, fixed};
    // An entry with an empty file records a search that found nothing, so an absent family costs
    // one fontconfig match.
    if (const auto it = matches_.find(key); it != matches_.end()) {
        match = it->second;
        return !match.file.empty();
    }
    auto* config = static_cast<FcConfig*>(config_);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (fixed) {
        // Added after the wanted family, so it ranks second: a fixed-pitch family that is missing
        // can come back as a monospace face, which the test against the sans family below lets
        // through.
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
        FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // This is a preference to fontconfig, not a filter; Open checks the face itself.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to be done: the configuration's rules first, then the
    // defaults for what they left open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    Match m;
    if (found && !IsGenericFamily(family) && !HasFamily(found, family)) {
        // A family fontconfig has no face or alias for comes back as its generic sans face, which
        // differs between machines; such a family falls back to our default face instead.
        const std::string& configuredSans = ConfiguredSans();
        // An alias survives this test. If Arial is answered with Liberation Sans while the
        // configured sans is DejaVu Sans, the face is kept; if the answer is DejaVu Sans itself,
        // it is dropped.
        if (!configuredSans.empty() && HasFamily(found, configuredSans)) {
            FcPatternDestroy(found);
            found = nullptr;
        }
    }
    if (found) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file)
            m.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(found, FC_INDEX, 0, &m.index);
        // The weight and slant found, not those asked for, are kept so that RealizeNew can tell
        // what has to be synthesised. A face that states neither counts as regular and upright.
        if (FcPatternGetInteger(found, FC_WEIGHT, 0, &m.weight) != FcResultMatch)
            m.weight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(found, FC_SLANT, 0, &m.slant) != FcResultMatch)
            m.slant = FC_SLANT_ROMAN;
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    matches_[key] = m;
    match = m;
    return !m.file.empty();
}

// The caller owns the face returned. It is nullptr when FreeType cannot open the file or the face
// cannot be sized.
FT_FaceRec_* FontEngine::Open(const Match& match) {
    FT_Face face = nullptr;
    if (FT_New_Face(library_, match.file.c_str(), match.index, &face) != 0)
        return nullptr;
    // Colour bitmap faces (emoji) have fixed sizes only; the font reduces their strikes.
    const bool colorBitmaps = FT_HAS_COLOR(face) && face->num_fixed_sizes > 0;
    // An outline face needs a nonzero em, because sizes and metrics are computed as fractions of
    // it. Monochrome bitmap faces are turned away here too.
    if (!colorBitmaps && (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

RealizedFont* FontEngine::Realize(const LOGFONTA& font) {
    if (!Start())
        return nullptr;
    const RequestKey request{FaceName(font),    font.lfHeight,        font.lfWidth,
                             font.lfEscapement, font.lfOrientation,   font.lfWeight,
                             font.lfItalic,     font.lfUnderline,     font.lfStrikeOut,
                             font.lfCharSet,    font.lfOutPrecision,  font.lfClipPrecision,
                             font.lfQuality,    font.lfPitchAndFamily};
    if (const auto it = requests_.find(request); it != requests_.end())
        return it->second;
    RealizedFont* realized = RealizeNew(font);
    // A failure is not stored, so the next call goes through the search again, with Find answering
    // from its own map.
    if (realized != nullptr)
        requests_.emplace(request, realized);
    return realized;
}

RealizedFont* FontEngine::RealizeNew(const LOGFONTA& font) {
    std::string family = FaceName(font);
    if (family.empty())
        family = WantsFixedPitch(font) ? "monospace" : kDefaultFamily;
    Match match;
    FT_Face face = nullptr;
    // The requested face, then the default one, then whatever sans face there is.
    for (const std::string& name : {family, std::string(kDefaultFamily), std::string("sans")}) {
        if (Find(name, font, match))
            face = Open(match);
        if (face)
            break;
    }
    if (!face) {
        failure_ = "No usable font: fontconfig found no font file that FreeType can open for \"" +
                   family + "\"";
        return nullptr;
    }
    int pixelSize = kDefaultPixelSize;
    int cellHeight = 0;
    // Widened before it is negated, since the most negative 32-bit value has no positive
    // counterpart.
    const long long height = font.lfHeight;
    if (height < 0) {
        pixelSize = static_cast<int>(std::min<long long>(-height, kMaxPixelSize));
    } else if (height > 0) {
        cellHeight = static_cast<int>(std::min<long long>(height, kMaxPixelSize));
        pixelSize = RealizedFont::PixelSizeForCell(face, cellHeight);
    }
    // A very small cell can round to a pixel size of 0, which FreeType could not draw at.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Styles are synthesised where the face falls short of the request. lfWeight and match.weight
    // use different scales, so each is compared with a constant of its own. An oblique face
    // already counts as slanted.
    const bool embolden = font.lfWeight >= FW_SEMIBOLD && match.weight < FC_WEIGHT_DEMIBOLD;
    const bool slant = font.lfItalic != 0 && match.slant == FC_SLANT_ROMAN;
    const bool antialias = font.lfQuality != NONANTIALIASED_QUALITY;
    return Sized(match, face, pixelSize, cellHeight, embolden, slant, antialias);
}

// Takes over the face in either case: the new font keeps it, or it is closed because an equal font
// exists. Weights 600 and 700 on one bold file, for example, give the same key and share a font.
RealizedFont* FontEngine::Sized(const Match& match, FT_FaceRec_* face, int pixelSize,
                                int cellHeight, bool embolden, bool slant, bool antialias) {
    const Key key{match.file, match.index, pixelSize, cellHeight, embolden, slant, antialias};
    if (const auto it = fonts_.find(key); it != fonts_.end()) {
        FT_Done_Face(face);
        return it->second.get();
    }
    std::unique_ptr<RealizedFont> realized(
        new RealizedFont(*this, face, pixelSize, cellHeight, embolden, slant, antialias));
    // The font lives on the heap, so this pointer holds after the move into the map and while the
    // map grows.
    RealizedFont* result = realized.get();
    fonts_.emplace(key, std::move(realized));
    return result;
}

RealizedFont* FontEngine::Fallback(RealizedFont& base, char32_t codePoint) {
    return FindFallback(base, codePoint, false);
}

RealizedFont* FontEngine::ColorFallback(RealizedFont& base, char32_t codePoint) {
    // A colour base with the character needs no search. A monochrome base that has it is still
    // passed over, as the emoji form is wanted.
    if (base.HasColor() && base.HasChar(codePoint))
        return &base;
    return FindFallback(base, codePoint, true);
}

RealizedFont* FontEngine::FindFallback(RealizedFont& base, char32_t codePoint, bool color) {
    // The two searches can answer the same font and character differently, so their results are
    // kept apart.
    auto& cache = color ? colorFallbacks_ : fallbacks_;
    const auto cacheKey = std::pair{&base, codePoint};
    if (const auto it = cache.find(cacheKey); it != cache.end())
        return it->second;
    // The entry starts as nullptr, so a search without success is remembered as well. The
    // reference stays valid because std::map does not move its nodes.
    RealizedFont*& result = cache[cacheKey];
    auto* config = static_cast<FcConfig*>(config_);
    FcPattern* pattern = FcPatternCreate();
    // Leading with the base's family makes fontconfig prefer faces close to it.
    const std::string family = base.FamilyName();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codePoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcCharSetDestroy(wanted);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult sortResult = FcResultNoMatch;
    // The faces in fontconfig's order of preference; the first scalable one that has the
    // character wins.
    // Trimming drops the faces that add nothing to those before them, which a colour face
    // with the character may be.
    FcFontSet* sorted = FcFontSort(config, pattern, color ? FcFalse : FcTrue, nullptr, &sortResult);
    for (int i = 0; sorted && i < sorted->nfont && !result; ++i) {
        FcPattern* candidate = sorted->fonts[i];
        FcCharSet* has = nullptr;
        // The sorted list is ordered by preference but still holds faces without the character, so
        // their character sets are tested one by one.
        if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &has) != FcResultMatch ||
            !FcCharSetHasChar(has, codePoint))
            continue;
        FcBool hasColor = FcFalse;
        if (color &&
            (FcPatternGetBool(candidate, FC_COLOR, 0, &hasColor) != FcResultMatch || !hasColor))
            continue;
        Match m;
        FcChar8* file = nullptr;
        if (FcPatternGetString(candidate, FC_FILE, 0, &file) != FcResultMatch || !file)
            continue;
        m.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(candidate, FC_INDEX, 0, &m.index);
        FT_Face face = Open(m);
        if (!face)
            continue;
        // The file has the last word: its own character map may lack what fontconfig's data
        // promised.
        if (FT_Get_Char_Index(face, codePoint) == 0) {
            FT_Done_Face(face);
            continue;
        }
        // A colour face (emoji) is sized to the line it stands in, whatever its own metrics.
        const int cellHeight = FT_HAS_COLOR(face) ? base.Ascent() + base.Descent() : 0;
        result = Sized(m, face, base.PixelSize(), cellHeight, base.Emboldened(), base.Slanted(),
                       base.Antialiased());
        // Sized can hand back base itself, which is no help for a character it cannot show.
        // Clearing the result lets the loop go on to the next candidate.
        if (result == &base || (color && !result->HasColor()))
            result = nullptr;
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    return result;
}

// The optional tells "not asked yet" from an empty answer, so fontconfig is asked once even if it
// names no family.
const std::string& FontEngine::ConfiguredSans() {
    if (!configuredSans_)
        configuredSans_ = ConfiguredSansFamily(static_cast<FcConfig*>(config_));
    return *configuredSans_;
}

hb_buffer_t* FontEngine::ShapingBuffer() {
    if (!shapingBuffer_)
        shapingBuffer_ = hb_buffer_create();
    return shapingBuffer_;
}

// Runs the whole path with a default request, which asks for the default family at 12 pixels. The
// font made stays for later use, and reason is left untouched on success.
bool FontEngine::Available(std::string* reason) {
    const bool ok = Realize(LOGFONTA{}) != nullptr;
    if (!ok && reason)
        *reason = failure_;
    return ok;
}

} // namespace fw
