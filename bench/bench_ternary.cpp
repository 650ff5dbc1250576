// A full paint of the ternary control with the synthetic sample (isotherms off), from
// Invalidate() to the finished screen bitmap, against one frame copy in the same process.

#include <benchmark/benchmark.h>

#include "FrameCopy.h"
#include "pd3c/Pd3cdig.h"
#include "support/TernarySample.h"

namespace {

void BM_TernaryPaint(benchmark::State& state) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetTitle("Синтетическая система A-B-C");
    dig.SetSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    dig.Update();
    for (auto _ : state) {
        dig.Invalidate();
        dig.Update();
        benchmark::DoNotOptimize(dig.Screen().Bits());
    }
}

}  // namespace

BENCHMARK(BM_TernaryPaint)->Args({1920, 1080})->Args({800, 600})->Unit(benchmark::kMillisecond);
BENCHMARK(bench::BM_FrameCopy)->Args({1920, 1080})->Args({800, 600})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
