#pragma once
// The pointer's shape on the X display: the window system's built-in cursors (InputCursor.h)
// as the user's cursor theme draws them (libXcursor: "text" for the I-beam, "pointer" for the
// hand ...), else as the core X cursor font does. One shape at a time, on every X window of the
// program, since the pointer is over one of them at most.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <map>
#include <vector>

struct _XDisplay;

namespace fw {

class QEL_API X11Cursors {
public:
    explicit X11Cursors(_XDisplay* display);
    ~X11Cursors();
    X11Cursors(const X11Cursors&) = delete;
    X11Cursors& operator=(const X11Cursors&) = delete;

    // 0 hides the pointer; a cursor the window system does not know shows the arrow.
    void Show(HCURSOR cursor);
    // A new X window takes the shape shown now; a destroyed one is forgotten.
    void Attach(unsigned long xwin);
    void Detach(unsigned long xwin);
    // The connection broke: the server freed the cursors with it, and no request may follow.
    void Abandon();

private:
    unsigned long Load(int systemId);

    _XDisplay* display_;
    std::map<int, unsigned long> loaded_; // by built-in cursor id; 0: the hidden pointer
    std::vector<unsigned long> windows_;
    unsigned long current_ = 0; // 0: X's default, the parent's cursor
};

} // namespace fw
