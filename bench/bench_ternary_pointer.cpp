// The work a user waits on while exploring the ternary diagram at 1920 x 1080 on the synthetic
// sample, against one frame memcpy measured in the same process:
// - one pointer move with the altitude method, the guide lines and both readout tables: the
//   area found by its colour, the temperature from its points, the lines erased and drawn
//   again, the tables drawn;
// - a zoom-in, from the button's release to the finished zoomed screen: the window, the edge
//   bands of the full view, and the zoomed paint.

#include <benchmark/benchmark.h>

#include "FrameCopy.h"
#include "pd3c/Pd3cdig.h"
#include "support/TernarySample.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void SetUp(pd3c::TPD3cDig& dig) {
    pd3c_test::LoadTernarySample(dig);
    dig.SetTCalcMethod(pd3c::tcAltitude);
    dig.SetMouseGrid(true);
    dig.SetSize(kWidth, kHeight);
    dig.Update();
}

// Back and forth between two points of A's field, off the grid lines.
void BM_TernaryPointerMove(benchmark::State& state) {
    pd3c::TPD3cDig dig;
    SetUp(dig);
    const pd3c::TTriangleMapping& m = dig.Mapping();
    const platform::TPoint p[2] = {m.FullPixel(62, 17), m.FullPixel(64, 18)};
    int i = 0;
    for (auto _ : state) {
        dig.MouseMove({}, p[i].X, p[i].Y);
        i ^= 1;
        benchmark::DoNotOptimize(dig.CurrentPoint().T);
    }
    if (dig.HotArea() != 0 || dig.PaintPending()) {
        state.SkipWithError("the pointer is not over A's field, or a move repainted");
    }
}

void BM_TernaryZoomIn(benchmark::State& state) {
    pd3c::TPD3cDig dig;
    SetUp(dig);
    const pd3c::TTriangleMapping full = dig.Mapping();
    // A window round E: (50, 20, 30), (10, 60, 30), (10, 20, 70).
    const int y = full.FullPixel(0, 23).Y;
    const int x0 = static_cast<int>(dig.LeftEdgeX(y) + 0.32 * full.Tri.Width);
    const int x1 = static_cast<int>(dig.RightEdgeX(y) - 0.12 * full.Tri.Width);
    for (auto _ : state) {
        state.PauseTiming();
        dig.MouseDown(platform::mbLeft, platform::ssLeft, x0, y);
        dig.MouseMove(platform::ssLeft, x1, y);
        state.ResumeTiming();

        dig.MouseUp(platform::mbLeft, {}, x1, y);
        dig.Update();
        benchmark::DoNotOptimize(dig.Screen().Bits());

        state.PauseTiming();
        dig.MouseDown(platform::mbLeft, platform::ssLeft, 2, 2);  // zoom out
        dig.MouseUp(platform::mbLeft, {}, 2, 2);
        dig.Update();
        state.ResumeTiming();
    }
    if (dig.Zoom() || dig.ZoomCornerA().C != 30 || dig.ZoomCornerC().A != 10) {
        state.SkipWithError("the zoom did not take the window round E, or did not come out");
    }
}

}  // namespace

BENCHMARK(BM_TernaryPointerMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TernaryZoomIn)->Unit(benchmark::kMillisecond);
BENCHMARK(bench::BM_FrameCopy)->Args({kWidth, kHeight})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
