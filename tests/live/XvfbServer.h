#pragma once
// A private X server for the live tests: Xvfb on the display number it picks itself
// (-displayfd), so that tests running at the same time never share one. It ends with the
// object, and with the test process even when that crashes.

#include "tests/live/ChildProcess.h"

#include <string>

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer() { Stop(); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // The Xvfb binary on PATH; empty when it is not installed.
    static std::string FindBinary();
    // Starts a server with one screen of that size and depth (without the reset after its last
    // client, which would refuse the next test's connection for a moment) and waits until it
    // answers; false with the reason in Error() when it does not.
    bool Start(const char* screen = "1024x768x24");
    void Stop() { process_.Stop(); }

    const std::string& DisplayName() const { return display_; }
    const std::string& Error() const { return error_; }

private:
    ChildProcess process_;
    std::string display_;
    std::string error_;
};
