// A whole edit session driven as a user drives it: the shipped SiO2-Al2O3 diagram, rendered,
// turned by 1.5 degrees and enlarged as a scan would be, is loaded as the background of an empty
// copy of the diagram, placed by four axis points, traced boundary by boundary and its fields
// named, all with clicks and keys on the main window; the saved diagram must draw and read as the
// shipped one does.
//
// With PD_GUIDE_IMAGES set to a folder, the session leaves screenshots of its stages there for
// the user guide.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ScannedFigure.h"
#include "SessionSteps.h"
#include "app/MainForm.h"
#include "app/PictureExport.h"
#include "app/SplashForm.h"
#include "app/editor/DiagramEditor.h"
#include "app/editor/EditOverlay.h"
#include "data/DiagramApply.h"
#include "data/DiagramFile.h"
#include "pd2c/PD2cDig.h"
#include "support/AnswerPopup.h"

namespace {

using app_test::Accept;
using app_test::Check;
using app_test::ScanOf;
using app_test::ShippedDiagram;
using app_test::TScan;
using app_test::TShownDiagram;
using app_test::TypeInto;

constexpr QSize WindowSize(1400, 1000);
// The pictures that are compared, and the readouts' grid.
constexpr QSize CompareSize(800, 620);
constexpr int ReadoutGrid = 20;
constexpr double CompositionTolerance = 0.3;
constexpr double TemperatureTolerance = 2.0;

bool Division(const pd::TFullDataPoint& point) {
    return point.PhaseName.find(" | ") != std::string::npos;
}

// The boundary that one reads separates the field that the other reads, or both read the same
// boundary.
bool Sides(const pd::TFullDataPoint& a, const pd::TFullDataPoint& b) {
    if (a.PhaseName == b.PhaseName) {
        return true;
    }
    const auto separates = [](const std::string& boundary, const std::string& field) {
        const std::size_t bar = boundary.find(" | ");
        return bar != std::string::npos &&
               (boundary.substr(0, bar) == field || boundary.substr(bar + 3) == field);
    };
    return separates(a.PhaseName, b.PhaseName) || separates(b.PhaseName, a.PhaseName);
}

class EditSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The shipped diagram's records without boundaries and fields: what a user writes down
        // before tracing (AskNewDiagram's fields).
        pddata::TBinaryDiagram empty = shipped;
        empty.Boundaries.clear();
        empty.Areas.clear();
        emptyPath = folder.filePath(QStringLiteral("traced.json"));
        pddata::WriteDiagramFile(empty, emptyPath.toStdString());

        form.resize(WindowSize);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_TRUE(form.OpenDiagramFile(emptyPath));
        // The diagram takes the whole window; pixels are finer so.
        Trigger("OptionPanelAction");
        QTest::keyClick(&form, Qt::Key_E, Qt::ControlModifier);
        ASSERT_NE(form.Editor(), nullptr);
        ASSERT_NE(form.EditOverlay(), nullptr);
        QApplication::processEvents();
    }

    void Trigger(const char* action) { app_test::Trigger(form, action); }

    app::TEditOverlay& Overlay() { return *form.EditOverlay(); }
    app::TDiagramEditor& Editor() { return *form.Editor(); }

    // Where the scan's pixel lies on the screen, as the overlay shows the picture now.
    QPoint OnScreen(QPointF scanPixel) { return app_test::OnScreen(Overlay(), scanPixel); }

    void Screenshot(const char* name) { app_test::Screenshot(form, name); }

    void LoadScan() {
        const QString path = folder.filePath(QStringLiteral("scan.png"));
        ASSERT_TRUE(scan.Picture.save(path));
        ASSERT_TRUE(form.LoadBackgroundPicture(path));
        QApplication::processEvents();
    }

    // Two points on the composition axis, two on the temperature axis, their values typed.
    void Calibrate() {
        Trigger("CalibrateToolAction");
        struct TAxisPoint {
            double C;
            double T;
        };
        // As far apart as the axes allow, so that a click's error weighs least.
        const std::vector<TAxisPoint> points = {{10, shipped.LowTLimit},
                                                {shipped.HighCLimit, shipped.LowTLimit},
                                                {shipped.LowCLimit, 1500},
                                                {shipped.LowCLimit, shipped.HighTLimit}};
        for (const TAxisPoint& point : points) {
            const QPoint at = OnScreen(scan.At(point.C, point.T));
            const bool asked = pd_test::AnswerPopup(
                [&] { QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, at); },
                [&](QWidget& dialog) {
                    TypeInto(dialog, "CompositionEdit", QString::number(point.C));
                    TypeInto(dialog, "TemperatureEdit", QString::number(point.T));
                    Accept(dialog);
                });
            ASSERT_TRUE(asked) << "no values asked at " << point.C << ", " << point.T;
        }
        QApplication::processEvents();
    }

    // Every boundary as the shipped file holds it, vertex by vertex.
    void Trace() {
        Trigger("TraceToolAction");
        for (const auto& line : shipped.Boundaries) {
            // Two vertices make a straight line; the control draws more as a curve.
            Overlay().SetTraceSmooth(line.size() > 2);
            for (const pd2c::TSplinePoint& point : line) {
                QTest::mouseClick(&Overlay(), Qt::LeftButton, {},
                                  OnScreen(scan.At(point.X, point.Y)));
            }
            QTest::keyClick(&Overlay(), Qt::Key_Return);
        }
    }

    void NameFields() {
        Trigger("NameFieldToolAction");
        for (const pd2c::TPhaseArea& area : shipped.Areas) {
            const QPoint at = OnScreen(scan.At(area.SeedX, area.SeedY));
            const bool asked = pd_test::AnswerPopup(
                [&] { QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, at); },
                [&](QWidget& dialog) {
                    TypeInto(dialog, "FieldNameEdit", QString::fromStdString(area.Name));
                    Check(dialog, "TwoPhaseBox", area.TwoPhase);
                    if (area.TwoPhase) {
                        TypeInto(dialog, "Phase1Edit", QString::fromStdString(area.Phase1Name));
                        TypeInto(dialog, "Phase2Edit", QString::fromStdString(area.Phase2Name));
                    }
                    Accept(dialog);
                });
            ASSERT_TRUE(asked) << "no name asked for " << area.Name;
        }
    }

    const pddata::TBinaryDiagram shipped = ShippedDiagram();
    const TScan scan = ScanOf(shipped);
    QTemporaryDir folder;
    QString emptyPath;
    app::TSplashForm splash;
    app::TMainForm form{splash};
};

