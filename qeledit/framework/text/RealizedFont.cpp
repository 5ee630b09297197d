/*
 * Sizes one face, derives its line metrics and turns its glyphs into images. The constructor fixes
 * the size, the metrics and, for bitmap colour faces, the strike and its scale; the later calls
 * rely on these. GlyphAt renders a glyph on first use and keeps it, failures included. FreeType
 * loads glyphs into one slot per face, so Render copies the pixels out before another load
 * replaces them. Shaping uses the same face and load flags as rendering, so the advances of both
 * come from the same hinting.
 */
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
    // A bitmap-only face may have an em of 0; its scaled values then come out as 0.
    if (unitsPerEm <= 0)
        return 0;
    const long long n = static_cast<long long>(value) * pixelSize;
    const long long d = unitsPerEm;
    // Negative values are mirrored, so halves move away from zero: 3 units at 1 pixel in a 2-unit
    // em give 2, and -3 give -2.
    return static_cast<int>(n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d)));
}

int Round(double value) {
    return static_cast<int>(value >= 0 ? value + 0.5 : value - 0.5);
}

} // namespace

// Takes over the face, which the destructor releases. A cellHeight of 0 means that the face's own
// metrics decide the height of the line.
RealizedFont::RealizedFont(FontEngine& engine, FT_FaceRec_* face, int pixelSize, int cellHeight,
                           bool embolden, bool slant, bool antialias)
    : engine_(engine), face_(face), pixelSize_(pixelSize), embolden_(embolden), slant_(slant),
      antialias_(antialias) {
    // A marker apart from 0 is needed, because 0 is FreeType's real answer for a character the
    // face lacks.
    latinIndexes_.fill(kUnknownIndex);
    color_ = FT_HAS_COLOR(face_);
    // A width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize_));
    const int em = face_->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
    if (color_ && !FT_IS_SCALABLE(face_)) {
        // Fixed-size colour bitmaps: the strike's own metrics, reduced as its glyphs are.
        SelectColorStrike(cellHeight > 0 ? cellHeight : pixelSize_);
        // FreeType's metrics are in 1/64 pixel, and its descender is negative below the baseline,
        // hence the sign change for the descent.
        ascent_ = Round(face_->size->metrics.ascender / 64.0 * bitmapScale_);
        descent_ = Round(-face_->size->metrics.descender / 64.0 * bitmapScale_);
    } else if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        // The Windows metrics, so that cell heights match what Win32 reports for the face.
        ascent_ = Scale(os2->usWinAscent, pixelSize_, em);
        descent_ = Scale(os2->usWinDescent, pixelSize_, em);
        if (hhea) {
            // The Win32 rule for external leading: the line gap less what the Windows metrics
            // already add over the hhea ones. With a gap of 200, Windows metrics of 2300 and hhea
            // metrics of 2200, 100 units remain.
            const long gap = hhea->Line_Gap - ((os2->usWinAscent + os2->usWinDescent) -
                                               (hhea->Ascender - hhea->Descender));
            externalLeading_ = std::max(0, Scale(gap, pixelSize_, em));
        }
        aveCharWidth_ = Scale(os2->xAvgCharWidth, pixelSize_, em);
        // Font units count upwards from the baseline and the offsets here downwards, so the sign
        // is turned.
        if (os2->yStrikeoutSize > 0)
            strikeOutOffset_ = -Scale(os2->yStrikeoutPosition, pixelSize_, em);
    } else {
        // Rounded up so that the line holds the whole glyph: 11.2 pixels is 717, and (717 + 63) >>
        // 6 gives 12.
        ascent_ = static_cast<int>((face_->size->metrics.ascender + 63) >> 6);
        descent_ = static_cast<int>((-face_->size->metrics.descender + 63) >> 6);
    }
    if (cellHeight > 0) {
        // Makes ascent and descent add up to the cell asked for, with the descent taking the
        // rounding error: 13 and 4 in a 16-pixel cell become 13 and 3.
        ascent_ = std::min(ascent_, cellHeight);
        descent_ = cellHeight - ascent_;
    }
    descent_ = std::max(descent_, 0);
    // Asked for this late because the size and the strike's scale have to be settled before a
    // glyph is measured.
    if (aveCharWidth_ <= 0)
        aveCharWidth_ = Advance(U'x');
    else if (embolden_)
        aveCharWidth_ += (pixelSize_ + 12) / 24; // what FT_GlyphSlot_Embolden adds
    // Still 0 when the face gave no usable position. A third of the ascent stands in: 12 gives -4,
    // four pixels above the baseline.
    if (strikeOutOffset_ == 0)
        strikeOutOffset_ = -(ascent_ / 3);
    // At least one pixel below the baseline and one pixel thick, so that an underline stays
    // visible at small sizes where both would round to 0.
    underlineOffset_ = std::max(1, Scale(-face_->underline_position, pixelSize_, em));
    lineThickness_ = std::max(1, Scale(face_->underline_thickness, pixelSize_, em));
    fixedPitch_ = FT_IS_FIXED_WIDTH(face_);
}

