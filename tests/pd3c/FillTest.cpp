#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pd3c/Pd3cLayers.h"
#include "pd3c/Pd3cdig.h"
#include "support/TernaryPictures.h"
#include "support/TernarySample.h"
#include "support/ZoomedFillCheck.h"

namespace {

using ternary_picture::AreaColor;
using ternary_picture::AreaOfColor;
using ternary_picture::At;
using ternary_picture::Composition;

struct Size {
    int Width;
    int Height;
};

std::string SizeName(const ::testing::TestParamInfo<Size>& row) {
    return std::to_string(row.param.Width) + "x" + std::to_string(row.param.Height);
}

// Probes well inside each field of the sample, at least 5 % from every boundary and side:
// A (60, 18.75) is its seed, then (80, 10), (65, 30); B (22.5, 53.75), (10, 80), (30, 55);
// C (21.25, 17.5), (10, 10), (20, 30), (40, 5).
const std::vector<Composition> FieldProbes[3] = {
    {{60, 18.75}, {80, 10}, {65, 30}},
    {{22.5, 53.75}, {10, 80}, {30, 55}},
    {{21.25, 17.5}, {10, 10}, {20, 30}, {40, 5}},
};

// A colour on the full view more than this many pixels outside its field is a leak: the
// boundaries are one pixel wide and the temperature-point discs reach 2 pixels from points that
// lie on a boundary (E, E_AB, E_BC and E_AC belong to two or three fields each).
constexpr double LeakSlack = 3;

class SampleFill : public ::testing::TestWithParam<Size> {
  protected:
    void SetUp() override {
        pd3c_test::LoadTernarySample(dig);
        dig.SetSize(GetParam().Width, GetParam().Height);
        dig.Update();
    }

    pd3c::TPD3cDig dig;
};

// The grid is drawn over the fill, and the seed of A (60, 18.75) lies on the line A = 60, so the
// probes are read without it.
TEST_P(SampleFill, SeedsAndProbesHaveTheirAreasColour) {
    dig.SetGridType(pd3c::gtOutsideScale);
    dig.Update();
    const pd3c::TTriangleMapping& m = dig.Mapping();
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("area " + std::to_string(i));
        for (const Composition& c : FieldProbes[i]) {
            const platform::TPoint p = m.FullPixel(c.A, c.B);
            EXPECT_EQ(At(dig.Screen(), p.X, p.Y), AreaColor(i)) << c.A << ", " << c.B;
        }
    }
}

// Every pixel inside the triangle is black (a boundary, a grid line, a disc's ring) or has the
// colour of the field it lies in. Nothing stays white: the boundaries close every field, each
// field has a seed, and the disc at E covers the one place where three lines meet.
TEST_P(SampleFill, ColoursStayInTheirFieldsAndLeaveNothingWhite) {
    const pd3c::TTriangleMapping& m = dig.Mapping();
    int inside = 0;
    int coloured[3] = {};
    int leaks = 0;
    int whites = 0;
    std::map<std::uint32_t, int> strays;
    for (int y = m.Tri.Top; y <= m.Tri.Bottom(); ++y) {
        for (int x = m.Tri.Left; x <= m.Tri.Right(); ++x) {
            // Strictly inside the exact triangle: the outline's inner half and everything within.
            if (ternary_picture::DepthInTriangle(m, x, y) <= 0) {
                continue;
            }
            ++inside;
            const platform::TColor c = At(dig.Screen(), x, y);
            if (c == platform::clBlack) {
                continue;
            }
            if (c == platform::clWhite) {
                if (whites++ < 5) {
                    ADD_FAILURE() << "white at (" << x << ", " << y << ")";
                }
                continue;
            }
            const int area = AreaOfColor(c, 3);
            if (area < 0) {
                ++strays[static_cast<std::uint32_t>(c)];
                continue;
            }
            ++coloured[area];
            const double away =
                ternary_picture::DistanceToField(m, static_cast<std::size_t>(area), x, y);
            if (away > LeakSlack && leaks++ < 5) {
                ADD_FAILURE() << "colour of area " << area << " at (" << x << ", " << y << "), "
                              << away << " pixels outside its field";
            }
        }
    }
    EXPECT_EQ(whites, 0);
    EXPECT_EQ(leaks, 0);
    // The fields take 30.75, 40.25 and 29 % of the triangle (by the shoelace formula over their
    // corners, of the whole 5000 square percent), less the lines drawn over them.
    for (const int count : coloured) {
        EXPECT_GT(count, inside / 5);
    }
    for (const auto& [color, count] : strays) {
        ADD_FAILURE() << count << " pixels of colour 0x" << std::hex << color;
    }
}

