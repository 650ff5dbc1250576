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
#include "edit/Calibration.h"
#include "edit/Edits.h"
#include "support/EditSoak.h"

namespace {

using pdedit::TDataPoint;
using pdedit::TEditDocument;
using pdedit::TVertexRef;

const std::filesystem::path DataDir = PD_DATA_DIR;

// A long seeded run of the editor's edits, the way a user's session mixes them: tracing lines
// (snapped or not, sometimes past the frame), dragging, inserting and deleting vertices,
// switching lines between smooth and straight, deleting lines, clicking calibration points, and
// edits aimed at what is not there. The document is kept to the size of a traced diagram, so the
// run meets many shapes rather than one huge one.
class TEditSoak : public pd_edit_soak::TEditSoakBase<TEditDocument> {
  public:
    explicit TEditSoak(std::uint32_t seed) : TEditSoakBase(seed) {
        document_ = pdedit::FromRecords(
            std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(DataDir / "SiO2-Al2O3.json")));
        // A scan 1.2° askew; its axis points as the editor gives them.
        const double angle = 1.2 * 3.14159265358979 / 180;
        scan_ = {.M11 = 9 * std::cos(angle),
                 .M12 = 0.8 * std::sin(angle),
                 .M21 = 9 * std::sin(angle),
                 .M22 = -0.8 * std::cos(angle),
                 .OffsetX = 40,
                 .OffsetY = 1800};
        document_.Diagram.Background =
            pddata::TBackgroundRecord{.Picture = "scan.png", .Opacity = 0.5, .Calibration = {}};
        for (const TDataPoint data :
             {TDataPoint{.C = 10, .T = LowT()}, TDataPoint{.C = 90, .T = LowT()},
              TDataPoint{.C = LowC(), .T = 1500}, TDataPoint{.C = LowC(), .T = 2000}}) {
            AddCalibrationPoint(data);
        }
    }

    // One edit, or one refused edit that must leave the document as it was.
    void Step() {
        const std::size_t lines = document_.Lines.size();
        const int kind = Uniform(0, 99);
        if (kind < 14 && lines < MaxLines) {
            AddLine();
        } else if (kind < 34 && lines > 0) {
            MoveVertex();
        } else if (kind < 46 && lines > 0) {
            DeleteVertex();
        } else if (kind < 60 && lines > 0) {
            InsertVertex();
        } else if (kind < 68 && lines > 0) {
            const std::size_t line = AnyLine();
            const bool smooth = Uniform(0, 1) == 0;
            last_ = "set smooth " + std::to_string(line) + " " + std::to_string(smooth);
            pdedit::SetSmooth(document_, line, smooth);
        } else if (kind < 74 && lines > 0) {
            const std::size_t line = AnyLine();
            last_ = "delete line " + std::to_string(line);
            pdedit::DeleteLine(document_, line);
        } else if (kind < 90) {
            ChangeCalibration();
        } else {
            RefusedEdit();
        }
    }

  private:
    static constexpr std::size_t MaxLines = 16;
    static constexpr std::size_t MaxVertices = 12;

    double LowC() const { return document_.Diagram.LowCLimit; }
    double HighC() const { return document_.Diagram.HighCLimit; }
    double LowT() const { return document_.Diagram.LowTLimit; }
    double HighT() const { return document_.Diagram.HighTLimit; }
    pdedit::TPixelScale Scale() const {
        // The plot about 800 by 600 pixels, zoomed in now and then.
        const double zoom = zoomed_ ? 8 : 1;
        return {.CPerPixel = (HighC() - LowC()) / 800 / zoom,
                .TPerPixel = (HighT() - LowT()) / 600 / zoom};
    }

