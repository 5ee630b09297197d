/*
 * Gives form streaming its two-way conversions for graphics properties. RegisterGraphicsClasses
 * hands over pairs of functions, one to read (name to number, bytes to bitmap) and one to write.
 * The name lookups return false for what they do not know, and the bitmap writer returns nullopt
 * when there is nothing to store.
 */
#include "qeledit/framework/graphics/GraphicsClasses.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/draw/GdiFont.h"
#include "qeledit/framework/graphics/Bitmap.h"
#include "qeledit/framework/graphics/Brush.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/graphics/Font.h"
#include "qeledit/framework/graphics/Pen.h"

#include <climits>

namespace fw {

namespace {

struct TCharsetName {
    int Value;
    const char* Name;
};

// Both directions search this one table and the first hit wins, so values and names must stay
// distinct for a value to survive writing and reading back. For example 204 is written as
// RUSSIAN_CHARSET and read back as 204.
constexpr TCharsetName kCharsets[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"}, {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {2, "SYMBOL_CHARSET"},          {77, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"},      {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},         {134, "GB2312_CHARSET"},
    {136, "CHINESEBIG5_CHARSET"},   {161, "GREEK_CHARSET"},
    {162, "TURKISH_CHARSET"},       {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},        {178, "ARABIC_CHARSET"},
    {186, "BALTIC_CHARSET"},        {204, "RUSSIAN_CHARSET"},
    {222, "THAI_CHARSET"},          {238, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};

TIntegerIdents CharsetIdents() {
    return {[](const std::string& ident, long long& value) {
                for (const TCharsetName& charset : kCharsets) {
                    if (SameText(charset.Name, ident)) {
                        value = charset.Value;
                        return true;
                    }
                }
                return false;
            },
            [](long long value, std::string& ident) {
                for (const TCharsetName& charset : kCharsets) {
                    if (charset.Value == value) {
                        ident = charset.Name;
                        return true;
                    }
                }
                return false;
            }};
}

// The caller makes sure there are four bytes. Each is widened before its shift, because a plain
// uint8_t would become a signed int, where 0x80 << 24 does not fit.
std::uint32_t LittleEndian32(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// A 58-byte .bmp with its prefix arrives as 62 bytes starting 3A 00 00 00; 62 - 4 = 58 matches, so
// the prefix is cut off. The cast to a reference throws std::bad_cast for an object that is not a
// TBitmap.
void ReadBitmapData(TPersistent& instance, std::span<const std::uint8_t> data) {
    auto& bitmap = dynamic_cast<TBitmap&>(instance);
    // The length prefix is recognised by its value, so a plain .bmp file ("BM" ...) reads too.
    if (data.size() >= 4 && LittleEndian32(data) == data.size() - 4)
        data = data.subspan(4);
    bitmap.LoadFromBytes(data);
}

std::optional<std::vector<std::uint8_t>> WriteBitmapData(const TPersistent& instance) {
    const auto& bitmap = dynamic_cast<const TBitmap&>(instance);
    if (bitmap.Empty())
        return std::nullopt;
    const std::vector<std::uint8_t> file = bitmap.SaveToBytes();
    std::vector<std::uint8_t> data(4);
    const auto size = static_cast<std::uint32_t>(file.size());
    // Lowest byte first, the order LittleEndian32 reads: a size of 0x1234 gives 34 12 00 00.
    for (int i = 0; i < 4; ++i)
        data[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    data.insert(data.end(), file.begin(), file.end());
    return data;
}

} // namespace

TIntegerIdents ColorIdents() {
    return {[](const std::string& ident, long long& value) {
                TColor color = 0;
                if (!IdentToColor(ident, color))
                    return false;
                value = color;
                return true;
            },
            [](long long value, std::string& ident) {
                // The range is tested before the cast; otherwise a value past 32 bits would be cut
                // down and could match another colour's name.
                return value >= INT32_MIN && value <= INT32_MAX &&
                       ColorToIdent(static_cast<TColor>(value), ident);
            }};
}

void RegisterGraphicsClasses() {
    RegisterClasses({&TFont::ClassInfo, &TBrush::ClassInfo, &TPen::ClassInfo, &TBitmap::ClassInfo});
    RegisterIntegerIdents(&TGraphicsObject::ClassInfo, "Color", ColorIdents());
    RegisterIntegerIdents(&TFont::ClassInfo, "Charset", CharsetIdents());
    RegisterBinaryProperty({"Data", &TBitmap::ClassInfo, &ReadBitmapData, &WriteBitmapData});
}

} // namespace fw
