// A ternary diagram rebuilt as a user rebuilds one: the shipped sample, rendered, turned by 1.5
// degrees and enlarged as a scan would be, is the background of a new diagram of the sample's
// components; the picture is placed by its three corners, every boundary traced, the fields
// named and their measured points clicked and their temperatures typed, all with clicks and keys
// on the main window. The saved diagram must draw, read and check as the sample does.
//
// With PD_GUIDE_IMAGES set to a folder, the session leaves screenshots of its stages there for
// the user guide.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SessionSteps.h"
#include "TernaryScan.h"
#include "app/MainForm.h"
#include "app/PictureExport.h"
#include "app/SplashForm.h"
#include "app/TernaryView.h"
#include "app/editor/DiagramEditor.h"
#include "app/editor/EditOverlay.h"
#include "data/DiagramFile.h"
#include "edit/Calibration.h"
#include "edit/DiagramFindings.h"
#include "edit/Edits.h"
#include "edit/Fields.h"
#include "edit/TemperaturePoints.h"
#include "edit/TernaryEditDocument.h"
#include "pd3c/Pd3cdig.h"
#include "support/AnswerPopup.h"

namespace {

using app_test::Accept;
using app_test::Check;
using app_test::TernarySample;
using app_test::TernaryScanOf;
using app_test::TShownTernary;
using app_test::TTernaryScan;
using app_test::TypeInto;

// The pictures that are compared.
constexpr QSize CompareSize(700, 600);
constexpr double TemperatureTolerance = 1.0;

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
    return app_test::BlackStrays(BoundaryPicture(want), BoundaryPicture(got));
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

// The saved diagram against the sample: its boundaries within a pixel of the sample's, the
// sample's temperatures read at the sample's points, and nothing for the check to find.
void ExpectAsTheSample(const pddata::TTernaryDiagram& sample, const std::string& savedPath) {
    const auto traced = std::get<pddata::TTernaryDiagram>(pddata::ReadDiagramFile(savedPath));
    ASSERT_EQ(traced.Boundaries.size(), sample.Boundaries.size());
    ASSERT_EQ(traced.Areas.size(), sample.Areas.size());
    const std::vector<QPoint> strays = BoundaryStrays(sample, traced);
    EXPECT_TRUE(strays.empty()) << strays.size() << " boundary pixels apart, the first at "
                                << strays.front().x() << ", " << strays.front().y();
    ExpectSampleTemperatures(sample, traced);
    for (const pdedit::TFinding& finding : pdedit::CheckDiagramFile(traced)) {
        ADD_FAILURE() << pdedit::FindingText(finding);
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
    ExpectAsTheSample(sample, path);
}

// ---- The same session on the main window, with clicks and keys ----

// Clicks land on whole screen pixels, and about some of the sample's measured points the
// temperature climbs some 13 degrees per percent: at 1400 x 1000 one of them reads 1.4 degrees
// off, at this size none more than 0.6.
constexpr QSize WindowSize(1600, 1200);

// Steps the dialog's combo box `name` with the arrow keys to item `wanted`.
void ChooseIndex(QWidget& dialog, const char* name, int wanted) {
    auto* box = dialog.findChild<QComboBox*>(QLatin1String(name));
    ASSERT_NE(box, nullptr) << name;
    ASSERT_TRUE(wanted >= 0 && wanted < box->count()) << name;
    while (box->currentIndex() != wanted) {
        QTest::keyClick(box, box->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }
}

// The same to the item whose data is `value`.
void ChooseData(QWidget& dialog, const char* name, int value) {
    auto* box = dialog.findChild<QComboBox*>(QLatin1String(name));
    ASSERT_NE(box, nullptr) << name;
    ChooseIndex(dialog, name, box->findData(value));
}

// Runs `act`, answering every modal dialog it opens: one whose object name `answers` has a
// function for by that function, any other (a message box) closed, its text kept in `others`.
// Answers how many dialogs `answers` answered.
int AnswerDialogs(const std::function<void()>& act,
                  const std::map<QString, std::function<void(QWidget&)>>& answers,
                  QStringList* others = nullptr) {
    int answered = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* popup = QApplication::activeModalWidget();
        if (popup == nullptr || !popup->isVisible()) {
            return;
        }
        const auto answer = answers.find(popup->objectName());
        if (answer != answers.end()) {
            ++answered;
            answer->second(*popup);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(popup); box != nullptr && others != nullptr) {
            others->push_back(box->text());
        }
        popup->close();
    });
    watcher.start(10);
    act();
    watcher.stop();
    return answered;
}

class TernaryRebuildInWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        savedPath = folder.filePath(QStringLiteral("traced.json"));
        form.resize(WindowSize);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    void Trigger(const char* action) { app_test::Trigger(form, action); }

