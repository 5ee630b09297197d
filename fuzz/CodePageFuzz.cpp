// The text conversions of framework/base: UTF-8 to code page 1252 (an older form file's strings,
// resource bytes) and back. Any bytes convert without failing; what comes out of the code page
// is valid UTF-8 and converts back to the same bytes (the five bytes code page 1252 leaves
// undefined stand for the C1 controls of the same value); UTF-8 that went through the code page
// and back converts to itself.

#include "qeledit/framework/base/StringUtils.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* why, std::string_view input) {
    std::fprintf(stderr, "%s (%zu bytes of input)\n", why, input.size());
    std::abort();
}

// Well-formed UTF-8 without overlong forms, surrogates or code points past U+10FFFF.
bool ValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const int length = lead < 0x80                   ? 1
                           : lead >= 0xC2 && lead < 0xE0 ? 2
                           : lead >= 0xE0 && lead < 0xF0 ? 3
                           : lead >= 0xF0 && lead < 0xF5 ? 4
                                                         : 0;
        if (length == 0 || i + length > s.size())
            return false;
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            if ((cont & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cont & 0x3F);
        }
        if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = fw::Cp1252ToUtf8(input);
    if (!ValidUtf8(utf8))
        Fail("code page 1252 text became malformed UTF-8", input);
    if (fw::Utf8ToCp1252(utf8) != input)
        Fail("code page 1252 text did not survive the round trip", input);

    const std::string narrowed = fw::Utf8ToCp1252(input);
    if (narrowed.size() > input.size())
        Fail("UTF-8 grew on its way into the code page", input);
    const std::string widened = fw::Cp1252ToUtf8(narrowed);
    if (fw::Cp1252ToUtf8(fw::Utf8ToCp1252(widened)) != widened)
        Fail("UTF-8 from the code page is not stable through it", input);
    return 0;
}
