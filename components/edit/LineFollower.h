#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "edit/Calibration.h"

// Following a line of a background picture from a clicked pixel: the stroke of the clicked
// line's colour is walked in both directions, a few pixels at a time along its local direction
// and re-centred across it at every step, until it meets another line, leaves the plot or the
// picture, or ends. Scans are forgiving of nothing: JPEG blocks, anti-aliasing and a slightly
// rotated page all blur a thin line into greys, so a pixel is judged against the line's colour
// sampled at the click and against the background on both sides of the stroke where it is, never
// against a fixed threshold.

namespace pdedit {

enum TPixelFormat : std::uint8_t {
    pfGrey8,   // one byte a pixel, 0 black
    pfXrgb32,  // 32-bit words 0xAARRGGBB in the machine's byte order (alpha ignored)
    pfXbgr32,  // 32-bit words 0x00BBGGRR in the machine's byte order (the platform bitmaps)
};

// A picture the caller owns; only read, and only inside Width x Height.
struct TImageView {
    const std::uint8_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;  // bytes from one row to the next
    TPixelFormat Format = pfXrgb32;
};

struct TFollowOptions {
    // A pixel farther than this from the line's colour (0..255, the mean over the channels in
    // quadrature) never counts as the line, however dark its surroundings.
    double ColorTolerance = 140;
    // Gaps along the line up to this many pixels are jumped (dashed lines, scan dropouts).
    double MaxGap = 6;
    // The region lines are followed in, such as the plot's rectangle in picture pixels: a convex
    // polygon, its corners in order; none when empty.
    std::vector<TPicturePoint> StopRegion;
    // The simplified polyline keeps within this distance of the followed centre line.
    double SimplifyTolerance = 1.0;
};

enum TFollowFailure : std::uint8_t {
    ffNone,
    ffOutsidePicture,  // the click is not on the picture (or the picture is empty)
    ffNoLine,          // nothing darker than its surroundings near the click
};

enum TFollowStop : std::uint8_t {
    fsLineEnded,    // no more of the line within the gap allowance
    fsJunction,     // another line meets or crosses it
    fsFrame,        // it reached the edge of the stop region
    fsPictureEdge,  // it reached the edge of the picture
    fsClosed,       // it came back to where it started
    fsStepLimit,    // the walk ran longer than any line of the picture can be
};

struct TFollowResult {
    TFollowFailure Failure = ffNone;
    // The stroke's centre line from one end to the other, picture pixels (sub-pixel).
    std::vector<TPicturePoint> Centre;
    // Centre simplified (Douglas-Peucker) to few vertices.
    std::vector<TPicturePoint> Polyline;
    // Why the line stopped at the first and at the last point of Centre.
    TFollowStop StartStop = fsLineEnded;
    TFollowStop EndStop = fsLineEnded;
    double StrokeWidth = 0;  // the stroke's width at the click, pixels
};

TFollowResult FollowLine(const TImageView& image, TPicturePoint click,
                         const TFollowOptions& options = {});

// The points of `line` that Douglas-Peucker keeps at `tolerance` pixels (its ends always).
std::vector<TPicturePoint> SimplifyPolyline(const std::vector<TPicturePoint>& line,
                                            double tolerance);

}  // namespace pdedit
