// The ternary control's isotherms on the synthetic sample at the finest grid (MethodStep 0.25:
// 79,401 grid points), computed by each temperature method as spline contours with labels and as
// the design's dots; a change of how they look, which makes them again from the kept grid
// temperatures, counted in plain paints; the paint that draws them from the cache; and the
// altitude method's scan on one core and on all of them.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "pd3c/Pd3cIsothermScan.h"
#include "support/TernaryReference.h"
#include "support/TernarySample.h"

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

// The temperature methods the isotherm benchmarks run, each as one argument.
constexpr std::array<pd3c::TTCalcMethod, 3> Methods = {pd3c::tcAltitude, pd3c::tcPolynomial,
                                                       pd3c::tcTriangulation};

std::vector<std::int64_t> MethodArgs() {
    return {Methods.begin(), Methods.end()};
}

void EachMethod(benchmark::internal::Benchmark* b) {
    b->ArgName("method");
    for (const std::int64_t method : MethodArgs()) {
        b->Arg(method);
    }
}

void SetUp(pd3c::TPD3cDig& dig, pd3c::TTCalcMethod method, bool isotherms,
           pd3c::TIsothermType type = pd3c::itSpline) {
    pd3c_test::LoadTernarySample(dig);
    dig.SetSize(Width, Height);
    dig.SetTCalcMethod(method);
    dig.SetDrawIsotherms(isotherms);
    dig.SetDrawTPoints(true);
    dig.Isotherms().SetGraphType(type);
    dig.Isotherms().SetSigned(true);
    dig.Isotherms().SetSignStep(40);
    dig.Isotherms().SetStep(50);
    dig.Isotherms().SetMethodStep(0.25f);
    dig.FinishIsotherms();
}

std::size_t IsothermPoints(const pd3c::TPD3cDig& dig) {
    std::size_t points = 0;
    for (const pd3c::TIsothermChain& chain : dig.IsothermPoints()) {
        points += chain.Points.size();
        for (const pd3c::TIsothermLine& line : chain.Lines) {
            points += line.Points.size();
        }
    }
    return points;
}

// From a stale cache to the finished screen: the paint, the computation, the contouring and the
// drawing.
void ComputeIsotherms(benchmark::State& state, pd3c::TIsothermType type) {
    pd3c::TPD3cDig dig;
    SetUp(dig, static_cast<pd3c::TTCalcMethod>(state.range(0)), true, type);
    for (auto _ : state) {
        dig.Isotherms().SetCalculated(false);
        dig.Invalidate();
        dig.FinishIsotherms();
        benchmark::DoNotOptimize(dig.Screen().Bits());
    }
    state.counters["chain_points"] = static_cast<double>(IsothermPoints(dig));
}

void BM_ComputeContours(benchmark::State& state) {
    ComputeIsotherms(state, pd3c::itSpline);
}
BENCHMARK(BM_ComputeContours)->Apply(EachMethod)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ComputeDots(benchmark::State& state) {
    ComputeIsotherms(state, pd3c::itPoints);
}
BENCHMARK(BM_ComputeDots)->Apply(EachMethod)->Unit(benchmark::kMillisecond)->UseRealTime();

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The mean time of a plain repaint of the same control, the unit the change is counted in.
double PaintSeconds(pd3c::TPD3cDig& dig) {
    constexpr int Paints = 10;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Paints; ++i) {
        dig.Invalidate();
        dig.Update();
    }
    return SecondsSince(start) / Paints;
}

// A change of how the isotherms look, back and forth, each time painted: "paints" is its time in
// plain paints of the same picture, "computations" the rows scanned meanwhile (none: everything
// comes from the kept grid temperatures).
struct TStyleChange {
    const char* Name;
    std::function<void(pd3c::TPD3cDig&, bool)> Change;
};

const std::array<TStyleChange, 7> StyleChanges = {{
    {"step", [](pd3c::TPD3cDig& d, bool on) { d.Isotherms().SetStep(on ? 100 : 50); }},
    {"labels", [](pd3c::TPD3cDig& d, bool on) { d.Isotherms().SetSigned(!on); }},
    {"type", [](pd3c::TPD3cDig& d,
                bool on) { d.Isotherms().SetGraphType(on ? pd3c::itPolyline : pd3c::itSpline); }},
    {"colour", [](pd3c::TPD3cDig& d,
                  bool on) { d.Isotherms().SetColor(on ? platform::clRed : platform::clOlive); }},
    {"width", [](pd3c::TPD3cDig& d, bool on) { d.Isotherms().SetWidth(on ? 1 : 2); }},
    {"hot_isotherm", [](pd3c::TPD3cDig& d, bool on) { d.SetHotIsotherm(on ? 1620 : 0); }},
    {"dots", [](pd3c::TPD3cDig& d,
                bool on) { d.Isotherms().SetGraphType(on ? pd3c::itPoints : pd3c::itSpline); }},
}};

void BM_StyleChange(benchmark::State& state) {
    const TStyleChange& change = StyleChanges[static_cast<std::size_t>(state.range(1))];
    state.SetLabel(change.Name);
    pd3c::TPD3cDig dig;
    SetUp(dig, static_cast<pd3c::TTCalcMethod>(state.range(0)), true);
    int rows = 0;
    dig.OnIsothermCalcStep = [&rows](platform::Control&) { ++rows; };
    const double paint = PaintSeconds(dig);
    bool on = false;
    double changing = 0;
    for (auto _ : state) {
        on = !on;
        const auto start = std::chrono::steady_clock::now();
        change.Change(dig, on);
        dig.Update();
        changing += SecondsSince(start);
        benchmark::DoNotOptimize(dig.Screen().Bits());
    }
    state.counters["paints"] = changing / static_cast<double>(state.iterations()) / paint;
    state.counters["computations"] = rows;
}
BENCHMARK(BM_StyleChange)
    ->ArgNames({"method", "change"})
    ->ArgsProduct({MethodArgs(), benchmark::CreateDenseRange(0, StyleChanges.size() - 1, 1)})
    ->Unit(benchmark::kMillisecond);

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

// Contouring the kept grid alone: every level's lines, chained.
void BM_ContourGrid(benchmark::State& state) {
    pd3c::TPD3cDig dig;
    SetUp(dig, static_cast<pd3c::TTCalcMethod>(state.range(0)), true);
    const pd3c::TIsothermGrid& grid = *dig.IsothermGrid();
    const pd3c::TIsothermLevels levels{dig.Isotherms().LowLevel(), dig.Isotherms().HighLevel(),
                                       dig.Isotherms().LevelCount()};
    for (auto _ : state) {
        benchmark::DoNotOptimize(pd3c::MakeChains(grid, levels, 1620, {true, 2, {}}));
    }
}
BENCHMARK(BM_ContourGrid)->Apply(EachMethod)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
