#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "data/DiagramFile.h"
#include "data/WpdProject.h"
#include "edit/Calibration.h"
#include "edit/DiagramFindings.h"
#include "edit/Regions.h"
#include "edit/TernaryRegions.h"
#include "edit/WpdImport.h"

namespace {

using pddata::TWpdAxes;
using pddata::TWpdDataset;
using pddata::TWpdProject;
using pdedit::ImportWpdProject;
using pdedit::TWpdImportOptions;

TWpdAxes XYAxes(const std::string& name) {
    return {.Name = name, .Type = "XYAxes", .Kind = pddata::akXY};
}

TWpdAxes TernaryAxes(const std::string& name, bool range100) {
    return {.Name = name, .Type = "TernaryAxes", .Kind = pddata::akTernary, .Range100 = range100};
}

TWpdDataset Dataset(const std::string& name, std::size_t axes,
                    const std::vector<std::vector<double>>& values, bool automatic = false) {
    TWpdDataset dataset{.Name = name, .Axes = axes, .Points = {}, .Automatic = automatic};
    for (const auto& v : values) {
        dataset.Points.push_back({.PixelX = 0, .PixelY = 0, .Values = v});
    }
    return dataset;
}

template <class TPoint>
void ExpectLine(const std::vector<TPoint>& actual,
                const std::vector<std::pair<float, float>>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        if constexpr (std::is_same_v<TPoint, pd2c::TSplinePoint>) {
            EXPECT_FLOAT_EQ(actual[i].X, expected[i].first);
            EXPECT_FLOAT_EQ(actual[i].Y, expected[i].second);
        } else {
            EXPECT_NEAR(actual[i].A, expected[i].first, 1e-4);
            EXPECT_NEAR(actual[i].B, expected[i].second, 1e-4);
        }
    }
}

std::string Refusal(const TWpdProject& project, const TWpdImportOptions& options) {
    try {
        ImportWpdProject(project, options, "fig.json");
    } catch (const pddata::EDataFile& refusal) {
        return refusal.what();
    }
    return "(imported)";
}

// The areas are named "1", "2", ... by their place, each seeded in a region of its own, the
// largest region first.
template <class TMap, class TArea>
void ExpectFieldsLargestFirst(const TMap& map, const std::vector<TArea>& areas) {
    std::vector<int> seen;
    std::size_t previous = SIZE_MAX;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const TArea& area = areas[i];
        EXPECT_EQ(area.Name, std::to_string(i + 1));
        int region = -1;
        if constexpr (std::is_same_v<TArea, pd2c::TPhaseArea>) {
            region = map.RegionAt({area.SeedX, area.SeedY});
        } else {
            region = map.RegionAt({area.SeedA, area.SeedB});
        }
        ASSERT_GE(region, 0) << area.Name;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), region), 0) << area.Name;
        seen.push_back(region);
        const std::size_t pixels = map.Regions()[static_cast<std::size_t>(region)].Pixels;
        EXPECT_LE(pixels, previous);
        previous = pixels;
    }
}

// A eutectic traced by hand: two liquidus branches and the eutectic line, plus an empty
// dataset the digitizer starts every project with.
TWpdProject Eutectic() {
    TWpdProject project;
    project.Axes = {XYAxes("XY")};
    project.Datasets = {
        Dataset("Default Dataset", 0, {}),
        Dataset("Liquidus A", 0, {{0.4, 1412}, {20, 1200}, {40, 1003.5}}),
        Dataset("Liquidus B", 0, {{40, 1003.5}, {70, 1250}, {99.5, 1381}}),
        Dataset("Eutectic", 0, {{0.4, 1003.5}, {99.5, 1003.5}}),
    };
    return project;
}

