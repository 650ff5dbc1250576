/*
 * Converts between the records' values and widget pixels for the editor's layer, with one
 * implementation per diagram kind, and MakeEditMapping picks it from the editor. Neither
 * implementation caches anything: each call reads the control's current mapping, so results follow
 * zooming and resizing as soon as the control does. The binary mapping is linear on both axes and
 * takes its frame and region grid from the document's limits. The ternary mapping works in the
 * contents of A and B, derives C as 100 minus both, and narrows to the control's zoom window when
 * one is active. Both keep references, so the editor and the control must outlive the mapping.
 */
#include "app/editor/EditMapping.h"

#include <algorithm>

#include "app/editor/DiagramEditor.h"
#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"

namespace app {

namespace {

// Maps composition to x and temperature to y within the control's plot rectangle, using the axis
// ranges the control paints with now.
class TBinaryMapping final : public TEditMapping {
  public:
    TBinaryMapping(const TDiagramEditor& editor, const pd2c::TPD2cDig& dig)
        : editor_(editor), dig_(dig) {}

    QPointF WidgetPoint(pdedit::TDataPoint p) const override {
        const pd2c::TPlotMapping& m = dig_.Mapping();
        // x is measured back from the plot's right edge: p.C equal to C.High lands on Right(), and
        // C.Low lands a full Width to its left. y rises from Bottom() as T grows; for example,
        // with T from 0 to 1000 on a 400-pixel plot, T = 250 lies 100 pixels above Bottom().
        return {m.Plot.Right() - (m.C.High - p.C) / m.C.Span() * m.Plot.Width,
                m.Plot.Bottom() - (p.T - m.T.Low) / m.T.Span() * m.Plot.Height};
    }

    pdedit::TDataPoint DataPoint(QPointF widget) const override {
        const pd2c::TPlotMapping& m = dig_.Mapping();
        // The inverse is left to the control's own conversions, so a click reads back the values
        // the control itself would report.
        return {m.CompositionAt(widget.x()), m.TemperatureAt(widget.y())};
    }

    pdedit::TPixelScale PixelScale() const override {
        const pd2c::TPlotMapping& m = dig_.Mapping();
        // The std::max calls keep a plot collapsed to zero width or height from dividing by zero.
        return {m.C.Span() / std::max(1, m.Plot.Width), m.T.Span() / std::max(1, m.Plot.Height)};
    }

    pdedit::TDataPoint Nudged(pdedit::TDataPoint p, int dx, int dy) const override {
        const pdedit::TPixelScale scale = PixelScale();
        // dy is subtracted because widget y grows downwards while T grows upwards.
        return {p.C + dx * scale.CPerPixel, p.T - dy * scale.TPerPixel};
    }

    std::vector<pdedit::TDataPoint> Frame() const override {
        const pddata::TBinaryDiagram& records = editor_.Document().Diagram;
        // The frame walks the document's limits in a closed loop (low/low, high/low, high/high,
        // low/high), whatever part of them the zoom currently shows.
        return {{records.LowCLimit, records.LowTLimit},
                {records.HighCLimit, records.LowTLimit},
                {records.HighCLimit, records.HighTLimit},
                {records.LowCLimit, records.HighTLimit}};
    }

    QPolygonF Plot() const override {
        const pd2c::TPlotRect& plot = dig_.Mapping().Plot;
        // One pixel wider and taller than the plot rectangle, so that clipping to this polygon
        // keeps the plot's last column and row.
        return QPolygonF(QRectF(plot.Left, plot.Top, plot.Width + 1, plot.Height + 1));
    }

    QRectF PictureFit() const override {
        const pd2c::TPlotRect& plot = dig_.Mapping().Plot;
        return {static_cast<double>(plot.Left), static_cast<double>(plot.Top),
                static_cast<double>(plot.Width), static_cast<double>(plot.Height)};
    }

    QRectF RegionGrid() const override {
        const pddata::TBinaryDiagram& records = editor_.Document().Diagram;
        // The corner at low C and high T and the corner at high C and low T span the limits;
        // normalized() makes sure the width and height are positive.
        return QRectF(WidgetPoint({records.LowCLimit, records.HighTLimit}),
                      WidgetPoint({records.HighCLimit, records.LowTLimit}))
            .normalized();
    }

  private:
    const TDiagramEditor& editor_;
    const pd2c::TPD2cDig& dig_;
};

// The triangle stands on its base, A at the bottom-left, B at the apex, C at the bottom-right;
// zoomed in, an upright sub-triangle of the diagram fills the same triangle on the screen. The
// control rounds its points to whole pixels; the layer keeps them where they fall.
class TTernaryMapping final : public TEditMapping {
  public:
    // p.C carries the content of A and p.T the content of B, both in percent; C is whatever
    // remains of 100.
    explicit TTernaryMapping(const pd3c::TPD3cDig& dig) : dig_(dig) {}

