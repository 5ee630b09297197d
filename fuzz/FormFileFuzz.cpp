// Parses any input; when it parses, the written text must read back to an equal tree and
// write again to the same text. Anything else aborts, so libFuzzer reports it.

#include "qeledit/framework/classes/FormFileError.h"
#include "qeledit/framework/classes/FormFileParser.h"
#include "qeledit/framework/classes/FormFileWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fw::TFormObject tree;
    try {
        tree = fw::ParseFormFile(text);
    } catch (const fw::EReadError&) {
        return 0;
    }
    try {
        const std::string written = fw::WriteFormFile(tree);
        const fw::TFormObject again = fw::ParseFormFile(written);
        if (!(again == tree)) {
            std::fprintf(stderr, "tree changed through its text:\n%s\n", written.c_str());
            std::abort();
        }
        if (fw::WriteFormFile(again) != written) {
            std::fprintf(stderr, "writing is not stable:\n%s\n", written.c_str());
            std::abort();
        }
    } catch (const fw::Exception& e) {
        std::fprintf(stderr, "a parsed tree failed its round trip: %s\n", e.what());
        std::abort();
    }
    return 0;
}
