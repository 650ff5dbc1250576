#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <sstream>

#include "data/DiagramFile.h"
#include "diagram/Drawing.h"
#include "edit/DiagramFindings.h"
#include "edit/Regions.h"
#include "pd2c/PD2cLayers.h"
#include "platform/Canvas.h"

namespace {

using pdedit::TDataPoint;
using pdedit::TRegionMap;
using Lines = std::vector<std::vector<pd2c::TSplinePoint>>;

// C 0..100 over 1000 grid pixels (0.1 per pixel), T 0..1000 over 750 (4/3 degrees per pixel).
pddata::TBinaryDiagram Diagram(Lines lines, std::vector<pd2c::TPhaseArea> areas = {}) {
    pddata::TBinaryDiagram d;
    d.LowTLimit = 0;
    d.HighTLimit = 1000;
    d.Boundaries = std::move(lines);
    d.Areas = std::move(areas);
    return d;
}

// Within this many grid pixels.
void ExpectNear(TDataPoint actual, TDataPoint expected, const TRegionMap& map, double pixels) {
    EXPECT_NEAR(actual.C, expected.C, pixels * map.CPerPixel());
    EXPECT_NEAR(actual.T, expected.T, pixels * map.TPerPixel());
}

TEST(Regions, CrossOfTwoLinesMakesFourQuarters) {
    const TRegionMap map(Diagram({{{0, 500}, {100, 500}}, {{50, 0}, {50, 1000}}}));
    ASSERT_EQ(map.Regions().size(), 4u);
    const TDataPoint centres[] = {{25, 750}, {75, 750}, {25, 250}, {75, 250}};
    std::set<int> seen;
    for (const TDataPoint centre : centres) {
        const int r = map.RegionAt(centre);
        ASSERT_GE(r, 0);
        seen.insert(r);
        const pdedit::TRegion& region = map.Regions()[static_cast<std::size_t>(r)];
        // A quarter of the plot less its lines and frame, and the quarter's centre as its interior.
        EXPECT_NEAR(static_cast<double>(region.Pixels), 1000.0 * 750 / 4, 2000);
        ExpectNear(region.Interior, centre, map, 1.5);
        EXPECT_NEAR(region.Depth, 750.0 / 4, 2);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(map.RegionAt({50, 300}), -1);   // on a line
    EXPECT_EQ(map.RegionAt({0, 300}), -1);    // on the frame
    EXPECT_EQ(map.RegionAt({120, 300}), -1);  // outside the limits
}

TEST(Regions, InteriorOfARectangleIsItsCentre) {
    // A long rectangle, whose deepest pixels run along its middle line: its centre is chosen.
    const TRegionMap map(Diagram({{{20, 400}, {80, 400}},
                                  {{20, 600}, {80, 600}},
                                  {{20, 400}, {20, 600}},
                                  {{80, 400}, {80, 600}}}));
    const int r = map.RegionAt({50, 500});
    ASSERT_GE(r, 0);
    ExpectNear(map.Regions()[static_cast<std::size_t>(r)].Interior, {50, 500}, map, 1.5);
    // The empty plot's interior is its centre too.
    const TRegionMap empty(Diagram({}));
    ASSERT_EQ(empty.Regions().size(), 1u);
    ExpectNear(empty.Regions()[0].Interior, {50, 500}, empty, 1.5);
}

// A line of width 1 is 8-connected, so a fill (4-connected) does not pass it diagonally: a
// diagonal line splits the plot as surely as a straight one.
TEST(Regions, ADiagonalLineSeparatesAsTheFillDoes) {
    const TRegionMap map(Diagram({{{0, 0}, {100, 1000}}, {{0, 1000}, {37, 0}}}));
    EXPECT_EQ(map.Regions().size(), 4u);
}

TEST(Regions, SeedsAreListedInTheirRegions) {
    const TRegionMap map(
        Diagram({{{0, 500}, {100, 500}}}, {{.Name = "top", .SeedX = 50, .SeedY = 800},
                                           {.Name = "bottom", .SeedX = 50, .SeedY = 200},
                                           {.Name = "also bottom", .SeedX = 10, .SeedY = 100},
                                           {.Name = "on the line", .SeedX = 50, .SeedY = 500},
                                           {.Name = "on a limit", .SeedX = 0, .SeedY = 200}}));
    const int top = map.RegionAt({50, 800});
    const int bottom = map.RegionAt({50, 200});
    ASSERT_GE(top, 0);
    ASSERT_GE(bottom, 0);
    EXPECT_EQ(map.Regions()[static_cast<std::size_t>(top)].Areas, std::vector<int>{0});
    EXPECT_EQ(map.Regions()[static_cast<std::size_t>(bottom)].Areas, (std::vector<int>{1, 2}));
}

TEST(Regions, PixelsAndValuesAgree) {
    pddata::TBinaryDiagram d = Diagram({});
    d.LowCLimit = 20;
    d.HighCLimit = 40;
    d.LowTLimit = 1500;
    d.HighTLimit = 1800;
    const TRegionMap map(d);
    EXPECT_DOUBLE_EQ(map.CPerPixel(), 0.02);
    EXPECT_DOUBLE_EQ(map.TPerPixel(), 0.4);
    EXPECT_EQ(map.PixelX(20), 0);
    EXPECT_EQ(map.PixelX(40), pdedit::RegionGridWidth);
    EXPECT_EQ(map.PixelY(1800), 0);
    EXPECT_EQ(map.PixelY(1500), pdedit::RegionGridHeight);
    EXPECT_EQ(map.PixelX(-500), 0);  // held inside the grid
    EXPECT_EQ(map.PixelY(-500), pdedit::RegionGridHeight);
    const TDataPoint centre = map.PixelCentre(map.PixelX(25.3), map.PixelY(1612.2));
    EXPECT_DOUBLE_EQ(centre.C, 25.3);
    EXPECT_DOUBLE_EQ(centre.T, 1612.4);
    EXPECT_EQ(map.RegionOfPixel(-1, 10), -1);
    EXPECT_EQ(map.RegionOfPixel(10, pdedit::RegionGridHeight + 5), -1);
}

// The boundaries as the control draws them on a plot of the grid's size, for the reference.
platform::TBitmap ControlPicture(const pddata::TBinaryDiagram& d) {
    pd2c::TPlotMapping mapping;
    mapping.Plot = {0, 0, pdedit::RegionGridWidth, pdedit::RegionGridHeight};
    mapping.C = mapping.FullC = {d.LowCLimit, d.HighCLimit};
    mapping.T = mapping.FullT = {d.LowTLimit, d.HighTLimit};
    platform::TBitmap bitmap(pdedit::RegionGridWidth + 1, pdedit::RegionGridHeight + 1);
    pd::StartPicture(bitmap.Canvas(), platform::clWhite, false);
    pd2c::DrawPlotFrame(bitmap.Canvas(), mapping.Plot);
    const pd2c::TSplinesData data = pddata::BinarySplinesData(d.Boundaries);
    std::vector<double> x;
    std::vector<double> y;
    for (const pd2c::TSplinePoint& p : data.Points) {
        x.push_back(p.X);
        y.push_back(p.Y);
    }
    pd2c::DrawCurves(bitmap.Canvas(), mapping, {x, y});
    return bitmap;
}

// The distance from pixel (x, y) to the nearest black pixel, by looking at every pixel around
// it ring by ring.
double PlainDepth(const platform::TBitmap& picture, int x, int y) {
    long best = std::numeric_limits<long>::max();
    for (long k = 0; k * k <= best; ++k) {
        for (long dy = -k; dy <= k; ++dy) {
            for (long dx = -k; dx <= k; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != k) {
                    continue;
                }
                const long px = x + dx;
                const long py = y + dy;
                if (px >= 0 && py >= 0 && px < picture.Width() && py < picture.Height() &&
                    picture.ScanLine(static_cast<int>(py))[px] == 0) {
                    best = std::min(best, dx * dx + dy * dy);
                }
            }
        }
    }
    return std::sqrt(static_cast<double>(best));
}

// The records as code, so that a failing case can be pasted into a test.
std::string AsCode(const Lines& lines) {
    std::ostringstream code;
    code << "{";
    for (const auto& line : lines) {
        code << "{";
        for (const pd2c::TSplinePoint& p : line) {
            code << "{" << p.X << "f, " << p.Y << "f}, ";
        }
        code << "}, ";
    }
    code << "}";
    return code.str();
}

// Each region is exactly what the platform's flood fill reaches from its interior point, on the
// control's own picture of the boundaries, and its interior point is its deepest pixel: random
// polylines, straight and smooth, some running off the limits, some along the frame.
TEST(Regions, EachRegionIsWhatOneFillReaches) {
    std::mt19937 random(20231216);
    std::uniform_real_distribution<float> c(-5, 105);
    std::uniform_real_distribution<float> t(-50, 1050);
    std::uniform_int_distribution<int> count(1, 6);
    for (int round = 0; round < 6; ++round) {
        Lines lines;
        for (int k = count(random); k > 0; --k) {
            std::vector<pd2c::TSplinePoint> line;
            for (int n = count(random) + 1; n > 0; --n) {
                line.push_back({std::clamp(c(random), 0.0f, 100.0f), t(random)});
            }
            lines.push_back(line);
        }
        const pddata::TBinaryDiagram d = Diagram(lines);
        const TRegionMap map(d);
        platform::TBitmap picture = ControlPicture(d);
        // Each interior point is as deep as said, and no pixel of its region is deeper.
        std::uniform_int_distribution<int> anyX(0, pdedit::RegionGridWidth);
        std::uniform_int_distribution<int> anyY(0, pdedit::RegionGridHeight);
        for (int k = 0; k < 40; ++k) {
            const int x = anyX(random);
            const int y = anyY(random);
            const int r = map.RegionOfPixel(x, y);
            if (r >= 0) {
                EXPECT_LE(PlainDepth(picture, x, y),
                          map.Regions()[static_cast<std::size_t>(r)].Depth)
                    << x << "," << y << " " << AsCode(lines);
            }
        }
        for (const pdedit::TRegion& region : map.Regions()) {
            EXPECT_DOUBLE_EQ(
                PlainDepth(picture, map.PixelX(region.Interior.C), map.PixelY(region.Interior.T)),
                region.Depth)
                << AsCode(lines);
        }
        // Each region's fill in a colour of its own that no pixel has yet: 0x010000 + r.
        for (std::size_t r = 0; r < map.Regions().size(); ++r) {
            const pdedit::TRegion& region = map.Regions()[r];
            const int x = map.PixelX(region.Interior.C);
            const int y = map.PixelY(region.Interior.T);
            ASSERT_EQ(map.RegionOfPixel(x, y), static_cast<int>(r)) << AsCode(lines);
            picture.Canvas().Brush().Color =
                static_cast<platform::TColor>(0x010000u + static_cast<std::uint32_t>(r));
            picture.Canvas().FloodFill(x, y, platform::clBlack);
        }
        std::vector<std::size_t> filled(map.Regions().size());
        for (int py = 0; py < picture.Height(); ++py) {
            for (int px = 0; px < picture.Width(); ++px) {
                const std::uint32_t colour = picture.ScanLine(py)[px];
                const int r = colour >= 0x010000u && colour < 0x010000u + filled.size()
                                  ? static_cast<int>(colour - 0x010000u)
                                  : -1;
                ASSERT_EQ(map.RegionOfPixel(px, py), r) << px << "," << py << " " << AsCode(lines);
                if (r >= 0) {
                    ++filled[static_cast<std::size_t>(r)];
                }
            }
        }
        for (std::size_t r = 0; r < filled.size(); ++r) {
            EXPECT_EQ(filled[r], map.Regions()[r].Pixels) << AsCode(lines);
        }
        // And the check takes whatever it is given.
        (void)pdedit::CheckBinary(d);
    }
}

// Whatever records the reader takes give regions without a hang or a crash.
TEST(Regions, OddRecordsGiveRegions) {
    struct TCase {
        const char* Name;
        pddata::TBinaryDiagram Records;
        std::size_t Regions;
    };
    pddata::TBinaryDiagram hairThin = Diagram({{{50, 0}, {50, 1000}}});
    hairThin.LowCLimit = 50;
    hairThin.HighCLimit = std::nextafter(50.0, 100.0);
    pddata::TBinaryDiagram outside = Diagram({{{0, 2500}, {100, 2900}}, {{10, 10}, {10, 10}}});
    const TCase cases[] = {
        {"no boundaries", Diagram({}), 1},
        {"lines along the frame",
         Diagram({{{0, 0}, {100, 0}}, {{100, 0}, {100, 1000}}, {{0, 1000}, {0, 0}}}), 1},
        {"a line of one repeated point", Diagram({{{30, 300}, {30, 300}, {30, 300}}}), 1},
        {"lines outside the limits, and a point", outside, 1},
        {"limits a hair apart", hairThin, 1},
    };
    for (const TCase& c : cases) {
        const TRegionMap map(c.Records);
        EXPECT_EQ(map.Regions().size(), c.Regions) << c.Name;
    }
}

}  // namespace