    QPointF WidgetPoint(pdedit::TDataPoint p) const override {
        const pd3c::TTriangleMapping& m = dig_.Mapping();
        const TWindow w = Window();
        // For example, on the whole triangle A = 100, B = 0 gives c = 0. The point then lies on
        // the bottom row, at the left edge: corner A.
        const double c = 100 - p.C - p.T;
        // B sets the height: BMax lies on Tri.Top and BMax − BSpan on Tri.Top + Height, so with no
        // zoom B = 100 is the apex.
        const double y = m.Tri.Top + (w.BMax - p.T) / w.BSpan * m.Tri.Height;
        // At that height, x starts from the triangle's left edge and moves right by C's share of
        // the full base width.
        return {m.LeftEdgeX(y) + (c - w.CMin) / w.CSpan * m.Tri.Width, y};
    }

    pdedit::TDataPoint DataPoint(QPointF widget) const override {
        const pd3c::TTriangleMapping& m = dig_.Mapping();
        const TWindow w = Window();
        // This inverts WidgetPoint: y gives B first, then x, measured from the left edge at that
        // same y, gives C. A is what remains. The std::max calls guard against an empty triangle.
        const double b = w.BMax - (widget.y() - m.Tri.Top) / std::max(1, m.Tri.Height) * w.BSpan;
        const double c =
            w.CMin + (widget.x() - m.LeftEdgeX(widget.y())) / std::max(1, m.Tri.Width) * w.CSpan;
        return {100 - b - c, b};
    }

    pdedit::TPixelScale PixelScale() const override {
        // Both axes use the horizontal scale: the contents of C per pixel across the base.
        const double perPixel = Window().CSpan / std::max(1, dig_.Mapping().Tri.Width);
        return {perPixel, perPixel};
    }

    pdedit::TDataPoint Nudged(pdedit::TDataPoint p, int dx, int dy) const override {
        // A pixel step changes A, B and C together, so the point is moved in widget space and read
        // back, rather than offset in values.
        return DataPoint(WidgetPoint(p) + QPointF(dx, dy));
    }

    std::vector<pdedit::TDataPoint> Frame() const override {
        return {pdedit::CornerA, pdedit::CornerB, pdedit::CornerC};
    }

    QPolygonF Plot() const override {
        const pd3c::TTriangleRect& tri = dig_.Mapping().Tri;
        // The base is shifted one pixel down and right, as in the binary plot, so that clipping
        // keeps the triangle's bottom row and right edge.
        return QPolygonF({QPointF(tri.Left, tri.Bottom() + 1),
                          QPointF(tri.Left + tri.Width / 2.0, tri.Top),
                          QPointF(tri.Right() + 1, tri.Bottom() + 1)});
    }

    QRectF PictureFit() const override {
        const pd3c::TTriangleRect& tri = dig_.Mapping().Tri;
        return {static_cast<double>(tri.Left), static_cast<double>(tri.Top),
                static_cast<double>(tri.Width), static_cast<double>(tri.Height)};
    }

    QRectF RegionGrid() const override {
        // The triangle's bounding box at the current zoom: A's x and the apex's y, down to C's
        // corner. When zoomed in, it may reach far beyond the widget.
        return QRectF(QPointF(WidgetPoint(pdedit::CornerA).x(), WidgetPoint(pdedit::CornerB).y()),
                      WidgetPoint(pdedit::CornerC));
    }

  private:
    // The contents shown: the whole triangle, or the zoom window.
    struct TWindow {
        // The defaults describe the whole triangle: B from 0 to 100 and C from 0 to 100.
        double BMax = 100;
        double BSpan = 100;
        double CMin = 0;
        double CSpan = 100;
    };

    TWindow Window() const {
        const auto& window = dig_.Mapping().Window;
        // The whole triangle is shown when the control is not zoomed or has no window to report.
        if (!dig_.Zoom() || !window) {
            return {};
        }
        return {.BMax = window->Bmax(),
                .BSpan = window->Bmax() - window->Bmin(),
                .CMin = window->Cmin(),
                .CSpan = window->Cmax() - window->Cmin()};
    }

    const pd3c::TPD3cDig& dig_;
};

}  // namespace

std::unique_ptr<TEditMapping> MakeEditMapping(const TDiagramEditor& editor,
                                              const platform::Control& control) {
    if (editor.Ternary()) {
        // Casting to a reference throws std::bad_cast if the control is not of the kind the
        // editor's diagram needs.
        return std::make_unique<TTernaryMapping>(dynamic_cast<const pd3c::TPD3cDig&>(control));
    }
    return std::make_unique<TBinaryMapping>(editor, dynamic_cast<const pd2c::TPD2cDig&>(control));
}

}  // namespace app
