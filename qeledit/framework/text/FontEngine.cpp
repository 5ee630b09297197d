#include "qeledit/framework/text/FontEngine.h"

#include "qeledit/framework/text/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>
#include <hb-ft.h>

#include <algorithm>
#include <cstring>

namespace fw {

namespace {

constexpr const char* kDefaultFamily = "DejaVu Sans";

// value * pixelSize / unitsPerEm, rounded half up, in 64-bit so that no font overflows it.
int Scale(long value, int pixelSize, int unitsPerEm) {
    if (unitsPerEm <= 0)
        return 0;
    const long long n = static_cast<long long>(value) * pixelSize;
    const long long d = unitsPerEm;
    return static_cast<int>(n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d)));
}

std::string FaceName(const LOGFONTA& font) {
    return std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
}

bool WantsFixedPitch(const LOGFONTA& font) {
    return (font.lfPitchAndFamily & 0x03) == FIXED_PITCH ||
           (font.lfPitchAndFamily & 0xF0) == FF_MODERN;
}

} // namespace

RealizedFont::RealizedFont(FT_FaceRec_* face, int pixelSize, int cellHeight, bool embolden,
                           bool slant, bool antialias)
    : face_(face), pixelSize_(pixelSize), embolden_(embolden), slant_(slant),
      antialias_(antialias) {
    latinIndexes_.fill(kUnknownIndex);
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize_));
    const int em = face_->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        // The Windows metrics, so that cell heights match what Win32 reports for the face.
        ascent_ = Scale(os2->usWinAscent, pixelSize_, em);
        descent_ = Scale(os2->usWinDescent, pixelSize_, em);
        if (hhea) {
            const long gap = hhea->Line_Gap - ((os2->usWinAscent + os2->usWinDescent) -
                                               (hhea->Ascender - hhea->Descender));
            externalLeading_ = std::max(0, Scale(gap, pixelSize_, em));
        }
        aveCharWidth_ = Scale(os2->xAvgCharWidth, pixelSize_, em);
        if (os2->yStrikeoutSize > 0)
            strikeOutOffset_ = -Scale(os2->yStrikeoutPosition, pixelSize_, em);
    } else {
        ascent_ = static_cast<int>((face_->size->metrics.ascender + 63) >> 6);
        descent_ = static_cast<int>((-face_->size->metrics.descender + 63) >> 6);
    }
    if (cellHeight > 0) {
        ascent_ = std::min(ascent_, cellHeight);
        descent_ = cellHeight - ascent_;
    }
    descent_ = std::max(descent_, 0);
    if (aveCharWidth_ <= 0)
        aveCharWidth_ = Advance(U'x');
    else if (embolden_)
        aveCharWidth_ += (pixelSize_ + 12) / 24; // what FT_GlyphSlot_Embolden adds
    if (strikeOutOffset_ == 0)
        strikeOutOffset_ = -(ascent_ / 3);
    underlineOffset_ = std::max(1, Scale(-face_->underline_position, pixelSize_, em));
    lineThickness_ = std::max(1, Scale(face_->underline_thickness, pixelSize_, em));
    fixedPitch_ = FT_IS_FIXED_WIDTH(face_);
}

RealizedFont::~RealizedFont() {
    ForgetFaceGlyphs(face_);
    if (shaping_)
        hb_font_destroy(shaping_);
    FT_Done_Face(face_);
}

namespace {

FT_Int32 LoadFlags(bool antialias) {
    return FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP |
           (antialias ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO);
}

} // namespace

const GlyphImage& RealizedFont::Glyph(char32_t codePoint) {
    return GlyphAt(GlyphIndex(codePoint));
}

unsigned RealizedFont::GlyphIndex(char32_t codePoint) const {
    if (codePoint >= latinIndexes_.size())
        return FT_Get_Char_Index(face_, codePoint);
    unsigned& index = latinIndexes_[codePoint];
    if (index == kUnknownIndex)
        index = FT_Get_Char_Index(face_, codePoint);
    return index;
}

hb_font_t* RealizedFont::ShapingFont() {
    if (!shaping_) {
        shaping_ = hb_ft_font_create_referenced(face_);
        hb_ft_font_set_load_flags(shaping_, LoadFlags(antialias_));
    }
    return shaping_;
}

const GlyphImage& RealizedFont::GlyphAt(unsigned index) {
    const auto found = glyphs_.find(index);
    if (found != glyphs_.end())
        return *found->second;
    const GlyphImage& image =
        CachedGlyph(face_, GlyphStyle{pixelSize_, embolden_, slant_, antialias_}, index);
    glyphs_.emplace(index, &image);
    return image;
}

std::string RealizedFont::FamilyName() const {
    return face_->family_name ? face_->family_name : "";
}

int RealizedFont::MaxCharWidth() {
    if (maxCharWidth_ == 0)
        for (unsigned c = 0x20; c <= 0xFF; ++c)
            maxCharWidth_ = std::max(maxCharWidth_, Advance(static_cast<char32_t>(c)));
    return maxCharWidth_;
}

FontEngine& FontEngine::Instance() {
    static FontEngine engine;
    return engine;
}

FontEngine::FontEngine() = default;

FontEngine::~FontEngine() {
    fonts_.clear();
    if (library_)
        FT_Done_FreeType(library_);
    if (config_)
        FcConfigDestroy(static_cast<FcConfig*>(config_));
}

bool FontEngine::Start() {
    if (started_)
        return library_ && config_;
    started_ = true;
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        failure_ = "No usable font: FreeType could not be initialised";
        return false;
    }
    config_ = FcInitLoadConfigAndFonts();
    if (!config_) {
        failure_ = "No usable font: fontconfig could not load its configuration";
        return false;
    }
    return true;
}

