/*
 * Keeps an image in a GDI bitmap handle. Loading, resizing, assigning and format changes end in
 * Replace, which frees the canvas's DC, drops the old handle, stores the new one and notifies
 * once. A handle is either the bitmap's own, deleted with DeleteObject, or one use of a shared
 * resource handle, given back to TSharedGdiHandles. Unshare turns the second kind into the first
 * before a canvas or a caller can draw into it. GDI lets a bitmap be selected into one DC at a
 * time, so FreeContext comes before the handle is freed or given out.
 */
#include "qeledit/framework/graphics/Bitmap.h"

#include "qeledit/framework/draw/Dib.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/graphics/GraphicIOError.h"
#include "qeledit/framework/graphics/SharedGdiHandles.h"
#include "qeledit/framework/win/BitmapResource.h"
#include "qeledit/framework/win/Resource.h"

#include <algorithm>
#include <string>
#include <utility>

namespace fw {

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

// Asks the GDI object for its depth and not pixelFormat_, which is only a label; a null handle
// counts as colour.
bool IsMonochrome(HBITMAP bitmap) {
    BITMAP info;
    return bitmap && GetObjectA(bitmap, sizeof info, &info) != 0 && info.bmBitsPixel == 1;
}

HBITMAP Checked(HBITMAP bitmap) {
    if (!bitmap)
        throw EOutOfResources("Cannot create a bitmap");
    return bitmap;
}

// The Surface copy shares its pixels with the source until one of them is written to. Null comes
// back only when the handle has no surface; a failed creation raises instead.
HBITMAP CopyBitmap(HBITMAP bitmap) {
    const Surface* pixels = GetBitmapSurface(bitmap);
    if (!pixels)
        return nullptr;
    return Checked(IsMonochrome(bitmap) ? CreateMonochromeBitmap(*pixels)
                                        : CreateBitmapFromSurface(Surface(*pixels)));
}

// Depths without a case, such as 16 or 32, are labelled pf24bit, the depth SaveToBytes would write
// them with anyway.
TPixelFormat FormatOfBitCount(int bitCount) {
    switch (bitCount) {
    case 1:
        return pf1bit;
    case 4:
        return pf4bit;
    case 8:
        return pf8bit;
    default:
        return pf24bit;
    }
}

} // namespace

// Draws into the bitmap through a memory DC that it makes on demand and frees whenever the
// bitmap's handle changes or is given out.
class TBitmap::BitmapCanvas : public TCanvas {
public:
    explicit BitmapCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
    ~BitmapCanvas() override { FreeContext(); }

    // Selecting the old bitmap back releases handle_ from the DC, so that it can be deleted or
    // selected elsewhere. The next use of the canvas makes a new DC through CreateHandle.
    void FreeContext() {
        if (!HandleAllocated())
            return;
        HDC dc = Handle();
        SetHandle(nullptr);
        if (oldBitmap_)
            SelectObject(dc, oldBitmap_);
        oldBitmap_ = nullptr;
        DeleteDC(dc);
    }

protected:
    void CreateHandle() override {
        // What the canvas draws lands in the bitmap's own pixels only.
        bitmap_.Unshare();
        HDC dc = CreateCompatibleDC(nullptr);
        if (!dc)
            return;
        // An empty bitmap still gets a DC, but with nothing of its own selected into it.
        if (bitmap_.handle_)
            oldBitmap_ = SelectObject(dc, bitmap_.handle_);
        SetHandle(dc);
    }
    // Passes drawing on the canvas on as a change of the bitmap, so that its owner hears of it.
    void Changed() override {
        TCanvas::Changed();
        bitmap_.Changed();
    }

private:
    TBitmap& bitmap_;
    HGDIOBJ oldBitmap_ = nullptr;
};

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
    // The canvas goes first because its DC may still have handle_ selected.
    canvas_.reset();
    FreeHandle();
}

int TBitmap::Width() const {
    const Surface* pixels = GetBitmapSurface(handle_);
    return pixels ? pixels->Width() : 0;
}

int TBitmap::Height() const {
    const Surface* pixels = GetBitmapSurface(handle_);
    return pixels ? pixels->Height() : 0;
}

void TBitmap::FreeContext() {
    if (canvas_)
        canvas_->FreeContext();
}

