// The isotherms on the picture: each level's chain as dots, as a polyline broken where two
// points lie far apart, or as smooth curves through its points; then the level's temperature
// on every SignStep-th point.

#include <algorithm>
#include <cmath>
#include <string>

#include "numeric/Spl.h"
#include "pd3c/Pd3cLayers.h"

namespace pd3c {

namespace {

// Two points of a chain farther apart than this (composition percent) are not joined.
constexpr double LongestDrawnLink = 10;
constexpr int PointsPerInterval = 8;

bool Joined(const TIsothermPoint& p, const TIsothermPoint& q) {
    const double da = static_cast<double>(p.A) - q.A;
    const double db = static_cast<double>(p.B) - q.B;
    return std::sqrt(da * da + db * db) <= LongestDrawnLink;
}

void DrawDots(platform::TCanvas& canvas, const TTriangleMapping& mapping,
              std::span<const TIsothermPoint> points) {
    for (const TIsothermPoint& p : points) {
        const platform::TPoint at = mapping.FullPixel(p.A, p.B);
        canvas.Ellipse(at.X - 1, at.Y - 1, at.X + 1, at.Y + 1);
    }
}

void DrawPolyline(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                  std::span<const TIsothermPoint> points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const platform::TPoint at = mapping.FullPixel(points[i].A, points[i].B);
        if (i == 0 || !Joined(points[i - 1], points[i])) {
            canvas.MoveTo(at.X, at.Y);
        } else {
            canvas.LineTo(at.X, at.Y);
        }
    }
}

// One piece of at most the spline's knot count: x and y each a natural spline over the points'
// numbers, evaluated eight times between two points.
void DrawSplinePiece(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                     std::span<const TIsothermPoint> piece) {
    const int n = static_cast<int>(piece.size());
    double t[numeric::SplineMaxKnots + 1] = {};
    double x[numeric::SplineMaxKnots + 1] = {};
    double y[numeric::SplineMaxKnots + 1] = {};
    for (int i = 1; i <= n; ++i) {
        const TPixelPoint p = mapping.FullPoint(piece[static_cast<std::size_t>(i - 1)].A,
                                                piece[static_cast<std::size_t>(i - 1)].B);
        t[i] = i;
        x[i] = p.X;
        y[i] = p.Y;
    }
    constexpr int MaxValues = PointsPerInterval * (numeric::SplineMaxKnots - 1) + 1;
    double at[MaxValues + 1] = {};
    double xs[MaxValues + 1] = {};
    double ys[MaxValues + 1] = {};
    const int m = PointsPerInterval * (n - 1) + 1;
    for (int k = 1; k <= m; ++k) {
        at[k] = 1 + static_cast<double>(k - 1) / PointsPerInterval;
    }
    double tx[numeric::SplineMaxKnots + 1];
    std::copy(std::begin(t), std::end(t), std::begin(tx));
    std::uint8_t errX = numeric::SplineOk;
    std::uint8_t errY = numeric::SplineOk;
    numeric::CubicSpline(n, tx, x, errX, xs, at, m);
    std::copy(std::begin(t), std::end(t), std::begin(tx));
    numeric::CubicSpline(n, tx, y, errY, ys, at, m);
    if (errX != numeric::SplineOk || errY != numeric::SplineOk) {
        return;
    }
    canvas.MoveTo(pd::ClampedPixel(xs[1]), pd::ClampedPixel(ys[1]));
    for (int k = 2; k <= m; ++k) {
        canvas.LineTo(pd::ClampedPixel(xs[k]), pd::ClampedPixel(ys[k]));
    }
}

// Each run of joined points in pieces of at most the spline's knot count that share their
// joints, as the boundary curves are split.
void DrawSplines(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                 std::span<const TIsothermPoint> points) {
    std::size_t start = 0;
    while (start < points.size()) {
        std::size_t end = start + 1;
        while (end < points.size() && Joined(points[end - 1], points[end])) {
            ++end;
        }
        const std::span<const TIsothermPoint> run = points.subspan(start, end - start);
        for (std::size_t first = 0; first + 1 < run.size(); first += numeric::SplineMaxKnots - 1) {
            const std::size_t count =
                std::min<std::size_t>(numeric::SplineMaxKnots, run.size() - first);
            DrawSplinePiece(canvas, mapping, run.subspan(first, count));
        }
        start = end;
    }
}

void DrawLabels(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                std::span<const TIsothermPoint> points, std::int32_t level, int signStep) {
    const std::string text = std::to_string(level);
    canvas.Font() = pd::DiagramFont(mapping.Tri.Width, 2, 7, true);
    canvas.Brush() = platform::TBrush{platform::clWhite, platform::bsSolid};
    const int width = canvas.TextWidth(text);
    const int height = canvas.TextHeight(text);
    for (std::size_t p = static_cast<std::size_t>(signStep); p <= points.size();
         p += static_cast<std::size_t>(signStep)) {
        const platform::TPoint at = mapping.FullPixel(points[p - 1].A, points[p - 1].B);
        canvas.TextOut(at.X - width / 2, at.Y - height / 2, text);
    }
}

}  // namespace

void DrawIsotherms(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                   std::span<const TIsothermChain> chains, const TIsothermLevels& levels,
                   std::int32_t hotIsotherm, const TIsothermStyle& style) {
    const std::size_t drawn = std::min(chains.size(), static_cast<std::size_t>(levels.Count) + 1);
    for (std::size_t j = 0; j < drawn; ++j) {
        const bool hot = j == static_cast<std::size_t>(levels.Count);
        const std::int64_t level =
            hot ? hotIsotherm : levels.Low + static_cast<std::int64_t>(j) * IsothermLevelSpacing;
        if (!hot && (style.Step <= 0 || level % style.Step != 0)) {
            continue;
        }
        const platform::TColor color = hot ? style.HotColor : style.Color;
        canvas.Pen() = platform::TPen{color, style.Width, platform::pmCopy};
        canvas.Brush() = platform::TBrush{color, platform::bsSolid};
        const std::span<const TIsothermPoint> points = chains[j].Points;
        switch (style.Type) {
            case itPoints:
                DrawDots(canvas, mapping, points);
                break;
            case itPolyline:
                DrawPolyline(canvas, mapping, points);
                break;
            case itSpline:
                DrawSplines(canvas, mapping, points);
                break;
        }
        if (style.Signed && !points.empty() && style.SignStep > 0) {
            DrawLabels(canvas, mapping, points, static_cast<std::int32_t>(level), style.SignStep);
        }
    }
}

}  // namespace pd3c
