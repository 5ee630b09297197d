// Forms of many components: thousands of buttons in one edit's collection and thousands of
// empty panels, read and freed in process and checked or rendered with qelform as a user runs
// it. Each must cost what its components touch.

#include "bench/BenchScenes.h"

#include "qeledit/components/QelEditButtons.h"
#include "qeledit/framework/controls/Application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

using namespace fw;

namespace {

std::string WriteFormFile(const std::string& name, const std::string& text) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before qelform can be started on it. An existing file of that name is replaced.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

void RunQelform(const std::string& arguments) {
    // Only standard output is discarded; error messages still reach the terminal.
    const std::string command = std::string(QELFORM_PATH) + " " + arguments + " >/dev/null";
    // A nonzero result covers a failing qelform as well as a shell that could not be started, so
    // neither is reported as a timing.
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("qelform failed: " + command);
}

// Read and freed in process.
void ReadAndFreeButtons(benchmark::State& state) {
    const int buttons = static_cast<int>(state.range(0));
    const std::string text = bench::ButtonsFormText(buttons);
    // Stays outside the loop so that reading and freeing alone are timed. Each pass deletes its
    // form, so one application serves them all.
    bench::Fresh();
    for (auto _ : state) {
        TForm* form = bench::ReadForm(text);
        delete form;
    }
}

void ReadAndFreePanels(benchmark::State& state) {
    const std::string text = bench::PanelsFormText(static_cast<int>(state.range(0)));
    bench::Fresh();
    for (auto _ : state) {
        TForm* form = bench::ReadForm(text);
        delete form;
    }
}

void RenderPanels(benchmark::State& state) {
    const std::string text = bench::PanelsFormText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Unlike in the two benchmarks above, the reset is part of the measured time here, as is
        // the deletion at the end of the pass.
        bench::Fresh();
        TForm* form = bench::ReadForm(text);
        benchmark::DoNotOptimize(bench::ShowAndPaint(form).Pixels().data());
        delete form;
    }
}

// Panels that all keep the default place and size: each lies under every panel above it.
std::string StackedPanelsFormText(int panels) {
    std::string t = "object F: TForm\n  Width = 800\n  Height = 600\n";
    for (int i = 0; i < panels; ++i)
        t += "  object P" + std::to_string(i) + ": TPanel\n  end\n";
    return t + "end\n";
}

// Panels docked one under the other: each asks its form to realign as it loads.
void LoadAlignedPanels(benchmark::State& state) {
    const int panels = static_cast<int>(state.range(0));
    std::string text = "object F: TForm\n  Width = 800\n  Height = 600\n";
    for (int i = 0; i < panels; ++i)
        text += "  object P" + std::to_string(i) + ": TPanel\n    Align = alTop\n  end\n";
    text += "end\n";
    bench::Fresh();
    for (auto _ : state) {
        TForm* form = bench::ReadForm(text);
        delete form;
    }
}

// Showing and painting only: clipping a panel looks no further than the panel covering it.
void PaintStackedPanels(benchmark::State& state) {
    const std::string text = StackedPanelsFormText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        bench::Fresh();
        TForm* form = bench::ReadForm(text);
        state.ResumeTiming();
        benchmark::DoNotOptimize(bench::ShowAndPaint(form).Pixels().data());
        state.PauseTiming();
        delete form;
        state.ResumeTiming();
    }
}

// Freeing the shown form: each panel that goes invalidates the panels under it.
void FreeShownStackedPanels(benchmark::State& state) {
    const std::string text = StackedPanelsFormText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        bench::Fresh();
        TForm* form = bench::ReadForm(text);
        bench::ShowAndPaint(form);
        state.ResumeTiming();
        delete form;
    }
}

// What a loaded form holds per component, against the bytes of the text that describes it:
// the heap in use with the form read, less the heap before (the text itself is excluded).
void ReportHeldBytes(benchmark::State& state, const std::string& text, int items) {
    bench::Fresh();
    double held = 0;
    for (auto _ : state)
        held = bench::HeapHeldByForm(text);
    state.counters["bytes_per_item"] = held / items;
    state.counters["times_text"] = held / static_cast<double>(text.size());
}