TEST_F(EditSessionTest, CalibratesTheScanFromFourAxisPoints) {
    LoadScan();
    Screenshot("edit-1-picture.png");
    Calibrate();
    const auto& calibration = Editor().Calibration();
    ASSERT_TRUE(calibration.has_value()) << Editor().CalibrationProblem().toStdString();
    // Clicks land on whole screen pixels, each a little over one pixel of the scan.
    for (std::size_t i = 0; i < calibration->Residuals.size(); ++i) {
        EXPECT_LT(calibration->Residuals[i], 1.5) << "point " << i + 1;
    }
    Screenshot("edit-2-calibrated.png");
}

TEST_F(EditSessionTest, TracedDiagramDrawsAndReadsAsTheShippedOne) {
    LoadScan();
    Calibrate();
    ASSERT_TRUE(Editor().Calibration().has_value());
    Trace();
    ASSERT_EQ(Editor().Document().Lines.size(), shipped.Boundaries.size());
    // A line in progress, with the magnifier beside the pointer.
    const auto& first = shipped.Boundaries.front();
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, OnScreen(scan.At(first[0].X, first[0].Y)));
    QTest::mouseMove(&Overlay(), OnScreen(scan.At(first[1].X, first[1].Y)) + QPoint(6, -4));
    Screenshot("edit-3-tracing.png");
    QTest::keyClick(&Overlay(), Qt::Key_Escape);
    NameFields();
    Screenshot("edit-4-named.png");
    Trigger("SaveEditedDiagramAction");
    EXPECT_FALSE(Editor().Modified());

    const pddata::TBinaryDiagram traced =
        std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(emptyPath.toStdString()));
    ASSERT_EQ(traced.Boundaries.size(), shipped.Boundaries.size());
    ASSERT_EQ(traced.Areas.size(), shipped.Areas.size());

    // Every boundary pixel of either picture lies within a pixel of one of the other's.
    TShownDiagram original(shipped, CompareSize);
    TShownDiagram copy(traced, CompareSize);
    const QImage a = app::RenderPicture(original.Dig(), CompareSize);
    const QImage b = app::RenderPicture(copy.Dig(), CompareSize);
    const std::vector<QPoint> strays = app_test::BlackStrays(a, b);
    EXPECT_TRUE(strays.empty()) << strays.size() << " boundary pixels apart";

    // The readouts at a grid of values inside the plot.
    const double cSpan = shipped.HighCLimit - shipped.LowCLimit;
    const double tSpan = shipped.HighTLimit - shipped.LowTLimit;
    for (int i = 0; i < ReadoutGrid; ++i) {
        for (int j = 0; j < ReadoutGrid; ++j) {
            const double c = shipped.LowCLimit + cSpan * (i + 0.5) / ReadoutGrid;
            const double t = shipped.LowTLimit + tSpan * (j + 0.5) / ReadoutGrid;
            const pd::TFullDataPoint want = original.Dig().ReadoutAt(c, t);
            const pd::TFullDataPoint got = copy.Dig().ReadoutAt(c, t);
            SCOPED_TRACE(::testing::Message() << "at " << c << " %, " << t << " C");
            // Within a pixel of a boundary one of them may read the boundary ("A | B") where
            // the other reads a field beside it.
            if (Division(got) || Division(want)) {
                EXPECT_TRUE(Sides(got, want)) << got.PhaseName << " / " << want.PhaseName;
                continue;
            }
            EXPECT_EQ(got.PhaseName, want.PhaseName);
            EXPECT_NEAR(got.A, want.A, CompositionTolerance);
            EXPECT_NEAR(got.T, want.T, TemperatureTolerance);
            EXPECT_EQ(got.CoPhases, want.CoPhases);
            if (got.CoPhases == want.CoPhases && want.CoPhases > 0) {
                EXPECT_NEAR(got.Phase1Value, want.Phase1Value, CompositionTolerance);
                EXPECT_NEAR(got.Phase2Value, want.Phase2Value, CompositionTolerance);
            }
        }
    }
}

}  // namespace
