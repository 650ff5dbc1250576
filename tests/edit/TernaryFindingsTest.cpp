#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "data/DiagramFile.h"
#include "edit/DiagramFindings.h"

namespace {

using namespace pdedit;

const std::filesystem::path DataDir = PD_DATA_DIR;

pddata::TTernaryDiagram Sample() {
    return std::get<pddata::TTernaryDiagram>(
        pddata::ReadDiagramFile(DataDir / "ternary-sample.json"));
}

std::string Lines(const std::vector<TFinding>& findings) {
    std::string text;
    for (const TFinding& f : findings) {
        text += FindingText(f) + "\n";
    }
    return text;
}

TEST(TernaryFindings, TheShippedSampleIsClean) {
    const std::vector<TFinding> findings = CheckDiagramFile(Sample());
    EXPECT_TRUE(findings.empty()) << Lines(findings);
}

TEST(TernaryFindings, EachFaultOfABrokenSampleIsFoundNamedAndPlaced) {
    const struct {
        const char* Name;
        std::function<void(pddata::TTernaryDiagram&)> Break;
        TFindingKind Kind;
        std::string Subject;
        TDataPoint Place;
        // Kinds that follow from the fault itself; any other kind found is a false alarm.
        std::set<TFindingKind> Also = {};
        std::string Where = "";
    } table[] = {
        // The line between A and B primary stops at (50, 41.25), 3.75 % of A and B short of
        // the side without C: the fills run into each other through the gap, and the points of
        // one field lie in the other's colour. The place is told to a pixel of the grid.
        {"a line end removed",
         [](auto& d) {
             d.Boundaries[0].back() = {50, 41.25f};
         },
         fkLeak,
         "field \"A primary\"",
         {50, 41.25},
         {fkTernaryPoints},
         "A 50 %, B 41.2 %"},
        {"a line end just short of the side",
         [](auto& d) {
             d.Boundaries[1].back() = {0.2f, 39.9f};
         },
         fkShortEnd,
         "boundary 2",
         {0.2, 39.9},
         // 1.7 pixels of the grid are gap enough to leak through.
         {fkLeak, fkTernaryPoints}},
        {"a field's points removed",
         [](auto& d) { d.Areas[1].TPointCount = 0; },
         fkNoTPoints,
         "field \"B primary\"",
         {22.5, 53.75},
         // The polynomial method's count of points says so too.
         {fkTernaryPoints}},
        {"a seed on a line",
         [](auto& d) {
             d.Areas[2].SeedA = 42.5f;
             d.Areas[2].SeedB = 15;
         },
         fkSeedOnLine,
         "field \"C primary\"",
         {42.5, 15},
         {fkRegionWithoutSeed, fkTernaryPoints}},
        {"a seed on a side",
         [](auto& d) { d.Areas[2].SeedB = 0; },
         fkSeedOutside,
         "field \"C primary\"",
         {21.25, 0},
         {fkRegionWithoutSeed, fkTernaryPoints}},
        {"a seed in another field",
         [](auto& d) { d.Areas[2].SeedA = 70; },
         fkLeak,
         "field \"A primary\"",
         {70, 17.5},
         {fkRegionWithoutSeed, fkTernaryPoints}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.Name);
        pddata::TTernaryDiagram d = Sample();
        c.Break(d);
        const std::vector<TFinding> findings = CheckTernary(d);
        const auto found = std::find_if(findings.begin(), findings.end(),
                                        [&](const TFinding& f) { return f.Kind == c.Kind; });
        ASSERT_NE(found, findings.end()) << Lines(findings);
        EXPECT_EQ(found->Subject, c.Subject);
        EXPECT_NEAR(found->Place.C, c.Place.C, 0.2);
        EXPECT_NEAR(found->Place.T, c.Place.T, 0.2);
        if (!c.Where.empty()) {
            EXPECT_EQ(found->Where, c.Where);
        }
        for (const TFinding& f : findings) {
            EXPECT_TRUE(f.Kind == c.Kind || c.Also.contains(f.Kind)) << FindingText(f);
        }
    }
}

}  // namespace
