/*
 * Draws on a TBitmap. Each primitive maps its logical coordinates to device pixels at the bitmap's
 * scale, builds raster span lists of the pixels to touch and applies them in copy or not-xor mix.
 * When a recording is attached, primitives also record a fill, stroke, image or flood-fill
 * description. Each changed device rectangle is passed to the change handler. The pen position is
 * kept in three forms, logical, device and exact, so that the integer and double MoveTo/LineTo
 * overloads can be mixed on one path.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Raster.h"
#include "platform/Recording.h"
#include "platform/Rounding.h"

namespace platform {

namespace {

using raster::SpanList;

// Only pmNotXor inverts; every other pen mode paints by copying.
raster::Mix MixOf(TPenMode mode) {
    return mode == pmNotXor ? raster::Mix::NotXor : raster::Mix::Copy;
}

// An empty side is left out of the union, so a part that changed nothing does not stretch the
// result towards the origin.
TRect Union(const TRect& a, const TRect& b) {
    if (a.IsEmpty()) {
        return b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// The long long edges let callers pass x + width without int overflow. Each edge is clamped into
// the bitmap: on a 10-wide bitmap, left -5 and right 20 become 0 and 10. An inverted or zero-area
// result becomes the empty rectangle.
TRect ClipToBitmap(const TBitmap& bitmap, long long left, long long top, long long right,
                   long long bottom) {
    const TRect r{static_cast<int>(std::clamp<long long>(left, 0, bitmap.Width())),
                  static_cast<int>(std::clamp<long long>(top, 0, bitmap.Height())),
                  static_cast<int>(std::clamp<long long>(right, 0, bitmap.Width())),
                  static_cast<int>(std::clamp<long long>(bottom, 0, bitmap.Height()))};
    return r.IsEmpty() ? TRect{} : r;
}

// Fills with the brush, then outlines with the pen, both through the pen mode. Under an
// inverting pen the fill leaves out the outline so that every pixel changes once. Returns the
// changed rectangle.
TRect PaintShape(TBitmap& bitmap, SpanList* fill, SpanList& outline, const TPen& pen,
                 const TBrush& brush) {
    // Under not-xor, a pixel in both the fill and the outline would be inverted twice and end
    // unchanged, hence the subtraction. Under copy, the outline is applied last and simply
    // overwrites the fill where they meet.
    const raster::Mix mix = MixOf(pen.Mode);
    if (mix == raster::Mix::NotXor) {
        outline.Normalize();
        if (fill != nullptr) {
            fill->Normalize();
            fill->Subtract(outline);
        }
    }
    TRect changed = outline.Bounds();
    if (fill != nullptr) {
        raster::Apply(*fill, bitmap.Bits(), ColorToRGB(brush.Color), mix);
        changed = Union(changed, fill->Bounds());
    }
    raster::Apply(outline, bitmap.Bits(), ColorToRGB(pen.Color), mix);
    return changed;
}

// The bound DeviceRound clamps to, ±2^30, well inside the int range.
constexpr int kDeviceLimit = 1 << 30;

// The device points of logical ones; the same points at scale 1.
std::vector<TPoint> DevicePoints(std::span<const TPoint> points, double scale) {
    std::vector<TPoint> device(points.size());
    std::transform(points.begin(), points.end(), device.begin(), [scale](TPoint p) {
        return TPoint{DeviceCoordinate(p.X, scale), DeviceCoordinate(p.Y, scale)};
    });
    return device;
}

}  // namespace

// At scale 1 integers pass through unchanged. Otherwise values round half up: 3 at scale 1.5 gives
// floor(4.5 + 0.5) = 5, and -3 gives floor(-4.5 + 0.5) = -4. The result is clamped to the int
// range because v * scale can leave it.
int DeviceCoordinate(int v, double scale) {
    if (scale == 1.0) {
        return v;
    }
    const double device = std::floor(static_cast<double>(v) * scale + 0.5);
    return static_cast<int>(std::clamp(device, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// Rounds through RoundEven, unlike DeviceCoordinate, then clamps to ±kDeviceLimit.
int DeviceRound(double v, double scale) {
    return std::clamp(RoundEven(v * scale), -kDeviceLimit, kDeviceLimit);
}

// A zero or negative pen width counts as 1. A scaled width never drops below 1: width 1 at scale
// 0.4 gives DeviceCoordinate 0, which max raises to 1.
int DevicePenWidth(int w, double scale) {
    const int width = std::clamp(w, 1, raster::kMaxPenWidth);
    return scale == 1.0 ? width : std::max(1, DeviceCoordinate(width, scale));
}

TCanvas::TCanvas(TBitmap& target) : target_(&target) {}

double TCanvas::Scale() const {
    return target_->Scale();
}

TPoint TCanvas::Device(TPoint p) const {
    const double scale = Scale();
    return {DeviceCoordinate(p.X, scale), DeviceCoordinate(p.Y, scale)};
}

int TCanvas::DevicePen() const {
    return DevicePenWidth(pen_.Width, Scale());
}

// All three positions come from one integer point; the exact pair is where the next recorded
// segment starts.
void TCanvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
    devicePos_ = Device(penPos_);
    exactX_ = x;
    exactY_ = y;
}

void TCanvas::LineTo(int x, int y) {
    penPos_ = {x, y};
    DeviceLineTo(Device(penPos_), x, y);
}

// The device position is rounded from the unrounded value at the real scale. For example, 2.6 at
// scale 2 gives RoundEven(5.2) = 5, not 3 * 2 = 6.
void TCanvas::MoveTo(double x, double y) {
    const double scale = Scale();
    penPos_ = {DeviceRound(x, 1.0), DeviceRound(y, 1.0)};
    devicePos_ = {DeviceRound(x, scale), DeviceRound(y, scale)};
    exactX_ = x;
    exactY_ = y;
}

void TCanvas::LineTo(double x, double y) {
    const double scale = Scale();
    penPos_ = {DeviceRound(x, 1.0), DeviceRound(y, 1.0)};
    DeviceLineTo({DeviceRound(x, scale), DeviceRound(y, scale)}, x, y);
}

// The device position moves even when nothing is recorded, so the next segment starts from here. A
// zero-length segment is still rasterised but not recorded.
void TCanvas::DeviceLineTo(TPoint to, double exactX, double exactY) {
    const TPoint from = devicePos_;
    devicePos_ = to;
    // A segment the raster draws nothing for is left out, and the next one starts where the
    // recorded line ends, so that the recorded line stays joined as the raster's is.
    if (from != to) {
        if (Recorded()) {
            RecordSegment(exactX_, exactY_, exactX, exactY);
        }
        exactX_ = exactX;
        exactY_ = exactY;
    }
    const int pen = DevicePen();
    // A horizontal or vertical line is one rectangle, which needs no span list to cover each of
    // its pixels once.
    const std::optional<TRect> straight =
        raster::StraightLineRect(from, to, pen, target_->Width(), target_->Height());
    // A slanted line takes the general path: span list, then PaintShape with no fill.
    if (!straight) {
        SpanList outline(target_->Width(), target_->Height());
        raster::AddLine(outline, from, to, pen);
        Changed(PaintShape(*target_, nullptr, outline, pen_, brush_));
        return;
    }
    // An empty straight rectangle changes nothing and so reports nothing.
    if (!straight->IsEmpty()) {
        raster::ApplyRect(*straight, target_->Bits(), target_->Width(), ColorToRGB(pen_.Color),
                          MixOf(pen_.Mode));
        Changed(*straight);
    }
}

void TCanvas::Polyline(std::span<const TPoint> points) {
    if (points.empty()) {
        return;
    }
    // Points are scaled once; the stroke is recorded in device points.
    const std::vector<TPoint> device = DevicePoints(points, Scale());
    if (Recorded()) {
        RecordStroke(device, false);
    }
    const int pen = DevicePen();
    SpanList outline(target_->Width(), target_->Height());
    // A single point adds no segment, so it draws nothing but still moves the pen.
    for (std::size_t i = 0; i + 1 < device.size(); ++i) {
        raster::AddLine(outline, device[i], device[i + 1], pen);
    }
    // The pen ends on the last point, so a following LineTo continues the line from there.
    penPos_ = points.back();
    devicePos_ = device.back();
    exactX_ = penPos_.X;
    exactY_ = penPos_.Y;
    Changed(PaintShape(*target_, nullptr, outline, pen_, brush_));
}

void TCanvas::Polygon(std::span<const TPoint> points) {
    if (points.empty()) {
        return;
    }
    const std::vector<TPoint> device = DevicePoints(points, Scale());
    if (Recorded()) {
        if (brush_.Style == bsSolid) {
            // Fills are recorded in logical points, strokes in device points.
            RecordFill(points, brush_.Color, false);
        }
        RecordStroke(device, true);
    }
    const int pen = DevicePen();
    const int w = target_->Width();
    const int h = target_->Height();
    SpanList outline(w, h);
    for (std::size_t i = 0; i < device.size(); ++i) {
        // The modulo adds the closing edge from the last point back to the first.
        raster::AddLine(outline, device[i], device[(i + 1) % device.size()], pen);
    }
    SpanList fill(w, h);
    if (brush_.Style == bsSolid) {
        raster::AddPolygonInterior(fill, device);
    }
    Changed(PaintShape(*target_, brush_.Style == bsSolid ? &fill : nullptr, outline, pen_, brush_));
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    // A box with zero logical width or height draws nothing.
    if (left == right || top == bottom) {
        return;
    }
    if (Recorded() && brush_.Style == bsSolid) {
        const TPoint box[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        RecordFill(box, brush_.Color, false);
    }
    const double scale = Scale();
    left = DeviceCoordinate(left, scale);
    top = DeviceCoordinate(top, scale);
    right = DeviceCoordinate(right, scale);
    bottom = DeviceCoordinate(bottom, scale);
    // Scaling can collapse a box too: 0..1 at scale 0.4 maps to 0..0.
    if (left == right || top == bottom) {
        return;
    }
    if (Recorded()) {
        // The outline's pixels are the box's outermost rows and columns.
        const TPoint outline[] = {
            {left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
        RecordStroke(outline, true);
    }
    // The pen is split around each edge: pen 3 gives 1 before and 1 after, pen 4 gives 2 before
    // and 1 after. The stroke is thus centred on the box's outermost row or column.
    const long long pen = std::clamp(DevicePen(), 1, raster::kMaxPenWidth);
    const long long before = pen / 2;
    const long long after = pen - 1 - before;
    const long long l = left;
    const long long t = top;
    const long long r = right;
    const long long b = bottom;
    const int w = target_->Width();
    const int h = target_->Height();
    SpanList outline(w, h);
    // Top, bottom, left and right bands, each pen-thick, overlapping at the corners.
    outline.AddRect(l - before, t - before, r + after, t + after + 1);
    outline.AddRect(l - before, b - 1 - before, r + after, b + after);
    outline.AddRect(l - before, t - before, l + after + 1, b + after);
    outline.AddRect(r - 1 - before, t - before, r + after, b + after);
    SpanList fill(w, h);
    if (brush_.Style == bsSolid) {
        // The fill starts just inside the stroke's inner edge: with left 10 and pen 3, it starts
        // at 12.
        fill.AddRect(l + after + 1, t + after + 1, r - 1 - before, b - 1 - before);
    }
    Changed(PaintShape(*target_, brush_.Style == bsSolid ? &fill : nullptr, outline, pen_, brush_));
}

void TCanvas::FillRect(const TRect& r) {
    FillRectAs(r, false);
}

void TCanvas::FillBackground(const TRect& r) {
    FillRectAs(r, true);
}

// A non-solid brush draws nothing. `paper` only reaches the recording; the pixels are filled the
// same way either way.
void TCanvas::FillRectAs(const TRect& r, bool paper) {
    if (brush_.Style != bsSolid) {
        return;
    }
    if (recording_ != nullptr && !r.IsEmpty()) {
        const TPoint box[] = {
            {r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
        RecordFill(box, brush_.Color, paper);
    }
    const TPoint topLeft = Device({r.Left, r.Top});
    const TPoint bottomRight = Device({r.Right, r.Bottom});
    // Right and bottom are exclusive, as in TRect, and everything is clipped to the bitmap.
    const TRect clip = ClipToBitmap(*target_, topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y);
    if (clip.IsEmpty()) {
        return;
    }
    const std::uint32_t color = ColorToRGB(brush_.Color);
    for (int y = clip.Top; y < clip.Bottom; ++y) {
        std::uint32_t* row = target_->ScanLine(y);
        std::fill(row + clip.Left, row + clip.Right, color);
    }
    Changed(clip);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    const TPoint a = Device({left, top});
    const TPoint b = Device({right, bottom});
    const TRect r{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
    if (Recorded()) {
        RecordEllipse(r);
    }
    const int w = target_->Width();
    const int h = target_->Height();
    SpanList fill(w, h);
    SpanList outline(w, h);
    raster::AddEllipse(fill, outline, r, DevicePen());
    Changed(PaintShape(*target_, brush_.Style == bsSolid ? &fill : nullptr, outline, pen_, brush_));
}

void TCanvas::FloodFill(int x, int y, TColor border) {
    if (brush_.Style != bsSolid) {
        return;
    }
    std::vector<TPixelRun> runs;
    // The start point is mapped to device pixels. Runs are collected only when a recording will
    // take them.
    Changed(raster::FloodFill(target_->Bits(), target_->Width(), target_->Height(), Device({x, y}),
                              ColorToRGB(border), ColorToRGB(brush_.Color),
                              recording_ != nullptr ? &runs : nullptr));
    if (recording_ != nullptr && !runs.empty()) {
        RecordFloodFill(runs);
    }
}

TColor TCanvas::Pixel(int logicalX, int logicalY) const {
    const TPoint device = Device({logicalX, logicalY});
    const int x = device.X;
    const int y = device.Y;
    if (x < 0 || y < 0 || x >= target_->Width() || y >= target_->Height()) {
        // A point outside the bitmap reads as clInvalid rather than a pixel.
        return clInvalid;
    }
    return static_cast<TColor>(target_->ScanLine(y)[x]);
}

void TCanvas::SetPixel(int logicalX, int logicalY, TColor color) {
    const TPoint device = Device({logicalX, logicalY});
    const int x = device.X;
    const int y = device.Y;
    if (x < 0 || y < 0 || x >= target_->Width() || y >= target_->Height()) {
        return;
    }
    // Only the single device pixel under the point is set; the recording gets the whole logical
    // unit square.
    target_->ScanLine(y)[x] = ColorToRGB(color);
    if (recording_ != nullptr) {
        const TPoint pixel[] = {{logicalX, logicalY},
                                {logicalX + 1, logicalY},
                                {logicalX + 1, logicalY + 1},
                                {logicalX, logicalY + 1}};
        RecordFill(pixel, color, false);
    }
    Changed({x, y, x + 1, y + 1});
}

void TCanvas::Draw(int logicalX, int logicalY, const TBitmap& source) {
    if (&source == target_) {
        // Rows would overlap while they are copied; work from a snapshot.
        const TBitmap snapshot(source);
        Draw(logicalX, logicalY, snapshot);
        return;
    }
    // A source at another scale is stretched over its logical size instead.
    if (source.Scale() != Scale()) {
        StretchDraw({logicalX, logicalY, logicalX + source.LogicalWidth(),
                     logicalY + source.LogicalHeight()},
                    source);
        return;
    }
    // Only cmSrcCopy draws are recorded.
    if (recording_ != nullptr && copyMode_ == cmSrcCopy) {
        RecordImage({logicalX, logicalY, logicalX + source.LogicalWidth(),
                     logicalY + source.LogicalHeight()},
                    source);
    }
    const TPoint device = Device({logicalX, logicalY});
    const int x = device.X;
    const int y = device.Y;
    const TRect clip = ClipToBitmap(*target_, x, y, static_cast<long long>(x) + source.Width(),
                                    static_cast<long long>(y) + source.Height());
    if (clip.IsEmpty()) {
        return;
    }
    const int width = clip.Width();
    // Fast path: source and target have the same width and the copy covers the whole target, so
    // one memcpy replaces the row loop.
    if (copyMode_ == cmSrcCopy && clip.Left == 0 && x == 0 && y == 0 && width == target_->Width() &&
        width == source.Width() && clip.Height() == target_->Height()) {
        std::memcpy(target_->Bits(), source.Bits(),
                    sizeof(std::uint32_t) * static_cast<std::size_t>(width) *
                        static_cast<std::size_t>(clip.Height()));
        Changed(clip);
        return;
    }
    for (int row = clip.Top; row < clip.Bottom; ++row) {
        const std::uint32_t* from = source.ScanLine(row - y) + (clip.Left - x);
        std::uint32_t* to = target_->ScanLine(row) + clip.Left;
        if (copyMode_ == cmSrcCopy) {
            std::memcpy(to, from, sizeof(std::uint32_t) * static_cast<std::size_t>(width));
        } else {
            for (int i = 0; i < width; ++i) {
                // Any mode other than cmSrcCopy XORs. The mask keeps the top byte 0 as Bitmap.h
                // requires.
                to[i] = (to[i] ^ from[i]) & 0xFFFFFFu;
            }
        }
    }
    Changed(clip);
}

void TCanvas::StretchDraw(const TRect& logicalRect, const TBitmap& source) {
    const TPoint topLeft = Device({logicalRect.Left, logicalRect.Top});
    const TPoint bottomRight = Device({logicalRect.Right, logicalRect.Bottom});
    const TRect rect{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
    if (rect.IsEmpty() || source.Width() == 0 || source.Height() == 0) {
        return;
    }
    if (&source == target_) {
        const TBitmap snapshot(source);
        StretchDraw(logicalRect, snapshot);
        return;
    }
    if (recording_ != nullptr && copyMode_ == cmSrcCopy) {
        RecordImage(logicalRect, source);
    }
    const TRect clip = ClipToBitmap(*target_, rect.Left, rect.Top, rect.Right, rect.Bottom);
    if (clip.IsEmpty()) {
        return;
    }
    // Destination pixel d samples the source pixel under its centre.
    auto sample = [](long long d, long long origin, long long span, long long size) {
        return static_cast<int>(((2 * (d - origin) + 1) * size) / (2 * span));
    };
    const long long rw = static_cast<long long>(rect.Right) - rect.Left;
    const long long rh = static_cast<long long>(rect.Bottom) - rect.Top;
    // Source columns are worked out once; rows are sampled per destination row.
    std::vector<int> columns(static_cast<std::size_t>(clip.Width()));
    for (int i = 0; i < clip.Width(); ++i) {
        columns[static_cast<std::size_t>(i)] = sample(clip.Left + i, rect.Left, rw, source.Width());
    }
    for (int row = clip.Top; row < clip.Bottom; ++row) {
        const std::uint32_t* from = source.ScanLine(sample(row, rect.Top, rh, source.Height()));
        std::uint32_t* to = target_->ScanLine(row) + clip.Left;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // The source's top byte is masked off, so copying keeps the target's top byte 0.
            const std::uint32_t p = from[columns[i]] & 0xFFFFFFu;
            to[i] = copyMode_ == cmSrcCopy ? p : (to[i] ^ p) & 0xFFFFFFu;
        }
    }
    Changed(clip);
}

void TCanvas::SetChangeHandler(std::function<void(const TRect&)> handler) {
    onChange_ = std::move(handler);
}

void TCanvas::Changed(const TRect& r) {
    // Without a handler, or for an empty rectangle, nothing is reported.
    if (onChange_ && !r.IsEmpty()) {
        onChange_(r);
    }
}

}  // namespace platform
