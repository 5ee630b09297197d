// Form load: N edits with three buttons built in code or read from form text, shown and
// painted once; and the heap each edit takes.

#include "bench/BenchScenes.h"

#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Paint.h"

#include <benchmark/benchmark.h>

using namespace fw;

namespace {

void LoadInCode(benchmark::State& state) {
    const int edits = static_cast<int>(state.range(0));
    for (auto _ : state) {
        bench::Fresh();
        TForm* form = bench::NewForm(bench::LoadFormWidth(), bench::LoadFormHeight(edits));
        bench::BuildEdits(form, edits);
        benchmark::DoNotOptimize(bench::ShowAndPaint(form).Pixels().data());
        state.PauseTiming();
        delete form;
        state.ResumeTiming();
    }
    state.counters["edits"] = edits;
}

void LoadFromFile(benchmark::State& state) {
    const int edits = static_cast<int>(state.range(0));
    const std::string text = bench::EditsFormText(edits);
    for (auto _ : state) {
        bench::Fresh();
        TForm* form = bench::ReadForm(text);
        benchmark::DoNotOptimize(bench::ShowAndPaint(form).Pixels().data());
        state.PauseTiming();
        delete form;
        state.ResumeTiming();
    }
    state.counters["edits"] = edits;
}

// Freeing a loaded form: what each component touches, not what the form holds.
void FreeForm(benchmark::State& state) {
    const int edits = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        bench::Fresh();
        TForm* form = bench::NewForm(bench::LoadFormWidth(), bench::LoadFormHeight(edits));
        bench::BuildEdits(form, edits);
        bench::ShowAndPaint(form);
        state.ResumeTiming();
        delete form;
    }
    state.counters["edits"] = edits;
}

// The heap growth of 1000 edits built, shown and painted on a form already shown at its size.
void HeapPerEdit(benchmark::State& state) {
    for (auto _ : state)
        state.counters["bytes_per_edit"] = bench::HeapPerBuiltEdit(1000);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(LoadInCode)->Apply(Sizes)->Arg(250)->Arg(1000)->Arg(4000)->Iterations(3);
BENCHMARK(LoadInCode)->Apply(Sizes)->Arg(16000)->Iterations(1);
BENCHMARK(LoadFromFile)->Apply(Sizes)->Arg(250)->Arg(1000)->Arg(4000)->Iterations(3);
BENCHMARK(LoadFromFile)->Apply(Sizes)->Arg(16000)->Iterations(1);
BENCHMARK(FreeForm)->Apply(Sizes)->Arg(1000)->Arg(4000)->Arg(16000)->Iterations(1);
BENCHMARK(HeapPerEdit)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
