/*
 * Checks naming phase fields on a document split into an upper and a lower region. NameField
 * either adds an area seeded in the middle of the clicked region, or renames the area whose seed
 * already lies there. Refusals throw EEdit and leave the document as it was, and ReseedFields
 * moves seeds to the interior point the region map gives. CheckBinary is used to see whether any
 * region is left without a seed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/DiagramFile.h"
#include "edit/DiagramFindings.h"
#include "edit/Fields.h"
#include "edit/Regions.h"

namespace {

using namespace pdedit;

// C 0..100, T 0..1000, split by a line at T 500; the upper region is named, the lower not.
TEditDocument TwoRegions() {
    TEditDocument document;
    document.Diagram.LowTLimit = 0;
    document.Diagram.HighTLimit = 1000;
    // The seed (10, 990) lies in the region above the line at T 500.
    document.Diagram.Areas = {{.Name = "Жидкость", .SeedX = 10, .SeedY = 990}};
    document.Lines = {{.Points = {{0, 500}, {100, 500}}, .Smooth = false}};
    return document;
}

TEST(Fields, NamingAnUnnamedRegionSeedsItInItsMiddle) {
    TEditDocument document = TwoRegions();
    // (90, 20) lies in the lower region, which has no area yet, so an area is appended.
    NameField(document, {90, 20},
              {.Name = "α + β", .TwoPhase = true, .Phase1 = "α", .Phase2 = "β"});
    ASSERT_EQ(document.Diagram.Areas.size(), 2u);
    const pd2c::TPhaseArea& added = document.Diagram.Areas[1];
    EXPECT_EQ(added.Name, "α + β");
    EXPECT_TRUE(added.TwoPhase);
    EXPECT_EQ(added.Phase1Name, "α");
    EXPECT_EQ(added.Phase2Name, "β");
    const TRegionMap map(document);
    // The middle of the lower region, C 0..100 by T 0..500, is (50, 250); the seed may be off by
    // up to two of the region map's pixels.
    EXPECT_NEAR(added.SeedX, 50, 2 * map.CPerPixel());
    EXPECT_NEAR(added.SeedY, 250, 2 * map.TPerPixel());
    // Once both regions are seeded, CheckBinary reports nothing.
    EXPECT_TRUE(CheckBinary(ToRecords(document)).empty());
}

TEST(Fields, NamingANamedRegionRenamesItsField) {
    TEditDocument document = TwoRegions();
    // (50, 700) lies in the upper region, whose area 0 is renamed rather than a second area added.
    NameField(document, {50, 700}, {.Name = "Расплав"});
    ASSERT_EQ(document.Diagram.Areas.size(), 1u);
    EXPECT_EQ(document.Diagram.Areas[0].Name, "Расплав");
    // The new name carries no phases, so TwoPhase is cleared along with the rename.
    EXPECT_FALSE(document.Diagram.Areas[0].TwoPhase);
    EXPECT_EQ(document.Diagram.Areas[0].SeedX, 10);  // the seed stays where it was
}

TEST(Fields, RefusalsLeaveTheDocumentAsItWas) {
    struct TCase {
        const char* Name;
        TDataPoint At;
        TFieldName Field;
        std::function<void(TEditDocument&)> Prepare = [](TEditDocument&) {};
    };
    const std::string longest(pd::MaxAreaNameLength, 'x');
    std::string cyrillic;  // 26 characters, 52 bytes
    // Appends MaxAreaNameLength + 1 letters of two bytes each, one character over the limit.
    for (std::size_t i = 0; i <= pd::MaxAreaNameLength; ++i) {
        cyrillic += "ж";
    }
    const TCase cases[] = {
        {"on a line", {50, 500}, {.Name = "A"}},
        {"on the frame", {0, 200}, {.Name = "A"}},
        {"outside the limits", {50, 1200}, {.Name = "A"}},
        {"an empty name", {50, 200}, {.Name = ""}},
        {"a name too long", {50, 200}, {.Name = cyrillic}},
        {"a phase's name too long",
         {50, 200},
         {.Name = "A", .TwoPhase = true, .Phase1 = longest + "x"}},
        {"phases of a single-phase field", {50, 200}, {.Name = "A", .Phase1 = "α"}},
        {"one field too many",
         {50, 200},
         {.Name = "A"},
         [](TEditDocument& d) { d.Diagram.Areas.resize(pd::MaxAreas, d.Diagram.Areas[0]); }},
    };
    for (const TCase& c : cases) {
        TEditDocument document = TwoRegions();
        c.Prepare(document);
        const TEditDocument before = document;
        EXPECT_THROW(NameField(document, c.At, c.Field), EEdit) << c.Name;
        EXPECT_TRUE(SameDocument(document, before)) << c.Name;
    }
    // The limits themselves are taken, counted in characters.
    TEditDocument document = TwoRegions();
    NameField(document, {50, 200},
              {.Name = cyrillic.substr(2), .TwoPhase = true, .Phase1 = longest, .Phase2 = longest});
    EXPECT_EQ(document.Diagram.Areas.size(), 2u);
}

TEST(Fields, RemovingAFieldUnnamesItsRegion) {
    TEditDocument document = TwoRegions();
    NameField(document, {50, 200}, {.Name = "B"});
    // Removes the upper region's area, so B at index 0 is the only one left.
    RemoveField(document, 0);
    ASSERT_EQ(document.Diagram.Areas.size(), 1u);
    EXPECT_EQ(document.Diagram.Areas[0].Name, "B");
    const std::vector<TFinding> findings = CheckBinary(ToRecords(document));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Kind, fkRegionWithoutSeed);
    // The finding points into the upper region, the one now without a seed.
    EXPECT_GT(findings[0].Place.T, 500);
    // Only one area remains, so index 1 is not there.
    EXPECT_THROW(RemoveField(document, 1), EEdit);
}

TEST(Fields, ReseedingMovesSeedsToTheMiddleOfTheirRegions) {
    TEditDocument document = TwoRegions();
    // A seed on the high T limit, which lies in no region.
    document.Diagram.Areas.push_back({.Name = "outside", .SeedX = 50, .SeedY = 1000});
    // Tilting the line to T 700 at C 100 brings it close to the seed (10, 990), but the seed stays
    // in the upper region.
    document.Lines[0].Points = {{0, 300}, {100, 700}};  // the line moved close to the seed
    ReseedFields(document);
    const TRegionMap map(document);
    const pd2c::TPhaseArea& moved = document.Diagram.Areas[0];
    const int region = map.RegionAt({moved.SeedX, moved.SeedY});
    ASSERT_GE(region, 0);
    const TDataPoint interior = map.Regions()[static_cast<std::size_t>(region)].Interior;
    EXPECT_FLOAT_EQ(moved.SeedX, static_cast<float>(interior.C));
    EXPECT_FLOAT_EQ(moved.SeedY, static_cast<float>(interior.T));
    // The interior point lies well away from the region's edges.
    EXPECT_GT(map.Regions()[static_cast<std::size_t>(region)].Depth, 100);
    // A seed in no region stays.
    EXPECT_EQ(document.Diagram.Areas[1].SeedY, 1000);
}

}  // namespace