// DC records are kept for reuse by the draw layer: a DC per draw costs no allocation.
TBitmap::TPlainContext::TPlainContext(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_)
        old_ = SelectObject(dc_, bitmap);
}

TBitmap::TPlainContext::~TPlainContext() {
    if (!dc_)
        return;
    SelectObject(dc_, old_);
    DeleteDC(dc_);
}

// The palette is taken by value because callers pass Palette(), a reference into the palette_ that
// is replaced here. Passing the bitmap's own unshared handle again keeps it alive and only updates
// the format and palette.
void TBitmap::Replace(HBITMAP handle, TPixelFormat format, std::vector<std::uint32_t> palette,
                      bool shared) {
    FreeContext();
    // A shared handle taken again holds one more use, which the old one gives back.
    if (handle_ != handle || handleShared_)
        FreeHandle();
    handle_ = handle;
    handleShared_ = shared;
    pixelFormat_ = format;
    palette_ = palette.empty()
                   ? nullptr
                   : std::make_unique<const std::vector<std::uint32_t>>(std::move(palette));
    Changed();
}

void TBitmap::SetSize(int width, int height) {
    if (width < 0 || height < 0)
        throw EInvalidGraphic("Bitmap size " + std::to_string(width) + " by " +
                              std::to_string(height) + " is not valid");
    if (width == Width() && height == Height())
        return;
    // One zero side is enough to empty the bitmap. SetWidth(10) on an empty bitmap therefore
    // leaves it empty, as its height is still 0; SetSize has to give both sides at once.
    if (width == 0 || height == 0) {
        Replace(nullptr, pixelFormat_, Palette());
        return;
    }
    // The new surface starts white and the old image is copied to its top-left corner: going from
    // 16 by 16 to 32 by 16 leaves columns 16 to 31 white, and a smaller size clips the copy.
    Surface pixels(width, height);
    if (const Surface* old = GetBitmapSurface(handle_))
        pixels.Blit(*old, RECT{0, 0, old->Width(), old->Height()}, 0, 0);
    // An existing handle decides by its real depth; only an empty bitmap goes by the format chosen
    // earlier through SetPixelFormat.
    const bool mono = handle_ ? Monochrome() : pixelFormat_ == pf1bit;
    Replace(Checked(mono ? CreateMonochromeBitmap(std::move(pixels))
                         : CreateBitmapFromSurface(std::move(pixels))),
            pixelFormat_, Palette());
}

void TBitmap::Assign(const TPersistent* Source) {
    if (Source == this)
        return;
    if (!Source) {
        Replace(nullptr, pfDevice, {});
        return;
    }
    const auto* source = dynamic_cast<const TBitmap*>(Source);
    if (source == nullptr) {
        TGraphic::Assign(Source);
        return;
    }
    // The transparency settings are set before Replace, whose notification then finds them and the
    // new image in place together.
    transparent_ = source->transparent_;
    transparentColor_ = source->transparentColor_;
    transparentMode_ = source->transparentMode_;
    Replace(source->handle_ ? CopyBitmap(source->handle_) : nullptr, source->pixelFormat_,
            source->Palette());
}

// The caller may draw through the handle, so a shared one is first swapped for a private copy. The
// canvas's DC is freed before that, as it could hold the handle.
HBITMAP TBitmap::Handle() {
    FreeContext();
    Unshare();
    return handle_;
}

const std::vector<std::uint32_t>& TBitmap::Palette() const {
    static const std::vector<std::uint32_t> none;
    return palette_ ? *palette_ : none;
}

const Surface* TBitmap::Pixels() const {
    return GetBitmapSurface(handle_);
}

// The handle must not be selected into the canvas's DC by now. A shared one only loses this
// bitmap's use, as other bitmaps may still show it.
void TBitmap::FreeHandle() {
    if (handle_ == nullptr)
        return;
    if (handleShared_)
        TSharedGdiHandles::Instance().Release(handle_);
    else
        DeleteObject(handle_);
    handle_ = nullptr;
    handleShared_ = false;
}

void TBitmap::Unshare() {
    if (!handleShared_)
        return;
    // The copy is made before the use is given back, since that use may be the last one. If
    // copying raises, the bitmap still has its shared handle.
    HBITMAP own = CopyBitmap(handle_);
    TSharedGdiHandles::Instance().Release(handle_);
    handle_ = own;
    handleShared_ = false;
}

