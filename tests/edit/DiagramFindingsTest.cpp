/*
 * Tests the diagram checker: a sound binary diagram yields no findings, and each fault made in it
 * is found with the right kind, subject, text and place. A finding names its boundary and field,
 * and for a leak it gives the point on the line that an end misses. FindingLine turns a finding
 * into one line of text with the file name, subject, text and place in the diagram's units. The
 * shipped binary diagram must be clean, and a ternary sample's temperature-point warnings come
 * through as findings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "data/DiagramFile.h"
#include "edit/DiagramFindings.h"
#include "edit/Regions.h"

namespace {

using namespace pdedit;

// The data folder comes from the PD_DATA_DIR macro.
const std::filesystem::path DataDir = PD_DATA_DIR;

// A sound diagram on C 0..100, T 0..1000 (a grid pixel is 0.1 % by 4/3 degrees): a horizontal
// line from frame to frame at 500 (boundary 1), and under it a vertical one at C 50 from that
// line down to the frame (boundary 2), with a seed in each of the three regions.
pddata::TBinaryDiagram Sound() {
    pddata::TBinaryDiagram d;
    d.LowTLimit = 0;
    d.HighTLimit = 1000;
    // Boundary 2 starts exactly on boundary 1 at C 50, T 500, so the lower half splits into two
    // closed regions.
    d.Boundaries = {{{0, 500}, {100, 500}}, {{50, 500}, {50, 0}}};
    d.Areas = {{.Name = "Жидкость", .SeedX = 50, .SeedY = 800},
               {.Name = "Left", .TwoPhase = true, .SeedX = 25, .SeedY = 250},
               {.Name = "Right", .SeedX = 75, .SeedY = 250}};
    return d;
}

// One broken variant of the sound diagram and the finding it must produce.
struct TBroken {
    const char* Name;
    std::function<void(pddata::TBinaryDiagram&)> Break;
    TFindingKind Kind;
    std::string Subject;
    TDataPoint Place;
    // Kinds that follow from the fault itself (a seed moved off its region leaves the region
    // without one); any other kind found is a false alarm.
    std::set<TFindingKind> Also = {};
    std::string Text = "";  // a part of the text, where it says something of its own
};

TEST(DiagramFindings, TheSoundDiagramIsClean) {
    EXPECT_TRUE(CheckBinary(Sound()).empty());
}

// A fault made by adding a line.
std::function<void(pddata::TBinaryDiagram&)> Adding(std::vector<pd2c::TSplinePoint> line) {
    return [line](pddata::TBinaryDiagram& d) { d.Boundaries.push_back(line); };
}

TEST(DiagramFindings, EachFaultIsFoundNamedAndPlaced) {
    // At 0.75 pixel per degree and 10 pixels per percent, moving boundary 2's top from 500 to 490
    // opens a gap of 7.5 pixels. An end at T 497.5 runs 2.5 · 0.75 ≈ 1.9 pixels past boundary 1,
    // and C 99.7 stops 3 pixels short of the frame. The self-crossing polyline's first and third
    // segments cross at C 20, T 800.
    const TBroken table[] = {
        {"a region without seed",
         [](auto& d) { d.Areas.pop_back(); },
         fkRegionWithoutSeed,
         "region",
         {75, 250},
         {},
         "no seed"},
        {"a gap of 7.5 pixels between a line's end and another line",
         [](auto& d) { d.Boundaries[1].front().Y = 490; },
         fkLeak,
         "field \"Left\"",
         {50, 490},
         {},
         "into field \"Right\""},
        {"a seed on a line",
         [](auto& d) { d.Areas[2].SeedY = 500; },
         fkSeedOnLine,
         "field \"Right\"",
         {75, 500},
         {fkRegionWithoutSeed},
         "on a line"},
        {"a seed on the frame",
         [](auto& d) { d.Areas[2].SeedX = 99.95f; },
         fkSeedOnLine,
         "field \"Right\"",
         {99.95, 250},
         {fkRegionWithoutSeed},
         "on the frame"},
        {"a seed on a limit",
         [](auto& d) { d.Areas[0].SeedY = 1000; },
         fkSeedOutside,
         "field \"Жидкость\"",
         {50, 1000},
         {fkRegionWithoutSeed}},
        {"a seed beyond a limit",
         [](auto& d) { d.Areas[0].SeedY = 1500; },
         fkSeedOutside,
         "field \"Жидкость\"",
         {50, 1500},
         {fkRegionWithoutSeed}},
        {"a dangling end 1.5 pixels short of a line",
         Adding({{20, 900}, {20, 502}}),
         fkShortEnd,
         "boundary 3",
         {20, 502},
         {},
         "ends 1.5 pixels short of boundary 1"},
        {"an end running 1.9 pixels past a line",
         Adding({{20, 900}, {20, 497.5f}}),
         fkShortEnd,
         "boundary 3",
         {20, 497.5},
         {},
         "ends 1.9 pixels past boundary 1"},
        {"an end 3 pixels short of the frame",
         Adding({{20, 900}, {99.7f, 900}}),
         fkShortEnd,
         "boundary 3",
         {99.7, 900},
         {},
         "short of the frame"},
        {"a polyline that crosses itself",
         Adding({{10, 900}, {30, 700}, {30, 900}, {10, 700}}),
         fkSelfCrossing,
         "boundary 3",
         {20, 800},
         {fkRegionWithoutSeed},
         "crosses itself"},
        {"a tiny corner field",
         Adding({{0, 6}, {1.5f, 0}}),
         fkTinyField,
         "region",
         {0.3, 3},
         {},
         "field of 9 pixels"},
    };
    for (const TBroken& row : table) {
        pddata::TBinaryDiagram diagram = Sound();
        row.Break(diagram);
        const std::vector<TFinding> findings = CheckBinary(diagram);
        const auto found = std::find_if(findings.begin(), findings.end(),
                                        [&](const TFinding& f) { return f.Kind == row.Kind; });
        // A missing kind stops the test, because the checks below read the found entry.
        ASSERT_NE(found, findings.end()) << row.Name;
        EXPECT_EQ(found->Subject, row.Subject) << row.Name;
        EXPECT_NE(found->Text.find(row.Text), std::string::npos) << row.Name << ": " << found->Text;
        const TRegionMap map(diagram);
        // A place may be off by up to three grid pixels along each axis, converted to diagram
        // units through the region map.
        EXPECT_NEAR(found->Place.C, row.Place.C, 3 * map.CPerPixel()) << row.Name;
        EXPECT_NEAR(found->Place.T, row.Place.T, 3 * map.TPerPixel()) << row.Name;
        for (const TFinding& f : findings) {
            // Every other finding must be of the row's kind or listed in Also; otherwise it counts
            // as a false alarm and is printed as FindingLine writes it.
            EXPECT_TRUE(f.Kind == row.Kind || row.Also.count(f.Kind) == 1)
                << row.Name << ": " << FindingLine("diagram.json", f);
        }
    }
}

TEST(DiagramFindings, ALeakShowsItsGap) {
    pddata::TBinaryDiagram diagram = Sound();
    diagram.Boundaries[1].front().Y = 490;
    const std::vector<TFinding> findings = CheckBinary(diagram);
    // The gap is the only fault, so exactly one finding comes back. Boundary and Area count from
    // zero: boundary 1 is the vertical line and area 1 is field "Left".
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Boundary, 1);
    EXPECT_EQ(findings[0].Area, 1);
    ASSERT_TRUE(findings[0].Other.has_value());
    // The line the end misses, straight above it.
    EXPECT_NEAR(findings[0].Other->C, 50, 0.01);
    EXPECT_NEAR(findings[0].Other->T, 500, 0.01);
}

// Its lines end exactly on other lines and on the frame.
TEST(DiagramFindings, TheShippedDiagramIsClean) {
    const auto records = pddata::ReadDiagramFile(DataDir / "SiO2-Al2O3.json");
    for (const TFinding& f : CheckDiagramFile(records)) {
        ADD_FAILURE() << FindingLine("SiO2-Al2O3.json", f);
    }
}

// Ternary diagrams keep the temperature points' warnings, placed at the first point concerned.
TEST(DiagramFindings, TernaryWarningsBecomeFindings) {
    // std::get throws if the file holds a binary diagram instead.
    auto records =
        std::get<pddata::TTernaryDiagram>(pddata::ReadDiagramFile(DataDir / "ternary-sample.json"));
    EXPECT_TRUE(CheckDiagramFile(records).empty());
    // Two faults, a point moved out of field 0 and field 2's count raised to 5, give one finding
    // each, in field order.
    records.Areas[0].TPoints[2] = {38, 18, 1551};  // into the neighbouring field
    records.Areas[2].TPointCount = 5;
    const std::vector<TFinding> findings = CheckDiagramFile(records);
    ASSERT_EQ(findings.size(), 2u);
    for (const TFinding& f : findings) {
        EXPECT_EQ(f.Kind, fkTernaryPoints);
    }
    EXPECT_EQ(findings[0].Area, 0);
    EXPECT_EQ(findings[0].Subject, "field \"" + records.Areas[0].Name + "\"");
    EXPECT_EQ(findings[0].Place, (TDataPoint{38, 18}));
    EXPECT_NE(findings[0].Details.find("точка 3 (A 38, B 18, 1551 °C) лежит вне поля"),
              std::string::npos);
    // FindingLine joins the file, subject and text, then adds the place with A and B in percent.
    EXPECT_EQ(FindingLine("t.json", findings[0]), "t.json: field \"" + records.Areas[0].Name +
                                                      "\": " + findings[0].Text +
                                                      " (A 38 %, B 18 %)");
    const pd3c::TTernaryTPoint& first = records.Areas[2].TPoints[0];
    EXPECT_EQ(findings[1].Area, 2);
    // Field 2's finding sits at its first temperature point.
    EXPECT_EQ(findings[1].Place, (TDataPoint{first.A, first.B}));

    // A field without points is placed at its seed.
    records.Areas[1].TPointCount = 0;
    const std::vector<TFinding> none = CheckDiagramFile(records);
    const auto unpointed =
        std::find_if(none.begin(), none.end(), [](const TFinding& f) { return f.Area == 1; });
    ASSERT_NE(unpointed, none.end());
    EXPECT_EQ(unpointed->Place, (TDataPoint{records.Areas[1].SeedA, records.Areas[1].SeedB}));
}

TEST(DiagramFindings, LinesReadPlainly) {
    pddata::TBinaryDiagram diagram = Sound();
    diagram.LowTLimit = 1400;
    diagram.HighTLimit = 2100;
    diagram.TUnits = pd::tuC;
    diagram.Boundaries = {};
    diagram.Areas = {{.Name = "Жидкость", .SeedX = 12.5, .SeedY = 1585}};
    // The copied area keeps the same seed, so two seeds land in one region and the fill from
    // "Жидкость" reaches "Муллит".
    diagram.Areas.push_back(diagram.Areas.front());
    diagram.Areas.back().Name = "Муллит";
    const std::vector<TFinding> findings = CheckBinary(diagram);
    ASSERT_EQ(findings.size(), 1u);
    // The place prints C in percent and T in the diagram's unit, here °C, with no trailing zeros.
    EXPECT_EQ(FindingLine("data/x.json", findings[0]),
              "data/x.json: field \"Жидкость\": two seeds in one region: the fill leaks through a "
              "gap into field \"Муллит\" (C 12.5 %, T 1585 °C)");

    diagram.TUnits = pd::tuK;
    diagram.LowTLimit = 1000;
    diagram.HighTLimit = 1100;
    diagram.Areas = {{.Name = "A", .SeedX = 3.4f, .SeedY = 1050.4f}};
    // The seed lies exactly on the horizontal line at T 1050.4, so it is reported as lying on a
    // line, and its temperature prints in K.
    diagram.Boundaries = {{{0, 1050.4f}, {100, 1050.4f}}};
    const std::vector<TFinding> after = CheckBinary(diagram);
    const auto onLine = std::find_if(after.begin(), after.end(),
                                     [](const TFinding& f) { return f.Kind == fkSeedOnLine; });
    ASSERT_NE(onLine, after.end());
    EXPECT_EQ(FindingLine("k.json", *onLine),
              "k.json: field \"A\": seed lies on a line (C 3.4 %, T 1050.4 K)");
}

}  // namespace
