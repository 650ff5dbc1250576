// The controls on a HiDPI screen: a 1920 x 1080 logical control at device scale 2 (a 3840 x 2160
// screen bitmap), against one memcpy of that device frame measured in the same process:
// - a full paint of the binary control with the built-in diagram, and of the ternary control
//   with the synthetic sample (which also draws the logical picture its readouts come from);
// - one pointer move of the binary control over a two-phase field with the guide lines on: the
//   readout from the data, the guides erased and drawn again and both tables drawn, all on the
//   device-sized screen.

#include <benchmark/benchmark.h>

#include "BinaryPointerMoves.h"
#include "FrameCopy.h"
#include "app/diagram/SiO2Al2O3.h"
#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"
#include "support/TernarySample.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kScale = 2.0;

// Paints the control, set up with its data, at the scale and size, then times full paints.
void TimePaints(benchmark::State& state, platform::Control& dig) {
    dig.SetDeviceScale(kScale);
    dig.SetSize(kWidth, kHeight);
    dig.Update();
    for (auto _ : state) {
        dig.Invalidate();
        dig.Update();
        benchmark::DoNotOptimize(dig.Screen().Bits());
    }
}

void BM_ScaledPaint(benchmark::State& state) {
    pd2c::TPD2cDig dig;
    app::SetUpBuiltinDiagram(dig);
    TimePaints(state, dig);
}

void BM_ScaledTernaryPaint(benchmark::State& state) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetTitle("Синтетическая система A-B-C");
    TimePaints(state, dig);
}

// Back and forth between two points of "mullite + liquid", as bench_pointer's move at scale 1.
void BM_ScaledPointerMove(benchmark::State& state) {
    pd2c::TPD2cDig dig;
    app::SetUpBuiltinDiagram(dig);
    dig.SetMouseGrid(true);
    dig.SetDeviceScale(kScale);
    dig.SetSize(kWidth, kHeight);
    dig.Update();
    bench::TimeBinaryPointerMoves(state, dig);
}

}  // namespace

BENCHMARK(BM_ScaledPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledTernaryPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledPointerMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(bench::BM_FrameCopy)
    ->Args({static_cast<int>(kWidth * kScale), static_cast<int>(kHeight* kScale)})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
