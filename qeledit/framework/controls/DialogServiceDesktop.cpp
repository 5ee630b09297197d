#include "qeledit/framework/controls/DialogServiceDesktop.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/OpenFileForm.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/NativeWindow.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fw {

namespace {

// zenity's answer for several files; a control character no real path is expected to hold.
const std::string kZenitySeparator = "\x1f";

struct TProcessOutput {
    std::string Stdout;
    int Status = 0; // as waitpid gives it
};

// Closes on every way out, so that a failing step leaks no pipe.
class TFd {
public:
    explicit TFd(int Fd = -1) : fd_(Fd) {}
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd() { Close(); }
    int Get() const { return fd_; }
    void Close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

class TSpawnActions {
public:
    TSpawnActions() { posix_spawn_file_actions_init(&actions_); }
    TSpawnActions(const TSpawnActions&) = delete;
    TSpawnActions& operator=(const TSpawnActions&) = delete;
    ~TSpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    posix_spawn_file_actions_t* Get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

bool IsExecutableFile(const std::string& Path) {
    struct stat info {};
    return ::stat(Path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(Path.c_str(), X_OK) == 0;
}

bool OnPath(const std::string& Program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return false;
    std::string_view rest = path;
    while (true) {
        const std::size_t colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        if (dir.empty())
            dir = ".";
        if (IsExecutableFile(dir + "/" + Program))
            return true;
        if (colon == std::string_view::npos)
            return false;
        rest.remove_prefix(colon + 1);
    }
}

// How long one wait for the chooser's answer lasts before the loop looks again; the host's own
// events end it sooner.
constexpr int kAnswerPollMs = 20;

// Reads what the child wrote so far; false at its end.
bool ReadAvailable(int Fd, std::string& Into, int& ReadError) {
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(Fd, buffer, sizeof buffer);
        if (n > 0) {
            Into.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return true;
        ReadError = errno;
        return false;
    }
}

// Runs Argv (UTF-8) with stdin on /dev/null and stdout into a pipe read to its end, then
// reaps the child. Meanwhile the application's loop goes on, so that its windows repaint and
// its timers run; the other windows are disabled, as for a modal form.
TProcessOutput Run(const std::vector<std::string>& Argv) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw EDialogError("The file chooser " + Argv[0] +
                           " could not be started: " + std::strerror(errno));
    TFd readEnd(fds[0]);
    TFd writeEnd(fds[1]);

    TSpawnActions actions;
    posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.Get(), writeEnd.Get(), STDOUT_FILENO);

    std::vector<char*> argv;
    for (const std::string& arg : Argv)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawnError =
        ::posix_spawnp(&pid, argv[0], actions.Get(), nullptr, argv.data(), environ);
    if (spawnError != 0)
        throw EDialogError("The file chooser " + Argv[0] +
                           " could not be started: " + std::strerror(spawnError));
    // Only the child holds the write end now, so reading ends when it closes its stdout.
    writeEnd.Close();
    ::fcntl(readEnd.Get(), F_SETFL, ::fcntl(readEnd.Get(), F_GETFL) | O_NONBLOCK);

