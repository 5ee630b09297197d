#pragma once
// The shapings of the short texts shaped last, by font, direction and text. A control measures
// its caption and then draws it, and every repaint draws the same captions again; shaping a
// text costs far more than finding it here. The font engine owns the memo together with the
// fonts it names by address, so no entry outlives its font. Entries are shared and immutable:
// one that is replaced stays valid for whoever still holds it.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/text/ShapedText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace fw {

class QEL_API ShapeMemo {
public:
    // Longer texts are not kept: they are rarely drawn twice alike, and would crowd out captions.
    static constexpr std::size_t kLongestText = 64;

    // Empty when text was not shaped lately with that font and direction.
    std::shared_ptr<const ShapedText> Find(const RealizedFont& font, std::u32string_view text,
                                           bool rightToLeft);
    // Keeps shaped in place of the entry of its set used longest ago (unless text is too long
    // to keep) and returns it.
    std::shared_ptr<const ShapedText> Remember(const RealizedFont& font, std::u32string_view text,
                                               bool rightToLeft, ShapedText shaped);

private:
    // Room for the captions and values of a large form, so that repainting it shapes nothing.
    static constexpr unsigned kSetBits = 9;
    static constexpr std::size_t kSets = std::size_t{1} << kSetBits;
    static constexpr std::size_t kWays = 4;

    struct Entry {
        const RealizedFont* font = nullptr;
        bool rightToLeft = false;
        std::uint64_t lastUse = 0;
        std::u32string text;
        std::shared_ptr<const ShapedText> shaped;
    };

    static std::size_t SetOf(const RealizedFont& font, std::u32string_view text, bool rightToLeft);

    std::array<Entry, kSets * kWays> entries_{};
    std::uint64_t clock_ = 0;
};

} // namespace fw
