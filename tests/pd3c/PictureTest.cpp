#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pd3c/Pd3cdig.h"
#include "support/PictureCompare.h"
#include "support/TernaryPictures.h"
#include "support/TernarySample.h"

namespace {

using ternary_picture::AreaColor;
using ternary_picture::At;

constexpr platform::TColor Paper = platform::RGB(200, 220, 240);

// At 800 x 600 with the side area the triangle has Left 60, Top 83, Width 500, Height 433: the
// apex at (310, 83), the base on row 516 from x 60 to 560.
void PaintAt800x600(pd3c::TPD3cDig& dig) {
    dig.SetPaperColor(Paper);
    dig.SetSize(800, 600);
    dig.Update();
    ASSERT_EQ(dig.TriLeft(), 60);
    ASSERT_EQ(dig.TriTop(), 83);
    ASSERT_EQ(dig.TriWidth(), 500);
}

TEST(Paint, BorderLeavesABlackRingRoundThePaper) {
    for (const bool border : {true, false}) {
        SCOPED_TRACE(border ? "with border" : "without border");
        pd3c::TPD3cDig dig;
        dig.SetBorder(border);
        PaintAt800x600(dig);
        const platform::TColor edge = border ? platform::clBlack : Paper;
        for (int x = 0; x < 800; ++x) {
            ASSERT_EQ(At(dig.Screen(), x, 0), edge) << x;
            ASSERT_EQ(At(dig.Screen(), x, 599), edge) << x;
        }
        for (int y = 0; y < 600; ++y) {
            ASSERT_EQ(At(dig.Screen(), 0, y), edge) << y;
            ASSERT_EQ(At(dig.Screen(), 799, y), edge) << y;
        }
        EXPECT_EQ(At(dig.Screen(), 1, 1), Paper);
        EXPECT_EQ(At(dig.Screen(), 798, 598), Paper);
    }
}

// The triangle is white inside a black outline two pixels wide: on the base (row 516), at the
// apex and half way up the left side, where row 299 meets it at 217 / s / 2 + 60 = 185.28.
TEST(Paint, TriangleIsWhiteInsideABlackOutline) {
    pd3c::TPD3cDig dig;
    dig.SetGridType(pd3c::gtOutsideScale);
    PaintAt800x600(dig);
    const platform::TBitmap& screen = dig.Screen();
    EXPECT_EQ(At(screen, 310, 516), platform::clBlack);
    EXPECT_EQ(At(screen, 310, 512), platform::clWhite);
    EXPECT_EQ(At(screen, 310, 520), Paper);
    EXPECT_EQ(At(screen, 310, 83), platform::clBlack);
    EXPECT_EQ(At(screen, 310, 90), platform::clWhite);
    EXPECT_EQ(At(screen, 310, 78), Paper);
    EXPECT_EQ(At(screen, 185, 299), platform::clBlack);
    EXPECT_EQ(At(screen, 189, 299), platform::clWhite);
    EXPECT_EQ(At(screen, 181, 299), Paper);
    // Everything inside the exact triangle is white, beyond the outline's inner half and the
    // scales' tick marks, which reach 5 pixels in.
    const pd3c::TTriangleMapping& m = dig.Mapping();
    for (int y = m.Tri.Top; y <= m.Tri.Bottom(); ++y) {
        for (int x = m.Tri.Left; x <= m.Tri.Right(); ++x) {
            if (ternary_picture::DepthInTriangle(m, x, y) > 5) {
                ASSERT_EQ(At(screen, x, y), platform::clWhite) << x << ", " << y;
            }
        }
    }
}

// The boundary from E (35, 30) to E_AC (50, 0) is the column x = 310 (C = 35 at E, 50 at the
// base: LeftEdgeX(386) + 175 = 310.06 and 60 + 250). It bounds A's fill on its left and C's on
// its right.
TEST(Paint, FillIsBoundedByTheBoundaryCurves) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    PaintAt800x600(dig);
    for (const int y : {400, 450, 500}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(At(dig.Screen(), 309, y), AreaColor(0));
        EXPECT_EQ(At(dig.Screen(), 310, y), platform::clBlack);
        EXPECT_EQ(At(dig.Screen(), 311, y), AreaColor(2));
    }
}

