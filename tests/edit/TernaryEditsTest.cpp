/*
 * Tests single ternary edits. They check conversion between records and the edit document, that
 * each edit either applies or throws EEdit and leaves the document equal to a fresh one, and that
 * hit tests and snapping are measured in pixels across the triangle. Document() builds a fixed
 * two-line document that every case copies, and Point and ExpectPoint read and compare stored
 * float vertices exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "data/DiagramFile.h"
#include "data/DiagramValidate.h"
#include "edit/Edits.h"
#include "edit/TernaryEditDocument.h"

namespace {

using pdedit::TDataPoint;
using pdedit::TTernaryEditDocument;
using pdedit::TVertexRef;

const std::filesystem::path DataDir = PD_DATA_DIR;

pddata::TTernaryDiagram Sample() {
    return std::get<pddata::TTernaryDiagram>(
        pddata::ReadDiagramFile(DataDir / "ternary-sample.json"));
}

TTernaryEditDocument Document() {
    TTernaryEditDocument document;
    document.Diagram.Title = "test";
    document.Lines = {
        {.Points = {{10, 20}, {30, 30}, {50, 20}}, .Smooth = true},
        {.Points = {{20, 60}, {30, 10}}, .Smooth = false},
    };
    return document;
}

pd2c::TSplinePoint Point(const TTernaryEditDocument& document, std::size_t line,
                         std::size_t index) {
    // at() throws std::out_of_range instead of reading past the end when an edit leaves fewer
    // lines or vertices.
    return document.Lines.at(line).Points.at(index);
}

// EXPECT_EQ on floats: the stored values must match bit for bit, with no tolerance.
void ExpectPoint(const pd2c::TSplinePoint& p, float a, float b) {
    EXPECT_EQ(p.X, a);
    EXPECT_EQ(p.Y, b);
}

// FromRecords moves the boundaries out of Diagram into Lines, and ToRecords must rebuild records
// that format to the same text.
TEST(TernaryEditDocument, ShippedRecordsSurviveTheEditor) {
    const pddata::TTernaryDiagram records = Sample();
    const TTernaryEditDocument document = pdedit::FromRecords(records);
    EXPECT_TRUE(document.Diagram.Boundaries.empty());
    EXPECT_EQ(document.Lines.size(), records.Boundaries.size());
    EXPECT_EQ(pddata::FormatDiagram(pdedit::ToRecords(document)), pddata::FormatDiagram(records));
    EXPECT_TRUE(pdedit::SameDocument(document, pdedit::FromRecords(records)));
}

// Three straight vertices save as two boundaries, (10, 20) to (20, 30) and (20, 30) to (30, 10),
// so the second starts at the shared vertex. Made smooth, the same line saves as one boundary.
TEST(TernaryEditDocument, StraightPolylineIsSavedAsTwoPointPiecesAndSmoothnessCounts) {
    TTernaryEditDocument document;
    document.Lines.push_back({.Points = {{10, 20}, {20, 30}, {30, 10}}, .Smooth = false});
    const pddata::TTernaryDiagram records = pdedit::ToRecords(document);
    ASSERT_EQ(records.Boundaries.size(), 2u);
    EXPECT_EQ(records.Boundaries[1].front().A, 20.0f);
    EXPECT_EQ(records.Boundaries[1].front().B, 30.0f);
    EXPECT_EQ(records.Boundaries[1].back().A, 30.0f);

    TTernaryEditDocument smooth = document;
    smooth.Lines[0].Smooth = true;
    EXPECT_FALSE(pdedit::SameDocument(document, smooth));
    EXPECT_EQ(pdedit::ToRecords(smooth).Boundaries.size(), 1u);
}

TEST(TernaryEdits, EachEditChangesTheDocumentOrNothing) {
    const std::vector<TDataPoint> two = {{.C = 30, .T = 40}, {.C = 60.25, .T = 10.5}};
    const std::vector<TDataPoint> notANumber = {{.C = 30, .T = 40}, {.C = NAN, .T = 10}};
    using pdedit::AddLine, pdedit::DeleteLine, pdedit::MoveVertex, pdedit::DeleteVertex,
        pdedit::InsertVertex, pdedit::SetSmooth;
    const float a = 70.3f;
    const struct {
        const char* What;
        std::function<void(TTernaryEditDocument&)> Edit;
        // The point the edit leaves at line 1, vertex 0 where it is not refused.
        std::optional<pd2c::TSplinePoint> Expected;
    } cases[] = {
        {"move inside",
         [](auto& d) {
             MoveVertex(d, {1, 0}, {.C = 33.3, .T = 44.4});
         },
         pd2c::TSplinePoint{33.3f, 44.4f}},
        // The nearest point of a side as the screen shows it: straight across the side, so B
        // and C share what A lacks.
        {"held onto the side without A",
         [](auto& d) {
             // A is 3 below zero; raising it by 3 takes 1.5 each from B and C, so B goes from 40
             // to 38.5.
             MoveVertex(d, {1, 0}, {.C = -3, .T = 40});
         },
         pd2c::TSplinePoint{0, 38.5f}},
        {"held onto the side without B",
         [](auto& d) {
             // The same with the roles swapped: B rises by 3 and A goes from 40 to 38.5.
             MoveVertex(d, {1, 0}, {.C = 40, .T = -3});
         },
         pd2c::TSplinePoint{38.5f, 0}},
        // Straight out from the side without C, towards (A + 5, B + 5): back by 5 each.
        {"held onto the side without C",
         [&](auto& d) {
             // The expectation is computed in float, so the stored B must equal 100.0f - a
             // exactly.
             MoveVertex(d, {1, 0}, {.C = a + 5.0, .T = 100.0 - a + 5.0});
         },
         pd2c::TSplinePoint{a, 100.0f - a}},
        {"held into a corner",
         [](auto& d) {
             // Past both the side without A and the side without B, the point lands on the corner
             // where both are zero.
             MoveVertex(d, {1, 0}, {.C = -10, .T = -10});
         },
         pd2c::TSplinePoint{0, 0}},
        {"held into the apex",
         [](auto& d) {
             // Past the side without A and beyond B 100, it lands on the apex at B 100.
             MoveVertex(d, {1, 0}, {.C = -10, .T = 130});
         },
         pd2c::TSplinePoint{0, 100}},
        {"a point no float sum keeps inside",
         [](auto& d) {
             // B rounds to 100 in float, so with A at 1e-10 the sum would pass 100; the expected B
             // is the largest float below 100.
             MoveVertex(d, {1, 0}, {.C = 1e-10, .T = 100 - 1e-10});
         },
         pd2c::TSplinePoint{1e-10f, std::nextafter(100.0f, 0.0f)}},
        {"move to no number",
         [](auto& d) {
             // An infinite coordinate is refused like NaN.
             MoveVertex(d, {1, 0}, {.C = INFINITY, .T = 1});
         },
         {}},
        {"move a vertex that is not there",
         [](auto& d) {
             MoveVertex(d, {1, 2}, {.C = 1, .T = 1});
         },
         {}},
        {"add a line", [&](auto& d) { AddLine(d, two, false); }, pd2c::TSplinePoint{20, 60}},
        {"add a line through no number", [&](auto& d) { AddLine(d, notANumber, true); }, {}},
        {"delete a line", [](auto& d) { DeleteLine(d, 0); }, pd2c::TSplinePoint{20, 60}},
        {"delete a line that is not there", [](auto& d) { DeleteLine(d, 2); }, {}},
        {"insert held onto a side",
         [](auto& d) {
             // (50, 60) sums to 110, beyond the long side; only vertex 0 is checked, and it stays
             // at (20, 60).
             InsertVertex(d, {1, 0}, {.C = 50, .T = 60});
         },
         pd2c::TSplinePoint{20, 60}},
        {"delete a vertex of a two-vertex line",
         [](auto& d) {
             DeleteVertex(d, {0, 1});
         },
         pd2c::TSplinePoint{20, 60}},
        {"make a line straight", [](auto& d) { SetSmooth(d, 0, false); },
         pd2c::TSplinePoint{20, 60}},
    };
    // A case with an expected point must apply the edit; a case without one must throw and still
    // equal a fresh Document().
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TTernaryEditDocument document = Document();
        if (c.Expected) {
            c.Edit(document);
            const std::size_t line = document.Lines.size() == 1 ? 0 : 1;
            ExpectPoint(Point(document, line, 0), c.Expected->X, c.Expected->Y);
            EXPECT_NO_THROW(pddata::Validate(pdedit::ToRecords(document)));
        } else {
            EXPECT_THROW(c.Edit(document), pdedit::EEdit);
            EXPECT_TRUE(pdedit::SameDocument(document, Document()));
        }
    }
    // A point held onto the long side lies on it as the floats allow.
    TTernaryEditDocument document = Document();
    // 64.12 + 40 passes 100, so the vertex is held onto the long side. Its float B must equal 100
    // - A, and the exact sum of the two floats must not pass 100.
    MoveVertex(document, {1, 0}, {.C = 64.123456789, .T = 40});
    const pd2c::TSplinePoint p = Point(document, 1, 0);
    EXPECT_EQ(p.Y, 100.0f - p.X);
    EXPECT_LE(static_cast<double>(p.X) + static_cast<double>(p.Y), 100.0);
}

TEST(TernaryEdits, HitTestsMeasureTheTriangle) {
    TTernaryEditDocument document = Document();
    // One pixel spans 0.1 % of the side.
    const pdedit::TPixelScale scale{.CPerPixel = 0.1, .TPerPixel = 0.1};
    // Along a line of constant B, 0.4 % of A is 4 pixels; so is 0.4 % of B at constant C, and
    // at constant A.
    for (const TDataPoint p :
         {TDataPoint{30.4, 30}, TDataPoint{29.6, 30.4}, TDataPoint{30, 29.6}}) {
        // (30.4, 30) is 0.4 along constant B from vertex (30, 30), so 4 pixels. (29.6, 30.4) keeps
        // C at 40 and (30, 29.6) keeps A, and each is also 4 pixels away. The distance follows the
        // triangle, not plain (A, B) coordinates, so 4.01 finds the vertex and 3.99 does not.
        const auto vertex = pdedit::VertexNear(document, p, scale, 4.01);
        ASSERT_TRUE(vertex);
        EXPECT_EQ(*vertex, (TVertexRef{.Line = 0, .Index = 1}));
        EXPECT_FALSE(pdedit::VertexNear(document, p, scale, 3.99));
    }
    // A line of constant B: a point 0.4 % of B above it lies sin 60 * 4 pixels off it, above
    // the place 0.2 % richer in A (the triangle leans: C grows to the right, B upwards).
    pdedit::AddLine(document, std::vector<TDataPoint>{{10, 50}, {40, 50}}, false);
    const TDataPoint above{25, 50.4};
    // 4 · sin 60° is about 3.464, so a tolerance of 3.47 finds the segment and 3.46 misses. The
    // foot lies at A 25.2, B 50.
    const auto segment = pdedit::SegmentNear(document, above, scale, 3.47);
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->From, (TVertexRef{.Line = 2, .Index = 0}));
    EXPECT_NEAR(segment->At.C, 25.2, 1e-9);
    EXPECT_NEAR(segment->At.T, 50, 1e-9);
    EXPECT_FALSE(pdedit::SegmentNear(document, above, scale, 3.46));
}

TEST(TernaryEdits, SnapTakesCornersThenSidesExactly) {
    TTernaryEditDocument document = Document();
    const pdedit::TPixelScale scale{.CPerPixel = 0.1, .TPerPixel = 0.1};
    const double tolerance = pdedit::SnapPixels;
    const struct {
        const char* What;
        TDataPoint At;
        pdedit::TSnapKind Kind;
        float A, B;
    } cases[] = {
        {"a line end", {.C = 10.2, .T = 20.1}, pdedit::snLineEnd, 10, 20},
        {"a middle vertex", {.C = 30.2, .T = 30.1}, pdedit::snVertex, 30, 30},
        {"corner A", {.C = 99.6, .T = 0.2}, pdedit::snFrameCorner, 100, 0},
        {"corner B", {.C = 0.1, .T = 99.5}, pdedit::snFrameCorner, 0, 100},
        {"corner C, outside", {.C = -0.2, .T = -0.1}, pdedit::snFrameCorner, 0, 0},
        {"the side without A", {.C = 0.3, .T = 45.5}, pdedit::snFrame, 0, 45.5f},
        {"the side without B", {.C = 45.5, .T = -0.3}, pdedit::snFrame, 45.5f, 0},
        {"the side without C keeps A", {.C = 45.5, .T = 54.2}, pdedit::snFrame, 45.5f, 54.5f},
        {"nothing near", {.C = 45.5, .T = 30}, pdedit::snNone, 45.5f, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Snap picks the kind and MoveVertex stores its point, so each row checks both steps
        // together. Onto the side without C, the snap keeps A and sets B to 100 - A: (45.5, 54.2)
        // becomes (45.5, 54.5), where a held move splits the gap instead.
        const pdedit::TSnap snap = pdedit::Snap(document, c.At, scale, tolerance);
        EXPECT_EQ(snap.Kind, c.Kind);
        // A fresh copy each time, so every case moves the same original vertex (30, 10).
        TTernaryEditDocument moved = document;
        pdedit::MoveVertex(moved, {.Line = 1, .Index = 1}, snap.Point);
        ExpectPoint(Point(moved, 1, 1), c.A, c.B);
    }
    // On the side without C, for an A no float difference keeps exact, B is 100 - A in float.
    const pdedit::TSnap snap = pdedit::Snap(document, {.C = 33.3333, .T = 66.6}, scale, tolerance);
    ASSERT_EQ(snap.Kind, pdedit::snFrame);
    pdedit::MoveVertex(document, {.Line = 1, .Index = 1}, snap.Point);
    EXPECT_EQ(Point(document, 1, 1).Y, 100.0f - Point(document, 1, 1).X);
}

}  // namespace
