/*
 * Tests naming, removing and reseeding fields, and ordering, adding, moving and deleting
 * temperature points, all on the ternary sample. TTernaryRegionMap, built from a document, lists
 * regions with an interior point and the areas in each, and answers which region holds a place.
 * OnLineOrSide treats a negative answer as no region. Places and From turn an area's points into
 * (A, B) lists and rotate them to a common head so cyclic orders compare equal. Each refusal case
 * checks that EEdit is thrown and that SameDocument still holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "data/DiagramFile.h"
#include "data/DiagramValidate.h"
#include "edit/Fields.h"
#include "edit/TemperaturePoints.h"
#include "edit/TernaryRegions.h"

namespace {

using namespace pdedit;

const std::filesystem::path DataDir = PD_DATA_DIR;

TTernaryEditDocument Sample() {
    return FromRecords(std::get<pddata::TTernaryDiagram>(
        pddata::ReadDiagramFile(DataDir / "ternary-sample.json")));
}

// Only the first TPointCount entries are read; entries past the count are ignored.
std::vector<std::pair<float, float>> Places(const pd3c::TTernaryArea& area) {
    std::vector<std::pair<float, float>> places;
    for (std::size_t i = 0; i < area.TPointCount; ++i) {
        places.emplace_back(area.TPoints[i].A, area.TPoints[i].B);
    }
    return places;
}

// The places rotated so that `head` leads: two lists in the same cyclic order become equal.
std::vector<std::pair<float, float>> From(std::vector<std::pair<float, float>> places,
                                          std::pair<float, float> head) {
    // If head is missing, find returns end and the rotate leaves the list as it was, so the
    // comparison then fails on order.
    const auto at = std::find(places.begin(), places.end(), head);
    std::rotate(places.begin(), at, places.end());
    return places;
}

bool OnLineOrSide(const TTernaryRegionMap& map, const pd3c::TTernaryTPoint& p) {
    return map.RegionAt({p.A, p.B}) < 0;
}

// With the areas cleared, naming at each sample seed creates one field per region. Each region
// then holds exactly one area, with no points and a seed at the region's own interior point, not
// at the place given.
TEST(TernaryFields, NamingTheSampleRegionsAgainGivesEveryFieldItsOwn) {
    const TTernaryEditDocument sample = Sample();
    TTernaryEditDocument document = sample;
    document.Diagram.Areas.clear();
    for (const pd3c::TTernaryArea& area : sample.Diagram.Areas) {
        NameField(document, {area.SeedA, area.SeedB}, {.Name = area.Name});
    }
    const TTernaryRegionMap map(document);
    ASSERT_EQ(document.Diagram.Areas.size(), sample.Diagram.Areas.size());
    for (std::size_t k = 0; k < map.Regions().size(); ++k) {
        const TRegion& region = map.Regions()[k];
        ASSERT_EQ(region.Areas.size(), 1u);
        const pd3c::TTernaryArea& area =
            document.Diagram.Areas[static_cast<std::size_t>(region.Areas[0])];
        EXPECT_EQ(area.SeedA, static_cast<float>(region.Interior.C));
        EXPECT_EQ(area.SeedB, static_cast<float>(region.Interior.T));
        EXPECT_EQ(area.TPointCount, 0);
    }

    // Naming a named region renames its field and keeps its points.
    TTernaryEditDocument renamed = sample;
    // (10, 10) lies in the region of field 2, so that field is renamed in place and keeps its
    // point count.
    NameField(renamed, {10, 10}, {.Name = "Расплав C", .TwoPhase = true});
    EXPECT_EQ(renamed.Diagram.Areas[2].Name, "Расплав C");
    EXPECT_TRUE(renamed.Diagram.Areas[2].TwoPhase);
    EXPECT_EQ(renamed.Diagram.Areas[2].TPointCount, sample.Diagram.Areas[2].TPointCount);

    // A field removed takes its points with it.
    TTernaryEditDocument removed = sample;
    // Removing field 0 of three shifts the others down, so sample field 1 becomes field 0 with the
    // same points.
    RemoveField(removed, 0);
    ASSERT_EQ(removed.Diagram.Areas.size(), 2u);
    EXPECT_EQ(Places(removed.Diagram.Areas[0]), Places(sample.Diagram.Areas[1]));

    // Seeds go to the middles of their regions.
    TTernaryEditDocument reseeded = sample;
    // The map built above has the same lines as the sample, so region indices compare: each new
    // seed must lie in the same region as the sample's seed.
    ReseedFields(reseeded);
    for (std::size_t k = 0; k < map.Regions().size(); ++k) {
        const pd3c::TTernaryArea& area = reseeded.Diagram.Areas[k];
        EXPECT_EQ(map.RegionAt({area.SeedA, area.SeedB}),
                  TTernaryRegionMap(sample).RegionAt(
                      {sample.Diagram.Areas[k].SeedA, sample.Diagram.Areas[k].SeedB}));
    }
    EXPECT_NO_THROW(pddata::Validate(ToRecords(reseeded)));
}

TEST(TernaryFields, FieldEditsRefuseAndLeaveTheDocument) {
    const TTernaryEditDocument sample = Sample();
    const struct {
        const char* What;
        std::function<void(TTernaryEditDocument&)> Edit;
    } cases[] = {
        {"name a place on a line",
         [](auto& d) {
             // (35, 30) lies on a line, and (60, 60) sums to 120, outside the triangle; the sample
             // has fields 0 to 2, so 3 does not exist.
             NameField(d, {35, 30}, {.Name = "x"});
         }},
        {"name a place outside",
         [](auto& d) {
             NameField(d, {60, 60}, {.Name = "x"});
         }},
        {"name phases",
         [](auto& d) {
             NameField(d, {10, 10}, {.Name = "x", .TwoPhase = true, .Phase1 = "α", .Phase2 = "β"});
         }},
        {"remove a field that is not there", [](auto& d) { RemoveField(d, 3); }},
    };
    // Each case edits its own copy, so one refusal cannot affect the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TTernaryEditDocument document = sample;
        EXPECT_THROW(c.Edit(document), EEdit);
        EXPECT_TRUE(SameDocument(document, sample));
    }
}

TEST(TernaryTPoints, PointsEndInTheSampleOrderWhateverOrderTheyCome) {
    const TTernaryEditDocument sample = Sample();
    const TTernaryRegionMap map(sample);
    // A fixed seed makes the shuffles the same on every run.
    std::mt19937 random(7);
    for (std::size_t k = 0; k < sample.Diagram.Areas.size(); ++k) {
        SCOPED_TRACE(sample.Diagram.Areas[k].Name);
        const pd3c::TTernaryArea& original = sample.Diagram.Areas[k];
        const auto expected = Places(original);

        // The file's own order is kept as it is.
        TTernaryEditDocument ordered = sample;
        OrderTPoints(ordered);
        EXPECT_EQ(Places(ordered.Diagram.Areas[k]), expected);

        // A scrambled list comes back in the same cyclic order.
        TTernaryEditDocument scrambled = sample;
        pd3c::TTernaryArea& area = scrambled.Diagram.Areas[k];
        // Only the used prefix of TPoints is shuffled.
        std::shuffle(area.TPoints.begin(), area.TPoints.begin() + area.TPointCount, random);
        OrderTPoints(scrambled);
        const auto places = Places(scrambled.Diagram.Areas[k]);
        EXPECT_EQ(From(places, expected.front()), expected);

        // The points inside the field added one by one, scrambled, end in the sample's order,
        // each answered where it went.
        std::vector<pd3c::TTernaryTPoint> inner;
        for (std::size_t i = 0; i < original.TPointCount; ++i) {
            // Points on lines or sides are left out; with fewer than three points every order is
            // the same cycle, so the test needs at least three.
            if (!OnLineOrSide(map, original.TPoints[i])) {
                inner.push_back(original.TPoints[i]);
            }
        }
        ASSERT_GE(inner.size(), 3u);
        std::vector<std::pair<float, float>> expectedInner;
        for (const auto& p : inner) {
            expectedInner.emplace_back(p.A, p.B);
        }
        std::shuffle(inner.begin(), inner.end(), random);
        TTernaryEditDocument added = sample;
        // Setting the count to 0 empties the field without clearing entries; each add overwrites
        // one.
        added.Diagram.Areas[k].TPointCount = 0;
        for (const pd3c::TTernaryTPoint& p : inner) {
            const TTPointRef at = AddTPoint(added, {p.A, p.B}, p.T);
            EXPECT_EQ(at.Area, k);
            const pd3c::TTernaryTPoint& there = added.Diagram.Areas[k].TPoints[at.Index];
            EXPECT_EQ(there.A, p.A);
            EXPECT_EQ(there.T, p.T);
        }
        // Added one at a time in shuffled order, the points must still form the sample's cycle
        // from its first inner point.
        EXPECT_EQ(From(Places(added.Diagram.Areas[k]), expectedInner.front()), expectedInner);
        EXPECT_NO_THROW(pddata::Validate(ToRecords(added)));
    }
}

// c is a reference into the document's areas, so later reads see each edit. The point at index 5
// moves from (24, 18) to (30, 10), lands at index 7 after (25.2, 14.5) and keeps its temperature
// 1613.
TEST(TernaryTPoints, EditsMoveAndChangePointsWithinTheirField) {
    TTernaryEditDocument document = Sample();
    // C primary's point at (24, 18), moved across its field to (30, 10): it now comes after
    // (25.2, 14.5) in the turn about the field's seed.
    const pd3c::TTernaryArea& c = document.Diagram.Areas[2];
    ASSERT_EQ(c.TPoints[5].A, 24.0f);
    const TTPointRef moved = MoveTPoint(document, {.Area = 2, .Index = 5}, {30, 10});
    EXPECT_EQ(moved.Area, 2u);
    EXPECT_EQ(moved.Index, 7u);
    EXPECT_EQ(c.TPoints[6].A, 25.2f);
    EXPECT_EQ(c.TPoints[7].A, 30.0f);
    EXPECT_EQ(c.TPoints[7].T, 1613);

    SetTPointTemperature(document, moved, 1650);
    EXPECT_EQ(c.TPoints[moved.Index].T, 1650);
    const std::size_t count = c.TPointCount;
    // The count drops by one and the last used entry is cleared, as checked below.
    DeleteTPoint(document, moved);
    EXPECT_EQ(c.TPointCount, count - 1);
    EXPECT_EQ(c.TPoints[count - 1].A, 0.0f);  // the freed entry is cleared

    // At 0.1 % of the side per pixel, 0.3 % of A at constant B is 3 pixels.
    const TPixelScale scale{.CPerPixel = 0.1, .TPerPixel = 0.1};
    // (28.5, 21.5) is 0.3 along constant B from the point at A 28.2, so 3 pixels: 3.01 finds it
    // and 2.99 does not.
    const auto near = TPointNear(document, {28.5, 21.5}, scale, 3.01);
    ASSERT_TRUE(near);
    EXPECT_EQ(c.TPoints[near->Index].A, 28.2f);
    EXPECT_EQ(near->Area, 2u);
    EXPECT_FALSE(TPointNear(document, {28.5, 21.5}, scale, 2.99));
}

TEST(TernaryTPoints, RefusalsLeaveTheDocumentAsItWas) {
    TTernaryEditDocument full = Sample();
    // Adding at (10, 30) until field 2 holds MaxTPoints gives a field that has no room for another
    // point.
    while (full.Diagram.Areas[2].TPointCount < pd3c::MaxTPoints) {
        AddTPoint(full, {10, 30}, 1700);
    }
    TTernaryEditDocument unnamed = Sample();
    // With field 1 removed, its region has no field, so a place there has nowhere to add to.
    RemoveField(unnamed, 1);
    const struct {
        const char* What;
        TTernaryEditDocument Document;
        std::function<void(TTernaryEditDocument&)> Edit;
    } cases[] = {
        {"add on a line", Sample(),
         [](auto& d) {
             AddTPoint(d, {35, 30}, 1500);
         }},
        {"add outside the triangle", Sample(),
         [](auto& d) {
             AddTPoint(d, {50, 51}, 1500);
         }},
        {"add in a region without a field", unnamed,
         [](auto& d) {
             AddTPoint(d, {20, 60}, 1500);
         }},
        {"add to a full field", full,
         [](auto& d) {
             AddTPoint(d, {10, 20}, 1500);
         }},
        {"add below the lowest temperature", Sample(),
         [](auto& d) {
             // Temperatures 0 and 3001 lie outside the range AddTPoint takes.
             AddTPoint(d, {10, 10}, 0);
         }},
        {"add above the highest temperature", Sample(),
         [](auto& d) {
             AddTPoint(d, {10, 10}, 3001);
         }},
        {"move into another field", Sample(),
         [](auto& d) {
             // (60, 10) lies in another field's region, so the point cannot stay in field 2.
             MoveTPoint(d, {.Area = 2, .Index = 5}, {60, 10});
         }},
        {"move onto a line", Sample(),
         [](auto& d) {
             MoveTPoint(d, {.Area = 2, .Index = 5}, {35, 30});
         }},
        {"move a point that is not there", Sample(),
         [](auto& d) {
             MoveTPoint(d, {.Area = 2, .Index = 10}, {10, 10});
         }},
        {"set a temperature out of range", Sample(),
         [](auto& d) { SetTPointTemperature(d, {.Area = 0, .Index = 0}, 5000); }},
        {"delete in a field that is not there", Sample(),
         [](auto& d) { DeleteTPoint(d, {.Area = 3, .Index = 0}); }},
    };
    // Each case compares against its own starting document, since full and unnamed differ from the
    // sample.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TTernaryEditDocument document = c.Document;
        EXPECT_THROW(c.Edit(document), EEdit);
        EXPECT_TRUE(SameDocument(document, c.Document));
    }
}

}  // namespace
