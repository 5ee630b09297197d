// Decodes any input as a packed DIB and as a .bmp file, directly and as a module's bitmap
// resource, the way a package's artwork and a form's glyph data arrive. Decoding may fail only
// with EInvalidGraphic; what decodes must encode, and decode again to the same image (pixels
// that came from the colour table exactly; pixels past a short table may move to the nearest
// entry once, and are stable after that); the resource path must show the same pixels.

#include "qeledit/framework/draw/Dib.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/graphics/Bitmap.h"
#include "qeledit/framework/win/Module.h"
#include "qeledit/framework/win/Resource.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>

namespace {

using Bytes = std::span<const std::uint8_t>;

[[noreturn]] void Fail(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

template <class Decode> std::optional<fw::DibImage> TryDecode(Decode decode) {
    try {
        return decode();
    } catch (const fw::EInvalidGraphic&) {
        return std::nullopt;
    }
}

bool SamePixels(const fw::Surface& a, const fw::Surface& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Pixels() == b.Pixels();
}

fw::DibImage RoundTrip(const fw::DibImage& image) {
    try {
        const std::vector<std::uint8_t> packed = fw::EncodeDib(image);
        const fw::DibImage back = fw::DecodeDib(packed);
        const std::vector<std::uint8_t> file = fw::EncodeBmpFile(image);
        if (!SamePixels(fw::DecodeBmpFile(file).surface, back.surface))
            Fail("a .bmp file and a packed DIB of one image decode differently");
        return back;
    } catch (const fw::EInvalidGraphic& e) {
        std::fprintf(stderr, "a decoded image does not encode: %s\n", e.what());
        std::abort();
    }
}

void CheckRoundTrip(const fw::DibImage& image) {
    const fw::DibImage once = RoundTrip(image);
    if (once.bitCount != image.bitCount || once.surface.Width() != image.surface.Width() ||
        once.surface.Height() != image.surface.Height())
        Fail("the round trip changed the size or the depth");
    const std::vector<std::uint32_t>& before = image.surface.Pixels();
    const std::vector<std::uint32_t>& after = once.surface.Pixels();
    for (std::size_t i = 0; i < before.size(); ++i) {
        const bool fromTable =
            image.bitCount == 24 ||
            std::find(image.palette.begin(), image.palette.end(), before[i]) != image.palette.end();
        if (fromTable && after[i] != before[i])
            Fail("a pixel changed through the round trip");
    }
    if (!SamePixels(RoundTrip(once).surface, once.surface))
        Fail("the round trip is not stable");
}

// The bytes as the RT_BITMAP resource of a package module, loaded as TBitmap loads artwork.
void CheckResource(Bytes data, const std::optional<fw::DibImage>& direct) {
    const fw::HINSTANCE module = fw::RegisterModule("fuzz-package.bpl");
    fw::AddResource(module, fw::RT_BITMAP, "FUZZBMP", data);
    fw::TBitmap bitmap;
    bool loaded = true;
    try {
        bitmap.LoadFromResourceName(module, "FUZZBMP");
    } catch (const fw::EInvalidGraphic&) {
        loaded = false;
    }
    fw::UnregisterModule(module);
    if (loaded != direct.has_value())
        Fail("the resource and the direct decoder disagree on the data");
    if (loaded && !SamePixels(*fw::GetBitmapSurface(bitmap.Handle()), direct->surface))
        Fail("the resource shows other pixels than the data decode to");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes bytes(data, size);
    const std::optional<fw::DibImage> packed = TryDecode([&] { return fw::DecodeDib(bytes); });
    if (packed)
        CheckRoundTrip(*packed);
    const std::optional<fw::DibImage> file = TryDecode([&] { return fw::DecodeBmpFile(bytes); });
    if (file)
        CheckRoundTrip(*file);
    CheckResource(bytes, packed);
    return 0;
}
