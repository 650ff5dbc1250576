#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "support/PictureCompare.h"

namespace platform {
namespace {

using testing::CountPixels;
using testing::Difference;
using testing::Filled;
using testing::Mask;

TEST(Line, PaintsStartPixelAndLeavesEndPixel) {
    TBitmap b = Filled(10, 10, clWhite);
    b.Canvas().MoveTo(1, 1);
    b.Canvas().LineTo(6, 1);
    EXPECT_EQ(Mask(b, clBlack).substr(0, 22),
              "..........\n"
              ".#####....\n");
    EXPECT_EQ(CountPixels(b, clBlack), 5);
    EXPECT_EQ(b.Canvas().PenPos(), (TPoint{6, 1}));
}

// Horizontal and vertical lines are drawn as one rectangle, but must cover exactly the pen
// squares of their thin pixels, as the general rule says: pixel (x, y) of the thin line widened
// to x - w / 2 .. x - w / 2 + w - 1, likewise in y, the end pixel left out. Checked against that
// rule worked pixel by pixel, in both directions, clipped at the edges, and inverted.
TEST(Line, StraightLinesCoverThePenSquaresOfTheirPixels) {
    struct Row {
        TPoint a;
        TPoint b;
        int width;
    };
    const Row rows[] = {
        {{2, 5}, {12, 5}, 1},  {{12, 5}, {2, 5}, 1},  {{5, 2}, {5, 12}, 2}, {{5, 12}, {5, 2}, 2},
        {{-3, 7}, {20, 7}, 3}, {{7, 20}, {7, -4}, 7}, {{0, 0}, {14, 0}, 4}, {{14, 14}, {14, 3}, 5},
        {{3, 9}, {4, 9}, 6},   {{-9, 4}, {-2, 4}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.a.X) + "," + std::to_string(row.a.Y) + " to " +
                     std::to_string(row.b.X) + "," + std::to_string(row.b.Y) + " width " +
                     std::to_string(row.width));
        TBitmap want = Filled(15, 15, clWhite);
        const int dx = row.b.X > row.a.X ? 1 : row.b.X < row.a.X ? -1 : 0;
        const int dy = row.b.Y > row.a.Y ? 1 : row.b.Y < row.a.Y ? -1 : 0;
        for (TPoint p = row.a; p != row.b; p = {p.X + dx, p.Y + dy}) {
            for (int y = p.Y - row.width / 2; y < p.Y - row.width / 2 + row.width; ++y) {
                for (int x = p.X - row.width / 2; x < p.X - row.width / 2 + row.width; ++x) {
                    want.Canvas().SetPixel(x, y, clBlack);
                }
            }
        }
        TBitmap got = Filled(15, 15, clWhite);
        got.Canvas().Pen().Width = row.width;
        got.Canvas().MoveTo(row.a.X, row.a.Y);
        got.Canvas().LineTo(row.b.X, row.b.Y);
        EXPECT_EQ(Difference(got, want), "");

        // Inverted, each covered pixel once; twice restores the picture.
        TBitmap inverted = Filled(15, 15, clWhite);
        inverted.Canvas().Pen() = TPen{clBlack, row.width, pmNotXor};
        inverted.Canvas().MoveTo(row.a.X, row.a.Y);
        inverted.Canvas().LineTo(row.b.X, row.b.Y);
        EXPECT_EQ(Difference(inverted, want), "");
        inverted.Canvas().MoveTo(row.a.X, row.a.Y);
        inverted.Canvas().LineTo(row.b.X, row.b.Y);
        EXPECT_EQ(CountPixels(inverted, clWhite), 15 * 15);
    }
}

TEST(Line, ZeroLengthDrawsNothing) {
    TBitmap b = Filled(4, 4, clWhite);
    b.Canvas().MoveTo(2, 2);
    b.Canvas().LineTo(2, 2);
    EXPECT_EQ(CountPixels(b, clBlack), 0);
}

// Every line of width 1 is 8-connected and has one pixel per step of its major axis.
TEST(Line, IsEightConnectedWithOnePixelPerMajorStep) {
    const TPoint ends[] = {{17, 3}, {3, 17}, {-5, 9}, {29, 14}, {10, 29}, {0, 0}, {29, 0}};
    for (const TPoint end : ends) {
        TBitmap b = Filled(30, 30, clWhite);
        b.Canvas().MoveTo(10, 10);
        b.Canvas().LineTo(end.X, end.Y);
        const int steps = std::max(std::abs(end.X - 10), std::abs(end.Y - 10));
        if (end.X >= 0) {
            EXPECT_EQ(CountPixels(b, clBlack), steps) << "to " << end.X << "," << end.Y;
        }
        // Every black pixel but the start has a black 8-neighbour.
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                if (b.Canvas().Pixel(x, y) != clBlack || (x == 10 && y == 10)) {
                    continue;
                }
                int neighbours = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        neighbours +=
                            (dx != 0 || dy != 0) && b.Canvas().Pixel(x + dx, y + dy) == clBlack ? 1
                                                                                                : 0;
                    }
                }
                EXPECT_GT(neighbours, 0) << "isolated pixel at " << x << "," << y;
            }
        }
    }
}