TEST(WpdImport, XYAxesGiveABinaryDiagramWithRoundedLimitsAndSeededFields) {
    const auto diagram =
        std::get<pddata::TBinaryDiagram>(ImportWpdProject(Eutectic(), {}, "fig.json"));
    // Points from 0.4 to 99.5 % and 1003.5 to 1412 °C: steps of 10 % and 50 °C.
    EXPECT_EQ(diagram.CAxisStep, 10);
    EXPECT_EQ(diagram.LowCLimit, 0);
    EXPECT_EQ(diagram.HighCLimit, 100);
    EXPECT_EQ(diagram.TAxisStep, 50);
    // 1000 would lie a few pixels below the eutectic, which would snap onto it.
    EXPECT_EQ(diagram.LowTLimit, 950);
    EXPECT_EQ(diagram.HighTLimit, 1450);
    EXPECT_EQ(diagram.TUnits, pd::tuC);
    ASSERT_EQ(diagram.Boundaries.size(), 3u);
    // Ends a click short of the frame are snapped onto it, so that the fields close.
    ExpectLine(diagram.Boundaries[0], {{0, 1412}, {20, 1200}, {40, 1003.5f}});
    ExpectLine(diagram.Boundaries[1], {{40, 1003.5f}, {70, 1250}, {100, 1381}});
    ExpectLine(diagram.Boundaries[2], {{0, 1003.5f}, {100, 1003.5f}});
    EXPECT_EQ(diagram.Description,
              "Imported from a digitizer project, axes \"XY\". Boundaries in order: "
              "1 \"Liquidus A\", 2 \"Liquidus B\", 3 \"Eutectic\". Datasets of fewer than 2 "
              "points, not imported: \"Default Dataset\".");
    // Every region the lines form is a field, the largest first, its seed inside it.
    const pdedit::TRegionMap map(diagram);
    ASSERT_EQ(diagram.Areas.size(), map.Regions().size());
    // Liquid, the two two-phase triangles and the solid below the eutectic.
    ASSERT_EQ(diagram.Areas.size(), 4u);
    ExpectFieldsLargestFirst(map, diagram.Areas);
    // The liquid above both branches is the largest.
    EXPECT_GT(diagram.Areas[0].SeedY, 1250);
}

TEST(WpdImport, SwapsAxesAndHoldsPointsWithinTheLimits) {
    TWpdProject project;
    project.Axes = {XYAxes("XY")};
    // Temperature on x, composition on y; one point a little past 100 %, one below 0 °C.
    project.Datasets = {Dataset("Solvus", 0, {{-3, 10}, {400, 55}, {600, 100.7}})};
    TWpdImportOptions options;
    options.SwapAxes = true;
    const auto diagram =
        std::get<pddata::TBinaryDiagram>(ImportWpdProject(project, options, "fig.json"));
    EXPECT_EQ(diagram.LowCLimit, 10);
    EXPECT_EQ(diagram.HighCLimit, 100);
    EXPECT_EQ(diagram.TAxisStep, 100);
    EXPECT_EQ(diagram.LowTLimit, 0);
    EXPECT_EQ(diagram.HighTLimit, 600);
    ExpectLine(diagram.Boundaries[0], {{10, 0}, {55, 400}, {100, 600}});
}

TEST(WpdImport, TernaryAxesTakeTheCornerOrderAndTheRange) {
    struct Case {
        const char* corners;
        bool range100;
        std::vector<std::vector<double>> values;
        std::vector<std::pair<float, float>> expected;  // A, B in percent
    };
    const Case cases[] = {
        {"ABC", true, {{20, 30, 50}, {60, 40, 0}}, {{20, 30}, {60, 40}}},
        {"ABC", false, {{0.2, 0.3, 0.5}, {0.6, 0.4, 0}}, {{20, 30}, {60, 40}}},
        {"BCA", false, {{0.2, 0.3, 0.5}}, {{50, 20}}},
        {"cab", true, {{20, 30, 50}}, {{30, 50}}},
        {"CBA", true, {{20, 30, 50}}, {{50, 30}}},
        // Slightly off the triangle, as a click past a corner reads: held inside it.
        {"ABC", true, {{-1, 70, 31}, {60.5, 40.5, -1}}, {{0, 70}, {59.901, 40.099}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.corners) + (c.range100 ? " 0-100" : " 0-1"));
        TWpdProject project;
        project.Axes = {TernaryAxes("Tri", c.range100)};
        std::vector<std::vector<double>> values = c.values;
        if (values.size() == 1) {
            values.push_back({c.range100 ? 100.0 : 1.0, 0, 0});
        }
        project.Datasets = {Dataset("Line", 0, values)};
        TWpdImportOptions options;
        options.Corners = *pdedit::ParseCornerOrder(c.corners);
        const auto diagram =
            std::get<pddata::TTernaryDiagram>(ImportWpdProject(project, options, "fig.json"));
        ASSERT_EQ(diagram.Boundaries.size(), 1u);
        const auto& line = diagram.Boundaries[0];
        for (const auto& p : line) {
            EXPECT_LE(static_cast<double>(p.A) + static_cast<double>(p.B), 100.0);
        }
        ExpectLine(std::vector(line.begin(), line.begin() + static_cast<long>(c.expected.size())),
                   c.expected);
    }
    EXPECT_FALSE(pdedit::ParseCornerOrder("ABB"));
    EXPECT_FALSE(pdedit::ParseCornerOrder("AB"));
}

