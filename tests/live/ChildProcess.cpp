/*
 * Runs a program as a child of the test process and collects its exit status. A positive pid_
 * means a child not yet reaped; Poll and Stop reset it to -1 on reaping, so a signal can't hit a
 * reused process id.
 */
#include "tests/live/ChildProcess.h"

#include "tests/live/LiveWait.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::~ChildProcess() {
    Stop();
}

// True only means that the fork worked. If the program can't be executed, the child exits with
// 127, which Poll reports later.
bool ChildProcess::Start(const std::vector<std::string>& Args, const std::string& Output,
                         const std::vector<int>& Keep) {
    std::vector<char*> argv;
    for (const std::string& a : Args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Read before the fork so the child can tell whether it has been re-parented.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        error_ = std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before the line above.
        if (getppid() != parent)
            _exit(127);
        const int out = ::open(Output.empty() ? "/dev/null" : Output.c_str(),
                               O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        // Everything else the test process holds (its X connections) stays with it.
        for (int fd = 3; fd < 1024; ++fd) {
            bool kept = false;
            for (int k : Keep)
                kept = kept || k == fd;
            if (!kept)
                close(fd);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    pid_ = pid;
    status_ = -1;
    return true;
}

int ChildProcess::Poll() {
    if (pid_ <= 0)
        return status_;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_)
        return -1;
    pid_ = -1;
    // Death by signal maps to 128 plus its number, so SIGKILL (9) gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
}

void ChildProcess::Stop() {
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    if (!WaitUntil([&] { return !Running(); }, 5000)) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        status_ = 128 + SIGKILL;
    }
}
