// The grid and the scales of the ternary diagram, and the cross of the marked point. With n
// intervals along each side, W, H, L, T the triangle's width, height, left and top and s =
// sin 60 degrees, the i-th line of each family (i = 1 .. n - 1; none at the corners) runs:
//   constant C, parallel to the left side:  from (W/n i + L, T + H) up to the right side;
//   constant A, parallel to the right side: from (W/n i + L, T + H) up to the left side;
//   constant B, horizontal:                 across at height T + W s/n i.
// The heights use W s rather than H, which the layout rounded from it. The scales carry C along
// the base (growing to the right), A along the left side (growing downwards) and B along the
// right side (growing upwards); each tick is a small chevron, its label beside it.

#include <array>
#include <cmath>
#include <string>

#include "pd3c/Pd3cLayers.h"
#include "platform/Format.h"
#include "platform/Rounding.h"

namespace pd3c {

namespace {

int Round(double v) {
    return pd::ClampedPixel(v);
}

void Line(platform::TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

void Chevron(platform::TCanvas& canvas, std::array<platform::TPoint, 3> points) {
    canvas.Polyline(points);
}

}  // namespace

void DrawGridAndScales(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                       const TScaleSettings& settings, platform::TColor paper) {
    const double W = mapping.Tri.Width;
    const int H = mapping.Tri.Height;
    const int L = mapping.Tri.Left;
    const int T = mapping.Tri.Top;
    const int n = settings.Steps;
    const double s = static_cast<double>(Sin60);
    canvas.Pen() = platform::TPen{platform::clBlack, 1, platform::pmCopy};

    if (settings.Grid == gtInnerParallel || settings.Grid == gtAllScales) {
        for (int i = 1; i < n; ++i) {
            Line(canvas, Round(W / n * i) + L, T + H, Round(L + W / 2 + W / n / 2 * i),
                 Round(W * s / n * i) + T);
        }
        for (int i = 1; i < n; ++i) {
            Line(canvas, Round(W / n * i) + L, T + H, Round(W / n * i + L - W / n / 2 * i),
                 T + H - Round(W * s / n * i));
        }
        for (int i = 1; i < n; ++i) {
            const int y = Round(W * s / n * i) + T;
            Line(canvas, Round(L + W / 2 - W / n / 2 * i), y, Round(L + W / 2 + W / n / 2 * i), y);
        }
    }
    if (settings.Grid == gtInnerParallel) {
        return;
    }

    canvas.Brush() = platform::TBrush{paper, platform::bsSolid};
    canvas.Font() = pd::DiagramFont(mapping.Tri.Width, 1, 8, true);
    const double scale = settings.CScale;
    const char* pattern = scale == 100 ? "%.0f" : "%.1f";
    const std::optional<TZoomCorners>& window = mapping.Window;
    const auto label = [&](double value) { return platform::Format(pattern, value); };
    const double unit = 100 / scale;  // percent per displayed unit

    for (int i = 1; i < n; ++i) {
        const int xb = Round(W / n * i) + L;
        Chevron(canvas, {{{xb - 3, T + H - 4}, {xb, T + H}, {xb + 3, T + H - 5}}});
        const double v = window
                             ? (window->Cmin() + (window->Cmax() - window->Cmin()) / n * i) / unit
                             : scale / n * i;
        const std::string text = label(v);
        canvas.TextOut(Round(W / n * i - canvas.TextWidth(text) / 2.0) + L, T + H + 2, text);
    }
    for (int i = 1; i < n; ++i) {
        const int xl = Round(W / n * i + L - W / n / 2 * i);
        const int yl = T + H - Round(W * s / n * i);
        Chevron(canvas, {{{xl + 5, yl - 1}, {xl, yl}, {xl + 4, yl + 5}}});
        const double v =
            window ? (window->Amax() - (window->Amax() - window->AminAtApex()) / n * i) / unit
                   : scale - scale / n * i;
        const std::string text = label(v);
        canvas.TextOut(Round(W / n * i + L - W / n / 2 * i - canvas.TextWidth(text)) - 5,
                       T + H - Round(canvas.TextHeight(text) / 2.0 + W * s / n * i), text);
    }
    for (int i = 1; i < n; ++i) {
        const int xr = Round(L + W / 2 + W / n / 2 * i);
        const int yr = Round(W * s / n * i) + T;
        Chevron(canvas, {{{xr - 5, yr - 1}, {xr, yr}, {xr - 4, yr + 5}}});
        const double v = window ? (window->Bmax() - (window->Bmax() - window->C.B) / n * i) / unit
                                : scale - scale / n * i;
        const std::string text = label(v);
        canvas.TextOut(xr + 5, Round(W * s / n * i - canvas.TextHeight(text) / 2.0) + T, text);
    }
}

void DrawMarkCross(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                   const TComposition& mark) {
    const TTriangleRect& tri = mapping.Tri;
    platform::TPoint at;
    if (!mapping.Window) {
        at.Y = Round((100 - mark.B) / 100 * tri.Height) + tri.Top;
        at.X = Round(mapping.LeftEdgeX(at.Y) + mark.C / 100 * tri.Width);
    } else {
        const TZoomCorners& w = *mapping.Window;
        if (!(w.AminAtRight() < mark.A && mark.A < w.Amax() && w.Bmin() < mark.B &&
              mark.B < w.Bmax() && w.Cmin() < mark.C && mark.C < w.Cmax())) {
            return;
        }
        at.Y = Round((w.Bmax() - mark.B) / (w.Bmax() - w.Bmin()) * tri.Height) + tri.Top;
        at.X = Round(mapping.LeftEdgeX(at.Y) +
                     (mark.C - w.Cmin()) / (w.Cmax() - w.Cmin()) * tri.Width);
    }
    canvas.Brush() = platform::TBrush{platform::clBlack, platform::bsSolid};
    canvas.Pen() = platform::TPen{platform::clBlack, 2, platform::pmCopy};
    Line(canvas, at.X - 4, at.Y - 4, at.X + 4, at.Y + 4);
    Line(canvas, at.X + 4, at.Y - 4, at.X - 4, at.Y + 4);
}

}  // namespace pd3c
