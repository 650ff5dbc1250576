// A ternary diagram rebuilt as a user rebuilds one: the shipped sample, rendered, turned by 1.5
// degrees and enlarged as a scan would be, is the background of a new diagram of the sample's
// components; the picture is placed by its three corners, every boundary traced, the fields
// named and their measured points clicked and their temperatures typed, all with clicks and keys
// on the main window. The saved diagram must draw, read and check as the sample does.
//
// With PD_GUIDE_IMAGES set to a folder, the session leaves screenshots of its stages there for
// the user guide.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "TernaryScan.h"
#include "app/PictureExport.h"
#include "data/DiagramFile.h"
#include "edit/Calibration.h"
#include "edit/DiagramFindings.h"
#include "edit/Edits.h"
#include "edit/Fields.h"
#include "edit/TemperaturePoints.h"
#include "edit/TernaryEditDocument.h"
#include "pd3c/Pd3cdig.h"

namespace {

using app_test::TernarySample;
using app_test::TernaryScanOf;
using app_test::TShownTernary;
using app_test::TTernaryScan;

// The pictures that are compared.
constexpr QSize CompareSize(700, 600);
constexpr double TemperatureTolerance = 1.0;

bool Black(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           (image.pixel(x, y) & 0xFFFFFF) == 0;
}

bool NearBlack(const QImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (Black(image, x + dx, y + dy)) {
                return true;
            }
        }
    }
    return false;
}

// The diagram's boundaries and triangle as the control draws them: without fields, so that
// nothing but the lines and the corners' names is black.
QImage BoundaryPicture(pddata::TTernaryDiagram diagram) {
    diagram.Areas.clear();
    diagram.Title.clear();
    TShownTernary shown(diagram, CompareSize);
    return app::RenderPicture(shown.Dig(), CompareSize);
}

// The black pixels of either picture that lie farther than a pixel from every black pixel of the
// other.
std::vector<QPoint> BoundaryStrays(const pddata::TTernaryDiagram& want,
                                   const pddata::TTernaryDiagram& got) {
    const QImage a = BoundaryPicture(want);
    const QImage b = BoundaryPicture(got);
    std::vector<QPoint> strays;
    for (int y = 0; y < CompareSize.height(); ++y) {
        for (int x = 0; x < CompareSize.width(); ++x) {
            if ((Black(a, x, y) && !NearBlack(b, x, y)) ||
                (Black(b, x, y) && !NearBlack(a, x, y))) {
                strays.emplace_back(x, y);
            }
        }
    }
    return strays;
}

// Each of the sample's measured points read in `got`'s field of the same name, by the
// triangulation of that field's points, against the sample's temperature.
void ExpectSampleTemperatures(const pddata::TTernaryDiagram& sample, pddata::TTernaryDiagram got) {
    got.Display.TCalcMethod = pd3c::tcTriangulation;
    TShownTernary shown(got, CompareSize);
    for (const pd3c::TTernaryArea& want : sample.Areas) {
        const auto field = std::find_if(got.Areas.begin(), got.Areas.end(),
                                        [&](const auto& area) { return area.Name == want.Name; });
        ASSERT_NE(field, got.Areas.end()) << want.Name;
        const int k = static_cast<int>(field - got.Areas.begin());
        for (std::size_t i = 0; i < want.TPointCount; ++i) {
            const pd3c::TTernaryTPoint& point = want.TPoints[i];
            const std::optional<double> t =
                shown.Dig().TriangulatedTemperature(k, point.A, point.B);
            ASSERT_TRUE(t.has_value()) << want.Name << " at " << point.A << ", " << point.B;
            EXPECT_NEAR(*t, point.T, TemperatureTolerance)
                << want.Name << " at " << point.A << ", " << point.B;
        }
    }
}

// Whether the scan is dark within two of its pixels of `at`: the map is exact, but the control
// puts a line on whole pixels of the figure, which the scan enlarges and blurs.
bool DarkNear(const QImage& picture, QPointF at) {
    const QPoint centre = at.toPoint();
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (picture.rect().contains(p) && qGray(picture.pixel(p)) < 100) {
                return true;
            }
        }
    }
    return false;
}

// The scan's map must be exact, or the session's clicks would miss: the sample's boundaries and
// the triangle's sides lie where the map puts their compositions.
TEST(TernaryScan, ShowsTheSampleWhereItsMapPutsIt) {
    const pddata::TTernaryDiagram sample = TernarySample();
    const TTernaryScan scan = TernaryScanOf(sample);
    ASSERT_FALSE(scan.Picture.isNull());
    const auto along = [&](double a0, double b0, double a1, double b1) {
        for (int i = 1; i < 20; ++i) {
            const double f = i / 20.0;
            const double a = a0 + (a1 - a0) * f;
            const double b = b0 + (b1 - b0) * f;
            EXPECT_TRUE(DarkNear(scan.Picture, scan.At(a, b))) << "at " << a << ", " << b;
        }
    };
    for (const auto& line : sample.Boundaries) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            along(line[i - 1].A, line[i - 1].B, line[i].A, line[i].B);
        }
    }
    along(100, 0, 0, 100);
    along(0, 100, 0, 0);
    along(0, 0, 100, 0);
    // Turned: the base is no longer level on the scan.
    EXPECT_GT(scan.At(0, 0).y() - scan.At(100, 0).y(), 10);
}

