/*
 * Tests converting between diagram records and the editor's document. The shipped diagram must
 * format to the same text after a round trip, and a straight polyline must be saved as one
 * two-point boundary per segment.
 */
#include <gtest/gtest.h>

#include "data/DiagramFile.h"
#include "edit/EditDocument.h"

namespace {

const std::filesystem::path DataDir = PD_DATA_DIR;

TEST(EditDocument, ShippedRecordsSurviveTheEditor) {
    const auto records =
        std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(DataDir / "SiO2-Al2O3.json"));
    const pdedit::TEditDocument document = pdedit::FromRecords(records);
    EXPECT_EQ(pddata::FormatDiagram(pdedit::ToRecords(document)), pddata::FormatDiagram(records));
}

TEST(EditDocument, StraightPolylineIsSavedAsTwoPointPieces) {
    pdedit::TEditDocument document;
    document.Lines.push_back({.Points = {{10, 100}, {20, 200}, {30, 100}}, .Smooth = false});
    const auto records = pdedit::ToRecords(document);
    // Three points give two segments; the second runs from C 20 to C 30.
    ASSERT_EQ(records.Boundaries.size(), 2u);
    EXPECT_EQ(records.Boundaries[1].front().X, 20.0f);
    EXPECT_EQ(records.Boundaries[1].back().X, 30.0f);
}

}  // namespace
