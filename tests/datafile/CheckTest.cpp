/*
 * Checks that CheckDiagram warns about what would make a ternary diagram's temperature method
 * fail, and gives no warnings for the shipped files. Each case reads the shipped ternary file
 * afresh, edits one area's temperature points and runs the check. It then compares the warnings in
 * order by kind, area and, where the case lists them, point indices. Every warning must also carry
 * text, and its details must quote its area's name between « and ».
 */
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <variant>
#include <vector>

#include "data/DiagramCheck.h"
#include "data/DiagramFile.h"
#include "support/ShippedDiagramFiles.h"

namespace {

using pddata::TTernaryDiagram;

// Reads the shipped ternary file on every call, so one case's edits never reach the next. std::get
// throws std::bad_variant_access if the file reads as another kind.
TTernaryDiagram Sample() {
    return std::get<TTernaryDiagram>(pddata::ReadDiagramFile(pddata_test::TernaryFile));
}

// Empties the fixed array before copying, so slots past the new count hold zeros rather than the
// old points. The count is cast to std::uint8_t, and the copy expects no more points than the
// array holds.
void SetPoints(pd3c::TTernaryArea& area, const std::vector<pd3c::TTernaryTPoint>& points) {
    area.TPoints = {};
    area.TPointCount = static_cast<std::uint8_t>(points.size());
    std::copy(points.begin(), points.end(), area.TPoints.begin());
}

// The indices 0 to n - 1, for a warning that names every point of an area: Upto(5) is {0, 1, 2, 3,
// 4}.
std::vector<int> Upto(int n) {
    std::vector<int> all(static_cast<std::size_t>(n));
    std::iota(all.begin(), all.end(), 0);
    return all;
}

// The warnings' details, one a line, for a failure's message.
std::string Listed(const std::vector<pddata::TDiagramWarning>& warnings) {
    std::string listed;
    for (const pddata::TDiagramWarning& w : warnings) {
        listed += w.Details + "\n";
    }
    return listed;
}

struct TExpected {
    pddata::TCheckKind Kind;
    int Area;
    // Empty: any points (where which sides the check names first is its own business).
    std::vector<int> Points;
};

struct TCheckCase {
    const char* Name;
    std::function<void(TTernaryDiagram&)> Edit;
    std::vector<TExpected> Expected;
};

TEST(DiagramCheck, ShippedFilesGiveNoWarnings) {
    // Compared through Listed rather than with empty(), so a failure prints each warning's
    // details.
    EXPECT_EQ(Listed(pddata::CheckDiagram(Sample())), "");
    EXPECT_TRUE(pddata::CheckDiagram(pddata::ReadDiagramFile(pddata_test::BinaryFile)).empty());
}

TEST(DiagramCheck, WarnsOfWhatMakesATemperatureMethodFail) {
    const std::vector<TCheckCase> cases = {
        {"two neighbouring points swapped",
         [](auto& d) { std::swap(d.Areas[1].TPoints[3], d.Areas[1].TPoints[4]); },
         {{pddata::ckPolygonCrosses, 1, {2, 3, 4, 5}}}},
        {"corners first, inner points after",
         [](auto& d) {
             auto& c = d.Areas[2];
             // Reorders the ten points as 0, 1, 3, 6, 2, 4, 5, 7, 8, 9. The outline then no longer
             // visits them in order around the field, and its sides cross.
             SetPoints(c, {c.TPoints[0], c.TPoints[1], c.TPoints[3], c.TPoints[6], c.TPoints[2],
                           c.TPoints[4], c.TPoints[5], c.TPoints[7], c.TPoints[8], c.TPoints[9]});
         },
         {{pddata::ckPolygonCrosses, 2, {}}}},
        {"an inner point moved into the next field",
         [](auto& d) {
             d.Areas[0].TPoints[2] = {38, 18, 1551};
         },
         {{pddata::ckPointOutside, 0, {2}}}},
        {"an inner point moved onto the field's boundary line",
         [](auto& d) {
             // A 41 lies on the field's boundary line rather than past it, as A 38 did. The case
             // expects no warning, so a point on the boundary counts as inside.
             d.Areas[0].TPoints[2] = {41, 18, 1551};
         },
         {}},
        {"five points",
         [](auto& d) { d.Areas[2].TPointCount = 5; },
         {{pddata::ckPointCount, 2, Upto(5)}}},
        {"eleven points, one on the triangle's side",
         [](auto& d) {
             auto& c = d.Areas[2];
             // copy_backward because the ranges overlap: points 1 to 9 move to slots 2 to 10, last
             // first. This frees slot 1 for a point with A 0, on the triangle's side.
             std::copy_backward(c.TPoints.begin() + 1, c.TPoints.begin() + 10,
                                c.TPoints.begin() + 11);
             c.TPoints[1] = {0, 20, 1750};
             c.TPointCount = 11;
         },
         {{pddata::ckPointCount, 2, Upto(11)}}},
        {"no points", [](auto& d) { d.Areas[1].TPointCount = 0; }, {{pddata::ckPointCount, 1, {}}}},
        {"six points on one line",
         [](auto& d) {
             SetPoints(d.Areas[0], {{60, 5, 1600},
                                    {65, 5, 1610},
                                    {70, 5, 1620},
                                    {75, 5, 1630},
                                    {80, 5, 1640},
                                    {85, 5, 1650}});
         },
         {{pddata::ckPolygonCrosses, 0, {}}, {pddata::ckSingularFit, 0, Upto(6)}}},
        {"six points in order around one circle",
         [](auto& d) {
             SetPoints(d.Areas[0], {{75, 15, 1600},
                                    {73, 19, 1610},
                                    {70, 20, 1620},
                                    {66, 18, 1630},
                                    {65, 15, 1640},
                                    {70, 10, 1650}});
         },
         {{pddata::ckSingularFit, 0, Upto(6)}}},
    };
    for (const TCheckCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTernaryDiagram diagram = Sample();
        c.Edit(diagram);
        const std::vector<pddata::TDiagramWarning> warnings = pddata::CheckDiagram(diagram);
        // ASSERT ends the case on a count mismatch before Expected is indexed past its end. The
        // listed details show what came instead.
        ASSERT_EQ(warnings.size(), c.Expected.size()) << Listed(warnings);
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            const pddata::TDiagramWarning& w = warnings[i];
            EXPECT_EQ(w.Kind, c.Expected[i].Kind) << i;
            EXPECT_EQ(w.Area, c.Expected[i].Area) << i;
            if (!c.Expected[i].Points.empty()) {
                EXPECT_EQ(w.Points, c.Expected[i].Points) << i;
            }
            EXPECT_FALSE(w.Text.empty()) << i;
            // The warning's area index is cast to size_t to pick the area whose name the details
            // must quote.
            EXPECT_NE(
                w.Details.find("«" + diagram.Areas[static_cast<std::size_t>(w.Area)].Name + "»"),
                std::string::npos)
                << w.Details;
        }
    }
}

TEST(DiagramCheck, DetailsNameThePointAsTheFileListsIt) {
    TTernaryDiagram diagram = Sample();
    // Moves point index 2 into the next field. The details number it 3, counting from one as the
    // file lists points, and give its A, its B and its temperature in °C.
    diagram.Areas[0].TPoints[2] = {38, 18, 1551};
    const std::vector<pddata::TDiagramWarning> warnings = pddata::CheckDiagram(diagram);
    ASSERT_EQ(warnings.size(), 1U) << Listed(warnings);
    EXPECT_EQ(warnings[0].Details,
              "Поле «A primary»: точка 3 (A 38, B 18, 1551 °C) лежит вне поля.");
}

}  // namespace
