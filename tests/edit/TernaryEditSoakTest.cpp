/*
 * Runs a seeded soak of twenty thousand ternary edits and checks after each one that the document
 * still converts to records that pass validation. TTernarySoak holds the document loaded from the
 * ternary sample, a Mersenne Twister, a zoom flag and the name of the last edit tried. The test
 * calls LineStep on most edits and FieldStep on every 250th. Every thousandth edit, the records
 * are also formatted, parsed back and compared by fingerprint. A failure reports the edit number
 * and last_, and the fixed seed replays the same run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/DiagramFile.h"
#include "data/DiagramValidate.h"
#include "edit/Edits.h"
#include "edit/Fields.h"
#include "edit/TemperaturePoints.h"
#include "support/DiagramRecords.h"

namespace {

using pdedit::TDataPoint;
using pdedit::TTernaryEditDocument;
using pdedit::TVertexRef;

const std::filesystem::path DataDir = PD_DATA_DIR;

// A long seeded run of a ternary session's edits: tracing lines (snapped or not, sometimes past
// the triangle's sides), dragging, inserting and deleting vertices, switching lines between
// smooth and straight, and now and then naming, removing and reseeding fields and adding,
// moving and deleting their temperature points, refused edits among them.
class TTernarySoak {
  public:
    // std::get throws std::bad_variant_access if the sample file holds another kind of diagram, so
    // the soak cannot start on the wrong data.
    explicit TTernarySoak(std::uint32_t seed) : random_(seed) {
        document_ = pdedit::FromRecords(std::get<pddata::TTernaryDiagram>(
            pddata::ReadDiagramFile(DataDir / "ternary-sample.json")));
    }

    const TTernaryEditDocument& Document() const { return document_; }
    const std::string& Last() const { return last_; }

    // kind in 0..99 picks the edit: below 15 adds a line while fewer than MaxLines exist, then
    // bands of 30, 15, 15, 10 and 5 move, delete and insert vertices, switch smoothness and delete
    // lines. Every band after the first needs a line, so on an empty document each draw from 15 up
    // lands in the last branch. With MaxLines lines, a draw below 15 becomes a move.
    void LineStep() {
        const std::size_t lines = document_.Lines.size();
        const int kind = Uniform(0, 99);
        if (kind < 15 && lines < MaxLines) {
            AddLine();
        } else if (kind < 45 && lines > 0) {
            MoveVertex();
        } else if (kind < 60 && lines > 0) {
            last_ = "delete vertex";
            pdedit::DeleteVertex(document_, AnyVertex());
        } else if (kind < 75 && lines > 0) {
            InsertVertex();
        } else if (kind < 85 && lines > 0) {
            last_ = "set smooth";
            pdedit::SetSmooth(document_, AnyLine(), Uniform(0, 1) == 0);
        } else if (kind < 90 && lines > 0) {
            last_ = "delete line";
            pdedit::DeleteLine(document_, AnyLine());
        } else {
            last_ = "move to no number";
            // Copied before the refused move so the ASSERT below can compare; without a line
            // nothing is tried and the copy must still match.
            const auto before = document_;
            if (lines > 0) {
                EXPECT_THROW(pdedit::MoveVertex(document_, AnyVertex(), {.C = NAN, .T = 10}),
                             pdedit::EEdit);
            }
            // An ASSERT in a void member only returns from it; the loop's HasFatalFailure check is
            // what stops the run.
            ASSERT_TRUE(pdedit::SameDocument(document_, before));
        }
    }

    // An edit of fields or temperature points; each either changes the document or throws and
    // leaves it as it was.
    void FieldStep() {
        const TTernaryEditDocument before = document_;
        try {
            const int kind = Uniform(0, 9);
            // Drawn before the kind is acted on, so it is taken from random_ on every step, even
            // by kinds that ignore it.
            const TDataPoint at = Inside();
            if (kind < 2) {
                last_ = "name field";
                // Names end in a number from 1 to 99, so repeated names turn up over a long run.
                pdedit::NameField(document_, at,
                                  {.Name = "Поле " + std::to_string(Uniform(1, 99))});
            } else if (kind < 3 && !document_.Diagram.Areas.empty()) {
                last_ = "remove field";
                pdedit::RemoveField(document_, AnyArea());
            } else if (kind < 4) {
                last_ = "reseed";
                pdedit::ReseedFields(document_);
            } else if (kind < 7) {
                last_ = "add point";
                // The temperature range 0..3001 includes values the fields tests show refused, so
                // some adds end in the catch below.
                const pdedit::TTPointRef ref = pdedit::AddTPoint(document_, at, Uniform(0, 3001));
                const pd3c::TTernaryTPoint& p =
                    document_.Diagram.Areas[ref.Area].TPoints[ref.Index];
                // The stored A and B equal the requested place cast to float, and ref must point
                // at the new entry after any reordering the add does.
                ASSERT_EQ(p.A, static_cast<float>(at.C));
                ASSERT_EQ(p.B, static_cast<float>(at.T));
            } else if (const auto point = AnyPoint()) {
                if (kind < 9) {
                    last_ = "move point";
                    pdedit::MoveTPoint(document_, *point, at);
                } else {
                    last_ = "delete point";
                    pdedit::DeleteTPoint(document_, *point);
                }
            }
        } catch (const pdedit::EEdit&) {
            // Only EEdit is caught; any other exception reaches gtest as a failure.
            ASSERT_TRUE(pdedit::SameDocument(document_, before)) << last_;
        }
    }

  private:
    // Caps keep lines short and few, so hit tests and snapping stay cheap over 20000 edits.
    static constexpr std::size_t MaxLines = 12;
    static constexpr std::size_t MaxVertices = 10;

    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    // The real distribution is half open: high itself is never drawn.
    double Real(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    pdedit::TPixelScale Scale() const {
        // The triangle 700 pixels wide, zoomed in now and then.
        const double perPixel = 100.0 / 700 / (zoomed_ ? 8 : 1);
        return {.CPerPixel = perPixel, .TPerPixel = perPixel};
    }
    // Callers make sure a line exists; with none, the distribution would get a high bound below
    // its low one.
    std::size_t AnyLine() {
        return static_cast<std::size_t>(Uniform(0, static_cast<int>(document_.Lines.size()) - 1));
    }
    // Likewise needs at least one area; FieldStep and AnyPoint check first.
    std::size_t AnyArea() {
        return static_cast<std::size_t>(
            Uniform(0, static_cast<int>(document_.Diagram.Areas.size()) - 1));
    }
    TVertexRef AnyVertex() {
        const std::size_t line = AnyLine();
        const int count = static_cast<int>(document_.Lines[line].Points.size());
        return {.Line = line, .Index = static_cast<std::size_t>(Uniform(0, count - 1))};
    }
    // Picks an area first, so it returns nullopt when that area has no points even if another has
    // some.
    std::optional<pdedit::TTPointRef> AnyPoint() {
        if (document_.Diagram.Areas.empty()) {
            return std::nullopt;
        }
        const std::size_t area = AnyArea();
        const int count = document_.Diagram.Areas[area].TPointCount;
        if (count == 0) {
            return std::nullopt;
        }
        return pdedit::TTPointRef{.Area = area,
                                  .Index = static_cast<std::size_t>(Uniform(0, count - 1))};
    }

    // a lies in [0, 100) and T in [0, 100 - a), so A + B stays below 100 and the place is never
    // past the long side.
    TDataPoint Inside() {
        const double a = Real(0, 100);
        return {.C = a, .T = Real(0, 100 - a)};
    }

    // Mostly inside the triangle, sometimes beyond its sides, sometimes next to a vertex or on
    // a side, where snapping matters.
    TDataPoint Place() {
        // where 0 (one in ten) lands anywhere in [-10, 110) on both axes. 1 to 3 land within five
        // pixels of a vertex when lines exist, 4 lands on A + B = 100, and the rest go inside.
        // With no lines, 1 to 3 also go inside.
        const int where = Uniform(0, 9);
        if (where == 0) {
            return {.C = Real(-10, 110), .T = Real(-10, 110)};
        }
        if (where <= 3 && !document_.Lines.empty()) {
            const TVertexRef near = AnyVertex();
            const auto& p = document_.Lines[near.Line].Points[near.Index];
            // Both axes use CPerPixel; Scale gives them the same value.
            const double step = Scale().CPerPixel;
            return {.C = p.X + Real(-5, 5) * step, .T = p.Y + Real(-5, 5) * step};
        }
        if (where == 4) {
            const double a = Real(0, 100);
            return {.C = a, .T = 100 - a};
        }
        return Inside();
    }

    // Half the time the raw place comes back as snNone; otherwise Snap runs within SnapPixels
    // against the current document and is passed the vertex being moved, if any.
    pdedit::TSnap Target(std::optional<TVertexRef> moving) {
        const TDataPoint place = Place();
        if (Uniform(0, 1) == 0) {
            return {.Point = place, .Kind = pdedit::snNone};
        }
        return pdedit::Snap(document_, place, Scale(), pdedit::SnapPixels, moving);
    }

    // Snapped to a vertex or a corner, a vertex is that point bit for bit; snapped to a side, it
    // lies on it as exactly as floats allow.
    static void ExpectStoredAsSnapped(const pd2c::TSplinePoint& stored, const pdedit::TSnap& snap) {
        // Snapped to a side, the stored point must have A 0, B 0, or B equal to 100 - A in float
        // or one float step below it toward zero. Other snapped kinds must match exactly.
        if (snap.Kind == pdedit::snFrame) {
            ASSERT_TRUE(stored.X == 0 || stored.Y == 0 || stored.Y == 100.0f - stored.X ||
                        stored.Y == std::nextafter(100.0f - stored.X, 0.0f))
                << stored.X << ", " << stored.Y;
        } else if (snap.Kind != pdedit::snNone) {
            ASSERT_EQ(static_cast<double>(stored.X), snap.Point.C);
            ASSERT_EQ(static_cast<double>(stored.Y), snap.Point.T);
        }
    }

    // Each target is snapped against the document before the line is added, so points of the new
    // line never snap to one another.
    void AddLine() {
        const int count = Uniform(2, 5);
        std::vector<TDataPoint> points;
        std::vector<pdedit::TSnap> snaps;
        for (int i = 0; i < count; ++i) {
            snaps.push_back(Target(std::nullopt));
            points.push_back(snaps.back().Point);
        }
        last_ = "add line";
        // The check below reads Lines.back(), so AddLine must append the new line.
        pdedit::AddLine(document_, points, Uniform(0, 1) == 0);
        for (std::size_t i = 0; i < snaps.size(); ++i) {
            ExpectStoredAsSnapped(document_.Lines.back().Points[i], snaps[i]);
        }
    }

    void MoveVertex() {
        const TVertexRef vertex = AnyVertex();
        const pdedit::TSnap to = Target(vertex);
        last_ = "move vertex";
        pdedit::MoveVertex(document_, vertex, to.Point);
        ExpectStoredAsSnapped(document_.Lines[vertex.Line].Points[vertex.Index], to);
        // About one move in 21 toggles the zoom, changing the scale for later snaps and hit tests.
        if (Uniform(0, 20) == 0) {
            zoomed_ = !zoomed_;
        }
    }

    void InsertVertex() {
        const TDataPoint place = Place();
        // When a segment is near, the vertex goes after its From vertex at the segment's nearest
        // point. Otherwise it goes after a random vertex, at the raw place.
        const auto hit = pdedit::SegmentNear(document_, place, Scale(), pdedit::SnapPixels);
        const TVertexRef after = hit ? hit->From : AnyVertex();
        // Returns before last_ is set, so a failure report here still names the previous edit.
        if (document_.Lines[after.Line].Points.size() >= MaxVertices) {
            return;
        }
        last_ = "insert vertex";
        pdedit::InsertVertex(document_, after, hit ? hit->At : place);
    }

    // The only source of randomness, seeded in the constructor, so a seed fixes the whole sequence
    // of edits.
    std::mt19937 random_;
    TTernaryEditDocument document_;
    bool zoomed_ = false;
    std::string last_;
};

TEST(TernaryEditSoak, EveryEditLeavesRecordsTheWriterTakes) {
    TTernarySoak soak(20261216);
    constexpr int Edits = 20000;
    // The region map behind a field's edit costs a picture; a few among the many line edits.
    constexpr int FieldEvery = 250;
    // Counting from 1 puts the first field step at edit 250, for 80 field steps and 20 round trips
    // in all.
    for (int i = 1; i <= Edits; ++i) {
        if (i % FieldEvery == 0) {
            soak.FieldStep();
        } else {
            soak.LineStep();
        }
        // Catches fatal failures raised by ASSERTs inside the step methods, which only returned
        // from them.
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "edit " << i << ": " << soak.Last();
        const pddata::TDiagramFile records = pdedit::ToRecords(soak.Document());
        ASSERT_NO_THROW(pddata::Validate(records)) << "edit " << i << ": " << soak.Last();
        if (i % 1000 == 0) {
            const auto back = pddata::ParseDiagram(pddata::FormatDiagram(records), "soak");
            ASSERT_EQ(pddata_test::Fingerprint(back), pddata_test::Fingerprint(records))
                << "edit " << i;
        }
    }
}

}  // namespace