// On an early return the scale keeps its value, so glyphs are not resized.
void RealizedFont::SelectColorStrike(int cellHeight) {
    if (face_->num_fixed_sizes <= 0 || cellHeight <= 0)
        return;
    // The smallest strike at least as tall as the line, else the tallest: reducing keeps detail
    // that enlarging would have to invent.
    int best = 0;
    // With strikes of 32, 64 and 128 and a line of 40, 64 replaces 32 for being tall enough, and
    // 128 is passed over for being taller than 64. The scale then becomes 40 / 64 = 0.625.
    for (int i = 1; i < face_->num_fixed_sizes; ++i) {
        const int height = face_->available_sizes[i].height;
        const int bestHeight = face_->available_sizes[best].height;
        if (bestHeight < cellHeight ? height > bestHeight
                                    : height >= cellHeight && height < bestHeight)
            best = i;
    }
    if (FT_Select_Size(face_, best) != 0)
        return;
    const int strikeHeight = face_->available_sizes[best].height;
    if (strikeHeight > 0)
        bitmapScale_ = static_cast<double>(cellHeight) / strikeHeight;
}

// The reverse of the constructor's metrics, so it must choose between the Windows and the face's
// own values by the same test. With an em of 2048 and a cell of 2384 units, a 16-pixel cell gives
// 2048 * 16 / 2384, rounded to 14. It is static because the size is needed before the font exists.
int RealizedFont::PixelSizeForCell(FT_FaceRec_* face, int cellHeight) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    long cell = face->ascender - face->descender;
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
        cell = os2->usWinAscent + os2->usWinDescent;
    return cell > 0 ? Scale(face->units_per_EM, cellHeight, static_cast<int>(cell)) : cellHeight;
}

RealizedFont::~RealizedFont() {
    // The HarfBuzz font holds its own reference to the face, so the face is freed when both
    // references are gone.
    if (shaping_)
        hb_font_destroy(shaping_);
    FT_Done_Face(face_);
}

namespace {

FT_Int32 LoadFlags(bool antialias, bool color) {
    // A colour face's glyphs are its bitmaps or its coloured layers, which FT_LOAD_NO_BITMAP
    // would refuse.
    if (color)
        return FT_LOAD_COLOR | (antialias ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO);
    return FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP |
           (antialias ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO);
}

// FreeType's BGRA bitmap (premultiplied, rows pitch bytes apart) reduced or kept to width x rows
// by averaging the area each target pixel covers, so that a 128-pixel emoji stays smooth at 14.
std::vector<std::uint32_t> ResampleColor(const FT_Bitmap& bitmap, int width, int rows) {
    // width and rows must be at least 1, as the steps below divide by them; TakeColorBitmap sees
    // to that.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * rows);
    const int sourceWidth = static_cast<int>(bitmap.width);
    const int sourceRows = static_cast<int>(bitmap.rows);
    const double sx = static_cast<double>(sourceWidth) / width;
    const double sy = static_cast<double>(sourceRows) / rows;
    for (int y = 0; y < rows; ++y) {
        const double y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < width; ++x) {
            // Target pixel x covers the source from x0 to x1. Reducing 128 to 14 makes a step of
            // about 9.14, so the first pixel takes nine source columns whole and 0.14 of the
            // tenth.
            const double x0 = x * sx, x1 = (x + 1) * sx;
            double sum[4] = {0, 0, 0, 0};
            double area = 0;
            // The bounds on the source size guard against a last edge that rounding puts just past
            // the bitmap.
            for (int py = static_cast<int>(y0); py < sourceRows && py < y1; ++py) {
                const double hy = std::min<double>(py + 1, y1) - std::max<double>(py, y0);
                const unsigned char* row = bitmap.buffer + static_cast<long>(py) * bitmap.pitch;
                for (int px = static_cast<int>(x0); px < sourceWidth && px < x1; ++px) {
                    const double w = hy * (std::min<double>(px + 1, x1) - std::max<double>(px, x0));
                    for (int c = 0; c < 4; ++c)
                        sum[c] += w * row[4 * px + c];
                    area += w;
                }
            }
            std::uint32_t pixel = 0;
            if (area > 0) {
                // BGRA in memory: blue, green, red, alpha.
                const auto channel = [&](int c) {
                    return static_cast<std::uint32_t>(std::min(255, Round(sum[c] / area)));
                };
                // The four channels are averaged with the same weights, so premultiplied input
                // gives premultiplied output.
                pixel = channel(3) << 24 | channel(2) << 16 | channel(1) << 8 | channel(0);
            }
            out[static_cast<std::size_t>(y) * width + x] = pixel;
        }
    }
    return out;
}

} // namespace