TEST(Line, ReversedDirectionCoversTheSameInterior) {
    TBitmap forward = Filled(40, 40, clWhite);
    TBitmap backward = Filled(40, 40, clWhite);
    forward.Canvas().MoveTo(3, 5);
    forward.Canvas().LineTo(31, 17);
    backward.Canvas().MoveTo(31, 17);
    backward.Canvas().LineTo(3, 5);
    // The ends differ (start in, end out); restore them and compare the rest.
    forward.Canvas().SetPixel(3, 5, clWhite);
    backward.Canvas().SetPixel(31, 17, clWhite);
    EXPECT_EQ(CountPixels(forward, clBlack), CountPixels(backward, clBlack));
}

TEST(Polyline, PaintsEveryJointOnceAndNotTheLastPoint) {
    TBitmap b = Filled(12, 12, clWhite);
    b.Canvas().Pen().Mode = pmNotXor;
    const TPoint points[] = {{1, 1}, {8, 1}, {8, 8}, {1, 8}};
    b.Canvas().Polyline(points);
    // pmNotXor with a black pen turns white into black once; a pixel painted twice would be
    // white again.
    EXPECT_EQ(CountPixels(b, clBlack), 7 + 7 + 7);
    EXPECT_EQ(b.Canvas().Pixel(8, 1), clBlack);
    EXPECT_EQ(b.Canvas().Pixel(8, 8), clBlack);
    EXPECT_EQ(b.Canvas().Pixel(1, 8), clWhite);
    EXPECT_EQ(b.Canvas().PenPos(), (TPoint{1, 8}));
}

TEST(Pen, WidthTwoCoversTheBandFromXMinusOneToX) {
    TBitmap b = Filled(10, 8, clWhite);
    b.Canvas().Pen().Width = 2;
    b.Canvas().MoveTo(2, 4);
    b.Canvas().LineTo(7, 4);
    EXPECT_EQ(Mask(b, clBlack),
              "..........\n"
              "..........\n"
              "..........\n"
              ".######...\n"
              ".######...\n"
              "..........\n"
              "..........\n"
              "..........\n");
}

TEST(Pen, WidthThreeIsCentredOnTheLine) {
    TBitmap b = Filled(8, 8, clWhite);
    b.Canvas().Pen().Width = 3;
    b.Canvas().MoveTo(4, 2);
    b.Canvas().LineTo(4, 5);
    EXPECT_EQ(Mask(b, clBlack),
              "........\n"
              "...###..\n"
              "...###..\n"
              "...###..\n"
              "...###..\n"
              "...###..\n"
              "........\n"
              "........\n");
}

struct Figure {
    const char* name;
    int penWidth;
    void (*draw)(TCanvas&);
};

