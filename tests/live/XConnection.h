#pragma once
// A live test's own connection to the X server. Xlib's default handlers end the process on an
// X error or a lost connection, which skips every clean-up and leaves servers and programs
// behind; here an X error is counted and a lost connection fails the test and marks the
// connection Broken(), after which the test's waits give up at once.

#include <string>

struct _XDisplay;

class XConnection {
public:
    XConnection() = default;
    ~XConnection() { Close(); }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    // False when the display does not open.
    bool Open(const std::string& DisplayName);
    void Close();

    _XDisplay* Get() const { return display_; }
    operator _XDisplay*() const { return display_; }
    bool Broken() const { return broken_; }
    // X errors this connection received, and the last one's code.
    int Errors() const { return errors_; }
    int LastError() const { return lastError_; }

private:
    friend struct XConnectionHandlers;

    _XDisplay* display_ = nullptr;
    std::string name_;
    bool broken_ = false;
    int errors_ = 0;
    int lastError_ = 0;
};