void TBitmap::SetHandle(HBITMAP bitmap) {
    Replace(bitmap, IsMonochrome(bitmap) ? pf1bit : pfDevice, {});
}

// Unsharing makes the handle one that the caller may delete. The field is cleared before Changed,
// so that listeners already see an empty bitmap.
HBITMAP TBitmap::ReleaseHandle() {
    FreeContext();
    Unshare();
    HBITMAP handle = handle_;
    handle_ = nullptr;
    Changed();
    return handle;
}

void TBitmap::LoadDib(std::span<const std::uint8_t> data, bool file) {
    TakeImage(file ? DecodeBmpFile(data) : DecodeDib(data));
}

void TBitmap::TakeImage(DibImage image) {
    // The bit count and palette are read out first because the image is moved away in the Replace
    // call.
    const TPixelFormat format = FormatOfBitCount(image.bitCount);
    std::vector<std::uint32_t> palette = image.palette;
    Replace(Checked(CreateBitmapFromImage(std::move(image))), format, std::move(palette));
}

void TBitmap::LoadResourceDib(HINSTANCE module, HRSRC resource) {
    // The handle every bitmap of this resource shares, until one of them is drawn into.
    const std::shared_ptr<const DibImage> image = DecodedBitmapResource(module, resource);
    // The new use is acquired before Replace gives back the old one, so loading the same resource
    // again does not let its use count drop to none in between.
    HBITMAP shared = Checked(TSharedGdiHandles::Instance().AcquireImageBitmap(image));
    Replace(shared, FormatOfBitCount(image->bitCount), image->palette, true);
}

// Unlike LoadFromResourceName, a missing or undecodable resource empties the bitmap instead of
// raising. No palette is kept and the format is pf1bit or pfDevice, the same state SetHandle would
// leave.
void TBitmap::LoadSharedBitmap(HINSTANCE module, const std::string& name) {
    HRSRC resource = module != nullptr ? FindResourceA(module, name.c_str(), RT_BITMAP) : nullptr;
    if (resource == nullptr) {
        SetHandle(nullptr);
        return;
    }
    std::shared_ptr<const DibImage> image;
    try {
        image = DecodedBitmapResource(module, resource);
    } catch (const EInvalidGraphic&) {
        SetHandle(nullptr);
        return;
    }
    HBITMAP shared = TSharedGdiHandles::Instance().AcquireImageBitmap(image);
    Replace(shared, shared != nullptr && IsMonochrome(shared) ? pf1bit : pfDevice, {},
            shared != nullptr);
}

void TBitmap::LoadFromResourceName(HINSTANCE module, const std::string& name) {
    HRSRC resource = FindResourceA(module, name.c_str(), RT_BITMAP);
    if (!resource)
        throw EResourceError("Resource " + name + " not found");
    LoadResourceDib(module, resource);
}

void TBitmap::LoadFromResourceID(HINSTANCE module, int id) {
    // A numeric resource name has 16 bits; without the check 65537 would be cut to 1 and load
    // another resource.
    if (id <= 0 || id > 0xFFFF)
        throw EResourceError("Resource " + std::to_string(id) + " not found");
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCE(static_cast<WORD>(id)), RT_BITMAP);
    if (!resource)
        throw EResourceError("Resource " + std::to_string(id) + " not found");
    LoadResourceDib(module, resource);
}

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        Replace(nullptr, pfDevice, {});
        return;
    }
    LoadDib(bytes, true);
}

void TBitmap::LoadFromStream(std::istream& stream) {
    // Read exactly the file's own length (from its header) so that data behind it stays in the
    // stream; the buffer grows only as data arrives, whatever the header claims.
    std::vector<std::uint8_t> data(14);
    stream.read(reinterpret_cast<char*>(data.data()), 14);
    // A stream that ends early leaves fewer than 14 bytes. None at all gives an empty bitmap; a
    // partial header goes to the decoder as it is.
    data.resize(static_cast<std::size_t>(stream.gcount()));
    if (stream.bad())
        throw EGraphicIOError("Cannot read the bitmap from the stream");
    if (data.size() == 14) {
        // The length is little-endian: bytes 36 10 00 00 (hex) give 0x1036, which is 4150. The top
        // byte is cast first so that its shift does not reach the sign bit of an int.
        const std::uint32_t fileSize = data[2] | (data[3] << 8) | (data[4] << 16) |
                                       (static_cast<std::uint32_t>(data[5]) << 24);
        // A smaller claimed length is not used, and the stream is then read to its end.
        const bool sized = fileSize >= 54;
        char chunk[65536];
        while (stream && (!sized || data.size() < fileSize)) {
            // For a claimed length of 100000 the reads after the header ask for 65536 and then
            // 34450 bytes, stopping exactly at the file's end.
            const std::size_t want =
                sized ? std::min<std::size_t>(sizeof chunk, fileSize - data.size()) : sizeof chunk;
            stream.read(chunk, static_cast<std::streamsize>(want));
            data.insert(data.end(), chunk, chunk + stream.gcount());
        }
        if (stream.bad())
            throw EGraphicIOError("Cannot read the bitmap from the stream");
    }
    LoadFromBytes(data);
}

