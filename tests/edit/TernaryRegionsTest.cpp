#include <gtest/gtest.h>

#include <set>

#include "data/DiagramFile.h"
#include "edit/TernaryRegions.h"

namespace {

using pdedit::TDataPoint;

const std::filesystem::path DataDir = PD_DATA_DIR;

pddata::TTernaryDiagram Sample() {
    return std::get<pddata::TTernaryDiagram>(
        pddata::ReadDiagramFile(DataDir / "ternary-sample.json"));
}

TEST(TernaryRegions, SampleFieldsEachHaveTheirOwnRegion) {
    const pddata::TTernaryDiagram sample = Sample();
    const pdedit::TTernaryRegionMap map(sample);
    ASSERT_EQ(map.Regions().size(), sample.Areas.size());
    std::size_t pixels = 0;
    for (const pdedit::TRegion& region : map.Regions()) {
        ASSERT_EQ(region.Areas.size(), 1u);
        pixels += region.Pixels;
        // The interior point lies in its own region, well inside it.
        EXPECT_EQ(map.RegionAt(region.Interior), &region - map.Regions().data());
        EXPECT_GT(region.Depth, 50);
    }
    // Together the regions fill the triangle but its outline and lines: half the width times
    // the height, less a few thousand pixels.
    const double triangle = 0.5 * pdedit::TernaryGridWidth * pdedit::TernaryGridWidth * 0.866;
    EXPECT_GT(static_cast<double>(pixels), triangle - 8000);
    EXPECT_LT(static_cast<double>(pixels), triangle);
    for (std::size_t k = 0; k < sample.Areas.size(); ++k) {
        const pd3c::TTernaryArea& area = sample.Areas[k];
        const int r = map.RegionAt({area.SeedA, area.SeedB});
        ASSERT_GE(r, 0);
        EXPECT_EQ(map.Regions()[static_cast<std::size_t>(r)].Areas.front(), static_cast<int>(k));
    }
}

TEST(TernaryRegions, LinesOutlineAndOutsideBelongToNoRegion) {
    const pdedit::TTernaryRegionMap map(Sample());
    const struct {
        const char* What;
        TDataPoint At;
    } cases[] = {
        {"the ternary eutectic", {35, 30}},
        {"a boundary's end on the side without C", {55, 45}},
        {"on a boundary", {42.5, 35.625}},
        {"corner A", {100, 0}},
        {"the apex", {0, 100}},
        {"corner C", {0, 0}},
        {"on the base", {70, 0}},
        {"outside, beyond the base", {70, -5}},
        {"outside, beyond the long side", {60, 45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(map.RegionAt(c.At), -1);
    }
    // Every pixel of the grid's outer ring is outside the triangle.
    for (int x = 0; x < map.GridWidth(); ++x) {
        EXPECT_EQ(map.RegionOfPixel(x, 0), -1);
        EXPECT_EQ(map.RegionOfPixel(x, map.GridHeight() - 1), -1);
    }
    // A pixel's centre lies in that pixel: every pixel's region is found again at its centre.
    for (int y = 0; y < map.GridHeight(); y += 7) {
        for (int x = 0; x < map.GridWidth(); x += 5) {
            const int r = map.RegionOfPixel(x, y);
            if (r >= 0) {
                ASSERT_EQ(map.RegionAt(map.PixelCentre(x, y)), r) << x << ", " << y;
            }
        }
    }
}

TEST(TernaryRegions, AMissingLineJoinsTwoFields) {
    pddata::TTernaryDiagram sample = Sample();
    // The line between A and C primary.
    sample.Boundaries.erase(sample.Boundaries.begin() + 2);
    const pdedit::TTernaryRegionMap map(sample);
    ASSERT_EQ(map.Regions().size(), 2u);
    std::multiset<std::size_t> seeds;
    for (const pdedit::TRegion& region : map.Regions()) {
        seeds.insert(region.Areas.size());
    }
    EXPECT_EQ(seeds, (std::multiset<std::size_t>{1, 2}));
    // Without lines the triangle is one region, its interior at its centre.
    sample.Boundaries.clear();
    const pdedit::TTernaryRegionMap empty(sample);
    ASSERT_EQ(empty.Regions().size(), 1u);
    EXPECT_NEAR(empty.Regions()[0].Interior.C, 100.0 / 3, 0.5);
    EXPECT_NEAR(empty.Regions()[0].Interior.T, 100.0 / 3, 0.5);
}

}  // namespace