INSTANTIATE_TEST_SUITE_P(ControlSizes, SampleFill,
                         ::testing::Values(Size{469, 322}, Size{640, 480}, Size{800, 600},
                                           Size{1024, 768}, Size{1280, 1024}, Size{1920, 1080},
                                           Size{2560, 1440}),
                         SizeName);

// ---- The zoomed view ---------------------------------------------------------------------------

// A zoom window by its minima (whole tens, as zooming in snaps them), drawn at a control size.
struct ZoomRow {
    const char* Name;
    Size Control;
    double AMin;
    double BMin;
    double CMin;
};

// Windows over each corner and each side of the sample, around E (holding no seed: A's seed has
// C 21.25 < 30, B's C 23.75 < 30, C's B 17.5 < 20), 10 % wide with E in the middle of its base
// (a tenfold enlargement; zooming in snaps to whole tens, so none holds E inside),
// one inside B's field without its seed (B's seed has B 53.75 < 60), one round A's seed, and
// two with a boundary through their apex.
const ZoomRow ZoomRows[] = {
    {"AroundE", {800, 600}, 10, 20, 30},
    {"CornerA", {800, 600}, 60, 0, 0},
    {"CornerB", {800, 600}, 0, 60, 0},
    {"CornerC", {800, 600}, 0, 0, 60},
    {"SideAB", {800, 600}, 20, 30, 0},
    {"SideAC", {800, 600}, 20, 0, 30},
    {"SideBC", {800, 600}, 0, 20, 30},
    {"TenPercentAtE", {800, 600}, 30, 30, 30},
    {"InsideBWithoutItsSeed", {800, 600}, 20, 60, 0},
    {"RoundTheSeedOfA", {800, 600}, 50, 10, 10},
    // The boundary E - E_AC runs through (40, 20, 40), the apex of both these windows: A's field
    // lies left of it, C's right of it, right up to the apex.
    {"BoundaryThroughTheApex", {800, 600}, 40, 10, 40},
    {"BoundaryThroughTheApexWider", {1024, 768}, 40, 0, 40},
    {"AroundESmall", {469, 322}, 10, 20, 30},
    {"TenPercentAtESmall", {469, 322}, 30, 30, 30},
    {"SideBCSmall", {469, 322}, 0, 20, 30},
    {"AroundELarge", {1920, 1080}, 10, 20, 30},
    {"CornerBLarge", {1920, 1080}, 0, 60, 0},
};

class ZoomedFill : public ::testing::TestWithParam<ZoomRow> {};

// The zoomed picture, drawn with the layers from the bands the full view shows along the
// window's edges, shows at each pixel the colour the full view shows at the same composition.
TEST_P(ZoomedFill, EveryPixelHasTheColourOfTheFullViewAtItsComposition) {
    const ZoomRow& row = GetParam();
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetSize(row.Control.Width, row.Control.Height);
    const ternary_picture::ZoomedDrawing zoomed =
        ternary_picture::DrawZoomed(dig, ternary_picture::Window(row.AMin, row.BMin, row.CMin));
    ternary_picture::ExpectZoomedFillMatchesFullView(zoomed.FullView, zoomed.FullMapping,
                                                     zoomed.Picture, zoomed.Mapping, 3);
}

INSTANTIATE_TEST_SUITE_P(Windows, ZoomedFill, ::testing::ValuesIn(ZoomRows),
                         [](const auto& row) { return std::string(row.param.Name); });

// ---- Edge bands and seeds in the zoomed view
// -------------------------------------------------------