// Two lines cut off the corners A and B, digitized a click short of the triangle's sides: their
// ends are snapped onto the sides, and the three regions become fields "1", "2", "3", the
// largest first, each seeded inside its own region.
TEST(WpdImport, TernaryImportsSnapTheirLineEndsAndSeedTheirFields) {
    TWpdProject project;
    project.Axes = {TernaryAxes("Tri", true)};
    project.Datasets = {
        Dataset("Corner A", 0, {{49.85, 49.85, 0.3}, {60, 20, 20}, {50, 0.3, 49.7}}),
        Dataset("Corner B", 0, {{0.3, 50, 49.7}, {30, 69.8, 0.2}})};
    const auto diagram =
        std::get<pddata::TTernaryDiagram>(ImportWpdProject(project, {}, "fig.json"));
    ASSERT_EQ(diagram.Boundaries.size(), 2u);
    const auto& cornerA = diagram.Boundaries[0];
    const auto& cornerB = diagram.Boundaries[1];
    EXPECT_EQ(static_cast<double>(cornerA.front().A) + cornerA.front().B, 100.0);
    EXPECT_EQ(cornerA.back().B, 0);
    EXPECT_EQ(cornerB.front().A, 0);
    EXPECT_EQ(static_cast<double>(cornerB.back().A) + cornerB.back().B, 100.0);
    const pdedit::TTernaryRegionMap map(diagram);
    // Where a line leaves a side at a shallow angle, the raster may leave a pocket of a pixel
    // or two between them: no field.
    ASSERT_GE(map.Regions().size(), 3u);
    for (const pdedit::TRegion& region : map.Regions()) {
        EXPECT_TRUE(region.Pixels >= 10000 || region.Pixels < pdedit::TinyFieldPixels);
    }
    ASSERT_EQ(diagram.Areas.size(), 3u);
    ExpectFieldsLargestFirst(map, diagram.Areas);
    for (const pd3c::TTernaryArea& area : diagram.Areas) {
        EXPECT_EQ(area.TPointCount, 0);
    }
    // The middle of the triangle is the largest field.
    EXPECT_LT(diagram.Areas[0].SeedA, 50);
    EXPECT_LT(diagram.Areas[0].SeedB, 50);
}

// The automatic extraction hands its points over in scan order; they are put in order along
// the line, and a dataset clicked by hand keeps its order even where it doubles back.
TEST(WpdImport, AutomaticDatasetsAreOrderedAlongTheLine) {
    std::vector<std::vector<double>> arc;
    for (int i = 0; i <= 40; ++i) {
        const double angle = 3.14159265358979 * i / 40;
        arc.push_back({50 - 40 * std::cos(angle), 200 + 600 * std::sin(angle)});
    }
    std::vector<std::vector<double>> scanned = arc;
    std::shuffle(scanned.begin(), scanned.end(), std::mt19937(7));
    const std::vector<std::vector<double>> zigzag = {{10, 300}, {60, 400}, {20, 500}, {90, 600}};
    TWpdProject project;
    project.Axes = {XYAxes("XY")};
    project.Datasets = {Dataset("Dome", 0, scanned, true), Dataset("Clicked", 0, zigzag)};
    const auto diagram =
        std::get<pddata::TBinaryDiagram>(ImportWpdProject(project, {}, "fig.json"));
    const auto& dome = diagram.Boundaries[0];
    ASSERT_EQ(dome.size(), arc.size());
    // One end or the other: either direction is the line.
    const bool reversed = dome.front().X > 50;
    for (std::size_t i = 0; i < arc.size(); ++i) {
        const auto& expected = arc[reversed ? arc.size() - 1 - i : i];
        EXPECT_FLOAT_EQ(dome[i].X, static_cast<float>(expected[0])) << i;
        EXPECT_FLOAT_EQ(dome[i].Y, static_cast<float>(expected[1])) << i;
    }
    ExpectLine(diagram.Boundaries[1], {{10, 300}, {60, 400}, {20, 500}, {90, 600}});
}