    // A place the pointer may be: mostly inside the plot, sometimes a little beyond the frame,
    // sometimes right next to a vertex or on the frame, where snapping matters.
    TDataPoint Place() {
        const double spanC = HighC() - LowC();
        const double spanT = HighT() - LowT();
        const int where = Uniform(0, 9);
        if (where == 0) {
            return {.C = Real(LowC() - spanC / 10, HighC() + spanC / 10),
                    .T = Real(LowT() - spanT / 10, HighT() + spanT / 10)};
        }
        if (where <= 3 && !document_.Lines.empty()) {
            const TVertexRef near = AnyVertex();
            const auto& p = document_.Lines[near.Line].Points[near.Index];
            const pdedit::TPixelScale scale = Scale();
            return {.C = p.X + Real(-5, 5) * scale.CPerPixel,
                    .T = p.Y + Real(-5, 5) * scale.TPerPixel};
        }
        if (where == 4) {
            return {.C = Uniform(0, 1) == 0 ? LowC() : HighC(), .T = Real(LowT(), HighT())};
        }
        return {.C = Real(LowC(), HighC()), .T = Real(LowT(), HighT())};
    }

    // Where a vertex goes: snapped half of the time, as the editor does unless a key is held.
    pdedit::TSnap Target(std::optional<TVertexRef> moving) {
        const TDataPoint place = Place();
        if (Uniform(0, 1) == 0) {
            return {.Point = place, .Kind = pdedit::snNone};
        }
        return pdedit::Snap(document_, place, Scale(), pdedit::SnapPixels, moving);
    }

    // A snapped vertex is stored as exactly the value it met, so that lines meet bit for bit;
    // on an edge of the frame, the edge's own coordinate.
    static void ExpectStoredAsSnapped(const pd2c::TSplinePoint& stored, const pdedit::TSnap& snap) {
        const bool sameC = static_cast<double>(stored.X) == snap.Point.C;
        const bool sameT = static_cast<double>(stored.Y) == snap.Point.T;
        if (snap.Kind == pdedit::snFrame) {
            ASSERT_TRUE(sameC || sameT);
        } else if (snap.Kind != pdedit::snNone) {
            ASSERT_TRUE(sameC && sameT) << int{snap.Kind};
        }
    }

    void AddLine() {
        const int count = Uniform(2, 6);
        std::vector<TDataPoint> points;
        std::vector<pdedit::TSnap> snaps;
        for (int i = 0; i < count; ++i) {
            snaps.push_back(Target(std::nullopt));
            points.push_back(snaps.back().Point);
        }
        const bool smooth = Uniform(0, 1) == 0;
        last_ = "add line of " + std::to_string(count) + (smooth ? " smooth" : " straight");
        pdedit::AddLine(document_, points, smooth);
        const auto& added = document_.Lines.back().Points;
        for (std::size_t i = 0; i < snaps.size(); ++i) {
            ExpectStoredAsSnapped(added[i], snaps[i]);
        }
    }

    void MoveVertex() {
        const TVertexRef vertex = AnyVertex();
        const pdedit::TSnap to = Target(vertex);
        last_ = "move " + std::to_string(vertex.Line) + "." + std::to_string(vertex.Index);
        pdedit::MoveVertex(document_, vertex, to.Point);
        ExpectStoredAsSnapped(document_.Lines[vertex.Line].Points[vertex.Index], to);
    }

    void DeleteVertex() {
        const TVertexRef vertex = AnyVertex();
        last_ = "delete " + std::to_string(vertex.Line) + "." + std::to_string(vertex.Index);
        const std::size_t lines = document_.Lines.size();
        const std::size_t count = document_.Lines[vertex.Line].Points.size();
        pdedit::DeleteVertex(document_, vertex);
        ASSERT_EQ(document_.Lines.size(), count == 2 ? lines - 1 : lines);
    }