// The window (50, 20, 30), (10, 60, 30), (10, 20, 70) at 800 x 600 holds no seed but E, where the
// three fields meet: along its bottom edge A's field lies left of the boundary E - E_AC and C's
// right of it; up its left edge A's field lies below E - E_AB (which leaves at (37.9, 32.1)) and
// B's above; up its right edge C's field lies below E - E_BC (which leaves at (10, 37.1)) and
// B's above.
TEST(EdgeBands, AreFoundAlongEachEdgeOfTheWindowInTheirFieldsColours) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetSize(800, 600);
    dig.Update();
    const pd3c::TZoomCorners window = ternary_picture::Window(10, 20, 30);
    const pd3c::TTriangleMapping m = ternary_picture::ZoomedMapping(dig.Mapping().Tri, window);
    const pd3c::TZoomBands bands = pd3c::FindEdgeBands(
        dig.Screen(), m,
        pd::MakeAreaColorKey(dig.Areas(), dig.Isotherms().Color(), dig.HotIsothermColor()));
    const struct {
        const char* Name;
        const pd3c::TEdgeBands& Bands;
        std::vector<std::size_t> Areas;
        // The composition that must be small: the edge's own component above its minimum.
        double (*Distance)(const pd3c::TEdgeBand&);
    } edges[] = {
        {"bottom", bands.Bottom, {0, 2}, [](const pd3c::TEdgeBand& b) { return b.B - 20; }},
        {"left", bands.Left, {0, 1}, [](const pd3c::TEdgeBand& b) { return 100 - b.A - b.B - 30; }},
        {"right", bands.Right, {2, 1}, [](const pd3c::TEdgeBand& b) { return b.A - 10; }},
    };
    for (const auto& edge : edges) {
        SCOPED_TRACE(edge.Name);
        ASSERT_EQ(edge.Bands.Count, edge.Areas.size());
        for (std::size_t k = 0; k < edge.Areas.size(); ++k) {
            const pd3c::TEdgeBand& band = edge.Bands.Entries[k];
            EXPECT_EQ(band.Color, AreaColor(edge.Areas[k]));
            // Just inside the window, next to its edge, ...
            EXPECT_GT(edge.Distance(band), 0);
            EXPECT_LT(edge.Distance(band), 1);
            EXPECT_TRUE(m.ZoomedPixel(band.A, band.B, true).has_value());
            // ... where the full view shows the band's colour.
            EXPECT_LE(ternary_picture::DistanceToField(dig.Mapping(), edge.Areas[k],
                                                       dig.Mapping().FullPoint(band.A, band.B).X,
                                                       dig.Mapping().FullPoint(band.A, band.B).Y),
                      0);
        }
    }
}

// The window (50, 10, 40), (40, 20, 40), (40, 10, 50) has the boundary E - E_AC through its apex,
// A's field left of it and C's right of it. Up its right edge only C's field shows; up its left
// edge only A's. Near the apex a pixel just inside the right edge lies beyond the left one, in
// A's field: the scan reads no pixel outside the window, so C's field is not given A's colour.
TEST(EdgeBands, ComeOnlyFromPixelsInsideTheWindow) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetSize(800, 600);
    dig.Update();
    const pd3c::TTriangleMapping m =
        ternary_picture::ZoomedMapping(dig.Mapping().Tri, ternary_picture::Window(40, 10, 40));
    const pd3c::TZoomBands bands = pd3c::FindEdgeBands(
        dig.Screen(), m,
        pd::MakeAreaColorKey(dig.Areas(), dig.Isotherms().Color(), dig.HotIsothermColor()));
    ASSERT_EQ(bands.Bottom.Count, 2);
    EXPECT_EQ(bands.Bottom.Entries[0].Color, AreaColor(0));
    EXPECT_EQ(bands.Bottom.Entries[1].Color, AreaColor(2));
    ASSERT_EQ(bands.Left.Count, 1);
    EXPECT_EQ(bands.Left.Entries[0].Color, AreaColor(0));
    ASSERT_EQ(bands.Right.Count, 1);
    EXPECT_EQ(bands.Right.Entries[0].Color, AreaColor(2));
    // So the zoomed view shows C's field in C's colour: right of the boundary at (41.5, 15,
    // 43.5), off the grid lines of every 2 %.
    const ternary_picture::ZoomedDrawing zoomed =
        ternary_picture::DrawZoomed(dig, ternary_picture::Window(40, 10, 40));
    const platform::TPoint c = m.ZoomedPixel(41.5, 15, true).value();
    EXPECT_EQ(At(zoomed.Picture, c.X, c.Y), AreaColor(2));
}

TEST(EdgeBands, NoneWhileNotZoomedIn) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.Update();
    const pd3c::TZoomBands bands =
        pd3c::FindEdgeBands(dig.Screen(), dig.Mapping(),
                            pd::MakeAreaColorKey(dig.Areas(), platform::clOlive, platform::clBlue));
    EXPECT_EQ(bands.Bottom.Count + bands.Left.Count + bands.Right.Count, 0);
}

