// Drawing primitives at full-frame size. The copy and clear figures are the floors the flood
// fill and the frame copy are measured against (see docs/PERFORMANCE.md).

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace {

// The frame is 1920 by 1080 pixels, so the memcpy figure below moves 2,073,600 four-byte values,
// 8,294,400 bytes a round.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

using platform::TBitmap;

void FullFrameClear(benchmark::State& state) {
    TBitmap frame(kWidth, kHeight);
    frame.Canvas().Brush().Color = platform::clWhite;
    // Only the fill is timed: the bitmap and brush colour are set up once, and DoNotOptimize with
    // ClobberMemory keeps the writes from being dropped.
    for (auto _ : state) {
        frame.Canvas().FillRect({0, 0, kWidth, kHeight});
        benchmark::DoNotOptimize(frame.Bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FullFrameClear)->Unit(benchmark::kMicrosecond);

// A frame with a black border holds one region; each round fills it with the other colour.
void FullFrameFloodFill(benchmark::State& state) {
    TBitmap frame(kWidth, kHeight);
    platform::TCanvas& canvas = frame.Canvas();
    canvas.Brush().Color = platform::clWhite;
    // The rectangle is painted white inside its border, so the first round fills that white
    // region.
    canvas.Rectangle(0, 0, kWidth, kHeight);
    const platform::TColor colours[] = {platform::clSilver, platform::clWhite};
    int round = 0;
    for (auto _ : state) {
        // Alternating silver and white (round 0 silver, round 1 white, round 2 silver) repaints
        // the region each round in a colour it does not already have.
        canvas.Brush().Color = colours[round++ % 2];
        // The fill starts at the centre, (960, 540), and stops at pixels of the black border
        // colour.
        canvas.FloodFill(kWidth / 2, kHeight / 2, platform::clBlack);
        benchmark::DoNotOptimize(frame.Bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FullFrameFloodFill)->Unit(benchmark::kMicrosecond);

void FullFrameDraw(benchmark::State& state) {
    TBitmap source(kWidth, kHeight);
    source.Canvas().Brush().Color = platform::clOlive;
    // The source is painted once outside the loop, so each round times only the copy of the bitmap
    // into the frame.
    source.Canvas().FillRect({0, 0, kWidth, kHeight});
    TBitmap frame(kWidth, kHeight);
    for (auto _ : state) {
        frame.Canvas().Draw(0, 0, source);
        benchmark::DoNotOptimize(frame.Bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FullFrameDraw)->Unit(benchmark::kMicrosecond);

void FullFrameMemcpy(benchmark::State& state) {
    // The width is cast to size_t before the multiplication, so the pixel count is computed in
    // size_t.
    const std::vector<std::uint32_t> source(static_cast<std::size_t>(kWidth) * kHeight, 0x8080u);
    std::vector<std::uint32_t> frame(source.size());
    for (auto _ : state) {
        std::memcpy(frame.data(), source.data(), source.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FullFrameMemcpy)->Unit(benchmark::kMicrosecond);

// A typical readout label in the diagrams' font.
void TextOutLabel(benchmark::State& state) {
    TBitmap frame(kWidth, 40);
    platform::TCanvas& canvas = frame.Canvas();
    canvas.Font().Name = "Arial";
    canvas.Font().Size = 8;
    canvas.Brush().Color = platform::clWhite;
    for (auto _ : state) {
        // The literal is split so that the C is not read as one more hex digit of the preceding
        // escape.
        canvas.TextOut(4, 4,
                       "SiO2: 71.80; T: 1726.00 \xC2\xB0"
                       "C");
        benchmark::DoNotOptimize(frame.Bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TextOutLabel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
