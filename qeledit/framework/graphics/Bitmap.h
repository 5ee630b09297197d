#pragma once
// TBitmap: an image held in a GDI bitmap, with a canvas that draws into it, .bmp streaming and
// module resources. The bitmap owns its handle; an empty bitmap has none.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/draw/Dib.h"
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/graphics/Canvas.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/graphics/Graphic.h"
#include "qeledit/framework/win/Module.h"
#include "qeledit/framework/win/Resource.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace fw {

enum TPixelFormat {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};
enum TTransparentMode { tmAuto, tmFixed };

class QEL_API TBitmap : public TGraphic {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TBitmap, TGraphic>("TBitmap");
    TClass ClassType() const override { return &ClassInfo; }

    TBitmap();
    ~TBitmap() override;

    int Width() const override;
    int Height() const override;
    bool Empty() const override { return handle_ == nullptr; }
    // Keeps the top-left part of the image; new pixels are white. A zero side empties it.
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    void SetSize(int width, int height);

    // A deep copy of a source bitmap's pixels and attributes; nullptr empties the bitmap. Other
    // sources raise EConvertError unless they know how to copy themselves onto a bitmap.
    void Assign(const TPersistent* Source) override;

    // Null when empty. Taking the handle releases it from the canvas's DC, so that the caller
    // can select it into a DC of its own.
    HBITMAP Handle();
    // The image's pixels, for reading; null when empty.
    const Surface* Pixels() const;
    // Takes ownership of the bitmap (freeing the previous one); null empties the bitmap.
    void SetHandle(HBITMAP bitmap);
    // Gives the handle to the caller, who frees it; the bitmap is empty afterwards.
    HBITMAP ReleaseHandle();
    bool HandleAllocated() const { return handle_ != nullptr; }

    // The RT_BITMAP resource of the module. EResourceError ("Resource X not found") when the
    // module holds none, EInvalidGraphic for bad data.
    void LoadFromResourceName(HINSTANCE module, const std::string& name);
    void LoadFromResourceID(HINSTANCE module, int id);
    // The resource as SetHandle(LoadBitmapA(module, name)) takes it, empty where that gives no
    // bitmap, but sharing one handle with every bitmap loaded from the resource until one is
    // drawn into: a glyph that a thousand buttons show is one bitmap.
    void LoadSharedBitmap(HINSTANCE module, const std::string& name);
    // .bmp data; loading no data at all gives an empty bitmap, saving an empty bitmap writes
    // nothing. Raises EInvalidGraphic for bad data.
    void LoadFromStream(std::istream& stream);
    void SaveToStream(std::ostream& stream) const;
    void LoadFromBytes(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> SaveToBytes() const;

    // Draws into the bitmap.
    TCanvas& Canvas();

    // The colour Draw leaves out when Transparent is set, as 0x00BBGGRR: the bottom-left pixel
    // in tmAuto, the fixed colour in tmFixed (clDefault when empty in tmAuto). Setting a colour
    // fixes it; setting clDefault returns to tmAuto.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);
    TTransparentMode TransparentMode() const { return transparentMode_; }
    void SetTransparentMode(TTransparentMode mode);

    // A monochrome bitmap has one bit per pixel and is drawn black on white.
    bool Monochrome() const;
    void SetMonochrome(bool monochrome);
    // The depth the image is stored and saved with. Choosing 1, 4 or 8 bits reduces the colours
    // to the image's own (when they fit) or to a standard palette.
    TPixelFormat PixelFormat() const { return pixelFormat_; }
    void SetPixelFormat(TPixelFormat format);

    // Draws the part source (in the image's pixels) over rect as Draw draws a transparent
    // bitmap holding only that part, with clear left out: a strip of images is drawn one image
    // at a time without cutting each into a bitmap of its own.
    void DrawPart(TCanvas& canvas, const RECT& rect, const RECT& source, TColor clear);

protected:
    void Draw(TCanvas& canvas, const RECT& rect) override;

private:
    class BitmapCanvas;
    void FreeContext();
    // A memory DC in its first state holding the bitmap while it is drawn without a canvas:
    // a glyph keeps no DC between its paints.
    class TPlainContext {
    public:
        explicit TPlainContext(HBITMAP bitmap);
        ~TPlainContext();
        TPlainContext(const TPlainContext&) = delete;
        TPlainContext& operator=(const TPlainContext&) = delete;
        HDC Dc() const { return dc_; }

    private:
        HDC dc_;
        HGDIOBJ old_ = nullptr;
    };
    // Takes a new handle (or none) with its format, notifying once; a shared one is a use of a
    // resource's handle.
    void Replace(HBITMAP handle, TPixelFormat format, std::vector<std::uint32_t> palette,
                 bool shared = false);
    void FreeHandle();
    const std::vector<std::uint32_t>& Palette() const;
    // Gives the bitmap a copy of its own of a shared handle, before anything may draw into it.
    void Unshare();
    void LoadDib(std::span<const std::uint8_t> packed, bool file);
    void LoadResourceDib(HINSTANCE module, HRSRC resource);
    void TakeImage(DibImage image);
    void DrawRect(TCanvas& canvas, const RECT& rect, HDC sourceDc, const RECT& source,
                  bool transparent, TColor clear);

    HBITMAP handle_ = nullptr;
    bool handleShared_ = false; // a resource's handle, shared with the other bitmaps loaded from it
    TPixelFormat pixelFormat_ = pfDevice;
    // Of a 4- or 8-bit image, for saving it back; most bitmaps have none.
    std::unique_ptr<const std::vector<std::uint32_t>> palette_;
    TColor transparentColor_ = clDefault;
    TTransparentMode transparentMode_ = tmAuto;
    std::unique_ptr<BitmapCanvas> canvas_;
};

} // namespace fw
