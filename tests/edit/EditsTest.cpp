/*
 * Checks the edit functions on a small two-line document. Each case either changes the document in
 * a way its check confirms, or throws EEdit and leaves the document equal to a fresh one. Accepted
 * edits must still give records that pass Validate. Further tests cover the limit on boundary
 * entries, how hit tests turn data distances into screen pixels, and the order in which Snap picks
 * its targets and the exact values it stores.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "data/DiagramFile.h"
#include "data/DiagramValidate.h"
#include "edit/Edits.h"

namespace {

using pdedit::TDataPoint;
using pdedit::TEditDocument;
using pdedit::TVertexRef;

// Limits that no float holds exactly, so that holding points within them is put to the test.
TEditDocument Document() {
    TEditDocument document;
    document.Diagram.Title = "test";
    document.Diagram.LowTLimit = 1000.1;
    document.Diagram.HighTLimit = 2000.3;
    document.Diagram.LowCLimit = 0;
    document.Diagram.HighCLimit = 100;
    document.Lines = {
        {.Points = {{10, 1200}, {50, 1500}, {90, 1200}}, .Smooth = true},
        {.Points = {{20, 1800}, {80, 1800}}, .Smooth = false},
    };
    return document;
}

// The floats just inside those limits: 1000.1 rounds down to a float and 2000.3 up.
const float LowestT = std::nextafter(1000.1f, 2000.0f);
// Expected values for points held at the T limits: a point held there is stored as these floats
// inside the range, never as 1000.1f or 2000.3f.
const float HighestT = std::nextafter(2000.3f, 0.0f);

// Uses at(), so a wrong index in a check throws std::out_of_range instead of reading past the
// vector.
pd2c::TSplinePoint Point(const TEditDocument& document, std::size_t line, std::size_t index) {
    return document.Lines.at(line).Points.at(index);
}

// Stored points are floats and are compared exactly, so expectations are written as float literals
// that round the same way.
void ExpectPoint(const pd2c::TSplinePoint& p, float x, float y) {
    EXPECT_EQ(p.X, x);
    EXPECT_EQ(p.Y, y);
}

TEST(Edits, EachEditChangesTheDocumentOrNothing) {
    // 60.25 and 1400.5 are exact in a float, so the stored second point can be compared bit for
    // bit.
    const std::vector<TDataPoint> two = {{.C = 30, .T = 1300}, {.C = 60.25, .T = 1400.5}};
    // Both points lie beyond the limits and are held to them: (-5, 900) becomes (0, LowestT) and
    // (130, 5000) becomes (100, HighestT).
    const std::vector<TDataPoint> outside = {{.C = -5, .T = 900}, {.C = 130, .T = 5000}};
    const std::vector<TDataPoint> one = {{.C = 30, .T = 1300}};
    // A single NaN coordinate refuses the whole line, not just that point.
    const std::vector<TDataPoint> notANumber = {{.C = 30, .T = 1300}, {.C = NAN, .T = 1400}};
    const TDataPoint inside{.C = 33.3, .T = 1333.3};
    // Held to the limits when moved: C 200 becomes 100 and T -50 becomes LowestT.
    const TDataPoint far{.C = 200, .T = -50};
    using pdedit::AddLine, pdedit::DeleteLine, pdedit::MoveVertex, pdedit::DeleteVertex,
        pdedit::InsertVertex, pdedit::SetSmooth;

    // Each case pairs an edit with a check; an empty check means the edit must throw and change
    // nothing.
    const struct {
        const char* What;
        std::function<void(TEditDocument&)> Edit;
        // Checks the edited document; empty where the edit is to be refused.
        std::function<void(const TEditDocument&)> Check;
    } cases[] = {
        {"add a line", [&](auto& d) { AddLine(d, two, false); },
         [](const auto& d) {
             // A new line is appended, so it has index 2 after the two existing lines.
             ASSERT_EQ(d.Lines.size(), 3u);
             EXPECT_FALSE(d.Lines[2].Smooth);
             ExpectPoint(Point(d, 2, 1), 60.25f, 1400.5f);
         }},
        {"add a line outside the limits", [&](auto& d) { AddLine(d, outside, true); },
         [](const auto& d) {
             ASSERT_EQ(d.Lines.size(), 3u);
             ExpectPoint(Point(d, 2, 0), 0, LowestT);
             ExpectPoint(Point(d, 2, 1), 100, HighestT);
         }},
        {"add a line of one point", [&](auto& d) { AddLine(d, one, true); }, {}},
        {"add a line through no number", [&](auto& d) { AddLine(d, notANumber, true); }, {}},
        {"delete a line", [](auto& d) { DeleteLine(d, 0); },
         [](const auto& d) {
             ASSERT_EQ(d.Lines.size(), 1u);
             ExpectPoint(Point(d, 0, 0), 20, 1800);
         }},
        {"delete a line that is not there", [](auto& d) { DeleteLine(d, 2); }, {}},
        {"move a vertex", [&](auto& d) { MoveVertex(d, {.Line = 0, .Index = 1}, inside); },
         [](const auto& d) { ExpectPoint(Point(d, 0, 1), 33.3f, 1333.3f); }},
        {"move a vertex beyond the limits",
         [&](auto& d) { MoveVertex(d, {.Line = 1, .Index = 0}, far); },
         [](const auto& d) { ExpectPoint(Point(d, 1, 0), 100, LowestT); }},
        {"move a vertex that is not there",
         [&](auto& d) { MoveVertex(d, {.Line = 0, .Index = 3}, inside); },
         {}},
        {"move a vertex to no number",
         [&](auto& d) { MoveVertex(d, {.Line = 0, .Index = 0}, {.C = INFINITY, .T = 1200}); },
         {}},
        {"delete a middle vertex", [](auto& d) { DeleteVertex(d, {.Line = 0, .Index = 1}); },
         [](const auto& d) {
             // Removing (50, 1500) shifts the last vertex (90, 1200) down to index 1.
             ASSERT_EQ(d.Lines[0].Points.size(), 2u);
             ExpectPoint(Point(d, 0, 1), 90, 1200);
         }},
        {"delete a vertex of a two-vertex line",
         [](auto& d) { DeleteVertex(d, {.Line = 1, .Index = 1}); },
         [](const auto& d) { EXPECT_EQ(d.Lines.size(), 1u); }},
        {"delete a vertex that is not there",
         [](auto& d) { DeleteVertex(d, {.Line = 5, .Index = 0}); },
         {}},
        {"insert after the last vertex",
         [&](auto& d) { InsertVertex(d, {.Line = 1, .Index = 1}, inside); },
         [](const auto& d) {
             // Inserting after the last vertex appends the new point at the end of the line.
             ASSERT_EQ(d.Lines[1].Points.size(), 3u);
             ExpectPoint(Point(d, 1, 2), 33.3f, 1333.3f);
         }},
        {"insert after the first vertex",
         [&](auto& d) { InsertVertex(d, {.Line = 0, .Index = 0}, inside); },
         [](const auto& d) {
             // The new point takes index 1 and the former index 1, (50, 1500), shifts to 2.
             ASSERT_EQ(d.Lines[0].Points.size(), 4u);
             ExpectPoint(Point(d, 0, 1), 33.3f, 1333.3f);
             ExpectPoint(Point(d, 0, 2), 50, 1500);
         }},
        {"insert after a vertex that is not there",
         [&](auto& d) { InsertVertex(d, {.Line = 1, .Index = 2}, inside); },
         {}},
        {"make a line straight", [](auto& d) { SetSmooth(d, 0, false); },
         [](const auto& d) { EXPECT_FALSE(d.Lines[0].Smooth); }},
        {"smooth a line that is not there", [](auto& d) { SetSmooth(d, 2, true); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // A fresh document for each case, so one case's edit cannot affect the next.
        TEditDocument document = Document();
        if (c.Check) {
            c.Edit(document);
            c.Check(document);
            EXPECT_NO_THROW(pddata::Validate(pdedit::ToRecords(document)));
        } else {
            EXPECT_THROW(c.Edit(document), pdedit::EEdit);
            // The refused edit is compared with another fresh document rather than a copy, so any
            // partial change shows up.
            EXPECT_TRUE(pdedit::SameDocument(document, Document()));
        }
    }
}

// Near the controls' limit of boundary entries every edit that would pass it is refused, the
// ones that would make a straight line's split longer included.
TEST(Edits, BoundaryEntriesStayAddressable) {
    const TEditDocument document = Document();
    const std::size_t lineEntries = 4 + 3;  // the two lines with their separators
    const std::size_t free = pddata::MaxBoundaryEntries - lineEntries;
    // A smooth line that fills what is left but two entries.
    TEditDocument full = document;
    std::vector<TDataPoint> points;
    // Pushes free - 3 points; with its separator the line takes free - 2 entries. The points all
    // coincide, since only their count matters here.
    for (std::size_t i = 0; i + 1 < free - 2; ++i) {
        points.push_back({.C = 50, .T = 1500});
    }
    pdedit::AddLine(full, points, true);
    const TEditDocument before = full;

    const std::vector<TDataPoint> three(3, TDataPoint{.C = 1, .T = 1100});
    const std::vector<TDataPoint> two(2, TDataPoint{.C = 1, .T = 1100});
    // Three vertices and a separator need four entries, but only two are left.
    EXPECT_THROW(pdedit::AddLine(full, three, true), pdedit::EEdit);
    // Straightening the long line is refused as well: a straight line costs three entries per
    // piece, far more than a smooth line's one per vertex.
    EXPECT_THROW(pdedit::SetSmooth(full, 2, false), pdedit::EEdit);
    // The straight two-vertex line would split into two pieces: three more entries.
    EXPECT_THROW(pdedit::InsertVertex(full, {.Line = 1, .Index = 0}, {.C = 5, .T = 1100}),
                 pdedit::EEdit);
    EXPECT_TRUE(pdedit::SameDocument(full, before));

    // A smooth line grows by one entry, up to the limit itself.
    pdedit::InsertVertex(full, {.Line = 0, .Index = 0}, {.C = 5, .T = 1100});
    pdedit::InsertVertex(full, {.Line = 0, .Index = 0}, {.C = 5, .T = 1100});
    EXPECT_THROW(pdedit::InsertVertex(full, {.Line = 0, .Index = 0}, {.C = 5, .T = 1100}),
                 pdedit::EEdit);
    // Even the smallest line, two vertices and a separator, no longer fits.
    EXPECT_THROW(pdedit::AddLine(full, two, true), pdedit::EEdit);
    // A document at exactly the limit must still be accepted by the writer's validation.
    EXPECT_NO_THROW(pddata::Validate(pdedit::ToRecords(full)));
}

TEST(Edits, HitTestsMeasureScreenPixels) {
    const TEditDocument document = Document();
    // One pixel spans 0.1 % across and 2 degrees up.
    const pdedit::TPixelScale scale{.CPerPixel = 0.1, .TPerPixel = 2};

    // 0.4 % is 4 pixels, 9 degrees 4.5 pixels.
    auto vertex = pdedit::VertexNear(document, {.C = 50.4, .T = 1500}, scale, 5);
    ASSERT_TRUE(vertex);
    EXPECT_EQ(*vertex, (TVertexRef{.Line = 0, .Index = 1}));
    // 0.6 across is 6 pixels, beyond the 5-pixel tolerance.
    EXPECT_FALSE(pdedit::VertexNear(document, {.C = 50.6, .T = 1500}, scale, 5));
    // 9 degrees up at 2 degrees per pixel is 4.5 pixels, just inside.
    vertex = pdedit::VertexNear(document, {.C = 90, .T = 1209}, scale, 5);
    ASSERT_TRUE(vertex);
    EXPECT_EQ(*vertex, (TVertexRef{.Line = 0, .Index = 2}));

    // The straight piece from (20, 1800) to (80, 1800), 4 pixels above it.
    const auto segment = pdedit::SegmentNear(document, {.C = 40, .T = 1808}, scale, 5);
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->From, (TVertexRef{.Line = 1, .Index = 0}));
    EXPECT_DOUBLE_EQ(segment->At.C, 40);
    EXPECT_DOUBLE_EQ(segment->At.T, 1800);
    // 12 degrees is 6 pixels, so no segment is near.
    EXPECT_FALSE(pdedit::SegmentNear(document, {.C = 40, .T = 1812}, scale, 5));
    // Beyond a segment's end the distance is to the end.
    EXPECT_FALSE(pdedit::SegmentNear(document, {.C = 80.6, .T = 1800}, scale, 5));
}

TEST(Edits, SnapTakesTargetsInOrderAndExactly) {
    TEditDocument document = Document();
    // A vertex 1 pixel away and a line end 4 pixels away: the end wins.
    pdedit::AddLine(document, std::vector<TDataPoint>{{.C = 50.3, .T = 1500}, {.C = 60, .T = 1500}},
                    false);
    const pdedit::TPixelScale scale{.CPerPixel = 0.1, .TPerPixel = 2};
    const double tolerance = pdedit::SnapPixels;

    const struct {
        const char* What;
        TDataPoint At;
        std::optional<TVertexRef> Moving;
        pdedit::TSnapKind Kind;
        float C, T;
    } cases[] = {
        {"a line end before a nearer vertex",
         {.C = 50.1, .T = 1501},
         {},
         pdedit::snLineEnd,
         50.3f,
         1500},
        {"a vertex when the end moves",
         {.C = 50.1, .T = 1501},
         TVertexRef{.Line = 2, .Index = 0},
         pdedit::snVertex,
         50,
         1500},
        {"a corner", {.C = 99.6, .T = 1998}, {}, pdedit::snFrameCorner, 100, HighestT},
        {"another corner", {.C = 0.3, .T = 1006}, {}, pdedit::snFrameCorner, 0, LowestT},
        {"an edge keeps the other value",
         {.C = 0.2, .T = 1654.321},
         {},
         pdedit::snFrame,
         0,
         1654.321f},
        {"the top edge", {.C = 33.3, .T = 1995}, {}, pdedit::snFrame, 33.3f, HighestT},
        {"nothing near", {.C = 33.3, .T = 1600}, {}, pdedit::snNone, 33.3f, 1600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const pdedit::TSnap snap = pdedit::Snap(document, c.At, scale, tolerance, c.Moving);
        EXPECT_EQ(snap.Kind, c.Kind);
        // A point snapped and then stored is bit for bit the value it met.
        TEditDocument moved = document;
        pdedit::MoveVertex(moved, {.Line = 1, .Index = 0}, snap.Point);
        ExpectPoint(Point(moved, 1, 0), c.C, c.T);
    }
}

}  // namespace
