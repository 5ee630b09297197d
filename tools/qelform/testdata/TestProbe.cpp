// qelform_testprobe: what the end-to-end tests of qelform need to look at its results.
//   size FILE.png          prints WIDTHxHEIGHT
//   pixel FILE.png X Y     prints the pixel's colour as RRGGBB
//   close TITLE            asks the X window titled TITLE on $DISPLAY to close, as a window
//                          manager's close button does (waits up to thirty seconds for it)

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/graphics/Png.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {

// The window's WM_NAME, of whatever type it was stored as (the presenter stores UTF-8).
std::string WindowName(Display* display, Window window) {
    // Filled in by XGetWindowProperty. The length of 1024 below counts 32-bit units, so up to 4096
    // bytes of the name are read.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, XA_WM_NAME, 0, 1024, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        // With format 8 the count is in bytes, which makes it the string's length. Other formats
        // leave the name empty, but the data still has to be freed.
        if (format == 8)
            name.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return name;
}

// Searches depth first, the window itself before its children, and returns 0 if no name is equal
// to the title. It goes below the root's direct children because a window manager may put a
// program's window inside a frame of its own.
Window FindTitled(Display* display, Window window, const std::string& title) {
    if (WindowName(display, window) == title)
        return window;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
        // Stops at the first match, but still falls through to free the child list that XQueryTree
        // allocated.
        for (unsigned i = 0; i < count && found == 0; ++i)
            found = FindTitled(display, children[i], title);
        if (children != nullptr)
            XFree(children);
    }
    return found;
}

int Close(const std::string& title) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "qelform_testprobe: cannot open the display\n";
        return 2;
    }
    Window window = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The search runs before the clock is read, so at least one takes place. Between searches it
    // sleeps 50 ms, giving a program that has just started time to show its window.
    while ((window = FindTitled(display, DefaultRootWindow(display), title)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (window == 0) {
        std::cerr << "qelform_testprobe: no window titled " << title << "\n";
        XCloseDisplay(display);
        return 1;
    }
    XEvent event;
    // Clears the fields that aren't set below, including the unused rest of the message data.
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 makes the message data an array of longs: the protocol's atom first, then the
    // time.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the X server sends the event to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    // Zero means the request was sent, not that the window has closed; a caller that needs this
    // must wait for the program itself.
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // An empty command matches no branch and ends at the usage text, as does a known command with
    // the wrong number of arguments.
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "size" && argc == 3) {
            const fw::Surface image = fw::ReadPng(argv[2]);
            std::cout << image.Width() << "x" << image.Height() << "\n";
            return 0;
        }
        if (command == "pixel" && argc == 5) {
            const fw::Surface image = fw::ReadPng(argv[2]);
            const fw::COLORREF color = image.PixelColor(std::stoi(argv[3]), std::stoi(argv[4]));
            // Room for six hex digits and the final zero. Red 255, green 128 and blue 0 print as
            // FF8000.
            char text[8];
            std::snprintf(text, sizeof text, "%02X%02X%02X", fw::GetRValue(color),
                          fw::GetGValue(color), fw::GetBValue(color));
            std::cout << text << "\n";
            return 0;
        }
        if (command == "close" && argc == 3)
            return Close(argv[2]);
    } catch (const std::exception& error) {
        // Coordinates that std::stoi can't read arrive here too, and give status 1 rather than the
        // usage text.
        std::cerr << "qelform_testprobe: " << error.what() << "\n";
        return 1;
    }
    std::cerr << "usage: qelform_testprobe size FILE | pixel FILE X Y | close TITLE\n";
    return 2;
}