    TProcessOutput output;
    int readError = 0;
    {
        const std::vector<HWND> disabled = DisableTaskWindows(nullptr);
        const TScopeGuard enable([&] { EnableTaskWindows(disabled); });
        while (ReadAvailable(readEnd.Get(), output.Stdout, readError)) {
            pollfd answer{readEnd.Get(), POLLIN, 0};
            if (::poll(&answer, 1, 0) > 0)
                continue;
            if (Application != nullptr)
                Application->ProcessMessages();
            WaitForMessages(kAnswerPollMs);
        }
    }
    readEnd.Close();
    while (::waitpid(pid, &output.Status, 0) < 0) {
        if (errno != EINTR)
            throw EDialogError("The file chooser " + Argv[0] +
                               " could not be waited for: " + std::strerror(errno));
    }
    if (readError != 0)
        throw EDialogError("The answer of the file chooser " + Argv[0] +
                           " could not be read: " + std::strerror(readError));
    return output;
}

std::string JoinPath(const std::string& Dir, const std::string& Name) {
    if (Dir.empty() || Name.starts_with('/'))
        return Name;
    return Dir.ends_with('/') ? Dir + Name : Dir + "/" + Name;
}

// Where the chooser opens: the dialog's file name (inside InitialDir when relative), else
// InitialDir as a folder; "" for the chooser's own choice.
std::string StartPath(const TOpenFileRequest& Request) {
    if (!Request.FileName.empty())
        return JoinPath(Request.InitialDir, Request.FileName);
    if (Request.InitialDir.empty())
        return "";
    return Request.InitialDir.ends_with('/') ? Request.InitialDir : Request.InitialDir + "/";
}

// The chosen filter first, since the choosers preselect the first one.
std::vector<TFileFilter> FiltersInOfferOrder(const TOpenFileRequest& Request) {
    std::vector<TFileFilter> filters = Request.Filters;
    const int index = Request.FilterIndex;
    if (index > 1 && index <= static_cast<int>(filters.size())) {
        TFileFilter chosen = filters[static_cast<std::size_t>(index - 1)];
        filters.erase(filters.begin() + (index - 1));
        filters.insert(filters.begin(), std::move(chosen));
    }
    return filters;
}

std::string Globs(const TFileFilter& Filter) {
    std::string globs;
    for (const std::string& glob : Filter.Patterns)
        globs += (globs.empty() ? "" : " ") + glob;
    return globs;
}

std::vector<std::string> ZenityArguments(const TOpenFileRequest& Request,
                                         const std::string& Title) {
    std::vector<std::string> args = {"zenity", "--file-selection", "--title=" + Title};
    // Kept above the window it belongs to, as its dialog.
    if (const unsigned long owner = NativeWindowId(Request.Owner); owner != 0)
        args.push_back("--attach=" + std::to_string(owner));
    const std::string start = StartPath(Request);
    if (!start.empty())
        args.push_back("--filename=" + start);
    for (const TFileFilter& filter : FiltersInOfferOrder(Request))
        args.push_back("--file-filter=" + ValidUtf8(filter.Description) + " | " + Globs(filter));
    if (Request.Options.Contains(ofAllowMultiSelect)) {
        args.push_back("--multiple");
        args.push_back("--separator=" + kZenitySeparator);
    }
    return args;
}

std::vector<std::string> KDialogArguments(const TOpenFileRequest& Request,
                                          const std::string& Title) {
    std::vector<std::string> args = {"kdialog", "--title", Title};
    if (const unsigned long owner = NativeWindowId(Request.Owner); owner != 0) {
        args.push_back("--attach");
        args.push_back(std::to_string(owner));
    }
    if (Request.Options.Contains(ofAllowMultiSelect)) {
        args.push_back("--multiple");
        args.push_back("--separate-output");
    }
    args.push_back("--getopenfilename");
    // kdialog takes the folder as a plain argument, so a relative one must not look like an
    // option.
    std::string start = StartPath(Request);
    if (start.empty())
        start = ".";
    else if (start.starts_with('-'))
        start = "./" + start;
    args.push_back(start);
    std::string filterArg;
    for (const TFileFilter& filter : FiltersInOfferOrder(Request))
        filterArg +=
            (filterArg.empty() ? "" : "\n") + Globs(filter) + "|" + ValidUtf8(filter.Description);
    if (!filterArg.empty())
        args.push_back(filterArg);
    return args;
}

std::vector<std::string> SplitAnswer(const std::string& Answer, const std::string& Separator) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= Answer.size()) {
        std::size_t end = Answer.find(Separator, start);
        if (end == std::string::npos)
            end = Answer.size();
        if (end > start)
            names.push_back(Answer.substr(start, end - start));
        start = end + Separator.size();
    }
    return names;
}

} // namespace

std::string TDesktopDialogService::FindChooser() {
    for (const char* chooser : {"zenity", "kdialog"})
        if (OnPath(chooser))
            return chooser;
    return "";
}

std::vector<std::string> TDesktopDialogService::ChooserArguments(const std::string& Chooser,
                                                                 const TOpenFileRequest& Request) {
    // Texts the chooser shows must be valid UTF-8; paths go as the bytes they are.
    const std::string title = ValidUtf8(Request.Title.empty() ? "Open" : Request.Title);
    if (Chooser == "zenity")
        return ZenityArguments(Request, title);
    if (Chooser == "kdialog")
        return KDialogArguments(Request, title);
    throw EDialogError("\"" + Chooser + "\" is not a known file chooser");
}

TOpenFileResult TDesktopDialogService::OpenFile(const TOpenFileRequest& Request) {
    const std::string chooser = FindChooser();
    // Without a desktop chooser the framework's own dialog runs.
    if (chooser.empty())
        return TOwnDialogService().OpenFile(Request);
    const TProcessOutput output = Run(ChooserArguments(chooser, Request));

    if (WIFSIGNALED(output.Status))
        throw EDialogError("The file chooser " + chooser + " was ended by signal " +
                           std::to_string(WTERMSIG(output.Status)));
    const int status = WIFEXITED(output.Status) ? WEXITSTATUS(output.Status) : -1;
    TOpenFileResult result;
    if (status == 1)
        return result;
    if (status != 0)
        throw EDialogError("The file chooser " + chooser + " failed with exit status " +
                           std::to_string(status));

    std::string answer = output.Stdout;
    if (answer.ends_with('\n'))
        answer.pop_back();
    const bool multi = Request.Options.Contains(ofAllowMultiSelect);
    std::vector<std::string> names;
    if (!multi)
        names.push_back(answer);
    else
        names = SplitAnswer(answer, chooser == "zenity" ? kZenitySeparator : "\n");
    if (names.empty() || names.front().empty())
        throw EDialogError("The file chooser " + chooser + " confirmed without a file name");
    result.Confirmed = true;
    // A name is the file system's bytes: one that is not valid UTF-8 still opens, and shows
    // its odd bytes as U+FFFD.
    result.Files = std::move(names);
    return result;
}

} // namespace fw
