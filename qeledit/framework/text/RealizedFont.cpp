#include "qeledit/framework/text/RealizedFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>

#include <algorithm>

namespace fw {

namespace {

// value * pixelSize / unitsPerEm, rounded half up, in 64-bit so that no font overflows it.
int Scale(long value, int pixelSize, int unitsPerEm) {
    if (unitsPerEm <= 0)
        return 0;
    const long long n = static_cast<long long>(value) * pixelSize;
    const long long d = unitsPerEm;
    return static_cast<int>(n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d)));
}

} // namespace

RealizedFont::RealizedFont(FontEngine& engine, FT_FaceRec_* face, int pixelSize, int cellHeight,
                           bool embolden, bool slant, bool antialias)
    : engine_(engine), face_(face), pixelSize_(pixelSize), embolden_(embolden), slant_(slant),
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

int RealizedFont::PixelSizeForCell(FT_FaceRec_* face, int cellHeight) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    long cell = face->ascender - face->descender;
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
        cell = os2->usWinAscent + os2->usWinDescent;
    return cell > 0 ? Scale(face->units_per_EM, cellHeight, static_cast<int>(cell)) : cellHeight;
}

RealizedFont::~RealizedFont() {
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
    if (index < kLowGlyphs) {
        std::unique_ptr<GlyphImage>& low = lowGlyphs_[index];
        if (!low) {
            low = std::make_unique<GlyphImage>();
            Render(index, *low);
        }
        return *low;
    }
    auto [it, made] = otherGlyphs_.try_emplace(index);
    if (made)
        Render(index, it->second);
    return it->second;
}

void RealizedFont::Render(unsigned index, GlyphImage& image) const {
    if (FT_Load_Glyph(face_, index, LoadFlags(antialias_)) != 0) {
        image.advance = pixelSize_ / 2;
        return;
    }
    FT_GlyphSlot slot = face_->glyph;
    if (embolden_)
        FT_GlyphSlot_Embolden(slot);
    if (slant_)
        FT_GlyphSlot_Oblique(slot);
    image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, antialias_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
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
        for (int x = 0; x < image.width; ++x)
            out[x] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                         ? (((row[x / 8] >> (7 - x % 8)) & 1) ? 255 : 0)
                         : row[x];
    }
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

} // namespace fw
