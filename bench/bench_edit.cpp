// What the diagram editor does on every step of a drag: snap the pointer, move the vertex on a
// copy of the document (the copy undo keeps) and check the records the writer would write; and
// the fit that places a background picture, redone on every calibration click. The document is
// the largest the controls address: polylines that, with their separators, take every one of the
// 65,536 boundary entries.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "data/DiagramValidate.h"
#include "edit/Calibration.h"
#include "edit/Edits.h"

namespace {

using pdedit::TDataPoint;

pdedit::TEditDocument LargestDocument() {
    pdedit::TEditDocument document;
    document.Diagram.Title = "largest";
    document.Diagram.LowTLimit = 1000;
    document.Diagram.HighTLimit = 2000;
    // 2048 smooth polylines of 31 points: 2048 * 32 = 65,536 entries.
    for (int line = 0; line < 2048; ++line) {
        std::vector<TDataPoint> points;
        for (int i = 0; i < 31; ++i) {
            points.push_back({.C = 1 + 3 * i + 0.001 * line,
                              .T = 1010 + 0.48 * line + 5 * std::sin(0.3 * i + line)});
        }
        pdedit::AddLine(document, points, true);
    }
    return document;
}

const pdedit::TPixelScale Scale{.CPerPixel = 100.0 / 1200, .TPerPixel = 1000.0 / 900};

void DragStep(benchmark::State& state) {
    const pdedit::TEditDocument document = LargestDocument();
    const pdedit::TVertexRef vertex{.Line = 1024, .Index = 15};
    int step = 0;
    for (auto _ : state) {
        const TDataPoint pointer{.C = 46 + 0.01 * (step % 100), .T = 1500 + 0.1 * (step % 50)};
        ++step;
        const pdedit::TSnap snap =
            pdedit::Snap(document, pointer, Scale, pdedit::SnapPixels, vertex);
        pdedit::TEditDocument copy = document;
        pdedit::MoveVertex(copy, vertex, snap.Point);
        pddata::Validate(pdedit::ToRecords(copy));
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(DragStep)->Unit(benchmark::kMillisecond);

// The check alone, on records already made.
void ValidateLargest(benchmark::State& state) {
    const pddata::TDiagramFile records = pdedit::ToRecords(LargestDocument());
    for (auto _ : state) {
        pddata::Validate(records);
    }
}
BENCHMARK(ValidateLargest)->Unit(benchmark::kMicrosecond);

void FitCalibration(benchmark::State& state) {
    const pdedit::TAffineMap scan{
        .M11 = 9, .M12 = 0.01, .M21 = 0.2, .M22 = -0.8, .OffsetX = 40, .OffsetY = 1800};
    std::vector<pdedit::TCalibrationPoint> points;
    for (int i = 0; i < state.range(0); ++i) {
        const TDataPoint data{.C = 1.5 * i, .T = 1000 + 15.0 * ((i * i * 7) % 64)};
        points.push_back({.Picture = scan.ToPicture(data), .Data = data});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(pdedit::FitCalibration(points));
    }
}
BENCHMARK(FitCalibration)->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