std::vector<std::uint8_t> TBitmap::SaveToBytes() const {
    const Surface* pixels = GetBitmapSurface(handle_);
    if (!pixels)
        return {};
    // Formats without a case below, pfDevice and pf32bit among them, are saved with 24 bits.
    int bitCount = 24;
    switch (pixelFormat_) {
    case pf1bit:
        bitCount = 1;
        break;
    case pf4bit:
        bitCount = 4;
        break;
    case pf8bit:
        bitCount = 8;
        break;
    default:
        break;
    }
    // Encoded straight from the bitmap's pixels: a large image is not copied first.
    std::span<const std::uint32_t> palette;
    // A palette is passed on only if the depth can index it, at most 16 entries for 4 bits;
    // otherwise the encoder gets none.
    if (bitCount <= 8 && Palette().size() <= (std::size_t{1} << bitCount))
        palette = Palette();
    return EncodeBmpFile(*pixels, bitCount, palette);
}

void TBitmap::SaveToStream(std::ostream& stream) const {
    const std::vector<std::uint8_t> bytes = SaveToBytes();
    stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    if (!stream)
        throw EGraphicIOError("Cannot write the bitmap to the stream");
}

TCanvas& TBitmap::Canvas() {
    if (!canvas_)
        canvas_ = std::make_unique<BitmapCanvas>(*this);
    return *canvas_;
}

TColor TBitmap::TransparentColor() const {
    if (transparentMode_ == tmFixed)
        return transparentColor_;
    const Surface* pixels = GetBitmapSurface(handle_);
    if (!pixels)
        return clDefault;
    // Row 0 is the top, so in a bitmap 16 pixels high this reads (0, 15).
    return static_cast<TColor>(pixels->PixelColor(0, pixels->Height() - 1));
}

void TBitmap::SetTransparentColor(TColor color) {
    transparentColor_ = color;
    transparentMode_ = color == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
    // Fixing the mode freezes the colour in force now: coming from tmAuto, the bottom-left pixel
    // of the moment. An empty bitmap yields clDefault and so stays in tmAuto.
    SetTransparentColor(mode == tmAuto ? clDefault : TransparentColor());
}

bool TBitmap::Monochrome() const {
    return IsMonochrome(handle_);
}

void TBitmap::SetMonochrome(bool monochrome) {
    if (monochrome != Monochrome())
        SetPixelFormat(monochrome ? pf1bit : pfDevice);
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == pfCustom)
        throw EInvalidGraphic("Invalid pixel format");
    const Surface* pixels = GetBitmapSurface(handle_);
    // Without an image only the choice is remembered; SetSize looks at it when it creates the
    // first pixels.
    if (!pixels) {
        pixelFormat_ = format;
        return;
    }
    if (format == pf1bit) {
        const std::vector<std::uint32_t> blackAndWhite = {0xFF000000u | kBlack,
                                                          0xFF000000u | kWhite};
        // Encoding to a DIB and decoding it again does the colour reduction, so the pixels held
        // match what a save at this depth can store. The 4- and 8-bit branch does the same,
        // letting the encoder choose the palette.
        DibImage reduced = DecodeDib(EncodeDib(*pixels, 1, blackAndWhite));
        std::vector<std::uint32_t> palette = reduced.palette;
        Replace(Checked(CreateMonochromeBitmap(std::move(reduced.surface))), pf1bit,
                std::move(palette));
    } else if (format == pf4bit || format == pf8bit) {
        DibImage reduced = DecodeDib(EncodeDib(*pixels, format == pf4bit ? 4 : 8));
        std::vector<std::uint32_t> palette = reduced.palette;
        Replace(Checked(CreateBitmapFromSurface(std::move(reduced.surface))), format,
                std::move(palette));
    } else {
        // The pixels are kept as they are, with pf15bit and pf16bit too; only the label changes,
        // and a monochrome bitmap becomes a colour one.
        Replace(Checked(CreateBitmapFromSurface(Surface(*pixels))), format, {});
    }
}

