// The UTF-8 decoder and what stands on it: character counts and offsets, substrings, the
// repair of malformed bytes and grapheme cluster boundaries, on any bytes. Each function must
// agree with the decoder's own walk over the text.

#include "qeledit/framework/base/Utf8.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* why, std::size_t size) {
    std::fprintf(stderr, "%s (%zu bytes of input)\n", why, size);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view s(reinterpret_cast<const char*>(data), size);

    // The walk: every byte belongs to exactly one character; malformed bytes are one each.
    std::vector<std::size_t> starts;
    std::u32string codePoints;
    bool allValid = true;
    // What this walk gathers is the reference for each check below. For the bytes 61 FF C3 A9 it
    // sees three characters starting at 0, 1 and 2, the middle one malformed, so length is 3 and
    // allValid is false.
    fw::ForEachUtf8(s, [&](const fw::Utf8Char& c, std::size_t at) {
        // This comes first because the substr below throws when its position lies past the end of
        // the text.
        if (c.length < 1 || c.length > 4 || at + static_cast<std::size_t>(c.length) > s.size())
            Fail("a character outside the text", size);
        // A U+FFFD written out in the input is valid and three bytes long, so the valid flag tells
        // it from a malformed byte, not the code point.
        if (!c.valid && (c.length != 1 || c.codePoint != fw::kReplacementChar))
            Fail("a malformed byte that is not one U+FFFD", size);
        if (c.valid &&
            (fw::EncodeUtf8(c.codePoint) != s.substr(at, static_cast<std::size_t>(c.length))))
            Fail("a valid character that does not encode to its own bytes", size);
        starts.push_back(at);
        codePoints += c.codePoint;
        allValid = allValid && c.valid;
    });
    const int length = static_cast<int>(starts.size());

    if (fw::Utf8Length(s) != length)
        Fail("Utf8Length disagrees with the walk", size);
    if (fw::IsValidUtf8(s) != allValid)
        Fail("IsValidUtf8 disagrees with the walk", size);
    if (fw::Utf8ToCodePoints(s) != codePoints)
        Fail("Utf8ToCodePoints disagrees with the walk", size);
    // Each malformed byte becomes the three-byte U+FFFD, so the repaired text may be longer than
    // the input. Valid text must come back byte for byte.
    const std::string repaired = fw::ValidUtf8(s);
    if (!fw::IsValidUtf8(repaired) || (allValid && repaired != s))
        Fail("ValidUtf8 is not valid, or changed valid text", size);
    if (fw::CodePointsToUtf8(codePoints) != repaired)
        Fail("the code points do not write back to the repaired text", size);

    // Runs one past the last character, because index length must map to the end of the text.
    // Utf8Index is asked only about offsets where a character starts.
    for (int i = 0; i <= length; ++i) {
        const std::size_t offset = i < length ? starts[static_cast<std::size_t>(i)] : s.size();
        if (fw::Utf8Offset(s, i) != offset)
            Fail("Utf8Offset disagrees with the walk", size);
        if (i < length && fw::Utf8Index(s, offset) != i)
            Fail("Utf8Index does not invert Utf8Offset", size);
    }
    // The stride keeps this to 16 substrings at most: 100 characters give a step of 7 and 15
    // calls, while fewer than 16 characters are each tried.
    for (int i = 0; i < length; i += 1 + length / 16) {
        const std::string one = fw::Utf8Substr(s, i, 1);
        if (fw::Utf8Length(one) != 1)
            Fail("a one-character substring is not one character", size);
    }

    // Boundaries are character indices, not byte offsets. Empty text must still give the single
    // boundary 0.
    const std::vector<int> bounds = fw::GraphemeBoundaries(s);
    if (bounds.empty() || bounds.front() != 0 || bounds.back() != length)
        Fail("the boundaries do not span the text", size);
    // The order check covers each pair; the stepping checks run only for k up to 64 and for the
    // last eight. With 200 boundaries that is 1 to 64 and 192 to 199.
    for (std::size_t k = 1; k < bounds.size(); ++k) {
        if (bounds[k] <= bounds[k - 1])
            Fail("the boundaries do not increase", size);
        // The stepping functions look from the start: the first and last clusters suffice.
        if (k > 64 && k + 8 < bounds.size())
            continue;
        if (fw::NextGraphemeBoundary(s, bounds[k - 1]) != bounds[k] ||
            fw::PreviousGraphemeBoundary(s, bounds[k]) != bounds[k - 1])
            Fail("stepping by cluster disagrees with the boundaries", size);
        // The cluster's own start counts as at or before itself; its end is left out because it
        // begins the next cluster.
        for (int i = bounds[k - 1]; i < bounds[k]; ++i)
            if (fw::GraphemeBoundaryAtOrBefore(s, i) != bounds[k - 1])
                Fail("the boundary at or before an index is not the cluster's start", size);
    }
    return 0;
}
