// A full paint of the binary control with the built-in SiO2-Al2O3 diagram, from Invalidate() to
// the finished screen bitmap, against the floor every paint pays anyway: copying one frame of
// the same size. A paint after a resize pays for the field map of the readouts as well.

#include <benchmark/benchmark.h>

#include "FrameCopy.h"
#include "app/diagram/SiO2Al2O3.h"
#include "pd2c/PD2cDig.h"

namespace {

void BM_FullPaint(benchmark::State& state) {
    pd2c::TPD2cDig dig;
    app::SetUpBuiltinDiagram(dig);
    dig.SetSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    dig.Update();
    for (auto _ : state) {
        dig.Invalidate();
        dig.Update();
        benchmark::DoNotOptimize(dig.Screen().Bits());
    }
}

// Between two sizes a pixel apart, so that every paint draws the field map afresh.
void BM_PaintAfterResize(benchmark::State& state) {
    pd2c::TPD2cDig dig;
    app::SetUpBuiltinDiagram(dig);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    int i = 0;
    for (auto _ : state) {
        dig.SetSize(width - i, height);
        dig.Update();
        benchmark::DoNotOptimize(dig.Screen().Bits());
        i ^= 1;
    }
}

}  // namespace

BENCHMARK(BM_PaintAfterResize)->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPaint)->Args({1920, 1080})->Args({800, 600})->Unit(benchmark::kMillisecond);
BENCHMARK(bench::BM_FrameCopy)->Args({1920, 1080})->Args({800, 600})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