// Characters below 256 are looked up in the face once, and a missing one is remembered as 0.
// Higher ones go to FreeType on each call.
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
        // Made on first use, after the constructor has set the size that HarfBuzz reads from the
        // face. The flags are set because HarfBuzz would otherwise load glyphs without hinting,
        // and its advances could differ from the rendered ones.
        shaping_ = hb_ft_font_create_referenced(face_);
        hb_ft_font_set_load_flags(shaping_, LoadFlags(antialias_, color_));
    }
    return shaping_;
}

const GlyphImage& RealizedFont::GlyphAt(unsigned index) {
    // Low indexes are reached by position without a search; the rest go through a map, so a high
    // index does not need a table of its size.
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
    if (FT_Load_Glyph(face_, index, LoadFlags(antialias_, color_)) != 0) {
        // The image stays empty but still moves the pen by half the pixel size, so text keeps its
        // spacing around a glyph that fails to load.
        image.advance = pixelSize_ / 2;
        return;
    }
    FT_GlyphSlot slot = face_->glyph;
    // A bitmap has no outline to thicken or slant, so these styles pass it by.
    const bool colorBitmap = slot->format == FT_GLYPH_FORMAT_BITMAP;
    if (embolden_ && !colorBitmap)
        FT_GlyphSlot_Embolden(slot);
    if (slant_ && !colorBitmap)
        FT_GlyphSlot_Oblique(slot);
    // Read after emboldening, which widens it, and reduced along with the strike: 68 pixels at a
    // scale of 0.625 are 42.5, rounded to 43.
    image.advance = Round(slot->advance.x / 64.0 * bitmapScale_);
    if (FT_Render_Glyph(slot, antialias_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
        return;
    const FT_Bitmap& bitmap = slot->bitmap;
    // Decided by the rendered bitmap and not by color_, since a colour face can also hold plain
    // glyphs.
    if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
        image.left = Round(slot->bitmap_left * bitmapScale_);
        image.top = Round(slot->bitmap_top * bitmapScale_);
        TakeColorBitmap(bitmap, image);
        return;
    }
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.width = static_cast<int>(bitmap.width);
    image.rows = static_cast<int>(bitmap.rows);
    image.coverage.resize(static_cast<std::size_t>(image.width) * image.rows);
    for (int y = 0; y < image.rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
        std::uint8_t* out = image.coverage.data() + static_cast<std::size_t>(y) * image.width;
        // Both kinds of bitmap end as one byte per pixel: a set bit becomes 255, and grey values
        // are copied as they are.
        for (int x = 0; x < image.width; ++x)
            out[x] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                         ? (((row[x / 8] >> (7 - x % 8)) & 1) ? 255 : 0)
                         : row[x];
    }
}

void RealizedFont::TakeColorBitmap(const FT_Bitmap& bitmap, GlyphImage& image) const {
    // A blank such as a space keeps its advance and gets no pixels; resampling it would also
    // divide up an empty source.
    if (bitmap.width == 0 || bitmap.rows == 0)
        return;
    // A tiny glyph keeps at least one pixel in each direction, which ResampleColor needs.
    image.width = std::max(1, Round(bitmap.width * bitmapScale_));
    image.rows = std::max(1, Round(bitmap.rows * bitmapScale_));
    image.color = ResampleColor(bitmap, image.width, image.rows);
    // The alpha channel doubles as coverage, so a colour image fills the same field as a plain
    // one, with one byte per pixel.
    image.coverage.resize(image.color.size());
    for (std::size_t i = 0; i < image.color.size(); ++i)
        image.coverage[i] = static_cast<std::uint8_t>(image.color[i] >> 24);
}

std::string RealizedFont::FamilyName() const {
    // FreeType leaves the name null when the face has none, and a std::string must not be built
    // from null.
    return face_->family_name ? face_->family_name : "";
}

int RealizedFont::MaxCharWidth() {
    // 0 means not measured yet. The first call goes through the 224 characters from 0x20 to 0xFF,
    // and later calls return the kept width.
    if (maxCharWidth_ == 0)
        for (unsigned c = 0x20; c <= 0xFF; ++c)
            maxCharWidth_ = std::max(maxCharWidth_, Advance(static_cast<char32_t>(c)));
    return maxCharWidth_;
}

} // namespace fw
