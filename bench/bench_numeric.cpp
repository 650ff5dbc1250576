// The ternary control's temperature at one composition, as the isotherm scan asks for it tens of
// thousands of times per computation and a pointer move once: the altitude method over the
// temperature points of an area, and the quadratic surface fitted to them and evaluated (the
// fit is redone for every composition), and the linear value over the points' triangulation.
// Each round takes the next of a fixed set of interior query points, so the figure is an average
// over where the method stops.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "numeric/Altitude.h"
#include "numeric/Delaunay.h"
#include "numeric/Polynoms.h"

namespace {

using numeric::AltitudeMaxPoints;
using numeric::TAltitudePoint;

struct Query {
    double X;
    double Y;
};

// An irregular area of n temperature points in composition percent around (35, 30), with
// temperatures between 1500 and 1900 degrees.
std::vector<TAltitudePoint> Area(int n) {
    std::vector<TAltitudePoint> points;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * std::numbers::pi * i / n;
        const double radius = 18 + 6 * std::sin(3 * angle + 0.4);
        const double x = 35 + radius * std::cos(angle);
        const double y = 30 + radius * std::sin(angle);
        points.push_back({x, y, 1500 + 12 * x + 4 * y - 0.05 * x * y});
    }
    return points;
}

// 64 query points well inside the area (within half its smallest radius of the centre).
std::vector<Query> InteriorQueries() {
    std::vector<Query> queries;
    for (int i = 0; i < 64; ++i) {
        const double angle = 2 * std::numbers::pi * i * 0.618034;
        const double radius = 5.5 * std::sqrt((i + 0.5) / 64);
        queries.push_back({35 + radius * std::cos(angle), 30 + radius * std::sin(angle)});
    }
    return queries;
}

void Altitude(benchmark::State& state, const std::vector<TAltitudePoint>& area) {
    TAltitudePoint points[AltitudeMaxPoints] = {};
    for (std::size_t i = 0; i < area.size(); ++i) {
        points[i] = area[i];
    }
    const int n = static_cast<int>(area.size());
    const std::vector<Query> queries = InteriorQueries();
    std::size_t next = 0;
    for (auto _ : state) {
        const Query& q = queries[next];
        next = (next + 1) % queries.size();
        benchmark::DoNotOptimize(numeric::AltitudeValue(n, points, q.X, q.Y));
    }
}

void AltitudeTwelveVertices(benchmark::State& state) {
    Altitude(state, Area(12));
}
BENCHMARK(AltitudeTwelveVertices)->Unit(benchmark::kMicrosecond);

void AltitudeThreeVertices(benchmark::State& state) {
    Altitude(state, Area(3));
}
BENCHMARK(AltitudeThreeVertices)->Unit(benchmark::kMicrosecond);

// The slowest case for an interior point: about the centre of a regular 12-gon the polygon
// shrinks by only cos 15 degrees a pass and runs all 100 passes.
void AltitudeRegularTwelveGonCentre(benchmark::State& state) {
    TAltitudePoint points[AltitudeMaxPoints];
    for (int i = 0; i < AltitudeMaxPoints; ++i) {
        const double angle = 2 * std::numbers::pi * i / AltitudeMaxPoints;
        points[i] = {35 + 18 * std::cos(angle), 30 + 18 * std::sin(angle), 1500.0 + 10 * i};
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(numeric::AltitudeValue(AltitudeMaxPoints, points, 35, 30));
    }
}
BENCHMARK(AltitudeRegularTwelveGonCentre)->Unit(benchmark::kMicrosecond);

// PolyFit of the six quadratic terms to n points (fractions, as the control passes them) and
// PolyValue at the query, per round. The point vectors hold at most 10 points.
void FitAndValue(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<TAltitudePoint> area = Area(n);
    numeric::TPolyVector x;
    numeric::TPolyVector y;
    numeric::TPolyVector z;
    for (int i = 0; i < n; ++i) {
        x.Values[i] = area[i].X / 100;
        y.Values[i] = area[i].Y / 100;
        z.Values[i] = area[i].Z;
    }
    x.ColHigh = y.ColHigh = z.ColHigh = n - 1;
    const std::vector<Query> queries = InteriorQueries();
    std::size_t next = 0;
    numeric::TPolyMatrix coef;
    for (auto _ : state) {
        const Query& q = queries[next];
        next = (next + 1) % queries.size();
        numeric::PolyFit(x, y, z, n, 5, coef);
        benchmark::DoNotOptimize(numeric::PolyValue(coef, q.X / 100, q.Y / 100));
    }
    if (coef.Err != numeric::PolyOk) {
        state.SkipWithError("the fit was refused");
    }
}
BENCHMARK(FitAndValue)->Arg(6)->Arg(numeric::PolyMaxPoints)->Unit(benchmark::kMicrosecond);

// The triangulation of n points, built once when an area's points change.
void TriangulationBuild(benchmark::State& state) {
    std::vector<numeric::TDelaunayPoint> points;
    for (const TAltitudePoint& p : Area(static_cast<int>(state.range(0)))) {
        points.push_back({p.X, p.Y, p.Z});
    }
    for (auto _ : state) {
        const numeric::TLinearInterpolant f(points);
        benchmark::DoNotOptimize(f.Triangles().data());
    }
}
BENCHMARK(TriangulationBuild)->Arg(6)->Arg(AltitudeMaxPoints)->Unit(benchmark::kMicrosecond);

// The linear value over the triangulation of n points, per query, as the scan and the pointer
// ask for it.
void TriangulationValue(benchmark::State& state) {
    std::vector<numeric::TDelaunayPoint> points;
    for (const TAltitudePoint& p : Area(static_cast<int>(state.range(0)))) {
        points.push_back({p.X, p.Y, p.Z});
    }
    const numeric::TLinearInterpolant f(points);
    const std::vector<Query> queries = InteriorQueries();
    std::size_t next = 0;
    for (auto _ : state) {
        const Query& q = queries[next];
        next = (next + 1) % queries.size();
        benchmark::DoNotOptimize(f.Value(q.X, q.Y));
    }
}
BENCHMARK(TriangulationValue)->Arg(6)->Arg(AltitudeMaxPoints)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