    app::TEditOverlay& Overlay() { return *form.EditOverlay(); }
    app::TDiagramEditor& Editor() { return *form.Editor(); }
    QString Messages() const { return messages.join(QStringLiteral("; ")); }

    // File, New ternary diagram: the sample's title, components and basis typed in.
    void NewDiagram() {
        const auto fill = [&](QWidget& dialog) {
            TypeInto(dialog, "TitleEdit", QString::fromStdString(sample.Title));
            for (std::size_t i = 0; i < sample.Substances.size(); ++i) {
                const pddata::TSubstanceRecord& substance = sample.Substances[i];
                const std::string n = std::to_string(i + 1);
                TypeInto(dialog, ("Component" + n + "Edit").c_str(),
                         QString::fromStdString(substance.Name));
                TypeInto(dialog, ("Element" + n + "Edit").c_str(),
                         QString::fromStdString(substance.Element));
                TypeInto(dialog, ("MolMass" + n + "Edit").c_str(),
                         QString::number(substance.MolMass));
            }
            ChooseData(dialog, "BasisBox", static_cast<int>(sample.Basis));
            Accept(dialog);
        };
        const int asked =
            AnswerDialogs([&] { Trigger("NewTernaryDiagramAction"); },
                          {{QStringLiteral("NewTernaryDiagramDialog"), fill}}, &messages);
        EXPECT_EQ(asked, 1);
        QApplication::processEvents();
    }

    // Where the scan's pixel lies on the screen, as the overlay shows the picture now.
    QPoint OnScreen(QPointF scanPixel) { return app_test::OnScreen(Overlay(), scanPixel); }

    void Screenshot(const char* name) { app_test::Screenshot(form, name); }

    void LoadScan() {
        const QString path = folder.filePath(QStringLiteral("scan.png"));
        ASSERT_TRUE(scan.Picture.save(path));
        ASSERT_TRUE(form.LoadBackgroundPicture(path));
        QApplication::processEvents();
    }

    // The three corners, each chosen in the dialog from its list of corners.
    void Calibrate() {
        Trigger("CalibrateToolAction");
        const std::array<pdedit::TDataPoint, 3> corners = {pdedit::CornerA, pdedit::CornerB,
                                                           pdedit::CornerC};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const QPoint at = OnScreen(scan.At(corners[i].C, corners[i].T));
            const int asked =
                AnswerDialogs([&] { QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, at); },
                              {{QStringLiteral("TernaryCalibrationDialog"),
                                [&](QWidget& dialog) {
                                    ChooseIndex(dialog, "CornerCombo", static_cast<int>(i));
                                    Accept(dialog);
                                }}},
                              &messages);
            ASSERT_EQ(asked, 1) << "no values asked for corner " << i + 1;
        }
        QApplication::processEvents();
    }

    void Trace() {
        Trigger("TraceToolAction");
        for (const auto& line : sample.Boundaries) {
            // Two vertices make a straight line; the control draws more as a curve.
            Overlay().SetTraceSmooth(line.size() > 2);
            for (const pd3c::TSplinePoint& point : line) {
                QTest::mouseClick(&Overlay(), Qt::LeftButton, {},
                                  OnScreen(scan.At(point.A, point.B)));
            }
            QTest::keyClick(&Overlay(), Qt::Key_Return);
        }
    }

    void NameFields() {
        Trigger("NameFieldToolAction");
        for (const pd3c::TTernaryArea& area : sample.Areas) {
            const QPoint at = OnScreen(scan.At(area.SeedA, area.SeedB));
            const int asked = AnswerDialogs(
                [&] { QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, at); },
                {{QStringLiteral("FieldNameDialog"),
                  [&](QWidget& dialog) {
                      TypeInto(dialog, "FieldNameEdit", QString::fromStdString(area.Name));
                      Check(dialog, "TwoPhaseBox", area.TwoPhase);
                      Accept(dialog);
                  }}},
                &messages);
            ASSERT_EQ(asked, 1) << "no name asked for " << area.Name;
        }
    }

    // Each measured point clicked and its temperature typed. A place on a line or on the
    // triangle's side is refused (and one by a point already there picks that point); as a user
    // would, the click goes a screen pixel at a time towards the field's seed until it is taken.
    // Answers the points that had to move.
    int AddTemperaturePoints() {
        Trigger("TPointsToolAction");
        int moved = 0;
        for (const pd3c::TTernaryArea& area : sample.Areas) {
            const QPointF seed = OnScreen(scan.At(area.SeedA, area.SeedB));
            for (std::size_t i = 0; i < area.TPointCount; ++i) {
                const pd3c::TTernaryTPoint& point = area.TPoints[i];
                const QPointF exact = OnScreen(scan.At(point.A, point.B));
                const QPointF towards = seed - exact;
                const QPointF inwards = towards / std::hypot(towards.x(), towards.y());
                bool added = false;
                for (int step = 0; step <= MaxInwardSteps && !added; ++step) {
                    const std::size_t before = TPointCount();
                    const QPoint at = (exact + inwards * step).toPoint();
                    AnswerDialogs([&] { QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, at); },
                                  {{QStringLiteral("TemperatureDialog"), [&](QWidget& dialog) {
                                        TypeInto(dialog, "TPointTemperatureSpin",
                                                 QString::number(point.T));
                                        Accept(dialog);
                                    }}});
                    added = TPointCount() == before + 1;
                    moved += added && step > 0 ? 1 : 0;
                }
                EXPECT_TRUE(added) << area.Name << " at " << point.A << ", " << point.B;
            }
        }
        return moved;
    }

    std::size_t TPointCount() {
        const auto records = std::get<pddata::TTernaryDiagram>(Editor().Records());
        std::size_t count = 0;
        for (const pd3c::TTernaryArea& area : records.Areas) {
            count += area.TPointCount;
        }
        return count;
    }

    // File, Save diagram: a new diagram asks where.
    void Save() {
        const bool asked =
            pd_test::AnswerPopup([&] { Trigger("SaveEditedDiagramAction"); },
                                 [&](QWidget& popup) {
                                     auto* dialog = qobject_cast<QFileDialog*>(&popup);
                                     ASSERT_NE(dialog, nullptr) << popup.objectName().toStdString();
                                     dialog->selectFile(savedPath);
                                     Accept(*dialog);
                                 });
        EXPECT_TRUE(asked);
    }

    // Screen pixels a refused point's click may go inwards.
    static constexpr int MaxInwardSteps = 10;

    const pddata::TTernaryDiagram sample = TernarySample();
    const TTernaryScan scan = TernaryScanOf(sample);
    QTemporaryDir folder;
    QString savedPath;
    QStringList messages;
    app::TSplashForm splash;
    app::TMainForm form{splash};
};

