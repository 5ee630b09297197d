#pragma once
// A stand-in for the desktop file chooser (testdata/chooser-standin.sh), installed as zenity or
// kdialog in a folder of its own that is the whole PATH while it is started. It records the
// argument vector it was run with and answers as its mode says.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fw::test {

class TChooserStandIn {
public:
    // Makes the folder and puts it alone on PATH.
    void Start() {
        namespace fs = std::filesystem;
        if (const char* path = std::getenv("PATH"))
            savedPath_ = path;
        std::string pattern = (fs::temp_directory_path() / "qel-chooser-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directory(dir_ / "bin");
        ::setenv("PATH", (dir_ / "bin").c_str(), 1);
        ::setenv("STANDIN_DIR", dir_.c_str(), 1);
        ::unsetenv("STANDIN_MODE");
    }
    // Gives PATH back and removes the folder.
    void Stop() {
        if (savedPath_)
            ::setenv("PATH", savedPath_->c_str(), 1);
        ::unsetenv("STANDIN_DIR");
        ::unsetenv("STANDIN_MODE");
        std::filesystem::remove_all(dir_);
    }

    // Installs the stand-in under Name; Mode as the script reads it ("reply", "wait", "killed",
    // "3").
    void Install(const std::string& Name, const std::string& Mode = "reply") {
        namespace fs = std::filesystem;
        const char* source = std::getenv("QEL_SOURCE_DIR");
        ASSERT_NE(source, nullptr) << "QEL_SOURCE_DIR must name the source tree";
        const fs::path target = dir_ / "bin" / Name;
        fs::copy_file(fs::path(source) / "tests/framework/controls/testdata/chooser-standin.sh",
                      target);
        fs::permissions(target,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        ::setenv("STANDIN_MODE", Mode.c_str(), 1);
    }
    void Reply(const std::string& Bytes) const {
        std::ofstream(dir_ / "reply", std::ios::binary) << Bytes;
    }
    // In "wait" mode: the stand-in answers now.
    void Release() const { std::ofstream(dir_ / "go") << ""; }
    // The argument vector the stand-in got, without argv[0].
    std::vector<std::string> Arguments() const {
        std::ifstream in(dir_ / "args", std::ios::binary);
        const std::string all{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::string> args;
        std::size_t start = 0;
        for (std::size_t end; (end = all.find('\0', start)) != std::string::npos; start = end + 1)
            args.push_back(all.substr(start, end - start));
        return args;
    }
    bool Ran() const { return std::filesystem::exists(dir_ / "args"); }
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::optional<std::string> savedPath_;
};

} // namespace fw::test