namespace {

bool IsGenericFamily(const std::string& family) {
    for (const char* generic : {"sans", "sans-serif", "serif", "monospace"})
        if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(family.c_str()),
                               reinterpret_cast<const FcChar8*>(generic)) == 0)
            return true;
    return false;
}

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
        if (FcPatternGetString(found, FC_FAMILY, 0, &name) == FcResultMatch && name)
            family = reinterpret_cast<const char*>(name);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return family;
}

} // namespace

bool FontEngine::Find(const std::string& family, const LOGFONTA& font, Match& match) {
    const bool bold = font.lfWeight >= FW_SEMIBOLD;
    const bool italic = font.lfItalic != 0;
    const bool fixed = WantsFixedPitch(font);
    const MatchKey key{family, bold, italic, fixed};
    if (const auto it = matches_.find(key); it != matches_.end()) {
        match = it->second;
        return !match.file.empty();
    }
    auto* config = static_cast<FcConfig*>(config_);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (fixed) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
        FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    Match m;
    if (found && !IsGenericFamily(family) && !HasFamily(found, family)) {
        // A family fontconfig has no face or alias for comes back as its generic sans face, which
        // differs between machines; such a family falls back to our default face instead.
        static const std::string configuredSans = ConfiguredSansFamily(config);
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

FT_FaceRec_* FontEngine::Open(const Match& match) {
    FT_Face face = nullptr;
    if (FT_New_Face(library_, match.file.c_str(), match.index, &face) != 0)
        return nullptr;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

RealizedFont* FontEngine::Realize(const LOGFONTA& font) {
    if (lastRealized_ && std::memcmp(&lastRequest_, &font, sizeof font) == 0)
        return lastRealized_;
    if (!Start())
        return nullptr;
    const RequestKey request{FaceName(font),    font.lfHeight,        font.lfWidth,
                             font.lfEscapement, font.lfOrientation,   font.lfWeight,
                             font.lfItalic,     font.lfUnderline,     font.lfStrikeOut,
                             font.lfCharSet,    font.lfOutPrecision,  font.lfClipPrecision,
                             font.lfQuality,    font.lfPitchAndFamily};
    RealizedFont* realized = nullptr;
    if (const auto it = requests_.find(request); it != requests_.end()) {
        realized = it->second;
    } else {
        realized = RealizeNew(font);
        if (realized == nullptr)
            return nullptr;
        requests_.emplace(request, realized);
    }
    std::memcpy(&lastRequest_, &font, sizeof font);
    lastRealized_ = realized;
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
    const long long height = font.lfHeight;
    if (height < 0) {
        pixelSize = static_cast<int>(std::min<long long>(-height, kMaxPixelSize));
    } else if (height > 0) {
        cellHeight = static_cast<int>(std::min<long long>(height, kMaxPixelSize));
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        long cell = face->ascender - face->descender;
        if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
            cell = os2->usWinAscent + os2->usWinDescent;
        pixelSize =
            cell > 0 ? Scale(face->units_per_EM, cellHeight, static_cast<int>(cell)) : cellHeight;
    }
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const bool embolden = font.lfWeight >= FW_SEMIBOLD && match.weight < FC_WEIGHT_DEMIBOLD;
    const bool slant = font.lfItalic != 0 && match.slant == FC_SLANT_ROMAN;
    const bool antialias = font.lfQuality != NONANTIALIASED_QUALITY;
    return Sized(match, face, pixelSize, cellHeight, embolden, slant, antialias);
}

RealizedFont* FontEngine::Sized(const Match& match, FT_FaceRec_* face, int pixelSize,
                                int cellHeight, bool embolden, bool slant, bool antialias) {
    const Key key{match.file, match.index, pixelSize, cellHeight, embolden, slant, antialias};
    if (const auto it = fonts_.find(key); it != fonts_.end()) {
        FT_Done_Face(face);
        return it->second.get();
    }
    auto realized =
        std::make_unique<RealizedFont>(face, pixelSize, cellHeight, embolden, slant, antialias);
    RealizedFont* result = realized.get();
    fonts_.emplace(key, std::move(realized));
    return result;
}

RealizedFont* FontEngine::Fallback(RealizedFont& base, char32_t codePoint) {
    const auto cacheKey = std::pair{&base, codePoint};
    if (const auto it = fallbacks_.find(cacheKey); it != fallbacks_.end())
        return it->second;
    RealizedFont*& result = fallbacks_[cacheKey];
    auto* config = static_cast<FcConfig*>(config_);
    FcPattern* pattern = FcPatternCreate();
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
    FcFontSet* sorted = FcFontSort(config, pattern, FcTrue, nullptr, &sortResult);
    for (int i = 0; sorted && i < sorted->nfont && !result; ++i) {
        FcPattern* candidate = sorted->fonts[i];
        FcCharSet* has = nullptr;
        if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &has) != FcResultMatch ||
            !FcCharSetHasChar(has, codePoint))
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
        if (FT_Get_Char_Index(face, codePoint) == 0) {
            FT_Done_Face(face);
            continue;
        }
        result = Sized(m, face, base.PixelSize(), 0, base.Emboldened(), base.Slanted(),
                       base.Antialiased());
        if (result == &base)
            result = nullptr;
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    return result;
}

bool FontEngine::Available(std::string* reason) {
    const bool ok = Realize(LOGFONTA{}) != nullptr;
    if (!ok && reason)
        *reason = failure_;
    return ok;
}

} // namespace fw
