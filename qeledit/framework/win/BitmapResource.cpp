/*
 * Turns bitmap resources and packed DIBs into new GDI bitmaps. LoadBitmapA and CreateBitmapFromDib
 * both end in CreateBitmapFromImage, which picks the monochrome or the colour path. Bad data
 * raises EInvalidGraphic in the decoder; those two turn it into a null handle, while
 * DecodedBitmapResource lets it through to its caller.
 */
#include "qeledit/framework/win/BitmapResource.h"

#include "qeledit/framework/draw/Dib.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/win/Module_p.h"
#include "qeledit/framework/win/Resource.h"
#include "qeledit/framework/win/Resource_p.h"

#include <utility>
#include <vector>

namespace fw {

namespace {

// Win32 turns a DIB whose two colours are black and white into a monochrome bitmap, so that
// masks drawn from it take the colours of the destination.
bool IsBlackAndWhite(const DibImage& image) {
    // The mask drops the top byte, so 0xFF000000 still counts as black. Order matters: a palette
    // with white first fails the test and gives a colour bitmap.
    return image.bitCount == 1 && image.palette.size() == 2 && (image.palette[0] & 0xFFFFFF) == 0 &&
           (image.palette[1] & 0xFFFFFF) == 0xFFFFFF;
}

} // namespace

HBITMAP CreateMonochromeBitmap(const Surface& surface) {
    return CreateMonochromeBitmapFromSurface(Surface(surface));
}

HBITMAP CreateMonochromeBitmap(Surface&& surface) {
    return CreateMonochromeBitmapFromSurface(std::move(surface));
}

HBITMAP CreateBitmapFromImage(DibImage image) {
    if (IsBlackAndWhite(image))
        return CreateMonochromeBitmap(std::move(image.surface));
    return CreateBitmapFromSurface(std::move(image.surface));
}

HBITMAP CreateBitmapFromDib(const void* packed, std::size_t size) {
    if (!packed)
        return nullptr;
    // Only EInvalidGraphic becomes null; any other exception, such as a failed allocation, still
    // reaches the caller.
    try {
        return CreateBitmapFromImage(DecodeDib(
            std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(packed), size)));
    } catch (const EInvalidGraphic&) {
        return nullptr;
    }
}

std::shared_ptr<const DibImage> DecodedBitmapResource(HINSTANCE module, HRSRC resource) {
    detail::ResourceRecord* record = detail::FindResourceRecord(module, resource);
    if (!record)
        throw EInvalidGraphic("Bitmap image is not valid: no such resource");
    // The record is assigned only after DecodeDib returns, so a throw leaves it empty and the next
    // call decodes again.
    if (!record->decodedBitmap)
        record->decodedBitmap = std::make_shared<const DibImage>(DecodeDib(record->bytes));
    return record->decodedBitmap;
}

HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name) {
    if (!module || !name)
        return nullptr;
    HRSRC resource = FindResourceA(module, name, RT_BITMAP);
    if (!resource)
        return nullptr;
    try {
        // A copy of the decoded image shares its pixels.
        return CreateBitmapFromImage(*DecodedBitmapResource(module, resource));
    } catch (const EInvalidGraphic&) {
        return nullptr;
    }
}

} // namespace fw
