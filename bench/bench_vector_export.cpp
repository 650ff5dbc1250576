// A vector copy of each control's picture on an A4 landscape page (297 x 210 mm, the picture laid
// out at 1123 x 794 logical pixels, A4 at 96 per inch): the control's render recorded, then the
// recording written as a PDF or SVG document into memory. The ternary picture shows the
// isotherms as lines, computed once before the timing; BM_Record times the recording alone.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>

#include "app/VectorExport.h"
#include "app/diagram/SiO2Al2O3.h"
#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"
#include "support/TernarySample.h"

namespace {

const QSize Logical(1123, 794);
const QSizeF A4Landscape(297, 210);
// The scale the export traces fills at on that page: 297 mm over 1123 pixels is 0.26 mm a
// pixel, so three device pixels a logical one keep a traced edge within 0.1 mm.
constexpr double A4Trace = 3;

enum Control { Binary, Ternary };

// Both controls set up as the application shows them, the ternary one with its isotherms done.
struct Diagrams {
    Diagrams() {
        app::SetUpBuiltinDiagram(binary);
        binary.SetTitle("SiO2 - Al2O3");
        binary.SetSize(Logical.width(), Logical.height());
        pd3c_test::LoadTernarySample(ternary);
        ternary.SetTitle("Синтетическая система A-B-C");
        ternary.Isotherms().SetGraphType(pd3c::itPolyline);
        ternary.SetDrawIsotherms(true);
        ternary.SetSize(Logical.width(), Logical.height());
        ternary.FinishIsotherms();
    }
    pd2c::TPD2cDig binary;
    pd3c::TPD3cDig ternary;
};

Diagrams& Shared() {
    static Diagrams diagrams;
    return diagrams;
}

void BM_Record(benchmark::State& state, Control control) {
    Diagrams& d = Shared();
    for (auto _ : state) {
        const platform::TRecording recording =
            control == Binary ? app::RecordPicture(d.binary, Logical, A4Trace)
                              : app::RecordPicture(d.ternary, Logical, A4Trace);
        benchmark::DoNotOptimize(recording.Ops().data());
    }
}

void BM_VectorExport(benchmark::State& state, Control control, app::TVectorFormat format) {
    Diagrams& d = Shared();
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        const QString failure =
            control == Binary
                ? app::WriteVectorPicture(d.binary, Logical, A4Landscape, format, false, out)
                : app::WriteVectorPicture(d.ternary, Logical, A4Landscape, format, false, out);
        if (!failure.isEmpty()) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
        bytes = out.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Record, binary, Binary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Record, ternary, Ternary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VectorExport, binary_svg, Binary, app::TVectorFormat::Svg)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VectorExport, binary_pdf, Binary, app::TVectorFormat::Pdf)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VectorExport, ternary_svg, Ternary, app::TVectorFormat::Svg)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VectorExport, ternary_pdf, Ternary, app::TVectorFormat::Pdf)
    ->Unit(benchmark::kMillisecond);

// The writers need Qt's font database, which a QGuiApplication brings up; without a display it
// runs on Qt's offscreen platform.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
