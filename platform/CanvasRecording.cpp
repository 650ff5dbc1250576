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

// The middle of the band of a pen `width` wide that paints the pixel from x to x + 1: the band
// runs from x - width / 2 (integer division) over width pixels.
double BandMiddle(int x, int width) {
    const int w = std::clamp(width, 1, raster::kMaxPenWidth);
    return x - w / 2 + w / 2.0;
}

}  // namespace

void TCanvas::RecordStroke(std::span<const TPoint> points, bool closed) {
    if (std::all_of(points.begin(), points.end(),
                    [&points](const TPoint& p) { return p == points.front(); })) {
        return;  // the raster draws nothing for a line of no length
    }
    TStrokeOp op;
    op.Closed = closed;
    op.Color = ColorToRGB(pen_.Color);
    op.Width = std::clamp(pen_.Width, 1, raster::kMaxPenWidth);
    op.Points.reserve(points.size());
    for (const TPoint& p : points) {
        op.Points.push_back({BandMiddle(p.X, pen_.Width), BandMiddle(p.Y, pen_.Width)});
    }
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

void TCanvas::RecordEllipse(const TRect& box) {
    if (box.IsEmpty()) {
        return;
    }
    if (brush_.Style == bsSolid) {
        recording_->Add(
            TEllipseOp{{static_cast<double>(box.Left), static_cast<double>(box.Top)},
                       {static_cast<double>(box.Right), static_cast<double>(box.Bottom)},
                       ColorToRGB(brush_.Color),
                       0});
    }
    // The outline's pixels are the inside ones next to the outside: the band of the box's
    // outermost rows and columns.
    recording_->Add(
        TEllipseOp{{BandMiddle(box.Left, pen_.Width), BandMiddle(box.Top, pen_.Width)},
                   {BandMiddle(box.Right - 1, pen_.Width), BandMiddle(box.Bottom - 1, pen_.Width)},
                   ColorToRGB(pen_.Color),
                   static_cast<double>(std::clamp(pen_.Width, 1, raster::kMaxPenWidth))});
}

void TCanvas::RecordFloodFill(std::span<const TPixelRun> runs) {
    const double scale = DeviceScale();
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