// The grid goes over the fill: its lines cross the fields in black and do not bound the fill,
// so the grid cells of a field without its seed are coloured too. Row 429 is the line B = 20
// (Round(500 s / 5 * 4) + 83); (150, 429) lies in A's field at about (72, 20).
TEST(Paint, GridLinesAreDrawnOverTheFill) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    PaintAt800x600(dig);
    const platform::TBitmap& screen = dig.Screen();
    EXPECT_EQ(At(screen, 150, 429), platform::clBlack);
    EXPECT_EQ(At(screen, 150, 428), AreaColor(0));
    EXPECT_EQ(At(screen, 150, 430), AreaColor(0));
    // A's seed lies in the cell 60 < A < 80, 0 < B < 20 (its pixel is on the line A = 60); the
    // cells round (85, 5), (65, 25) and (52, 10) are coloured all the same, and so are B's and
    // C's cells far from their seeds (no probe lies on a multiple of 20 % of any component).
    const pd3c::TTriangleMapping& m = dig.Mapping();
    const struct {
        double A;
        double B;
        std::size_t Area;
    } probes[] = {{85, 5, 0},  {65, 25, 0}, {52, 10, 0}, {5, 90, 1},
                  {30, 52, 1}, {5, 5, 2},   {32, 10, 2}};
    for (const auto& p : probes) {
        const platform::TPoint at = m.FullPixel(p.A, p.B);
        EXPECT_EQ(At(screen, at.X, at.Y), AreaColor(p.Area)) << p.A << ", " << p.B;
    }
    dig.SetGridType(pd3c::gtOutsideScale);
    dig.Update();
    EXPECT_EQ(At(dig.Screen(), 150, 429), AreaColor(0));
}

// A seed outside the triangle floods the paper round it, up to the border ring and the
// outline; the scales, title, caption, names and legend are drawn after the fill, each text on a
// cell of paper colour, so they stand on the flooded paper.
TEST(Paint, TextsAreDrawnOverTheFill) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetTitle("Sample");
    dig.SetAreas(4);
    // (-30, 50): row Round(216.5) + 83 = 299, x = Round(185.28 + 0.8 * 500) = 585, right of the
    // triangle and below the legend.
    dig.AreaList()[3].SeedA = -30;
    dig.AreaList()[3].SeedB = 50;
    PaintAt800x600(dig);
    const platform::TBitmap& screen = dig.Screen();
    const platform::TColor flood = AreaColor(3);
    EXPECT_EQ(At(screen, 585, 299), flood);
    EXPECT_EQ(At(screen, 2, 2), flood);
    EXPECT_EQ(At(screen, 797, 597), flood);
    EXPECT_EQ(At(screen, 0, 0), platform::clBlack);
    // The caption's cell (8 pt, from row 516 + 2 th, centred under the base) and the title's
    // (10 pt, from row 83 - 2 th - 2, centred over the apex) hold paper and glyphs, no flood.
    const auto cellHoldsNoFlood = [&](int top, int height) {
        int paper = 0;
        for (int y = top; y < top + height; ++y) {
            for (int x = 300; x < 320; ++x) {
                EXPECT_NE(At(screen, x, y), flood) << x << ", " << y;
                paper += At(screen, x, y) == Paper ? 1 : 0;
            }
        }
        EXPECT_GT(paper, 0);
    };
    platform::TBitmap scratch(1, 1);
    scratch.Canvas().Font() = platform::TFont{"Arial", 8, false, false, platform::clBlack};
    const int captionHeight = scratch.Canvas().TextHeight("Mole Fraction in %");
    cellHoldsNoFlood(516 + 2 * captionHeight, captionHeight);
    scratch.Canvas().Font().Size = 10;
    const int titleHeight = scratch.Canvas().TextHeight("Sample");
    cellHoldsNoFlood(83 - 2 * titleHeight - 2, titleHeight);
    // The inside is untouched by the flood.
    EXPECT_EQ(At(screen, 309, 450), AreaColor(0));
}

TEST(Paint, GraphTypeRepaintsTheSamePicture) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    PaintAt800x600(dig);
    const platform::TBitmap before = dig.Screen();
    dig.SetGraphType(pd3c::gtMelting);
    EXPECT_TRUE(dig.PaintPending());
    dig.Update();
    EXPECT_EQ(platform::testing::Difference(dig.Screen(), before), "");
}

// With no area in use the legend draws nothing; the co-phases table keeps the side area, so the
// layout is the same either way.
TEST(Paint, LegendWithoutAreasDrawsNothing) {
    pd3c::TPD3cDig dig;
    PaintAt800x600(dig);
    const platform::TBitmap withLegend = dig.Screen();
    dig.SetLegend(false);
    dig.Update();
    EXPECT_EQ(platform::testing::Difference(dig.Screen(), withLegend), "");
    // With an area it does.
    dig.SetAreas(1);
    dig.SetLegend(true);
    dig.Update();
    EXPECT_NE(platform::testing::Difference(dig.Screen(), withLegend), "");
}

TEST(Paint, SwitchesOffLeaveTheirLayersOut) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetDrawSplines(false);
    dig.SetDrawAreas(false);
    dig.SetDrawTPoints(false);
    dig.SetLegend(false);
    PaintAt800x600(dig);
    const platform::TBitmap bare = dig.Screen();
    pd3c::TPD3cDig empty;
    empty.SetAreas(3);
    empty.SetLegend(false);
    for (std::size_t i = 0; i < 3; ++i) {
        empty.AreaList()[i].Name = dig.AreaList()[i].Name;
    }
    empty.SubstanceA().SetName("A");
    empty.SubstanceB().SetName("B");
    empty.SubstanceC().SetName("C");
    PaintAt800x600(empty);
    EXPECT_EQ(platform::testing::Difference(bare, empty.Screen()), "");
}

}  // namespace
