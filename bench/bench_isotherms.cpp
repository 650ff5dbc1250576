// The ternary control's isotherms on the synthetic sample at the finest grid (MethodStep 0.25:
// 79,401 grid points), computed by each temperature method, and the paint that draws them from
// the cache afterwards; beside them the plain ternary paint, and the altitude method's scan on
// one core and on all of them.

#include <benchmark/benchmark.h>

#include "pd3c/Pd3cIsothermScan.h"
#include "support/TernaryReference.h"
#include "support/TernarySample.h"

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

void SetUp(pd3c::TPD3cDig& dig, pd3c::TTCalcMethod method, bool isotherms) {
    pd3c_test::LoadTernarySample(dig);
    dig.SetSize(Width, Height);
    dig.SetTCalcMethod(method);
    dig.SetDrawIsotherms(isotherms);
    dig.Isotherms().SetMethodStep(0.25f);
    dig.FinishIsotherms();
}

// From a stale cache to the finished screen: the paint, the computation and the drawing.
void BM_ComputeIsotherms(benchmark::State& state) {
    pd3c::TPD3cDig dig;
    SetUp(dig, static_cast<pd3c::TTCalcMethod>(state.range(0)), true);
    std::size_t points = 0;
    for (auto _ : state) {
        dig.Isotherms().SetCalculated(false);
        dig.Invalidate();
        dig.FinishIsotherms();
        benchmark::DoNotOptimize(dig.Screen().Bits());
    }
    for (const pd3c::TIsothermChain& chain : dig.IsothermPoints()) {
        points += chain.Points.size();
    }
    state.counters["chain_points"] = static_cast<double>(points);
}
BENCHMARK(BM_ComputeIsotherms)
    ->ArgName("method")
    ->Arg(pd3c::tcAltitude)
    ->Arg(pd3c::tcPolynomial)
    ->Arg(pd3c::tcTriangulation)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A paint that draws the cached isotherms, against one without them.
void BM_PaintFromCache(benchmark::State& state) {
    pd3c::TPD3cDig dig;
    SetUp(dig, pd3c::tcAltitude, state.range(0) != 0);
    for (auto _ : state) {
        dig.Invalidate();
        dig.Update();
        benchmark::DoNotOptimize(dig.Screen().Bits());
    }
}
BENCHMARK(BM_PaintFromCache)->ArgName("isotherms")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The altitude method's grid scan alone, with the given number of helper threads.
void BM_AltitudeScan(benchmark::State& state) {
    pd3c::TPD3cDig dig;
    SetUp(dig, pd3c::tcAltitude, false);
    const platform::TBitmap picture = pd3c_test::ScannedPicture(dig);
    pd3c::TAreaTemperatures temperatures;
    temperatures.Update(std::span<const pd3c::TTernaryArea>(dig.AreaList()));
    const pd3c::TRowSettings settings{
        pd::MakeAreaColorKey(dig.Areas(), platform::clOlive, platform::clBlue), pd3c::tcAltitude,
        pd::tuC};
    for (auto _ : state) {
        pd3c::TIsothermScan scan(picture, dig.Screen(), dig.Mapping(), 0.25f,
                                 static_cast<unsigned>(state.range(0)));
        for (int row = 1; row <= scan.Rows(); ++row) {
            benchmark::DoNotOptimize(scan.EvaluateRow(row, settings, temperatures).data());
        }
    }
}
BENCHMARK(BM_AltitudeScan)
    ->ArgName("helpers")
    ->Arg(0)
    ->Arg(static_cast<int>(pd3c::DefaultScanHelpers()))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