TEST(WpdImport, RefusesAxesThatAreNotThereOrNotChosen) {
    TWpdProject project = Eutectic();
    project.Axes.push_back(TernaryAxes("Section", true));
    project.Axes.push_back({.Name = "Bars", .Type = "BarAxes", .Kind = pddata::akOther});
    project.Datasets.push_back(Dataset("Isotherm", 1, {{10, 20, 70}, {20, 20, 60}}));
    EXPECT_EQ(Refusal(project, {}),
              "fig.json: the project holds several sets of axes (\"XY\", \"Section\"); name the "
              "one to import");
    TWpdImportOptions options;
    options.Axes = "Bars";
    EXPECT_EQ(Refusal(project, options),
              "fig.json: the project holds no XY or ternary axes named \"Bars\"; it holds \"XY\", "
              "\"Section\"");
    options.Axes = "Section";
    const auto ternary = ImportWpdProject(project, options, "fig.json");
    ASSERT_TRUE(std::holds_alternative<pddata::TTernaryDiagram>(ternary));
    EXPECT_EQ(std::get<pddata::TTernaryDiagram>(ternary).Boundaries.size(), 1u);
    project.Datasets.pop_back();
    EXPECT_EQ(Refusal(project, options),
              "fig.json: no dataset on the axes \"Section\" holds 2 points or more");
}

TEST(WpdImport, ImportedDiagramsWriteAndReadBack) {
    const pddata::TDiagramFile diagram = ImportWpdProject(Eutectic(), {}, "fig.json");
    const std::string text = pddata::FormatDiagram(diagram);
    const auto back = std::get<pddata::TBinaryDiagram>(pddata::ParseDiagram(text, "back.json"));
    EXPECT_EQ(back.Boundaries.size(), 3u);
    EXPECT_EQ(back.Areas.size(), std::get<pddata::TBinaryDiagram>(diagram).Areas.size());
}

// A scan 400 pixels wide and high, slightly rotated: x 0..100 % and y 0..1000 °C, the x axis's
// points on the y = 0 line and the y axis's on the x = 0 line, as a figure's frame is clicked.
struct TScan {
    static pdedit::TPicturePoint Pixel(double x, double y) {
        const double u = 100 + 4 * x;
        const double v = 500 - 0.4 * y;
        return {u + 0.02 * (v - 500), v - 0.02 * (u - 100)};
    }
    static pddata::TWpdPoint Point(double x, double y) {
        const pdedit::TPicturePoint pixel = Pixel(x, y);
        return {.PixelX = pixel.X, .PixelY = pixel.Y, .Values = {x, y}};
    }
    static TWpdAxes Axes() {
        TWpdAxes axes = XYAxes("XY");
        axes.Calibration = {Point(0, 0), Point(100, 0), Point(0, 0), Point(0, 1000)};
        return axes;
    }
    static TWpdDataset Line(const std::string& name,
                            const std::vector<std::pair<double, double>>& values) {
        TWpdDataset dataset{.Name = name, .Axes = 0, .Points = {}, .Automatic = false};
        for (const auto& [x, y] : values) {
            dataset.Points.push_back(Point(x, y));
        }
        return dataset;
    }
};