TEST_F(TernaryRebuildInWindow, ANewTernaryDiagramStartsEmptyInTheEditor) {
    NewDiagram();
    ASSERT_NE(form.TernaryView(), nullptr) << Messages().toStdString();
    ASSERT_NE(form.Editor(), nullptr) << Messages().toStdString();
    const auto records = std::get<pddata::TTernaryDiagram>(Editor().Records());
    EXPECT_EQ(records.Title, sample.Title);
    for (std::size_t i = 0; i < sample.Substances.size(); ++i) {
        EXPECT_EQ(records.Substances[i].Name, sample.Substances[i].Name);
        EXPECT_EQ(records.Substances[i].MolMass, sample.Substances[i].MolMass);
    }
    EXPECT_EQ(records.Basis, sample.Basis);
    EXPECT_TRUE(records.Areas.empty());
    EXPECT_TRUE(records.Boundaries.empty());
}

TEST_F(TernaryRebuildInWindow, TracedDiagramDrawsReadsAndChecksAsTheSample) {
    NewDiagram();
    ASSERT_NE(form.Editor(), nullptr) << Messages().toStdString();
    // The diagram takes the whole window; pixels are finer so.
    Trigger("OptionPanelAction");
    LoadScan();
    Calibrate();
    const auto& calibration = Editor().Calibration();
    ASSERT_TRUE(calibration.has_value()) << Editor().CalibrationProblem().toStdString();
    Screenshot("edit-ternary-1-calibrated.png");
    Trace();
    ASSERT_EQ(Editor().Lines().size(), sample.Boundaries.size()) << Messages().toStdString();
    // A line in progress, with the magnifier beside the pointer.
    const auto& first = sample.Boundaries.front();
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, OnScreen(scan.At(first[0].A, first[0].B)));
    QTest::mouseMove(&Overlay(), OnScreen(scan.At(first[1].A, first[1].B)) + QPoint(6, -4));
    Screenshot("edit-ternary-2-tracing.png");
    QTest::keyClick(&Overlay(), Qt::Key_Escape);
    NameFields();
    const int moved = AddTemperaturePoints();
    // The corners, the binary eutectics and the ternary one lie on the fields' outlines: 4 of
    // each field's points.
    EXPECT_EQ(moved, 12);
    if (!qEnvironmentVariableIsEmpty("PD_GUIDE_IMAGES")) {
        form.TernaryView()->Dig().SetDrawIsotherms(true);
        form.TernaryView()->Dig().FinishIsotherms();
    }
    Screenshot("edit-ternary-3-named.png");
    Save();
    ASSERT_FALSE(Editor().Modified()) << Messages().toStdString();

    ExpectAsTheSample(sample, savedPath.toStdString());
}

}  // namespace
