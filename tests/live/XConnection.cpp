#include "tests/live/XConnection.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <vector>

namespace {

std::vector<XConnection*>& Open() {
    static std::vector<XConnection*> connections;
    return connections;
}

} // namespace

struct XConnectionHandlers {
    static int OnError(Display* Display, XErrorEvent* Event) {
        for (XConnection* c : Open())
            if (c->display_ == Display) {
                ++c->errors_;
                c->lastError_ = Event->error_code;
            }
        return 0;
    }

    // Xlib's default ends the process here; the exit handler below records it instead.
    static int OnIOError(Display*) { return 0; }

    static void OnConnectionLost(Display*, void* Self) {
        auto* c = static_cast<XConnection*>(Self);
        if (!c->broken_)
            ADD_FAILURE() << "the X connection to " << c->name_ << " broke";
        c->broken_ = true;
    }
};

bool XConnection::Open(const std::string& DisplayName) {
    Close();
    name_ = DisplayName;
    display_ = XOpenDisplay(DisplayName.c_str());
    if (!display_)
        return false;
    broken_ = false;
    // The error handler is the process's; the X11 presenter replaces it while it is open.
    XSetErrorHandler(&XConnectionHandlers::OnError);
    XSetIOErrorHandler(&XConnectionHandlers::OnIOError);
    XSetIOErrorExitHandler(display_, &XConnectionHandlers::OnConnectionLost, this);
    ::Open().push_back(this);
    return true;
}

void XConnection::Close() {
    if (!display_)
        return;
    auto& open = ::Open();
    std::erase(open, this);
    XCloseDisplay(display_);
    display_ = nullptr;
}
