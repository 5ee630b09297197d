#pragma once
// LoadBitmapA (user32): a bitmap resource of a module as a new GDI bitmap.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/draw/Dib.h"
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/win/Module.h"
#include "qeledit/framework/win/Resource.h"

#include <cstddef>
#include <memory>

namespace fw {

// The RT_BITMAP resource of that name (or MAKEINTRESOURCE id) in that module, decoded into a new
// bitmap the caller frees with DeleteObject. A black-and-white 1-bit resource becomes a
// monochrome bitmap, anything else a colour one. Null when the module is null or unknown, holds
// no bitmap of that name, or the data is not a valid DIB; callers rely on the null handle, so
// nothing is raised.
QEL_API HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name);

// The RT_BITMAP resource found by FindResourceA, decoded on its first load and kept with the
// module until the resource changes: bitmaps loaded from one resource share its pixels until
// one is drawn into. Raises EInvalidGraphic for bad data (which is not kept).
QEL_API std::shared_ptr<const DibImage> DecodedBitmapResource(HINSTANCE module, HRSRC resource);

// The same for a packed DIB in memory; null for malformed data.
QEL_API HBITMAP CreateBitmapFromDib(const void* packed, std::size_t size);

// A decoded DIB as a new bitmap: monochrome for a black-and-white 1-bit image, else colour.
QEL_API HBITMAP CreateBitmapFromImage(DibImage image);

// A monochrome bitmap of the surface's size: white pixels become 1 (white), all others 0. The
// rvalue form takes the pixels over instead of copying them.
QEL_API HBITMAP CreateMonochromeBitmap(const Surface& surface);
QEL_API HBITMAP CreateMonochromeBitmap(Surface&& surface);

} // namespace fw
