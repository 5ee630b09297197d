/*
 * Starts Xvfb as a child process and learns its display through a pipe. Start finds the binary on
 * PATH, hands the child the pipe's write end, reads the number it reports and then tries the
 * display until a connection succeeds. A failed step leaves its reason in error_, and the child is
 * stopped if it had started.
 */
#include "tests/live/XvfbServer.h"

#include "tests/live/LiveWait.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sstream>
#include <unistd.h>

std::string XvfbServer::FindBinary() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry stands for the current directory.
        const std::string candidate = (dir.empty() ? "." : dir) + "/Xvfb";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

bool XvfbServer::Start(const char* screen) {
    const std::string binary = FindBinary();
    if (binary.empty()) {
        error_ = "Xvfb is not installed";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = std::strerror(errno);
        return false;
    }
    const bool started = process_.Start({binary, "-displayfd", std::to_string(fds[1]), "-screen",
                                         "0", screen, "-nolisten", "tcp", "-noreset"},
                                        {}, {fds[1]});
    // The child holds its own copy of the write end. While this one stayed open, the read below
    // would never see end of file after Xvfb died.
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        error_ = process_.Error();
        return false;
    }
    // Xvfb writes the display number it took once it listens; the pipe closes if it dies.
    std::string number;
    const bool reported = WaitUntil([&] {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            return false;
        char buffer[32];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        // End of file or an error ends the wait too; the newline test after the wait tells that
        // from a full report.
        if (n <= 0)
            return true;
        number.append(buffer, static_cast<std::size_t>(n));
        return number.find('\n') != std::string::npos;
    });
    close(fds[0]);
    if (!reported || number.find('\n') == std::string::npos) {
        error_ = "Xvfb did not report a display";
        Stop();
        return false;
    }
    display_ = ":" + number.substr(0, number.find('\n'));
    const bool answers = WaitUntil([&] {
        Display* d = XOpenDisplay(display_.c_str());
        if (d)
            XCloseDisplay(d);
        return d != nullptr;
    });
    if (!answers) {
        error_ = "Xvfb on " + display_ + " does not answer";
        Stop();
    }
    return answers;
}