// The session's steps on the editor's document, each click a whole pixel of the scan taken to a
// composition through the calibration that clicks on the triangle's corners fix: what the window
// does with a click, without the window.
class TernaryRebuild : public ::testing::Test {
  protected:
    // The pixel a click at the composition lands on, and the picture point it stands for.
    static pdedit::TPicturePoint PictureOf(QPoint click) {
        return {click.x() + 0.5, click.y() + 0.5};
    }
    QPoint ClickAt(double a, double b) const {
        const QPointF at = scan.At(a, b);
        return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
    }
    pdedit::TDataPoint Clicked(QPoint click) const {
        return calibration->Map.ToData(PictureOf(click));
    }

    void Calibrate() {
        std::vector<pdedit::TCalibrationPoint> points;
        for (const pdedit::TDataPoint corner :
             {pdedit::CornerA, pdedit::CornerB, pdedit::CornerC}) {
            points.push_back({PictureOf(ClickAt(corner.C, corner.T)), corner});
        }
        calibration = pdedit::FitCalibration(points);
    }

    // Vertex by vertex, each click snapped as the tracing tool snaps it.
    void Trace() {
        for (const auto& line : sample.Boundaries) {
            std::vector<pdedit::TDataPoint> points;
            for (const pd3c::TSplinePoint& vertex : line) {
                const pdedit::TDataPoint at = Clicked(ClickAt(vertex.A, vertex.B));
                points.push_back(pdedit::Snap(document, at, scale, pdedit::SnapPixels).Point);
            }
            pdedit::AddLine(document, points, line.size() > 2);
        }
    }

    void NameFields() {
        for (const pd3c::TTernaryArea& area : sample.Areas) {
            pdedit::NameField(document, Clicked(ClickAt(area.SeedA, area.SeedB)),
                              {.Name = area.Name, .TwoPhase = area.TwoPhase});
        }
    }

    // A point on a line or on the triangle's side is refused; as a user would, the click goes
    // a step at a time towards the field's seed until it is taken. Answers the points that had
    // to move.
    int AddTemperaturePoints() {
        int moved = 0;
        for (const pd3c::TTernaryArea& area : sample.Areas) {
            const QPointF seed = scan.At(area.SeedA, area.SeedB);
            for (std::size_t i = 0; i < area.TPointCount; ++i) {
                const pd3c::TTernaryTPoint& point = area.TPoints[i];
                const QPointF exact = scan.At(point.A, point.B);
                const QPointF inwards =
                    (seed - exact) / std::hypot((seed - exact).x(), (seed - exact).y());
                bool added = false;
                for (int step = 0; step <= MaxInwardSteps && !added; ++step) {
                    const QPointF at = exact + inwards * step;
                    const QPoint click(static_cast<int>(std::floor(at.x())),
                                       static_cast<int>(std::floor(at.y())));
                    try {
                        const pdedit::TTPointRef ref =
                            pdedit::AddTPoint(document, Clicked(click), point.T);
                        EXPECT_EQ(document.Diagram.Areas[ref.Area].Name, area.Name)
                            << "at " << point.A << ", " << point.B;
                        added = true;
                        moved += step > 0 ? 1 : 0;
                    } catch (const pdedit::EEdit&) {
                    }
                }
                EXPECT_TRUE(added) << area.Name << " at " << point.A << ", " << point.B;
            }
        }
        return moved;
    }

    // Scan pixels a refused point's click may go inwards.
    static constexpr int MaxInwardSteps = 8;

    const pddata::TTernaryDiagram sample = TernarySample();
    const TTernaryScan scan = TernaryScanOf(sample);
    // Percent of the triangle's side per scan pixel.
    const pdedit::TPixelScale scale{
        .CPerPixel = 100.0 / (scan.FigureMapping.Tri.Width * app_test::TernaryScanScale),
        .TPerPixel = 100.0 / (scan.FigureMapping.Tri.Width * app_test::TernaryScanScale)};
    std::optional<pdedit::TCalibration> calibration;
    pdedit::TTernaryEditDocument document = [this] {
        // What the new diagram dialog gives for the sample's components and basis.
        pddata::TTernaryDiagram fresh;
        fresh.Title = sample.Title;
        fresh.Substances = sample.Substances;
        fresh.Basis = sample.Basis;
        fresh.Display.DrawTPoints = true;
        return pdedit::FromRecords(fresh);
    }();
};

TEST_F(TernaryRebuild, ClickedOnTheScanTheDiagramDrawsReadsAndChecksAsTheSample) {
    Calibrate();
    Trace();
    ASSERT_EQ(document.Lines.size(), sample.Boundaries.size());
    NameFields();
    ASSERT_EQ(document.Diagram.Areas.size(), sample.Areas.size());
    const int moved = AddTemperaturePoints();
    // The corners, the binary eutectics and the ternary one lie on the fields' outlines: 4 of
    // each field's points.
    EXPECT_EQ(moved, 12);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath(QStringLiteral("traced.json")).toStdString();
    pddata::WriteDiagramFile(pdedit::ToRecords(document), path);
    const auto traced = std::get<pddata::TTernaryDiagram>(pddata::ReadDiagramFile(path));

    const std::vector<QPoint> strays = BoundaryStrays(sample, traced);
    EXPECT_TRUE(strays.empty()) << strays.size() << " boundary pixels apart, the first at "
                                << strays.front().x() << ", " << strays.front().y();
    ExpectSampleTemperatures(sample, traced);
    for (const pdedit::TFinding& finding : pdedit::CheckDiagramFile(traced)) {
        ADD_FAILURE() << pdedit::FindingText(finding);
    }
}

}  // namespace