// A eutectic at the lowest point digitized: the axes reach down to 0 °C, so the limits do too
// and the solid below the eutectic is a field; the picture's record places every pixel at the
// values the project stores for it.
TEST(WpdImport, TheAxesRangeBoundsTheLimitsAndTheirPointsPlaceThePicture) {
    TWpdProject project;
    project.Axes = {TScan::Axes()};
    project.Datasets = {TScan::Line("Liquidus A", {{0, 900}, {20, 780}, {40, 600}}),
                        TScan::Line("Liquidus B", {{40, 600}, {70, 700}, {100, 820}}),
                        TScan::Line("Eutectic", {{0, 600}, {100, 600}})};
    for (const bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "swapped" : "as stored");
        TWpdProject stored = project;
        if (swap) {
            for (auto* points : {&stored.Axes[0].Calibration, &stored.Datasets[0].Points,
                                 &stored.Datasets[1].Points, &stored.Datasets[2].Points}) {
                for (pddata::TWpdPoint& point : *points) {
                    std::swap(point.Values[0], point.Values[1]);
                }
            }
        }
        TWpdImportOptions options;
        options.SwapAxes = swap;
        options.Picture = "fig.background.png";
        const auto diagram =
            std::get<pddata::TBinaryDiagram>(ImportWpdProject(stored, options, "fig.json"));
        EXPECT_EQ(diagram.LowTLimit, 0);
        EXPECT_EQ(diagram.HighTLimit, 1000);
        EXPECT_EQ(diagram.LowCLimit, 0);
        EXPECT_EQ(diagram.HighCLimit, 100);
        ExpectLine(diagram.Boundaries[2], {{0, 600}, {100, 600}});
        EXPECT_EQ(diagram.Areas.size(), 4u);
        ASSERT_TRUE(diagram.Background);
        EXPECT_EQ(diagram.Background->Picture, "fig.background.png");
        ASSERT_EQ(diagram.Background->Calibration.size(), 4u);
        const pdedit::TCalibration calibration =
            pdedit::FitCalibration(pdedit::CalibrationPoints(*diagram.Background));
        EXPECT_LT(calibration.RmsResidual, 1e-6);
        for (const auto& [x, y] : {std::pair{20.0, 780.0}, {70.0, 700.0}, {55.5, 123.0}}) {
            const pdedit::TDataPoint at = calibration.Map.ToData(TScan::Pixel(x, y));
            EXPECT_NEAR(at.C, x, 1e-6);
            EXPECT_NEAR(at.T, y, 1e-6);
        }
    }
    // Without a picture there is no record; on a log axis the picture comes without its points.
    EXPECT_FALSE(
        std::get<pddata::TBinaryDiagram>(ImportWpdProject(project, {}, "fig.json")).Background);
    project.Axes[0].LogY = true;
    TWpdImportOptions options;
    options.Picture = "fig.background.png";
    const auto logarithmic =
        std::get<pddata::TBinaryDiagram>(ImportWpdProject(project, options, "fig.json"));
    ASSERT_TRUE(logarithmic.Background);
    EXPECT_TRUE(logarithmic.Background->Calibration.empty());
}

TEST(WpdImport, TernaryCornersPlaceThePictureInTheCornerOrder) {
    // Corners at these pixels; a point's pixel is the corners' pixels weighted by its values.
    const std::array<pdedit::TPicturePoint, 3> corners = {{{100, 500}, {500, 500}, {300, 154}}};
    const auto pixel = [&corners](const std::vector<double>& v) {
        const double sum = v[0] + v[1] + v[2];
        pdedit::TPicturePoint p;
        for (std::size_t i = 0; i < 3; ++i) {
            p.X += corners[i].X * v[i] / sum;
            p.Y += corners[i].Y * v[i] / sum;
        }
        return p;
    };
    TWpdProject project;
    project.Axes = {TernaryAxes("Tri", false)};
    for (std::size_t i = 0; i < 3; ++i) {
        std::vector<double> values(3, 0.0);
        values[i] = 1;
        project.Axes[0].Calibration.push_back(
            {.PixelX = corners[i].X, .PixelY = corners[i].Y, .Values = values});
    }
    project.Datasets = {Dataset("Line", 0, {{0.2, 0.3, 0.5}, {0.6, 0.4, 0}})};
    for (const char* order : {"ABC", "BCA", "CBA"}) {
        SCOPED_TRACE(order);
        TWpdImportOptions options;
        options.Corners = *pdedit::ParseCornerOrder(order);
        options.Picture = "tri.background.png";
        const auto diagram =
            std::get<pddata::TTernaryDiagram>(ImportWpdProject(project, options, "fig.json"));
        ASSERT_TRUE(diagram.Background);
        ASSERT_EQ(diagram.Background->Calibration.size(), 3u);
        const pdedit::TCalibration calibration =
            pdedit::FitCalibration(pdedit::CalibrationPoints(*diagram.Background));
        const std::vector<double> values = {0.1, 0.25, 0.65};
        const pdedit::TDataPoint at = calibration.Map.ToData(pixel(values));
        const std::string_view names(order);
        EXPECT_NEAR(at.C, 100 * values[names.find('A')], 1e-6);
        EXPECT_NEAR(at.T, 100 * values[names.find('B')], 1e-6);
    }
}

}  // namespace
