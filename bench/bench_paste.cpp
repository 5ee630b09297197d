// A huge paste into a focused edit with buttons, and what the edit costs after it: the paste
// and the paint that shows it; then a character typed at the end, a caret move to the start and
// back, and a repaint, each with its paint. Every figure comes with the heap bytes the step
// held at its peak above what was held before it, and what the edit holds once it is done.
//
// The heap is measured at malloc itself (HarfBuzz allocates there, not through operator new):
// this program's malloc family forwards to glibc's and keeps the bytes in use and their peak.

#include "bench/BenchScenes.h"

#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/win/EditClipboard.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Paint.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<long long> heapInUse{0};
std::atomic<long long> heapPeak{0};

void* Counted(void* p) {
    if (p == nullptr)
        return p;
    const long long now = heapInUse.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                          static_cast<long long>(malloc_usable_size(p));
    long long peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void Uncount(void* p) {
    if (p != nullptr)
        heapInUse.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
}

} // namespace

extern "C" {
void* malloc(std::size_t size) {
    return Counted(__libc_malloc(size));
}
void* calloc(std::size_t count, std::size_t size) {
    return Counted(__libc_calloc(count, size));
}
void* realloc(void* p, std::size_t size) {
    Uncount(p);
    void* moved = __libc_realloc(p, size);
    if (moved == nullptr && p != nullptr && size != 0)
        return Counted(p); // the old block stays
    return Counted(moved);
}
void free(void* p) {
    Uncount(p);
    __libc_free(p);
}
void* memalign(std::size_t alignment, std::size_t size) {
    return Counted(__libc_memalign(alignment, size));
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return Counted(__libc_memalign(alignment, size));
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    void* p = Counted(__libc_memalign(alignment, size));
    if (p == nullptr)
        return 12; // ENOMEM
    *out = p;
    return 0;
}
}

using namespace fw;

namespace {

// Words of ASCII, about the given number of bytes, on one line.
std::string Words(std::size_t bytes) {
    static const std::string kWords = "lorem ipsum dolor sit amet, consectetur adipiscing elit ";
    std::string text;
    text.reserve(bytes);
    while (text.size() < bytes)
        text += kWords;
    text.resize(bytes);
    return text;
}

// A focused edit with three buttons on a form, its text empty.
struct PasteScene {
    TForm* Form = nullptr;
    TQelEdit* Edit = nullptr;

    PasteScene() {
        bench::Fresh();
        Form = bench::NewForm(640, 40);
        Edit = new TQelEdit(Form);
        Edit->SetBounds(5, 5, 600, bench::kEditHeight);
        bench::AddButtons(Edit, 3);
        Edit->SetParent(Form);
        bench::ShowAndPaint(Form);
        Edit->SetFocus();
        ProcessPendingMessages();
        UpdateAllWindows();
    }
    ~PasteScene() { delete Form; }
    PasteScene(const PasteScene&) = delete;
    PasteScene& operator=(const PasteScene&) = delete;

    void Paint() const {
        ProcessPendingMessages();
        UpdateAllWindows();
    }
    void Send(UINT message, WPARAM wParam = 0) const {
        SendMessageA(Edit->Handle(), message, wParam, 0);
    }
};

// Peak and held bytes of the steps measured, averaged over the iterations.
struct HeapFigures {
    double peak = 0;
    double held = 0;
    int steps = 0;

    // Call right before the step.
    long long Start() {
        heapPeak.store(heapInUse.load());
        return heapInUse.load();
    }
    void Stop(long long before) {
        peak += static_cast<double>(heapPeak.load() - before);
        held += static_cast<double>(heapInUse.load() - before);
        ++steps;
    }
    void Report(benchmark::State& state, const char* prefix) const {
        const std::string p(prefix);
        state.counters[p + "peak_MB"] = peak / steps / 1e6;
        state.counters[p + "held_MB"] = held / steps / 1e6;
    }
};

// Argument: the bytes pasted. The paste into an empty edit and the paint that shows it.
void PasteAndPaint(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    PasteScene scene;
    const std::string text = Words(bytes);
    HeapFigures heap;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Send(WM_SETTEXT);
        scene.Paint();
        ProcessClipboard().SetText(text);
        const long long before = heap.Start();
        state.ResumeTiming();
        scene.Send(WM_PASTE);
        scene.Paint();
        state.PauseTiming();
        heap.Stop(before);
        ProcessClipboard().SetText("");
        state.ResumeTiming();
    }
    heap.Report(state, "");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Argument: the bytes pasted first (not timed), and a character typed. Then each iteration: a
// character typed at the end, Home, End, and a plain repaint, each painted.
void AfterPaste(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    PasteScene scene;
    ProcessClipboard().SetText(Words(bytes));
    scene.Send(WM_PASTE);
    ProcessClipboard().SetText("");
    scene.Paint();
    // The first character after the paste makes room in the line's arrays, which the paste
    // made exactly as long as the line: an eighth more, once. The steps below come after it.
    scene.Send(WM_CHAR, 'x');
    scene.Paint();
    HeapFigures heap;
    for (auto _ : state) {
        const long long before = heap.Start();
        scene.Send(WM_CHAR, 'x');
        scene.Paint();
        scene.Send(WM_KEYDOWN, VK_HOME);
        scene.Paint();
        scene.Send(WM_KEYDOWN, VK_END);
        scene.Paint();
        RedrawWindow(scene.Edit->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
        scene.Paint();
        heap.Stop(before);
    }
    heap.Report(state, "");
}

// 100 KB to 10 MB; QEL_BENCH_PASTE_50MB=1 adds 50 MB.
void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgName("bytes")->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000);
    if (const char* large = std::getenv("QEL_BENCH_PASTE_50MB"); large && *large == '1')
        b->Arg(50'000'000);
}

BENCHMARK(PasteAndPaint)->Unit(benchmark::kMillisecond)->Apply(Sizes)->Iterations(2);
BENCHMARK(AfterPaste)->Unit(benchmark::kMicrosecond)->Apply(Sizes)->Iterations(20);

} // namespace