void HeldPerButton(benchmark::State& state) {
    const int buttons = static_cast<int>(state.range(0));
    ReportHeldBytes(state, bench::ButtonsFormText(buttons), buttons);
}

void HeldPerPanel(benchmark::State& state) {
    const int panels = static_cast<int>(state.range(0));
    ReportHeldBytes(state, bench::PanelsFormText(panels), panels);
}

void HeldPerQelEdit(benchmark::State& state) {
    const int edits = static_cast<int>(state.range(0));
    ReportHeldBytes(state, bench::ControlsFormText("TQelEdit", edits), edits);
}

void HeldPerEdit(benchmark::State& state) {
    const int edits = static_cast<int>(state.range(0));
    ReportHeldBytes(state, bench::ControlsFormText("TEdit", edits), edits);
}

void QelformCheckButtons(benchmark::State& state) {
    const int buttons = static_cast<int>(state.range(0));
    // The file is written before the loop and so is not timed. The count in its name keeps the
    // runs of 10000 and 100000 apart.
    const std::string path = WriteFormFile("qel-bench-buttons-" + std::to_string(buttons) + ".dfm",
                                           bench::ButtonsFormText(buttons));
    for (auto _ : state)
        RunQelform("check " + path);
}

void QelformCheckPanels(benchmark::State& state) {
    const int panels = static_cast<int>(state.range(0));
    // QelformRenderPanels uses the same naming pattern. The text depends on the count alone, so
    // either benchmark may rewrite the file of a given count without changing it.
    const std::string path = WriteFormFile("qel-bench-panels-" + std::to_string(panels) + ".dfm",
                                           bench::PanelsFormText(panels));
    for (auto _ : state)
        RunQelform("check " + path);
}

void QelformRenderPanels(benchmark::State& state) {
    const int panels = static_cast<int>(state.range(0));
    const std::string path = WriteFormFile("qel-bench-panels-" + std::to_string(panels) + ".dfm",
                                           bench::PanelsFormText(panels));
    // The name is fixed, so every pass writes its picture to the same path.
    const std::string png =
        (std::filesystem::temp_directory_path() / "qel-bench-panels.png").string();
    for (auto _ : state)
        RunQelform("render " + path + " -o " + png);
}

void QelformRenderStackedPanels(benchmark::State& state) {
    const int panels = static_cast<int>(state.range(0));
    const std::string path = WriteFormFile("qel-bench-stacked-" + std::to_string(panels) + ".dfm",
                                           StackedPanelsFormText(panels));
    const std::string png =
        (std::filesystem::temp_directory_path() / "qel-bench-stacked.png").string();
    for (auto _ : state)
        RunQelform("render " + path + " -o " + png);
}

void Timed(benchmark::internal::Benchmark* b) {
    // Wall time is needed because qelform runs as a separate process, whose processor time is not
    // counted for this one.
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

BENCHMARK(ReadAndFreeButtons)->Apply(Timed)->Arg(10000)->Arg(100000);
BENCHMARK(ReadAndFreePanels)->Apply(Timed)->Arg(20000);
BENCHMARK(RenderPanels)->Apply(Timed)->Arg(10000);
BENCHMARK(LoadAlignedPanels)->Apply(Timed)->Arg(2500)->Arg(5000)->Arg(10000);
BENCHMARK(PaintStackedPanels)->Apply(Timed)->Arg(2500)->Arg(5000)->Arg(10000);
BENCHMARK(FreeShownStackedPanels)->Apply(Timed)->Arg(2500)->Arg(5000)->Arg(10000);
BENCHMARK(HeldPerButton)->Apply(Timed)->Arg(100000);
BENCHMARK(HeldPerPanel)->Apply(Timed)->Arg(100000);
BENCHMARK(HeldPerQelEdit)->Apply(Timed)->Arg(100000);
BENCHMARK(HeldPerEdit)->Apply(Timed)->Arg(100000);
BENCHMARK(QelformCheckButtons)->Apply(Timed)->Arg(10000)->Arg(100000);
BENCHMARK(QelformCheckPanels)->Apply(Timed)->Arg(20000);
BENCHMARK(QelformRenderPanels)->Apply(Timed)->Arg(10000);
BENCHMARK(QelformRenderStackedPanels)->Apply(Timed)->Arg(5000)->Arg(10000)->Arg(20000);

} // namespace
