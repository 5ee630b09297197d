#pragma once
// A program the live tests start: it dies with the test process, even when that crashes
// (PR_SET_PDEATHSIG), and is ended and reaped by the destructor on every other path.

#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs Args[0] (looked up on PATH) with its standard output and error going to Output
    // (/dev/null when empty) and the file descriptors in Keep left open. False with the reason
    // in Error() when it cannot be started.
    bool Start(const std::vector<std::string>& Args, const std::string& Output = {},
               const std::vector<int>& Keep = {});
    // SIGTERM, then SIGKILL when it has not ended after a few seconds; reaps it.
    void Stop();
    // The exit status (or 128 + signal) once it ended; -1 while it runs.
    int Poll();
    bool Running() { return Poll() < 0; }
    pid_t Pid() const { return pid_; }
    const std::string& Error() const { return error_; }

private:
    pid_t pid_ = -1;
    int status_ = -1;
    std::string error_;
};
