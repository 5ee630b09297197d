#pragma once
// A private X server for the live tests: Xvfb on a display number it picks itself.

#include <string>
#include <sys/types.h>

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // The Xvfb binary on PATH; empty when it is not installed.
    static std::string FindBinary();
    // Starts a server with one screen of that size and depth (without the reset after its last
    // client, which would refuse the next test's connection for a moment) and waits (a few seconds
    // at most) until it answers; false with the reason in Error() when it does not.
    bool Start(const char* screen = "1024x768x24");
    void Stop();

    const std::string& DisplayName() const { return display_; }
    const std::string& Error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};
