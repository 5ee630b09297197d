// What each kind of component costs in memory:
// - Held/KIND: the heap a form read in process holds per component of the kind (the form's
//   text excluded), and that against the bytes of text that describe one;
// - EditWithThreeButtons: the heap an edit with three glyph buttons adds, built, shown and
//   painted on a form already shown at its size (the side-by-side comparison's measure);
// - QelformCheck/KIND: the peak resident size of `qelform check` on a form of 100 000
//   components of the kind, as a user runs it, against the file's size (times_text).

#include "bench/BenchScenes.h"

#include "qeledit/components/QelCustomDBEdit.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

using namespace fw;

namespace {

struct TKind {
    const char* Name;
    std::string (*Text)(int count);
};

std::string EditButtons(int count) {
    return bench::ButtonsFormText(count);
}

template <const char* Class> std::string Controls(int count) {
    return bench::ControlsFormText(Class, count);
}

constexpr char kPanel[] = "TPanel";
constexpr char kQelEdit[] = "TQelEdit";
constexpr char kQelDBEdit[] = "TQelDBEdit";
constexpr char kQelSpeedbutton[] = "TQelSpeedbutton";
constexpr char kQelDBSpeedbutton[] = "TQelDBSpeedbutton";

const TKind kKinds[] = {
    {"EditButton", EditButtons},
    {"TPanel", Controls<kPanel>},
    {"TQelEdit", Controls<kQelEdit>},
    {"TQelDBEdit", Controls<kQelDBEdit>},
    {"TQelSpeedbutton", Controls<kQelSpeedbutton>},
    {"TQelDBSpeedbutton", Controls<kQelDBSpeedbutton>},
};

void Held(benchmark::State& state, const TKind& kind) {
    const int count = static_cast<int>(state.range(0));
    const std::string text = kind.Text(count);
    RegisterQelDBClasses();
    bench::Fresh();
    double held = 0;
    for (auto _ : state)
        held = bench::HeapHeldByForm(text);
    state.counters["bytes_per_component"] = held / count;
    state.counters["text_bytes_per_component"] = static_cast<double>(text.size()) / count;
    state.counters["times_text"] = held / static_cast<double>(text.size());
}

void EditWithThreeButtons(benchmark::State& state) {
    // The first load fills the font and glyph caches, which a program pays once.
    bench::Fresh();
    delete bench::ReadForm(bench::EditsFormText(10));
    for (auto _ : state)
        state.counters["bytes_per_edit"] = bench::HeapPerBuiltEdit(1000);
}

// The peak resident size of the child, in bytes, from the kernel's account of it.
double PeakResidentBytesOf(const std::string& program, const std::string& path) {
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot start " + program);
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execl(program.c_str(), program.c_str(), "check", path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " check " + path + " failed");
    return static_cast<double>(usage.ru_maxrss) * 1024; // kilobytes on Linux
}

void QelformCheck(benchmark::State& state, const TKind& kind) {
    const int count = static_cast<int>(state.range(0));
    const std::string text = kind.Text(count);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        (std::string("qel-bench-memory-") + kind.Name + "-" + std::to_string(count) + ".dfm");
    std::ofstream(path, std::ios::binary) << text;
    double peak = 0;
    for (auto _ : state)
        peak = PeakResidentBytesOf(QELFORM_PATH, path.string());
    std::filesystem::remove(path);
    state.counters["peak_rss_bytes"] = peak;
    state.counters["text_bytes"] = static_cast<double>(text.size());
    state.counters["times_text"] = peak / static_cast<double>(text.size());
}

void Once(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

const bool registered = [] {
    for (const TKind& kind : kKinds) {
        benchmark::RegisterBenchmark((std::string("Held/") + kind.Name).c_str(), Held, kind)
            ->Apply(Once)
            ->Arg(20000);
        benchmark::RegisterBenchmark((std::string("QelformCheck/") + kind.Name).c_str(),
                                     QelformCheck, kind)
            ->Apply(Once)
            ->Arg(100000);
    }
    benchmark::RegisterBenchmark("EditWithThreeButtons", EditWithThreeButtons)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    return true;
}();

} // namespace
