// The work a user waits on while exploring the binary diagram at 1920 x 1080, against one frame
// memcpy measured in the same process:
// - one pointer move over a two-phase field: the field looked up on the field map, the
//   coexisting phases found where the temperature line crosses the boundary curves, the guide
//   lines erased and drawn again, both tables drawn;
// - a zoom-in, from the button's release to the finished zoomed screen: the limits, the edge
//   samples of the full view, and the zoomed paint.

#include <benchmark/benchmark.h>

#include "BinaryPointerMoves.h"
#include "FrameCopy.h"
#include "app/diagram/SiO2Al2O3.h"
#include "pd2c/PD2cDig.h"
#include "platform/Messages.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The main window's diagram with the guide lines on, painted once.
void SetUp(pd2c::TPD2cDig& dig) {
    app::SetUpBuiltinDiagram(dig);
    dig.SetMouseGrid(true);
    dig.SetSize(kWidth, kHeight);
    dig.Update();
}

// Back and forth between two points of "mullite + liquid", so every move takes a readout and
// redraws the guides and tables.
void BM_PointerMove(benchmark::State& state) {
    pd2c::TPD2cDig dig;
    SetUp(dig);
    bench::TimeBinaryPointerMoves(state, dig);
}

void BM_ZoomIn(benchmark::State& state) {
    platform::SetShowMessageHandler([](const std::string&) {});
    pd2c::TPD2cDig dig;
    SetUp(dig);
    const pd2c::TPlotMapping full = dig.Mapping();
    for (auto _ : state) {
        state.PauseTiming();
        dig.MouseDown(platform::mbLeft, platform::ssLeft, full.X(33.7), full.Y(1755));
        dig.MouseMove(platform::ssLeft, full.X(37.2), full.Y(1790));
        state.ResumeTiming();

        dig.MouseUp(platform::mbLeft, {}, full.X(37.2), full.Y(1790));
        dig.Update();
        benchmark::DoNotOptimize(dig.Screen().Bits());

        state.PauseTiming();
        dig.MouseDown(platform::mbLeft, platform::ssLeft, 2, 2);  // zoom out
        dig.MouseUp(platform::mbLeft, {}, 2, 2);
        dig.Update();
        state.ResumeTiming();
    }
    if (dig.Zoomed() || dig.LowCLimit() != 0) {
        state.SkipWithError("the zoom did not come back out");
    }
}

}  // namespace

BENCHMARK(BM_PointerMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoomIn)->Unit(benchmark::kMillisecond);
BENCHMARK(bench::BM_FrameCopy)->Args({kWidth, kHeight})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
