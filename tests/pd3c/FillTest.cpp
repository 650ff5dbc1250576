#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pd3c/Pd3cLayers.h"
#include "pd3c/Pd3cdig.h"
#include "support/TernaryPictures.h"
#include "support/TernarySample.h"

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
// C 21.25 < 30, B's C 23.75 < 30, C's B 17.5 < 20), 10 % wide around E (a tenfold enlargement),
// one inside B's field without its seed (B's seed has B 53.75 < 60), and one round A's seed.
const ZoomRow ZoomRows[] = {
    {"AroundE", {800, 600}, 10, 20, 30},
    {"CornerA", {800, 600}, 60, 0, 0},
    {"CornerB", {800, 600}, 0, 60, 0},
    {"CornerC", {800, 600}, 0, 0, 60},
    {"SideAB", {800, 600}, 20, 30, 0},
    {"SideAC", {800, 600}, 20, 0, 30},
    {"SideBC", {800, 600}, 0, 20, 30},
    {"TenPercentAtE", {800, 600}, 30, 25, 35},
    {"InsideBWithoutItsSeed", {800, 600}, 20, 60, 0},
    {"RoundTheSeedOfA", {800, 600}, 50, 10, 10},
    {"AroundESmall", {469, 322}, 10, 20, 30},
    {"TenPercentAtESmall", {469, 322}, 30, 25, 35},
    {"SideBCSmall", {469, 322}, 0, 20, 30},
    {"AroundELarge", {1920, 1080}, 10, 20, 30},
    {"CornerBLarge", {1920, 1080}, 0, 60, 0},
};

class ZoomedFill : public ::testing::TestWithParam<ZoomRow> {};

// The zoomed picture, drawn with the layers from the bands the full view shows along the
// window's edges, shows at each pixel the colour the full view shows at the same composition,
// within 3 full-view pixels. Of these, 2 come from the zoom view, which pulls the window's
// bottom corners one full-view pixel inwards: its curves, enlarged by W / (w - 2) instead of
// W / w (w the window's base in full-view pixels), drift from the compositions by up to 1 pixel
// across and 2 H / W = 1.73 pixels up, 2 pixels in all; the third is the width of the full
// view's boundary line between a composition next to it and the colour beyond.
TEST_P(ZoomedFill, EveryPixelHasTheColourOfTheFullViewAtItsComposition) {
    const ZoomRow& row = GetParam();
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetSize(row.Control.Width, row.Control.Height);
    dig.Update();
    const pd3c::TTriangleMapping& full = dig.Mapping();
    const ternary_picture::ZoomedDrawing zoomed =
        ternary_picture::DrawZoomed(dig, ternary_picture::Window(row.AMin, row.BMin, row.CMin));
    const pd3c::TTriangleMapping& m = zoomed.Mapping;

    constexpr int radius = 3;
    const auto fullViewShows = [&](pd3c::TPixelPoint p, platform::TColor c) {
        const int cx = static_cast<int>(std::lround(p.X));
        const int cy = static_cast<int>(std::lround(p.Y));
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                if (dx * dx + dy * dy <= radius * radius &&
                    At(dig.Screen(), cx + dx, cy + dy) == c) {
                    return true;
                }
            }
        }
        return false;
    };
    int coloured = 0;
    int mismatches = 0;
    int whites = 0;
    std::map<std::uint32_t, int> strays;
    for (int y = m.Tri.Top; y <= m.Tri.Bottom(); ++y) {
        for (int x = m.Tri.Left; x <= m.Tri.Right(); ++x) {
            if (ternary_picture::DepthInTriangle(m, x, y) <= 0) {
                continue;
            }
            const platform::TColor c = At(zoomed.Picture, x, y);
            if (c == platform::clBlack) {
                continue;
            }
            if (c == platform::clWhite) {
                if (whites++ < 5) {
                    ADD_FAILURE() << "white at (" << x << ", " << y << ")";
                }
                continue;
            }
            if (AreaOfColor(c, 3) < 0) {
                ++strays[static_cast<std::uint32_t>(c)];
                continue;
            }
            ++coloured;
            const std::optional<pd3c::TComposition> at = m.PointerComposition(x, y, 100);
            ASSERT_TRUE(at) << x << ", " << y;
            const pd3c::TPixelPoint p = full.FullPoint(at->A, at->B);
            if (!fullViewShows(p, c) && mismatches++ < 5) {
                ADD_FAILURE() << "(" << x << ", " << y << ") at " << at->A << ", " << at->B
                              << " has the colour of area " << AreaOfColor(c, 3)
                              << "; the full view has 0x" << std::hex
                              << static_cast<std::uint32_t>(
                                     At(dig.Screen(), std::lround(p.X), std::lround(p.Y)));
            }
        }
    }
    EXPECT_EQ(whites, 0);
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(coloured, m.Tri.Width * m.Tri.Height / 3);
    for (const auto& [color, count] : strays) {
        ADD_FAILURE() << count << " pixels of colour 0x" << std::hex << color;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ZoomedFill, ::testing::ValuesIn(ZoomRows),
                         [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