    void InsertVertex() {
        // Where the user clicks on a segment, as the editor inserts; else anywhere after a vertex.
        const TDataPoint place = Place();
        const auto hit = pdedit::SegmentNear(document_, place, Scale(), pdedit::SnapPixels);
        const TVertexRef after = hit ? hit->From : AnyVertex();
        if (document_.Lines[after.Line].Points.size() >= MaxVertices) {
            return;
        }
        last_ = "insert after " + std::to_string(after.Line) + "." + std::to_string(after.Index);
        pdedit::InsertVertex(document_, after, hit ? hit->At : place);
    }

    void AddCalibrationPoint(TDataPoint data) {
        const pdedit::TPicturePoint at = scan_.ToPicture(data);
        document_.Diagram.Background->Calibration.push_back(
            {.PictureX = at.X, .PictureY = at.Y, .C = data.C, .T = data.T});
    }

    // A click on the scan with its value typed (now and then mistyped), a point dragged or one
    // taken away; then the picture is placed anew as the editor does.
    void ChangeCalibration() {
        auto& points = document_.Diagram.Background->Calibration;
        const int change = Uniform(0, 3);
        if (change == 0 && points.size() < pddata::rules::MaxCalibrationPoints) {
            last_ = "add calibration point";
            AddCalibrationPoint(Place());
            if (Uniform(0, 9) == 0) {
                points.back().T += 100;
            }
        } else if (change == 1 && !points.empty()) {
            last_ = "drag calibration point";
            auto& point =
                points[static_cast<std::size_t>(Uniform(0, static_cast<int>(points.size()) - 1))];
            point.PictureX += Real(-2, 2);
            point.PictureY += Real(-2, 2);
        } else if (change == 2 && !points.empty()) {
            last_ = "remove calibration point";
            points.erase(points.begin() + Uniform(0, static_cast<int>(points.size()) - 1));
        } else {
            last_ = "zoom";
            zoomed_ = !zoomed_;
        }
        try {
            const pdedit::TCalibration fit =
                pdedit::FitCalibration(pdedit::CalibrationPoints(*document_.Diagram.Background));
            ASSERT_EQ(fit.Residuals.size(), points.size());
            ASSERT_TRUE(std::isfinite(fit.RmsResidual));
            const TDataPoint probe{.C = 50, .T = 1700};
            const TDataPoint back = fit.Map.ToData(fit.Map.ToPicture(probe));
            ASSERT_NEAR(back.C, probe.C, 1e-6);
            ASSERT_NEAR(back.T, probe.T, 1e-6);
        } catch (const pdedit::ECalibration& error) {
            // Too few points, or all on one line, as the user may leave them for a while; the
            // user is told why.
            ASSERT_NE(std::string(error.what()), "");
        }
    }

    void RefusedEdit() {
        const std::vector<pdedit::TPolyline> before = document_.Lines;
        const std::size_t lines = before.size();
        const TVertexRef missing{.Line = lines, .Index = 0};
        const std::vector<TDataPoint> one = {Place()};
        last_ = "refused edit";
        switch (Uniform(0, 4)) {
            case 0:
                EXPECT_THROW(pdedit::MoveVertex(document_, missing, Place()), pdedit::EEdit);
                break;
            case 1:
                EXPECT_THROW(pdedit::InsertVertex(document_, missing, Place()), pdedit::EEdit);
                break;
            case 2:
                EXPECT_THROW(pdedit::DeleteLine(document_, lines), pdedit::EEdit);
                break;
            case 3:
                EXPECT_THROW(pdedit::AddLine(document_, one, true), pdedit::EEdit);
                break;
            default:
                EXPECT_THROW(
                    pdedit::MoveVertex(document_, {.Line = 0, .Index = 0}, {.C = NAN, .T = 1500}),
                    pdedit::EEdit);
                break;
        }
        ASSERT_TRUE(document_.Lines == before);
    }

    pdedit::TAffineMap scan_;
    bool zoomed_ = false;
};

TEST(EditSoak, EveryEditLeavesRecordsTheWriterTakes) {
    TEditSoak soak(20231216);
    pd_edit_soak::RunEditSoak(soak, 100000);
}

}  // namespace
