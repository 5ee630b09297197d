// Measuring text through the shaper, as a label measures its caption: captions of N bytes
// whose characters the font lacks (each drawn from a fallback face, so that runs of faces
// alternate), and one base letter carrying N combining marks. Both should grow linearly.

#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/draw/Gdi.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace fw;

namespace {

// A DC on a small surface with DejaVu Sans at 16 pixels.
class TMeasure {
public:
    TMeasure() : dc_(CreateWindowDC(&surface_, POINT{}, {RECT{0, 0, 16, 16}})) {
        font_ = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
        SelectObject(dc_, font_);
    }
    ~TMeasure() {
        SelectObject(dc_, GetStockObject(SYSTEM_FONT));
        DeleteObject(font_);
        DeleteWindowDC(dc_);
    }
    TMeasure(const TMeasure&) = delete;
    TMeasure& operator=(const TMeasure&) = delete;

    int Width(const std::string& text) const {
        SIZE size{};
        GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

private:
    Surface surface_{16, 16};
    HDC dc_;
    HFONT font_ = nullptr;
};

void Measure(benchmark::State& state, const std::string& text) {
    const TMeasure measure;
    for (auto _ : state)
        benchmark::DoNotOptimize(measure.Width(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Ideographs DejaVu Sans has none of, between spaces it has: every character is a run.
void CaptionWithoutGlyphs(benchmark::State& state) {
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0)))
        text += "\xE6\x9D\xB1 "; // U+6771
    Measure(state, text);
}

// 'a' and N combining acute accents: one grapheme cluster.
void MarksOnOneBase(benchmark::State& state) {
    std::string text = "a";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        text += "\xCC\x81";
    Measure(state, text);
}

} // namespace

BENCHMARK(CaptionWithoutGlyphs)
    ->Arg(4 << 10)
    ->Arg(16 << 10)
    ->Arg(64 << 10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(MarksOnOneBase)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
