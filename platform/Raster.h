#pragma once

// Internal to pd_platform: the unchecked raster layer under TCanvas. Shapes are first turned
// into row spans clipped to the bitmap, then applied in one pass, so that an inverting pen
// changes every covered pixel exactly once however the pieces of a shape overlap.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Types.h"

namespace platform {
struct TPixelRun;
}

namespace platform::raster {

// Pixels x0 <= x < x1 of row y.
struct Span {
    int y;
    int x0;
    int x1;
};

// Pen widths beyond this count as this; it keeps the work of a wide line bounded.
inline constexpr int kMaxPenWidth = 1024;

class SpanList {
  public:
    SpanList(int width, int height) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Adds pixels x0 <= x < x1 of row y, clipped to the bitmap.
    void AddRow(long long y, long long x0, long long x1);
    // Adds the rectangle left <= x < right, top <= y < bottom, clipped to the bitmap.
    void AddRect(long long left, long long top, long long right, long long bottom);
    // Sorts the spans and merges those that overlap or touch, so each pixel occurs once.
    void Normalize();
    // Removes every pixel of other (normalized) from this list (normalized).
    void Subtract(const SpanList& other);

    bool Empty() const { return spans_.empty(); }
    const std::vector<Span>& Spans() const { return spans_; }
    // The smallest rectangle holding every span; empty when there is none.
    TRect Bounds() const;

  private:
    int width_;
    int height_;
    std::vector<Span> spans_;
};

// The pixels of the line from a to b (a included, b left out; nothing when a == b): Bresenham
// steps along the major axis, 8-connected; each pixel widened to the penWidth x penWidth square
// from x - penWidth / 2 to x - penWidth / 2 + penWidth - 1 (and likewise in y).
void AddLine(SpanList& out, TPoint a, TPoint b, int penWidth);

// The pixels of a horizontal or vertical line from a to b (b left out), widened like AddLine's,
// clipped to a width x height bitmap: one rectangle, empty when a == b. nullopt for any other
// line.
std::optional<TRect> StraightLineRect(TPoint a, TPoint b, int penWidth, int width, int height);

// Interior of the polygon by the even-odd rule, taking pixel (x, y) when its centre
// (x + 0.5, y + 0.5) lies inside.
void AddPolygonInterior(SpanList& out, std::span<const TPoint> points);

// The ellipse inscribed in the rectangle (right and bottom exclusive): pixels whose centres lie
// inside it. The outline is the inside pixels with a 4-neighbour outside, widened like a line.
void AddEllipse(SpanList& interior, SpanList& outline, const TRect& r, int penWidth);

// Fills with fill the 4-connected region around seed whose pixels are not border (both RGB
// values); nothing when seed is outside or of the border colour. pixels is width x height.
// Returns the changed rectangle. With `runs`, adds to it the rows of pixels it filled.
TRect FloodFill(std::uint32_t* pixels, int width, int height, TPoint seed, std::uint32_t border,
                std::uint32_t fill, std::vector<TPixelRun>* runs = nullptr);

enum class Mix : std::uint8_t { Copy, NotXor };

// Apply for one rectangle inside the bitmap (width pixels a row).
void ApplyRect(const TRect& rect, std::uint32_t* pixels, int width, std::uint32_t color, Mix mix);

// Writes color over the spans (Copy) or sets each pixel to ~(pixel ^ color) on its 24 colour
// bits (NotXor). pixels has the list's width x height.
void Apply(const SpanList& spans, std::uint32_t* pixels, std::uint32_t color, Mix mix);

}  // namespace platform::raster