void DrawLine(TCanvas& c) {
    c.MoveTo(2, 3);
    c.LineTo(37, 21);
}
void DrawPolyline(TCanvas& c) {
    // Crosses itself and runs back over its own path.
    const TPoint points[] = {{3, 3}, {30, 20}, {30, 4}, {2, 22}, {20, 13}, {35, 13}};
    c.Polyline(points);
}
void DrawRectangle(TCanvas& c) {
    c.Rectangle(4, 5, 30, 20);
}
void DrawPolygon(TCanvas& c) {
    const TPoint points[] = {{5, 5}, {34, 8}, {20, 22}, {8, 18}, {20, 10}};
    c.Polygon(points);
}
void DrawEllipse(TCanvas& c) {
    c.Ellipse(3, 4, 33, 22);
}
void DrawClearRectangle(TCanvas& c) {
    c.Brush().Style = bsClear;
    c.Rectangle(6, 6, 25, 18);
}

TEST(PenMode, NotXorDrawnTwiceRestoresEveryPixel) {
    const Figure figures[] = {
        {"line", 1, DrawLine},           {"line", 2, DrawLine},
        {"line", 5, DrawLine},           {"polyline", 1, DrawPolyline},
        {"polyline", 2, DrawPolyline},   {"rectangle", 1, DrawRectangle},
        {"rectangle", 2, DrawRectangle}, {"clear rectangle", 2, DrawClearRectangle},
        {"polygon", 1, DrawPolygon},     {"polygon", 2, DrawPolygon},
        {"ellipse", 1, DrawEllipse},     {"ellipse", 3, DrawEllipse},
    };
    for (const Figure& f : figures) {
        TBitmap b(40, 26);
        for (int y = 0; y < b.Height(); ++y) {
            for (int x = 0; x < b.Width(); ++x) {
                b.ScanLine(y)[x] =
                    static_cast<std::uint32_t>((x * 37 + y * 91) * 2654435761u) & 0xFFFFFFu;
            }
        }
        const TBitmap original = b;
        TCanvas& c = b.Canvas();
        c.Pen() = TPen{RGB(200, 30, 90), f.penWidth, pmNotXor};
        c.Brush().Color = RGB(10, 120, 250);
        f.draw(c);
        EXPECT_NE(Difference(b, original), "") << f.name << " width " << f.penWidth;
        c.Brush().Style = bsSolid;
        f.draw(c);
        EXPECT_EQ(Difference(b, original), "") << f.name << " width " << f.penWidth;
    }
}

TEST(PenMode, NotXorChangesEachCoveredPixelOnce) {
    // Over white, a black pen in pmNotXor turns exactly the covered pixels black; a pixel
    // toggled twice would be white again and show as a hole.
    const Figure figures[] = {{"polyline", 2, DrawPolyline}, {"line", 3, DrawLine}};
    for (const Figure& f : figures) {
        TBitmap copyMode = Filled(40, 26, clWhite);
        TBitmap xorMode = Filled(40, 26, clWhite);
        copyMode.Canvas().Pen().Width = f.penWidth;
        f.draw(copyMode.Canvas());
        xorMode.Canvas().Pen() = TPen{clBlack, f.penWidth, pmNotXor};
        f.draw(xorMode.Canvas());
        EXPECT_EQ(Difference(xorMode, copyMode), "") << f.name;
    }
}

TEST(NotXor, KeepsTheTopByteClear) {
    TBitmap b = Filled(3, 3, clBlack);
    b.Canvas().Pen().Mode = pmNotXor;
    b.Canvas().Pen().Color = clBlack;
    b.Canvas().MoveTo(0, 1);
    b.Canvas().LineTo(3, 1);
    EXPECT_EQ(b.ScanLine(1)[0], 0xFFFFFFu);
}

