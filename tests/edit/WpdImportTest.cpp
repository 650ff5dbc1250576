#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "data/DiagramFile.h"
#include "data/WpdProject.h"
#include "edit/Regions.h"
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
    std::size_t previous = SIZE_MAX;
    for (std::size_t i = 0; i < diagram.Areas.size(); ++i) {
        const pd2c::TPhaseArea& area = diagram.Areas[i];
        EXPECT_EQ(area.Name, std::to_string(i + 1));
        const int region = map.RegionAt({area.SeedX, area.SeedY});
        ASSERT_GE(region, 0) << area.Name;
        const std::size_t pixels = map.Regions()[static_cast<std::size_t>(region)].Pixels;
        EXPECT_LE(pixels, previous);
        previous = pixels;
    }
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
        EXPECT_TRUE(diagram.Areas.empty());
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

}  // namespace
