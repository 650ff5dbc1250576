#pragma once

// A recording is the list of drawing operations of one picture, kept so that a vector device (a
// PDF or SVG writer, a printer) can draw the same picture with real lines and real text. A
// canvas adds to the recording set on it (TCanvas::SetRecording) while it goes on rasterizing
// into its bitmap, because the controls read their own pixels back.
//
// Coordinates are logical pixels with the canvas's conventions (platform/Canvas.h): pixel
// (x, y) is the unit square from (x, y) to (x + 1, y + 1), y grows downwards.
// - A stroke runs along the middle of the band the raster covers: through pixel centres
//   (x + 0.5) for a pen of odd width, along pixel edges for an even one. Its ends are square
//   and its joins mitred, as the raster's square pens make them.
// - Fills are areas by the even-odd rule. A polygon's fill keeps the polygon's own corners (the
//   raster takes the pixels whose centres lie inside it); a flood fill is the outline of the
//   pixels it changed, along their edges, outer outlines and holes alike, simplified within a
//   fraction of a device pixel.
// - Text keeps its cell's top-left corner and what a replay needs to put the baseline where the
//   raster puts it: the em, the ascent and descent as the raster rounds them, and the raster's
//   advance of the whole text.
// - Drawing with the inverting pen (pmNotXor, the pointer's overlay) and exclusive-or copies
//   are left out: they never belong to a picture.
//
// Operations come in the order they were drawn; a replay that paints them in that order paints
// like the raster.

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Color.h"

namespace platform {

struct TPointF {
    double X = 0;
    double Y = 0;
    friend bool operator==(const TPointF&, const TPointF&) = default;
};

using TRing = std::vector<TPointF>;

// Joined segments through the points, closed back to the first when Closed.
struct TStrokeOp {
    std::vector<TPointF> Points;
    bool Closed = false;
    TColor Color = clBlack;
    double Width = 1;
};

// The even-odd area of the rings. Paper marks the picture's paper, which a copy without paper
// (transparent) leaves out.
struct TFillOp {
    std::vector<TRing> Rings;
    TColor Color = clBlack;
    bool Paper = false;
};

// The ellipse inscribed in the box: filled with the colour when PenWidth is 0, else outlined.
struct TEllipseOp {
    TPointF TopLeft;
    TPointF BottomRight;
    TColor Color = clBlack;
    double PenWidth = 0;
};

struct TTextOp {
    TPointF At;  // the cell's top-left corner
    std::string Text;
    // The family fontconfig resolved the font's name to ("Arial" -> "Liberation Sans"): the
    // face the raster draws with.
    std::string Family;
    TFont Font;
    int Em = 0;
    int Ascent = 0;
    int Descent = 0;
    int Advance = 0;
    bool CellFilled = false;
    TColor CellColor = clWhite;
};

// A bitmap drawn onto the box; pixels as TColor values, rows top to bottom.
struct TImageOp {
    TPointF TopLeft;
    TPointF BottomRight;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

using TRecordedOp = std::variant<TStrokeOp, TFillOp, TEllipseOp, TTextOp, TImageOp>;

class TRecording {
  public:
    // An open stroke that starts where the last operation, an open stroke of the same pen,
    // ends is joined onto it: the raster draws segments joined end to start as one line.
    void Add(TRecordedOp op);
    const std::vector<TRecordedOp>& Ops() const { return ops_; }
    void Clear() { ops_.clear(); }

  private:
    std::vector<TRecordedOp> ops_;
};

// A row of pixels x0 <= x < x1 of row y.
struct TPixelRun {
    int Y = 0;
    int X0 = 0;
    int X1 = 0;
};

// The outlines of the pixels of the runs (which do not overlap) along the pixels' edges, outer
// outlines and holes, each a closed ring without its first point repeated, corners only. Two
// pixels that touch only at a corner lie in different rings. The even-odd area of the rings is
// exactly the pixels.
std::vector<TRing> TraceRuns(std::span<const TPixelRun> runs);

// The ring with as few of its corners as keep every dropped corner within `tolerance` of the
// ring that is left (Douglas-Peucker on the closed ring); rings of three corners or fewer stay.
TRing SimplifyRing(const TRing& ring, double tolerance);

}  // namespace platform
