/*
 * Keeps shaped texts in 512 sets of 4 entries: a hash of font address, direction and text picks
 * the set, and only that set is searched or overwritten. Both lookups and stores advance one
 * clock, which orders the entries of a set by use. Call Remember only after Find has missed, since
 * it does not look for an equal entry and would store a second one.
 */
#include "qeledit/framework/text/ShapeMemo.h"

#include <utility>

namespace fw {

std::size_t ShapeMemo::SetOf(const RealizedFont& font, std::u32string_view text, bool rightToLeft) {
    // FNV-1a over the font, the direction and the code points.
    std::uint64_t hash = 0xCBF29CE484222325ull;
    const auto mix = [&hash](std::uint64_t value) {
        hash ^= value;
        hash *= 0x100000001B3ull;
    };
    mix(reinterpret_cast<std::uintptr_t>(&font));
    mix(rightToLeft ? 1 : 0);
    for (const char32_t c : text)
        mix(c);
    // FNV's low bits follow the last code point closely; the product's high bits spread texts
    // that differ in one digit over the sets.
    return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> (64 - kSetBits));
}

std::shared_ptr<const ShapedText> ShapeMemo::Find(const RealizedFont& font,
                                                  std::u32string_view text, bool rightToLeft) {
    // Set s holds entries 4s to 4s + 3, so set 511 ends at 2047, the last.
    Entry* set = &entries_[SetOf(font, text, rightToLeft) * kWays];
    for (std::size_t way = 0; way < kWays; ++way) {
        Entry& entry = set[way];
        // Different keys can share a set, so the whole key is compared; an unused entry's null
        // font never matches.
        if (entry.font == &font && entry.rightToLeft == rightToLeft && entry.text == text) {
            entry.lastUse = ++clock_;
            return entry.shaped;
        }
    }
    return nullptr;
}

std::shared_ptr<const ShapedText> ShapeMemo::Remember(const RealizedFont& font,
                                                      std::u32string_view text, bool rightToLeft,
                                                      ShapedText shaped) {
    auto kept = std::make_shared<const ShapedText>(std::move(shaped));
    if (text.size() > kLongestText)
        return kept;
    Entry* set = &entries_[SetOf(font, text, rightToLeft) * kWays];
    Entry* oldest = set;
    // Unused entries have lastUse 0 and the clock's first value is 1, so they are filled first;
    // with uses 7, 3, 9, 5 the second entry goes.
    for (std::size_t way = 1; way < kWays; ++way)
        if (set[way].lastUse < oldest->lastUse)
            oldest = &set[way];
    oldest->font = &font;
    oldest->rightToLeft = rightToLeft;
    oldest->lastUse = ++clock_;
    oldest->text.assign(text);
    oldest->shaped = kept;
    return kept;
}

} // namespace fw