// In the window round E no seed lies, so each field is coloured only by a band: a bottom band
// from 3 pixels above the base, a left or right band from 3 pixels inside its side. Probes:
// A's field at (45, 22), B's at (20, 45), C's at (20, 25).
TEST(ZoomedBands, EachListColoursTheFieldWhereItsBandLies) {
    const auto add = [](pd3c::TEdgeBands& list, pd3c::TEdgeBand band) {
        list.Entries[list.Count++] = band;
    };
    const platform::TColor white = platform::clWhite;
    const struct {
        const char* Name;
        std::function<void(pd3c::TZoomBands&)> Bands;
        platform::TColor A;
        platform::TColor B;
        platform::TColor C;
    } rows[] = {
        {"no bands", [](pd3c::TZoomBands&) {}, white, white, white},
        {"bottom, in A's field",
         [&](pd3c::TZoomBands& b) {
             add(b.Bottom, {AreaColor(0), 45, 20.2});
         },
         AreaColor(0), white, white},
        {"bottom, in C's field",
         [&](pd3c::TZoomBands& b) {
             add(b.Bottom, {AreaColor(2), 25, 20.2});
         },
         white, white, AreaColor(2)},
        {"left, in B's field",
         [&](pd3c::TZoomBands& b) {
             add(b.Left, {AreaColor(1), 0, 50});
         },
         white, AreaColor(1), white},
        {"right, in C's field",
         [&](pd3c::TZoomBands& b) {
             add(b.Right, {AreaColor(2), 0, 25});
         },
         white, white, AreaColor(2)},
        {"all three",
         [&](pd3c::TZoomBands& b) {
             add(b.Bottom, {AreaColor(0), 45, 20.2});
             add(b.Left, {AreaColor(1), 0, 50});
             add(b.Right, {AreaColor(2), 0, 25});
         },
         AreaColor(0), AreaColor(1), AreaColor(2)},
        // A band's colour is used as it is, even when no area has it.
        {"any colour",
         [&](pd3c::TZoomBands& b) {
             add(b.Left, {platform::clRed, 0, 50});
         },
         white, platform::clRed, white},
        {"a count beyond the list's room",
         [&](pd3c::TZoomBands& b) {
             while (b.Left.Count < b.Left.Entries.size()) {
                 add(b.Left, {AreaColor(1), 0, 50});
             }
             b.Left.Count = 255;
         },
         white, AreaColor(1), white},
    };
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetSize(800, 600);
    dig.Update();
    const pd3c::TTriangleMapping m =
        ternary_picture::ZoomedMapping(dig.Mapping().Tri, ternary_picture::Window(10, 20, 30));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        pd3c::TZoomBands bands;
        row.Bands(bands);
        platform::TBitmap picture =
            ternary_picture::BlankTriangle(800, 600, m.Tri, platform::clSilver);
        pd3c::DrawCurves(picture.Canvas(), m, ternary_picture::CurvesOf(dig));
        pd3c::FillAreas(picture.Canvas(), m, ternary_picture::AreasOf(dig), bands);
        const auto colourAt = [&](double a, double b) {
            const platform::TPoint p = m.ZoomedPixel(a, b, true).value();
            return At(picture, p.X, p.Y);
        };
        EXPECT_EQ(colourAt(45, 22), row.A);
        EXPECT_EQ(colourAt(20, 45), row.B);
        EXPECT_EQ(colourAt(20, 25), row.C);
    }
}

TEST(ZoomedBands, AreIgnoredWhileNotZoomedIn) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetSize(800, 600);
    dig.Update();
    const pd3c::TTriangleMapping& m = dig.Mapping();
    pd3c::TZoomBands bands;
    bands.Bottom.Entries[0] = {platform::clRed, 45, 20.2};
    bands.Bottom.Count = 1;
    platform::TBitmap picture = ternary_picture::BlankTriangle(800, 600, m.Tri, platform::clSilver);
    pd3c::FillAreas(picture.Canvas(), m, ternary_picture::AreasOf(dig), bands);
    EXPECT_EQ(platform::testing::CountPixels(picture, platform::clRed), 0);
}

// While zoomed in a seed fills only strictly inside the window. A's seed (60, 18.75, 21.25) lies
// inside the window with minima 50, 10, 10, whose corners are (80, 10, 10), (50, 40, 10),
// (50, 10, 40); and on the right edge of the one with minima 60, 0, 0 (A = Amin), where it
// fills nothing.
TEST(ZoomedSeeds, FillOnlyStrictlyInsideTheWindow) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetSize(800, 600);
    dig.Update();
    const struct {
        const char* Name;
        pd3c::TZoomCorners Window;
        Composition Probe;
        bool Filled;
    } rows[] = {
        {"seed inside", ternary_picture::Window(50, 10, 10), {65, 20}, true},
        {"seed on the window's edge", ternary_picture::Window(60, 0, 0), {80, 10}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const pd3c::TTriangleMapping m =
            ternary_picture::ZoomedMapping(dig.Mapping().Tri, row.Window);
        platform::TBitmap picture =
            ternary_picture::BlankTriangle(800, 600, m.Tri, platform::clSilver);
        pd3c::DrawCurves(picture.Canvas(), m, ternary_picture::CurvesOf(dig));
        pd3c::FillAreas(picture.Canvas(), m, ternary_picture::AreasOf(dig), {});
        const platform::TPoint p = m.ZoomedPixel(row.Probe.A, row.Probe.B, true).value();
        EXPECT_EQ(At(picture, p.X, p.Y), row.Filled ? AreaColor(0) : platform::clWhite);
    }
}

}  // namespace