void TBitmap::Draw(TCanvas& canvas, const RECT& rect) {
    if (!handle_)
        return;
    const RECT whole{0, 0, Width(), Height()};
    // A bitmap that is only drawn (a button's glyph) costs no canvas.
    if (canvas_) {
        // An existing canvas may have the bitmap selected into its DC, so that DC serves as the
        // source rather than a second one.
        DrawRect(canvas, rect, canvas_->Handle(), whole, Transparent(), TransparentColor());
        return;
    }
    const TPlainContext plain(handle_);
    DrawRect(canvas, rect, plain.Dc(), whole, Transparent(), TransparentColor());
}

void TBitmap::DrawPart(TCanvas& canvas, const RECT& rect, const RECT& source, TColor clear) {
    if (!handle_)
        return;
    // As from a bitmap of that part alone, whose DC is in its first state: colour-to-monochrome
    // copies read the source DC's background colour, which the canvas's brush may have set.
    if (canvas_)
        canvas_->FreeContext();
    const TPlainContext plain(handle_);
    DrawRect(canvas, rect, plain.Dc(), source, true, clear);
}

void TBitmap::DrawRect(TCanvas& canvas, const RECT& rect, HDC sourceDc, const RECT& source,
                       bool transparent, TColor clearColor) {
    HDC dest = canvas.Handle();
    const int width = source.right - source.left;
    const int height = source.bottom - source.top;
    const int destWidth = rect.right - rect.left;
    const int destHeight = rect.bottom - rect.top;
    // Monochrome sources and masks take the destination's text (0) and background (1) colours.
    const COLORREF oldText = SetTextColor(dest, kBlack);
    const COLORREF oldBack = SetBkColor(dest, kWhite);
    if (!transparent) {
        // Only this opaque copy follows the canvas's CopyMode; the transparent ways below ignore
        // it.
        StretchBlt(dest, rect.left, rect.top, destWidth, destHeight, sourceDc, source.left,
                   source.top, width, height, canvas.CopyMode());
    } else if (TransparentBlt(dest, rect.left, rect.top, destWidth, destHeight, sourceDc,
                              source.left, source.top, width, height, ColorToRGB(clearColor))) {
        // Between colour surfaces (not mirrored) the masked copy below is this transparent copy.
    } else {
        // dest ^ image, cleared where opaque, ^ image again: the image where opaque, the
        // destination where the mask is set.
        const COLORREF clear = ColorToRGB(clearColor);
        const Surface& pixels = *GetBitmapSurface(handle_);
        Surface maskPixels(width, height, 0xFF000000u);
        // The mask starts black, meaning opaque, and turns white where the pixel equals the clear
        // colour. PixelColor carries no alpha, so pixels differing only in alpha match alike.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (pixels.PixelColor(source.left + x, source.top + y) == clear)
                    maskPixels.SetPixel(x, y, 0xFFFFFFFFu);
        HBITMAP mask = Checked(CreateMonochromeBitmap(std::move(maskPixels)));
        HDC maskDc = CreateCompatibleDC(dest);
        HGDIOBJ oldMask = SelectObject(maskDc, mask);
        StretchBlt(dest, rect.left, rect.top, destWidth, destHeight, sourceDc, source.left,
                   source.top, width, height, SRCINVERT);
        StretchBlt(dest, rect.left, rect.top, destWidth, destHeight, maskDc, 0, 0, width, height,
                   SRCAND);
        StretchBlt(dest, rect.left, rect.top, destWidth, destHeight, sourceDc, source.left,
                   source.top, width, height, SRCINVERT);
        // The mask has to leave its DC before it is deleted.
        SelectObject(maskDc, oldMask);
        DeleteDC(maskDc);
        DeleteObject(mask);
    }
    // The DC belongs to the caller's canvas, so its colours are put back on whichever path was
    // taken.
    SetTextColor(dest, oldText);
    SetBkColor(dest, oldBack);
}

} // namespace fw
