/*
 * Tests TRecording, which captures canvas drawing calls as vector operations while the raster is
 * drawn as usual. Describe renders the recorded variant ops, strokes, fills, ellipses, text and
 * images, as one line each. The first test runs every drawing call twice, on a plain canvas and on
 * one with SetRecording attached, then compares the recording as text and checks the pixels are
 * identical. Later tests check that a flood fill becomes rings with holes whose even-odd interior
 * matches the painted pixels, and exercise TraceRuns and SimplifyRing directly, using helpers for
 * signed area and distance to a ring.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Recording.h"
#include "support/PictureCompare.h"

namespace platform {
namespace {

using testing::Difference;
using testing::Filled;

// Default stream formatting: 1.5 prints as 1.5 and whole values print with no point, as the
// expected strings assume.
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Each point is preceded by a space, so the expected lines read "... (x,y) (x,y)".
std::string Points(const std::vector<TPointF>& points) {
    std::string text;
    for (const TPointF& p : points) {
        text += " (" + Number(p.X) + "," + Number(p.Y) + ")";
    }
    return text;
}

// Six zero-padded hex digits of the stored TColor. The expected strings show clBlue as ff0000 and
// clRed as 0000ff, so the bytes appear in stored order, not as RGB.
std::string Hex(TColor color) {
    std::ostringstream out;
    out << std::hex << std::setw(6) << std::setfill('0') << static_cast<std::uint32_t>(color);
    return out.str();
}

// One line per operation, short enough to write the expected recordings as text.
std::string Describe(const TRecording& recording) {
    std::string text;
    for (const TRecordedOp& op : recording.Ops()) {
        // std::get_if tries each op type in turn; an op matching none of them adds only a newline.
        if (const auto* stroke = std::get_if<TStrokeOp>(&op)) {
            text += std::string(stroke->Closed ? "closed" : "open") + " stroke w" +
                    Number(stroke->Width) + " " + Hex(stroke->Color) + Points(stroke->Points);
        } else if (const auto* fill = std::get_if<TFillOp>(&op)) {
            // FillRect is expected as fill and FillBackground as paper; both carry the brush
            // colour.
            text += std::string(fill->Paper ? "paper" : "fill") + " " + Hex(fill->Color);
            for (const TRing& ring : fill->Rings) {
                text += " [" + Points(ring) + " ]";
            }
        } else if (const auto* ellipse = std::get_if<TEllipseOp>(&op)) {
            text += "ellipse w" + Number(ellipse->PenWidth) + " " + Hex(ellipse->Color) +
                    Points({ellipse->TopLeft, ellipse->BottomRight});
        } else if (const auto* words = std::get_if<TTextOp>(&op)) {
            // The cell colour is shown only when CellFilled is set, after "on".
            text += "text '" + words->Text + "' " + words->Family + " em " + Number(words->Em) +
                    " " + Hex(words->Font.Color) +
                    (words->CellFilled ? " on " + Hex(words->CellColor) : std::string()) +
                    Points({words->At});
        } else if (const auto* image = std::get_if<TImageOp>(&op)) {
            text += "image " + Number(image->Width) + "x" + Number(image->Height) +
                    Points({image->TopLeft, image->BottomRight});
        }
        text += "\n";
    }
    return text;
}

struct CallRow {
    const char* Name;
    std::function<void(TCanvas&)> Draw;
    std::string Expected;
};

// Each row gives a drawing call and its expected recording, one Describe line per op.
TEST(Recording, RecordsEachDrawingCallInLogicalCoordinates) {
    const TBitmap small = Filled(2, 3, clRed);
    const std::vector<CallRow> rows = {
        {"thin line: through pixel centres",
         [](TCanvas& c) {
             // Width 1 is odd, so endpoints move to pixel centres: (1, 2) to (5, 2) records
             // (1.5,2.5) to (5.5,2.5).
             c.Pen() = {clBlue, 1, pmCopy};
             c.MoveTo(1, 2);
             c.LineTo(5, 2);
         },
         "open stroke w1 ff0000 (1.5,2.5) (5.5,2.5)\n"},
        {"even pen: along pixel edges",
         [](TCanvas& c) {
             // An even width keeps the endpoints on pixel edges, recorded unshifted.
             c.Pen() = {clBlack, 2, pmCopy};
             c.MoveTo(0, 0);
             c.LineTo(4, 3);
         },
         "open stroke w2 000000 (0,0) (4,3)\n"},
        {"segments joined end to start: one line, as the raster draws them",
         [](TCanvas& c) {
             // The second LineTo starts where the first ended with the same pen, so both segments
             // merge into one three-point stroke.
             c.MoveTo(1, 1);
             c.LineTo(5, 1);
             c.LineTo(5, 4);
             c.Pen().Color = clRed;  // another pen: another line
             c.LineTo(1, 4);
             c.MoveTo(0, 0);  // not joined
             c.LineTo(0, 3);
         },
         "open stroke w1 000000 (1.5,1.5) (5.5,1.5) (5.5,4.5)\n"
         "open stroke w1 0000ff (5.5,4.5) (1.5,4.5)\n"
         "open stroke w1 0000ff (0.5,0.5) (0.5,3.5)\n"},
        {"line of no length", [](TCanvas& c) { c.LineTo(0, 0); }, ""},
        {"polyline",
         [](TCanvas& c) {
             const TPoint points[] = {{0, 0}, {3, 0}, {3, 3}};
             // Width 3 is odd, so the points shift by half a pixel like width 1.
             c.Pen().Width = 3;
             c.Polyline(points);
         },
         "open stroke w3 000000 (0.5,0.5) (3.5,0.5) (3.5,3.5)\n"},
        {"filled polygon: the fill keeps the corners, the outline the pixel centres",
         [](TCanvas& c) {
             // The fill uses the integer corners and is recorded before the outline, which runs
             // through pixel centres. clOlive prints as 008080.
             const TPoint points[] = {{1, 1}, {6, 1}, {1, 5}};
             c.Brush() = {clOlive, bsSolid};
             c.Polygon(points);
         },
         "fill 008080 [ (1,1) (6,1) (1,5) ]\n"
         "closed stroke w1 000000 (1.5,1.5) (6.5,1.5) (1.5,5.5)\n"},
        {"hollow polygon",
         [](TCanvas& c) {
             const TPoint points[] = {{1, 1}, {6, 1}, {1, 5}};
             // With a clear brush only the closed outline is recorded.
             c.Brush().Style = bsClear;
             c.Polygon(points);
         },
         "closed stroke w1 000000 (1.5,1.5) (6.5,1.5) (1.5,5.5)\n"},
        {"rectangle: the outline on its outermost pixels",
         [](TCanvas& c) {
             c.Brush() = {clSilver, bsSolid};
             // The corners are given swapped; the fill is recorded as (1,1)-(5,4), and the outline
             // through the centres of the last pixels inside, 4.5 and 3.5, since right and bottom
             // are exclusive.
             c.Rectangle(5, 4, 1, 1);
         },
         "fill c0c0c0 [ (1,1) (5,1) (5,4) (1,4) ]\n"
         "closed stroke w1 000000 (1.5,1.5) (4.5,1.5) (4.5,3.5) (1.5,3.5)\n"},
        {"empty rectangle", [](TCanvas& c) { c.Rectangle(2, 2, 2, 5); }, ""},
        {"fill and paper",
         [](TCanvas& c) {
             // The bsClear FillRect at the end records nothing.
             c.Brush() = {clRed, bsSolid};
             c.FillRect({0, 0, 3, 2});
             c.FillBackground({1, 1, 4, 4});
             c.Brush().Style = bsClear;
             c.FillRect({0, 0, 3, 2});
         },
         "fill 0000ff [ (0,0) (3,0) (3,2) (0,2) ]\n"
         "paper 0000ff [ (1,1) (4,1) (4,4) (1,4) ]\n"},
        {"ellipse: the outline inside the box",
         [](TCanvas& c) {
             // The brush fill is recorded as an ellipse of pen width 0 over the whole box, then
             // the outline with width 2 in a box ending one pixel short, at (5,3).
             c.Brush() = {clWhite, bsSolid};
             c.Pen().Width = 2;
             c.Ellipse(0, 0, 6, 4);
         },
         "ellipse w0 ffffff (0,0) (6,4)\n"
         "ellipse w2 000000 (0,0) (5,3)\n"},
        {"pixel", [](TCanvas& c) { c.SetPixel(2, 3, clBlue); },
         "fill ff0000 [ (2,3) (3,3) (3,4) (2,4) ]\n"},
        {"text: the resolved family, the em in pixels, the cell's fill",
         [](TCanvas& c) {
             // The em is recorded in pixels, 11 here, not in the font's size of 8, and the white
             // brush gives the cell fill.
             c.Font() = TFont{"Arial", 8, false, false, clRed};
             c.Brush() = {clWhite, bsSolid};
             c.TextOut(3, 4, "Ab");
         },
         "text 'Ab' Liberation Sans em 11 0000ff on ffffff (3,4)\n"},
        {"no text", [](TCanvas& c) { c.TextOut(3, 4, ""); }, ""},
        {"bitmaps: copied, stretched; an exclusive-or copy is left out",
         [&small](TCanvas& c) {
             // Draw records the bitmap at its own size, 2x3 from (1,2) to (3,5); StretchDraw
             // records the target rectangle. Under cmSrcInvert nothing is recorded.
             c.Draw(1, 2, small);
             c.StretchDraw({0, 0, 4, 9}, small);
             c.CopyMode() = cmSrcInvert;
             c.Draw(1, 2, small);
         },
         "image 2x3 (1,2) (3,5)\n"
         "image 2x3 (0,0) (4,9)\n"},
        {"the inverting pen draws the pointer's overlay, never part of a picture",
         [](TCanvas& c) {
             // Nothing drawn with pmNotXor is recorded, whether line, rectangle or ellipse.
             c.Pen() = {clBlack, 2, pmNotXor};
             c.MoveTo(0, 0);
             c.LineTo(5, 5);
             c.Rectangle(1, 1, 4, 4);
             c.Ellipse(1, 1, 4, 4);
         },
         ""},
    };
    for (const CallRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TBitmap plain = Filled(12, 12, clWhite);
        TBitmap recorded = Filled(12, 12, clWhite);
        TRecording recording;
        // The recording lives for the whole iteration, so it outlives every draw on this canvas.
        recorded.Canvas().SetRecording(&recording);
        row.Draw(plain.Canvas());
        row.Draw(recorded.Canvas());
        EXPECT_EQ(Describe(recording), row.Expected);
        // The same drawing on both bitmaps must give identical pixels.
        EXPECT_EQ(Difference(recorded, plain), "") << "recording leaves the raster alone";
    }
}

// The even-odd rule at pixel centres, written plainly: what the raster's polygon fill takes.
bool InsideRings(const std::vector<TRing>& rings, double x, double y) {
    bool inside = false;
    for (const TRing& ring : rings) {
        // j starts at the last vertex, so the closing edge is included; an empty ring never enters
        // the body.
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const TPointF& a = ring[i];
            const TPointF& b = ring[j];
            if ((a.Y > y) != (b.Y > y) && x < a.X + (y - a.Y) * (b.X - a.X) / (b.Y - a.Y)) {
                inside = !inside;
            }
        }
    }
    return inside;
}

// Shoelace sum over edges from ring[j] to ring[i]. With y growing downward, the square (0,0) (1,0)
// (1,1) (0,1), clockwise on screen, sums to 0 + 0 + 1 + 1 = 2, an area of +1.
double SignedArea(const TRing& ring) {
    double twice = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        twice += ring[j].X * ring[i].Y - ring[i].X * ring[j].Y;
    }
    return twice / 2;
}

// Two nested clear ellipses bound a band; the width-2 wall cuts into it. Recording starts only
// after the walls are drawn, so the flood fill is the only op.
TEST(Recording, AFloodFillBecomesItsOutlineWithItsHoles) {
    TBitmap b = Filled(48, 40, clWhite);
    TCanvas& c = b.Canvas();
    c.Brush().Style = bsClear;
    c.Ellipse(2, 2, 46, 38);
    c.Ellipse(14, 12, 30, 26);
    c.Pen().Width = 2;
    c.MoveTo(20, 4);  // a wall across the ring: still one region, now with a notch
    c.LineTo(24, 9);
    TRecording recording;
    c.SetRecording(&recording);
    c.Brush() = {clBlue, bsSolid};
    c.FloodFill(6, 20, clBlack);

    ASSERT_EQ(recording.Ops().size(), 1u);
    const auto* fill = std::get_if<TFillOp>(&recording.Ops().front());
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->Color, clBlue);
    EXPECT_FALSE(fill->Paper);
    bool outer = false;
    bool hole = false;
    for (const TRing& ring : fill->Rings) {
        outer = outer || SignedArea(ring) > 0;  // clockwise on the screen
        hole = hole || SignedArea(ring) < 0;
    }
    EXPECT_TRUE(outer);
    EXPECT_TRUE(hole);
    int filled = 0;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            const bool blue = c.Pixel(x, y) == clBlue;
            filled += blue ? 1 : 0;
            // Each pixel centre must be inside the rings exactly when that pixel turned blue, so
            // rings and raster agree pixel for pixel.
            EXPECT_EQ(InsideRings(fill->Rings, x + 0.5, y + 0.5), blue) << x << ", " << y;
        }
    }
    // Rules out a near-empty fill passing the comparison trivially.
    EXPECT_GT(filled, 500);
}

TEST(Recording, TracesPixelsThatTouchAtACornerAsSeparateRings) {
    // Runs read as {row, first x, end x}, end exclusive: {0, 0, 1} is the unit square at (0, 0),
    // and {1, 1, 2} meets it only at the corner (1, 1).
    const std::vector<TPixelRun> runs = {{0, 0, 1}, {1, 1, 2}};
    const std::vector<TRing> rings = TraceRuns(runs);
    ASSERT_EQ(rings.size(), 2u);
    // Each ring starts at its top-left corner and runs clockwise on screen.
    EXPECT_EQ(Points(rings[0]), " (0,0) (1,0) (1,1) (0,1)");
    EXPECT_EQ(Points(rings[1]), " (1,1) (2,1) (2,2) (1,2)");
    EXPECT_TRUE(TraceRuns({}).empty());
}

// For each edge, p is projected onto the segment with t clamped to [0, 1]; a zero-length edge uses
// t = 0, the distance to its vertex. An empty ring gives INFINITY.
double DistanceToRing(const TPointF& p, const TRing& ring) {
    double best = INFINITY;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const TPointF& a = ring[j];
        const TPointF& b = ring[i];
        const double dx = b.X - a.X;
        const double dy = b.Y - a.Y;
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0
                             ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2, 0.0, 1.0)
                             : 0.0;
        best = std::min(best, std::hypot(p.X - a.X - t * dx, p.Y - a.Y - t * dy));
    }
    return best;
}

// A disc's staircase outline, simplified at several tolerances: the corners left are corners of
// the staircase, every corner dropped lies within the tolerance of what is left, and a coarser
// tolerance leaves fewer.
TEST(Recording, SimplifyingKeepsEveryCornerWithinTheTolerance) {
    std::vector<TPixelRun> disc;
    for (int y = 0; y < 200; ++y) {
        // A disc of radius 100 centred at (100, 100), each row measured at its centre y + 0.5. Row
        // 0: 10000 - 99.5 * 99.5 = 99.75, half about 9.99, giving the run 90..110.
        const double half =
            std::sqrt(std::max(0.0, 100.0 * 100.0 - (y + 0.5 - 100) * (y + 0.5 - 100)));
        disc.push_back({y, static_cast<int>(std::lround(100 - half)),
                        static_cast<int>(std::lround(100 + half))});
    }
    const std::vector<TRing> traced = TraceRuns(disc);
    // Consecutive rows overlap, so the disc traces as a single ring with no holes.
    ASSERT_EQ(traced.size(), 1u);
    std::size_t previous = traced[0].size();
    // Tolerances rise, so the number of points kept must never grow.
    for (const double tolerance : {0.1, 0.25, 0.5, 1.0, 3.0}) {
        SCOPED_TRACE(tolerance);
        const TRing simple = SimplifyRing(traced[0], tolerance);
        EXPECT_LE(simple.size(), previous);
        previous = simple.size();
        // Simplifying only drops points, so every kept point is a traced corner.
        for (const TPointF& p : simple) {
            EXPECT_NE(std::find(traced[0].begin(), traced[0].end(), p), traced[0].end());
        }
        double worst = 0;
        // Every traced corner, kept or dropped, must lie within the tolerance of the simplified
        // ring.
        for (const TPointF& p : traced[0]) {
            worst = std::max(worst, DistanceToRing(p, simple));
        }
        EXPECT_LE(worst, tolerance);
    }
    // At tolerance 3, fewer than a quarter of the staircase corners remain.
    EXPECT_LT(previous, traced[0].size() / 4);
    const TRing triangle = {{0, 0}, {5, 0}, {0, 5}};
    // Even at a tolerance larger than the triangle itself, it comes back unchanged rather than
    // collapsing.
    EXPECT_EQ(SimplifyRing(triangle, 10), triangle);
}

}  // namespace
}  // namespace platform
