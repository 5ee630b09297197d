// Painting: typing into an edit on a full 1920x1080 form, repainting the whole form against a
// plain fill of its pixels, loading and first painting that form, and adding K buttons to an
// edit outside and inside BeginUpdate.

#include "bench/BenchScenes.h"

#include "qeledit/components/QelEditButtons.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/testing/AllocationCount.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace fw;

namespace {

// Key presses (down, char, up) into the focused edit, each with the repaint it causes. The edit
// starts with start and the caret at caret (its end when -1); after keysPerRound keys (untimed)
// it starts again.
void TypeKeys(benchmark::State& state, const bench::RepaintScene& scene, const std::string& start,
              int keysPerRound, int caret = -1) {
    int typed = keysPerRound;
    for (auto _ : state) {
        if (typed == keysPerRound) {
            state.PauseTiming();
            scene.Focus->SetText(start);
            scene.Focus->SetSelStart(caret < 0 ? static_cast<int>(start.size()) : caret);
            ProcessPendingMessages();
            typed = 0;
            state.ResumeTiming();
        }
        InjectKeyPress(static_cast<TVirtualKey>('A' + typed % 26));
        ProcessPendingMessages();
        ++typed;
    }
}

// The text grows to 10,000 characters, then starts again.
void Typing(benchmark::State& state) {
    bench::RepaintScene scene = bench::BuildRepaintScene();
    TypeKeys(state, scene, "", 10000);
    delete scene.Form;
}

// The same key press on forms of more and more windows: the cost of a key follows what it
// changes, not how many windows the form holds.
void TypingAmong(benchmark::State& state) {
    bench::RepaintScene scene = bench::BuildRepaintScene(static_cast<int>(state.range(0)));
    int windows = 1;
    EnumChildWindows(scene.Form->Handle(), [&windows](HWND) {
        ++windows;
        return TRUE;
    });
    TypeKeys(state, scene, "", 20);
    state.counters["windows"] = windows;
    delete scene.Form;
}

// A key at a position of a line of 10,010 characters: the cost of a key follows what it changes
// and what is visible, not where in a long line it falls.
void TypingAt(benchmark::State& state) {
    bench::RepaintScene scene = bench::BuildRepaintScene();
    std::string line;
    while (line.size() < 10010)
        line += "lorem ipsum ";
    line.resize(10010);
    TypeKeys(state, scene, line, 20, static_cast<int>(state.range(0)));
    delete scene.Form;
}

void FullRepaint(benchmark::State& state) {
    bench::RepaintScene scene = bench::BuildRepaintScene();
    const HWND h = scene.Form->Handle();
    const long long before = AllocationCount();
    for (auto _ : state) {
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        UpdateAllWindows();
    }
    // Read before the counter map makes its node.
    const long long made = AllocationCount() - before;
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    // What the repaint drew, to compare pixels between builds.
    if (const char* dir = std::getenv("BENCH_PNG_DIR"); dir != nullptr && *dir != '\0')
        WritePng(*GetWindowSurface(h), std::string(dir) + "/full_repaint.png");
    delete scene.Form;
}

// The repaint scene's form built in code (load) and shown and painted the first time, each with
// the allocations it makes.
void LoadAndFirstPaint(benchmark::State& state) {
    long long load = 0;
    long long paint = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::Fresh();
        state.ResumeTiming();
        const long long start = AllocationCount();
        TForm* form = bench::NewForm(1920, 1080);
        for (int i = 0; i < 200; ++i) {
            auto* e = new TQelEdit(form);
            e->SetBounds(10 + (i % 8) * 238, 10 + (i / 8) * 40, 220, bench::kEditHeight);
            e->SetText(std::to_string(1000 + i * 37) + ".50");
            e->SetQelAlignment(taRightJustify);
            bench::AddButtons(e, 2);
            e->SetParent(form);
        }
        const long long built = AllocationCount();
        bench::ShowAndPaint(form);
        load += built - start;
        paint += AllocationCount() - built;
        state.PauseTiming();
        delete form;
        state.ResumeTiming();
    }
    state.counters["load_allocations"] =
        benchmark::Counter(static_cast<double>(load), benchmark::Counter::kAvgIterations);
    state.counters["paint_allocations"] =
        benchmark::Counter(static_cast<double>(paint), benchmark::Counter::kAvgIterations);
}

// What a full repaint is measured against: every pixel of the form written once.
void PlainFill(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(1920 * 1080);
    std::uint32_t value = 0xFFC0C0C0u;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), value ^= 1);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}

// Arguments: buttons, 1 for inside BeginUpdate/EndUpdate.
void AddButtons(benchmark::State& state) {
    const int buttons = static_cast<int>(state.range(0));
    const bool inside = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::Fresh();
        TForm* form = bench::NewForm(4000, 60);
        auto* edit = new TQelEdit(form);
        edit->SetBounds(5, 5, 3900, bench::kEditHeight);
        edit->SetParent(form);
        bench::ShowAndPaint(form);
        state.ResumeTiming();
        if (inside)
            edit->QelButtons()->BeginUpdate();
        bench::AddButtons(edit, buttons);
        if (inside)
            edit->QelButtons()->EndUpdate();
        ProcessPendingMessages();
        UpdateAllWindows();
        state.PauseTiming();
        delete form;
        state.ResumeTiming();
    }
}

BENCHMARK(Typing)->Unit(benchmark::kMicrosecond)->Iterations(10000);
BENCHMARK(TypingAmong)
    ->Unit(benchmark::kMicrosecond)
    ->ArgName("edits")
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Iterations(20000);
BENCHMARK(TypingAt)
    ->Unit(benchmark::kMicrosecond)
    ->ArgName("position")
    ->Arg(10)
    ->Arg(10000)
    ->Iterations(20000);
BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFill)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(AddButtons)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{10, 50, 200}, {0, 1}})
    ->ArgNames({"buttons", "inside"})
    ->Iterations(10);

} // namespace