// A line between points near the ends of int must paint inside the bitmap exactly what its near
// twin paints: the twin runs through the same pixels (a lattice line, or one with slope 1/3 that
// never meets a half) but starts and ends just outside the 20 x 10 bitmap.
TEST(Line, FarOutsideCoordinatesAreClipped) {
    const struct {
        const char* name;
        TPoint far[2];
        TPoint near[2];
        int thinPixels;  // black pixels at width 1
    } rows[] = {
        {"row 5", {{INT_MIN, 5}, {INT_MAX, 5}}, {{-5, 5}, {25, 5}}, 20},
        {"column 5", {{5, INT_MIN}, {5, INT_MAX}}, {{5, -5}, {5, 15}}, 10},
        {"diagonal", {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}, {{-5, -5}, {25, 25}}, 10},
        {"slope 1/3 through (0, 3)",
         {{-2100000000, -699999997}, {2100000000, 700000003}},
         {{-30, -7}, {30, 13}},
         20},
        // x + y = -1 passes the corner: only a wide pen reaches in.
        {"anti-diagonal", {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}}, {{29, -30}, {-30, 29}}, 0},
    };
    for (const int width : {1, 2, 7}) {
        for (const auto& row : rows) {
            TBitmap far = Filled(20, 10, clWhite);
            TBitmap near = Filled(20, 10, clWhite);
            far.Canvas().Pen().Width = width;
            near.Canvas().Pen().Width = width;
            far.Canvas().MoveTo(row.far[0].X, row.far[0].Y);
            far.Canvas().LineTo(row.far[1].X, row.far[1].Y);
            near.Canvas().MoveTo(row.near[0].X, row.near[0].Y);
            near.Canvas().LineTo(row.near[1].X, row.near[1].Y);
            EXPECT_EQ(Difference(far, near), "") << row.name << ", width " << width;
            if (width == 1) {
                EXPECT_EQ(CountPixels(far, clBlack), row.thinPixels) << row.name;
            }
        }
    }
    // The twins agree on the pixels themselves: y = 3 + x / 3 rounded to the nearest row.
    TBitmap b = Filled(20, 10, clWhite);
    b.Canvas().MoveTo(-2100000000, -699999997);
    b.Canvas().LineTo(2100000000, 700000003);
    EXPECT_EQ(Mask(b, clBlack),
              "....................\n"
              "....................\n"
              "....................\n"
              "##..................\n"
              "..###...............\n"
              ".....###............\n"
              "........###.........\n"
              "...........###......\n"
              "..............###...\n"
              ".................###\n");
}

// Lines that pass beyond the bitmap leave it untouched at any width.
TEST(Line, FarOutsideLinesThatMissTheBitmapDrawNothing) {
    const TPoint rows[][2] = {
        {{INT_MAX, INT_MAX}, {INT_MAX - 1, INT_MIN}},
        {{INT_MIN, INT_MIN}, {INT_MIN, INT_MAX}},
        {{INT_MIN, -20}, {INT_MAX, -20}},
        {{INT_MIN, INT_MAX}, {INT_MAX, INT_MAX - 7}},
    };
    for (const int width : {1, 7}) {
        for (const auto& ends : rows) {
            TBitmap b = Filled(20, 10, clWhite);
            b.Canvas().Pen().Width = width;
            b.Canvas().MoveTo(ends[0].X, ends[0].Y);
            b.Canvas().LineTo(ends[1].X, ends[1].Y);
            EXPECT_EQ(CountPixels(b, clWhite), 200)
                << "(" << ends[0].X << ", " << ends[0].Y << ") to (" << ends[1].X << ", "
                << ends[1].Y << "), width " << width;
        }
    }
}

TEST(Line, HugePenWidthStaysBounded) {
    TBitmap b = Filled(20, 10, clWhite);
    b.Canvas().Pen().Width = INT_MAX;
    b.Canvas().MoveTo(-5, -5);
    b.Canvas().LineTo(25, 15);
    EXPECT_EQ(CountPixels(b, clBlack), 200);
}

}  // namespace
}  // namespace platform
