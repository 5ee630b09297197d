/*
 * Turns cursor handles into X cursors and keeps one shape on all attached X windows. Show maps the
 * handle to a built-in id, Load takes the cursor from its cache or creates it, and the windows are
 * touched only when the shape differs from the current one. The cached cursors belong to the
 * display connection, so this object must be destroyed before the connection closes, unless
 * Abandon has run.
 */
#include "qeledit/framework/host/X11Cursors.h"

#include "qeledit/framework/win/InputCursor.h"

// Xlib's macros (None, Bool, Status...) must not meet the framework's headers.
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <initializer_list>

namespace fw {

namespace {

struct TCursorShape {
    int id;
    std::initializer_list<const char*> themeNames; // the freedesktop name first, then X's
    unsigned int fontShape;
};

// The first row must stay the arrow: Load falls back to kShapes[0] for an id that is not listed.
const TCursorShape kShapes[] = {
    {32512, {"default", "left_ptr"}, XC_left_ptr},
    {32513, {"text", "xterm"}, XC_xterm},
    {32514, {"wait", "watch"}, XC_watch},
    {32515, {"crosshair", "cross"}, XC_crosshair},
    {32516, {"up-arrow", "sb_up_arrow"}, XC_sb_up_arrow},
    {32642, {"nwse-resize", "bd_double_arrow"}, XC_bottom_right_corner},
    {32643, {"nesw-resize", "fd_double_arrow"}, XC_bottom_left_corner},
    {32644, {"ew-resize", "sb_h_double_arrow"}, XC_sb_h_double_arrow},
    {32645, {"ns-resize", "sb_v_double_arrow"}, XC_sb_v_double_arrow},
    {32646, {"move", "fleur"}, XC_fleur},
    {32648, {"not-allowed", "crossed_circle"}, XC_X_cursor},
    {32649, {"pointer", "hand2"}, XC_hand2},
    {32650, {"progress", "left_ptr_watch"}, XC_watch},
    {32651, {"help", "question_arrow"}, XC_question_arrow},
    {32767, {"dnd-move", "grabbing"}, XC_fleur},
};

} // namespace

X11Cursors::X11Cursors(::Display* display) : display_(display) {}

X11Cursors::~X11Cursors() {
    for (const auto& [id, cursor] : loaded_)
        if (cursor != 0)
            XFreeCursor(display_, cursor);
}

unsigned long X11Cursors::Load(int systemId) {
    if (const auto it = loaded_.find(systemId); it != loaded_.end())
        return it->second;
    Cursor cursor = 0;
    if (systemId == 0) {
        // The hidden pointer: a cursor of one transparent pixel.
        const char nothing = 0;
        // One bitmap serves as both source and mask. Its single mask bit is 0, so the pixel is not
        // drawn and the black never shows.
        const Pixmap blank =
            XCreateBitmapFromData(display_, DefaultRootWindow(display_), &nothing, 1, 1);
        XColor black{};
        cursor = XCreatePixmapCursor(display_, blank, blank, &black, &black, 0, 0);
        // The cursor does not need the bitmap once it is created, so it can be freed at once.
        XFreePixmap(display_, blank);
    } else {
        const auto shape = std::find_if(std::begin(kShapes), std::end(kShapes),
                                        [&](const TCursorShape& s) { return s.id == systemId; });
        const TCursorShape& chosen = shape != std::end(kShapes) ? *shape : kShapes[0];
        // The first name that loads wins: id 32649 tries "pointer", then "hand2", and after both
        // the font's XC_hand2.
        for (const char* name : chosen.themeNames)
            if ((cursor = XcursorLibraryLoadCursor(display_, name)) != 0)
                break;
        if (cursor == 0)
            cursor = XCreateFontCursor(display_, chosen.fontShape);
    }
    loaded_[systemId] = cursor;
    return cursor;
}

void X11Cursors::Show(HCURSOR cursor) {
    const unsigned long shape = Load(cursor ? SystemCursorId(cursor) : 0);
    if (shape == current_)
        return;
    current_ = shape;
    for (const unsigned long xwin : windows_)
        XDefineCursor(display_, xwin, shape);
    // Xlib buffers requests; without the flush the new shape could wait until something else sends
    // the buffer.
    XFlush(display_);
}

void X11Cursors::Attach(unsigned long xwin) {
    windows_.push_back(xwin);
    if (current_ != 0)
        XDefineCursor(display_, xwin, current_);
}

void X11Cursors::Detach(unsigned long xwin) {
    // Makes no X request, so the window may already be gone. If it stayed in the list, the next
    // Show would name a dead window and raise an X error.
    windows_.erase(std::remove(windows_.begin(), windows_.end(), xwin), windows_.end());
}

void X11Cursors::Abandon() {
    // Emptying the map also leaves the destructor nothing to free on the broken connection.
    loaded_.clear();
    windows_.clear();
    current_ = 0;
}

} // namespace fw
