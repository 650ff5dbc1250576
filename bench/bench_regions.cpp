// What the diagram editor recomputes after every edit of a binary diagram: the regions that the
// boundaries and the frame form (drawing the curves on the 1000 x 750 grid, labelling it, the
// distance transform for the interior points), and the whole check on top of them. On the
// shipped SiO2-Al2O3 diagram.

#include <benchmark/benchmark.h>

#include "app/diagram/SiO2Al2O3.h"
#include "edit/DiagramFindings.h"
#include "edit/Regions.h"

namespace {

pddata::TBinaryDiagram Shipped() {
    return app::BuiltinDiagramRecords();
}

void BM_RegionMap(benchmark::State& state) {
    const pddata::TBinaryDiagram records = Shipped();
    for (auto _ : state) {
        const pdedit::TRegionMap map(records);
        benchmark::DoNotOptimize(map.Regions().data());
    }
}

void BM_CheckBinary(benchmark::State& state) {
    const pddata::TBinaryDiagram records = Shipped();
    for (auto _ : state) {
        const std::vector<pdedit::TFinding> findings = pdedit::CheckBinary(records);
        benchmark::DoNotOptimize(findings.data());
    }
}

}  // namespace

BENCHMARK(BM_RegionMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckBinary)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
