#pragma once

// The pointer move the binary benchmarks time: back and forth between two points of
// "mullite + liquid" on the main window's diagram, so that every move takes a readout and
// redraws the guides and tables. The control is set up and painted by the caller.

#include <benchmark/benchmark.h>

#include "pd2c/PD2cDig.h"

namespace bench {

inline void TimeBinaryPointerMoves(benchmark::State& state, pd2c::TPD2cDig& dig) {
    const pd2c::TPlotMapping& m = dig.Mapping();
    const int x[2] = {m.X(43), m.X(47)};
    const int y[2] = {m.Y(1650), m.Y(1660)};
    int i = 0;
    for (auto _ : state) {
        dig.MouseMove({}, x[i], y[i]);
        i ^= 1;
        benchmark::DoNotOptimize(dig.CurrentPoint().Phase1Value);
    }
    if (dig.CurrentPoint().CoPhases != 2) {
        state.SkipWithError("the pointer is not over a two-phase field");
    }
}

}  // namespace bench
