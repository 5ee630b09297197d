// Reads any input into components of a small registered hierarchy (the one the reader tests
// use). Reading may fail only with EReadError; what it reads must write, and after one pass
// (which settles writers that change other properties) read and write back to the same text.
// Anything else aborts, so libFuzzer reports it.

#include "qeledit/framework/classes/FormFileError.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"

#include "tests/framework/classes/FormReaderTestSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::string ReadAndWrite(std::string_view text, const char* stage) {
    fw::TFormReadOptions options;
    options.KeepUnknownHandlers = true;
    try {
        const std::unique_ptr<fw::TComponent> root(
            fw::ReadComponent(text, nullptr, nullptr, options));
        return fw::WriteComponent(*root);
    } catch (const fw::Exception& e) {
        std::fprintf(stderr, "%s failed: %s\n%.*s\n", stage, e.what(),
                     static_cast<int>(text.size()), text.data());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (frmtest::RegisterFormTestClasses(), true);
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fw::TFormReadOptions options;
    options.KeepUnknownHandlers = true;
    std::string first;
    try {
        const std::unique_ptr<fw::TComponent> root(
            fw::ReadComponent(text, nullptr, nullptr, options));
        first = fw::WriteComponent(*root);
    } catch (const fw::EReadError&) {
        return 0;
    } catch (const fw::Exception& e) {
        std::fprintf(stderr, "an error without a position: %s\n", e.what());
        std::abort();
    }
    const std::string second = ReadAndWrite(first, "reading the written text");
    if (ReadAndWrite(second, "reading it again") != second) {
        std::fprintf(stderr, "writing is not stable:\n%s\n", second.c_str());
        std::abort();
    }
    return 0;
}
