#pragma once
// The pixels the X11 presenter sends for one window. It sends the rectangles the window system
// drew, and nothing else: through a shared-memory image (MIT-SHM) where the server offers one,
// else with XPutImage. Pixels are converted only where the visual's layout is not the surface's
// 0xAARRGGBB; with that layout and no shared memory they go straight from the surface. What it
// sent last is kept (in the shared image, the converted copy or the surface itself), so that an
// Expose is answered without painting anything. Only for X11Presenter.cpp.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/draw/Surface.h"

// Xlib's macros (None, Bool, Status...) must not meet the framework's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <span>
#include <vector>

namespace fw::detail {

// One colour channel of a TrueColor visual: where its bits are and how many.
struct QEL_API X11Channel {
    int shift = 0;
    int bits = 0;

    explicit X11Channel(unsigned long mask);
    std::uint32_t Place(std::uint32_t value8) const {
        return bits >= 8 ? (value8 << (shift + bits - 8)) : ((value8 >> (8 - bits)) << shift);
    }
};

struct QEL_API X11PixelFormat {
    X11Channel red{0};
    X11Channel green{0};
    X11Channel blue{0};
    std::uint32_t opaque = 0; // bits outside the colour masks: alpha on a 32-bit visual

    X11PixelFormat() = default;
    X11PixelFormat(const Visual& visual, int depth);
    std::uint32_t FromArgb(std::uint32_t argb) const {
        return red.Place((argb >> 16) & 0xFF) | green.Place((argb >> 8) & 0xFF) |
               blue.Place(argb & 0xFF) | opaque;
    }
    // Whether the surface's pixels can be sent as they are (the byte above blue is ignored).
    bool IsSurfaceLayout() const;
};

// Whether the server offers shared-memory images to this connection (a local one), and the
// environment does not turn them off with QEL_X11_NO_MITSHM=1.
QEL_API bool X11SharedMemoryWanted(::Display* display);
// The event type of ShmCompletion on the connection.
QEL_API int X11SharedPutDoneEvent(::Display* display);

class QEL_API X11Image {
public:
    // shared: try MIT-SHM; Shared() tells whether it works.
    X11Image(::Display* display, Visual* visual, int depth, const X11PixelFormat& format,
             bool shared);
    ~X11Image();
    X11Image(const X11Image&) = delete;
    X11Image& operator=(const X11Image&) = delete;

    // Takes the rectangles (surface coordinates) from the surface and sends them to the window;
    // a surface of another size than the last one is sent whole.
    void Present(Window window, GC gc, const Surface& surface, std::span<const RECT> rects);
    // Sends again what was sent last within r, for an Expose or a map.
    void Redraw(Window window, GC gc, const Surface& surface, RECT r);
    // The server reports it has read a shared put (a ShmCompletion event on the window).
    void SharedPutDone() { serverReading_ = false; }
    bool Shared() const { return shared_ && image_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Resize(int width, int height);
    bool AttachShared(int width, int height);
    void DetachShared();
    void Take(const Surface& surface, const RECT& r);
    void Send(Window window, GC gc, const Surface& surface, const RECT& r);

    ::Display* display_;
    Visual* visual_;
    int depth_;
    X11PixelFormat format_;
    bool shared_;                          // MIT-SHM asked for and not failed
    XImage* image_ = nullptr;              // the shared image
    XShmSegmentInfo segment_{};            // its memory
    bool serverReading_ = false;           // a shared put the server may not have done yet
    std::vector<std::uint32_t> converted_; // without shared memory, when converting
    int width_ = 0;
    int height_ = 0;
};

} // namespace fw::detail
