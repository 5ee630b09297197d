#include "qeledit/framework/host/X11Image_p.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace fw::detail {

namespace {

int attachError = 0;

int RecordAttachError(::Display*, XErrorEvent* event) {
    attachError = event->error_code;
    return 0;
}

// Below this many pixels a rectangle goes through the socket: the server's shared-memory put
// costs more than carrying a few lines (about 50 us more for a line of text on Xvfb).
constexpr std::size_t kSharedPutPixels = 64 * 1024;

// r within a width x height image; empty when it lies outside.
RECT Within(RECT r, int width, int height) {
    r.left = std::clamp<LONG>(r.left, 0, width);
    r.top = std::clamp<LONG>(r.top, 0, height);
    r.right = std::clamp<LONG>(r.right, r.left, width);
    r.bottom = std::clamp<LONG>(r.bottom, r.top, height);
    return r;
}

// An image header over pixels of the visual's format, width * 4 bytes a row.
XImage Header(const std::uint32_t* pixels, int width, int height, int depth, const Visual& visual) {
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels));
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = depth;
    image.bytes_per_line = width * 4;
    image.bits_per_pixel = 32;
    image.red_mask = visual.red_mask;
    image.green_mask = visual.green_mask;
    image.blue_mask = visual.blue_mask;
    XInitImage(&image);
    return image;
}

} // namespace

X11Channel::X11Channel(unsigned long mask)
    : shift(mask ? std::countr_zero(mask) : 0), bits(std::popcount(mask)) {}

X11PixelFormat::X11PixelFormat(const Visual& visual, int depth)
    : red(visual.red_mask), green(visual.green_mask), blue(visual.blue_mask) {
    const unsigned long colours = visual.red_mask | visual.green_mask | visual.blue_mask;
    opaque = depth == 32 ? static_cast<std::uint32_t>(~colours) : 0;
}

bool X11PixelFormat::IsSurfaceLayout() const {
    return red.shift == 16 && red.bits == 8 && green.shift == 8 && green.bits == 8 &&
           blue.shift == 0 && blue.bits == 8 && opaque == 0;
}

bool X11SharedMemoryWanted(::Display* display) {
    const char* off = std::getenv("QEL_X11_NO_MITSHM");
    if (off && std::string_view(off) == "1")
        return false;
    return XShmQueryExtension(display) == True;
}

int X11SharedPutDoneEvent(::Display* display) {
    return XShmGetEventBase(display) + ShmCompletion;
}

X11Image::X11Image(::Display* display, Visual* visual, int depth, const X11PixelFormat& format,
                   bool shared)
    : display_(display), visual_(visual), depth_(depth), format_(format), shared_(shared) {}

X11Image::~X11Image() {
    DetachShared();
}

void X11Image::Present(Window window, GC gc, const Surface& surface, std::span<const RECT> rects) {
    const RECT whole{0, 0, surface.Width(), surface.Height()};
    const bool resized = surface.Width() != width_ || surface.Height() != height_;
    if (resized)
        Resize(surface.Width(), surface.Height());
    const std::span<const RECT> sent = resized ? std::span<const RECT>(&whole, 1) : rects;
    if (Shared() && serverReading_) {
        // The server may still be reading the shared pixels that are about to change: rare,
        // since its ShmCompletion is mostly read with the input that led to this change.
        XSync(display_, False);
        serverReading_ = false;
    }
    for (const RECT& r : sent)
        Take(surface, Within(r, width_, height_));
    for (const RECT& r : sent)
        Send(window, gc, surface, Within(r, width_, height_));
}

void X11Image::Redraw(Window window, GC gc, const Surface& surface, RECT r) {
    Send(window, gc, surface, Within(r, width_, height_));
}

void X11Image::Resize(int width, int height) {
    DetachShared();
    converted_.clear();
    width_ = width;
    height_ = height;
    if (width <= 0 || height <= 0)
        return;
    if (shared_ && !AttachShared(width, height))
        shared_ = false; // and for good: XPutImage from now on
    if (!Shared() && !format_.IsSurfaceLayout())
        converted_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

bool X11Image::AttachShared(int width, int height) {
    image_ =
        XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr,
                        &segment_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image_)
        return false;
    if (image_->bits_per_pixel != 32 || image_->bytes_per_line != width * 4) {
        XDestroyImage(image_);
        image_ = nullptr;
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(image_->bytes_per_line) * height;
    segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    void* memory = segment_.shmid >= 0 ? shmat(segment_.shmid, nullptr, 0) : nullptr;
    if (memory == nullptr || memory == reinterpret_cast<void*>(-1)) {
        if (segment_.shmid >= 0)
            shmctl(segment_.shmid, IPC_RMID, nullptr);
        XDestroyImage(image_);
        image_ = nullptr;
        return false;
    }
    segment_.shmaddr = image_->data = static_cast<char*>(memory);
    segment_.readOnly = False;
    // A server on another machine refuses the segment; that comes back as an X error.
    attachError = 0;
    const XErrorHandler previous = XSetErrorHandler(RecordAttachError);
    const bool attached = XShmAttach(display_, &segment_) == True;
    XSync(display_, False);
    XSetErrorHandler(previous);
    // Marked for removal now: it goes when both sides have let go, also if the program dies.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (!attached || attachError != 0) {
        shmdt(segment_.shmaddr);
        image_->data = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
        return false;
    }
    return true;
}

void X11Image::DetachShared() {
    if (!image_)
        return;
    XShmDetach(display_, &segment_);
    // The server lets go of the segment before it is unmapped here.
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
    serverReading_ = false;
}

void X11Image::Take(const Surface& surface, const RECT& r) {
    std::uint32_t* to = Shared() ? reinterpret_cast<std::uint32_t*>(image_->data)
                                 : (converted_.empty() ? nullptr : converted_.data());
    if (!to || IsRectEmpty(&r))
        return;
    const std::size_t count = static_cast<std::size_t>(r.right - r.left);
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint32_t* from = surface.Row(y) + r.left;
        std::uint32_t* row = to + static_cast<std::size_t>(y) * width_ + r.left;
        if (format_.IsSurfaceLayout())
            std::memcpy(row, from, count * 4);
        else
            std::transform(from, from + count, row,
                           [this](std::uint32_t p) { return format_.FromArgb(p); });
    }
}

void X11Image::Send(Window window, GC gc, const Surface& surface, const RECT& r) {
    if (IsRectEmpty(&r))
        return;
    const auto w = static_cast<unsigned>(r.right - r.left);
    const auto h = static_cast<unsigned>(r.bottom - r.top);
    if (Shared() && std::size_t{w} * h >= kSharedPutPixels) {
        XShmPutImage(display_, window, gc, image_, r.left, r.top, r.left, r.top, w, h, True);
        serverReading_ = true;
        return;
    }
    const std::uint32_t* pixels = Shared() ? reinterpret_cast<const std::uint32_t*>(image_->data)
                                  : converted_.empty() ? surface.Pixels().data()
                                                       : converted_.data();
    // Straight from the surface only while it is the size that was presented.
    if (!Shared() && converted_.empty() &&
        (surface.Width() != width_ || surface.Height() != height_))
        return;
    XImage image = Header(pixels, width_, height_, depth_, *visual_);
    XPutImage(display_, window, gc, &image, r.left, r.top, r.left, r.top, w, h);
}

} // namespace fw::detail
