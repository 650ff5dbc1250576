#include <algorithm>
#include <utility>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/Raster.h"
#include "platform/Recording.h"

// What TCanvas adds to its recording. The operations keep the raster's geometry (see
// platform/Recording.h): strokes along the middle of the pen's band, fills as the raster
// covers them.

namespace platform {

namespace {

// The traced outline of a flood fill may leave its pixels' edges by this much, in device pixels.
constexpr double FillTolerance = 0.25;

// The middle of the band of a pen `width` device pixels wide that paints the device pixel from x
// to x + 1: the band runs from x - width / 2 (integer division) over width pixels.
double BandMiddle(int x, int width) {
    return x - width / 2 + width / 2.0;
}

}  // namespace

// The points are the device pixels the band is centred on; the stroke goes along the band's
// middle, in logical coordinates.
void TCanvas::RecordStroke(std::span<const TPoint> points, bool closed) {
    if (std::all_of(points.begin(), points.end(),
                    [&points](const TPoint& p) { return p == points.front(); })) {
        return;  // the raster draws nothing for a line of no length
    }
    const double scale = Scale();
    const int width = DevicePen();
    TStrokeOp op;
    op.Closed = closed;
    op.Color = ColorToRGB(pen_.Color);
    op.Width = width / scale;
    op.Points.reserve(points.size());
    for (const TPoint& p : points) {
        op.Points.push_back({BandMiddle(p.X, width) / scale, BandMiddle(p.Y, width) / scale});
    }
    recording_->Add(std::move(op));
}

void TCanvas::RecordSegment(double x0, double y0, double x1, double y1) {
    // Unrounded ends keep a curve as smooth as the device it is drawn on; the band's middle is
    // the same offset from them as from a whole device pixel.
    const double scale = Scale();
    const int width = DevicePen();
    const double offset = BandMiddle(0, width) / scale;
    TStrokeOp op;
    op.Color = ColorToRGB(pen_.Color);
    op.Width = width / scale;
    op.Points = {{x0 + offset, y0 + offset}, {x1 + offset, y1 + offset}};
    recording_->Add(std::move(op));
}

void TCanvas::RecordFill(std::span<const TPoint> corners, TColor color, bool paper) {
    TRing ring;
    ring.reserve(corners.size());
    for (const TPoint& p : corners) {
        ring.push_back({static_cast<double>(p.X), static_cast<double>(p.Y)});
    }
    recording_->Add(TFillOp{{std::move(ring)}, ColorToRGB(color), paper});
}

// The box is in device pixels.
void TCanvas::RecordEllipse(const TRect& box) {
    if (box.IsEmpty()) {
        return;
    }
    const double scale = Scale();
    if (brush_.Style == bsSolid) {
        recording_->Add(TEllipseOp{{box.Left / scale, box.Top / scale},
                                   {box.Right / scale, box.Bottom / scale},
                                   ColorToRGB(brush_.Color),
                                   0});
    }
    // The outline's pixels are the inside ones next to the outside: the band of the box's
    // outermost rows and columns.
    const int width = DevicePen();
    recording_->Add(TEllipseOp{
        {BandMiddle(box.Left, width) / scale, BandMiddle(box.Top, width) / scale},
        {BandMiddle(box.Right - 1, width) / scale, BandMiddle(box.Bottom - 1, width) / scale},
        ColorToRGB(pen_.Color),
        width / scale});
}

void TCanvas::RecordFloodFill(std::span<const TPixelRun> runs) {
    const double scale = Scale();
    TFillOp op;
    op.Color = ColorToRGB(brush_.Color);
    for (const TRing& traced : TraceRuns(runs)) {
        TRing ring = SimplifyRing(traced, FillTolerance);
        for (TPointF& p : ring) {
            p = {p.X / scale, p.Y / scale};
        }
        op.Rings.push_back(std::move(ring));
    }
    recording_->Add(std::move(op));
}

void TCanvas::RecordText(int x, int y, std::string_view text) {
    const fonts::Metrics metrics = fonts::FontMetrics(font_);
    TTextOp op;
    op.At = {static_cast<double>(x), static_cast<double>(y)};
    op.Text = std::string(text);
    op.Family = fonts::FamilyName(font_);
    op.Font = font_;
    op.Font.Color = ColorToRGB(font_.Color);
    op.Em = fonts::EmPixels(font_.Size);
    op.Ascent = metrics.Ascent;
    op.Descent = metrics.Descent;
    op.Advance = TextWidth(text);
    op.CellFilled = brush_.Style == bsSolid;
    op.CellColor = ColorToRGB(brush_.Color);
    recording_->Add(std::move(op));
}

void TCanvas::RecordImage(const TRect& box, const TBitmap& source) {
    TImageOp op;
    op.TopLeft = {static_cast<double>(box.Left), static_cast<double>(box.Top)};
    op.BottomRight = {static_cast<double>(box.Right), static_cast<double>(box.Bottom)};
    op.Width = source.Width();
    op.Height = source.Height();
    op.Pixels.assign(source.Bits(), source.Bits() + static_cast<std::size_t>(source.Width()) *
                                                        static_cast<std::size_t>(source.Height()));
    recording_->Add(std::move(op));
}

}  // namespace platform
