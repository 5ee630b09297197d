/*
 * Drives and reads another program's windows over an X connection that the caller opens. The
 * window tree is searched for a title, key events are injected through XTest, and pixels are
 * fetched as an XImage and reduced to 24-bit colour. Nothing is kept between calls, and what Xlib
 * allocates is freed before returning.
 */
#include "tests/live/XScreen.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

std::string WindowName(Display* D, Window W) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(D, W, XA_WM_NAME, 0, 1024, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        // Only format 8 holds bytes, where count is a length in characters; data is freed for the
        // other formats too.
        if (format == 8)
            name.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return name;
}

Window FindTitled(Display* D, Window W, const std::string& Title) {
    if (WindowName(D, W) == Title)
        return W;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(D, W, &root, &parent, &children, &count) != 0) {
        // Depth first; a match ends the loop at each level on the way up, yet every child list is
        // still freed.
        for (unsigned i = 0; i < count && found == 0; ++i)
            found = FindTitled(D, children[i], Title);
        if (children != nullptr)
            XFree(children);
    }
    return found;
}

void FakeKey(Display* D, KeySym Sym, bool Down) {
    XTestFakeKeyEvent(D, XKeysymToKeycode(D, Sym), Down ? True : False, CurrentTime);
    // Waits until the server has processed the event, so a press is handled before its release is
    // sent.
    XSync(D, False);
}

void FakeTap(Display* D, KeySym Sym) {
    FakeKey(D, Sym, true);
    FakeKey(D, Sym, false);
}

void FakeChord(Display* D, KeySym Modifier, KeySym Sym) {
    FakeKey(D, Modifier, true);
    FakeTap(D, Sym);
    FakeKey(D, Modifier, false);
}

unsigned long ScreenPixel(Display* D, int X, int Y) {
    XImage* image = XGetImage(D, DefaultRootWindow(D), X, Y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0xFFFFFFFF;
    // The mask keeps white at 0xFFFFFF, distinct from the failure value 0xFFFFFFFF.
    const unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return p;
}

bool CaptureWindow(Display* D, Window W, fw::Surface& Into) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(D, W, &attributes) == 0)
        return false;
    XImage* image = XGetImage(D, W, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    Into = fw::Surface(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            Into.SetPixel(x, y, 0xFF000000 | (XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return true;
}
