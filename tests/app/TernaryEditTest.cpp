/*
 * Tests the diagram editor on a ternary diagram in two setups: a bare editor driving a ternary
 * view, and the main window in edit mode. Both start from the shipped sample, given a background
 * picture placed by the triangle's three corners and saved beside the diagram as scan.png. The
 * first fixture goes through the editor's Edit calls and checks undo and redo of every edit kind,
 * refused edits, findings and autosave recovery. The second drives the overlay layer with
 * simulated mouse and key input and checks tracing, snapping, calibration, temperature points,
 * field naming, saving and isotherm recomputation. Each fixture keeps autosave copies in an
 * application-data folder private to this process.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "app/ControlHostWidget.h"
#include "app/MainForm.h"
#include "app/SplashForm.h"
#include "app/TernaryView.h"
#include "app/editor/Autosave.h"
#include "app/editor/DiagramEditor.h"
#include "app/editor/EditOverlay.h"
#include "edit/Edits.h"
#include "edit/Fields.h"
#include "edit/TemperaturePoints.h"
#include "support/AnswerPopup.h"

// The editor on a ternary diagram: the shipped sample (three named fields meeting at a ternary
// eutectic, each with its temperature points), traced from a picture placed by the triangle's
// corners.

namespace {

using pdedit::TTernaryEditDocument;

// The picture's triangle: A at (20, 170), B at (120, 20), C at (220, 170).
pddata::TTernaryDiagram TracedSample() {
    // Each calibration entry is a picture x and y followed by the contents of A and B there, so
    // the three entries put corner A (100, 0), B (0, 100) and C (0, 0) on the picture; each call
    // returns fresh records.
    auto records = std::get<pddata::TTernaryDiagram>(
        pddata::ReadDiagramFile(PD_DATA_DIR "/ternary-sample.json"));
    records.Background = pddata::TBackgroundRecord{
        .Picture = "scan.png",
        .Opacity = 0.5,
        .Calibration = {{20, 170, 100, 0}, {120, 20, 0, 100}, {220, 170, 0, 0}}};
    return records;
}

// The picture is large enough to hold every calibrated pixel (up to x 220, y 170); restored and
// saved pictures are compared against this 240 by 190 size.
QImage ScanPicture(QRgb colour = qRgb(200, 180, 120)) {
    QImage picture(240, 190, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Formats the records as the file would be written, giving a textual comparison beside
// SameDocument.
std::string Text(const TTernaryEditDocument& document) {
    return pddata::FormatDiagram(pdedit::ToRecords(document));
}

// The temperature point at (a, b), which the steps below placed there.
pdedit::TTPointRef PointAt(const TTernaryEditDocument& document, double a, double b) {
    // Only the first TPointCount entries of each area are searched, and A and B must both match
    // within 1e-3; with no match it throws EEdit, so a step that looks up a point the earlier
    // steps did not leave there ends in that exception instead of acting on another point.
    const auto& areas = document.Diagram.Areas;
    for (std::size_t area = 0; area < areas.size(); ++area) {
        for (std::size_t i = 0; i < areas[area].TPointCount; ++i) {
            const auto& point = areas[area].TPoints[i];
            if (std::abs(point.A - a) < 1e-3 && std::abs(point.B - b) < 1e-3) {
                return {area, i};
            }
        }
    }
    throw pdedit::EEdit("no point there");
}

// Autosave copies under an application name of this process's own, removed afterwards: a
// copy left behind on purpose must not be discarded by a test running beside this one.
class TPrivateAppData {
  public:
    // Test mode sends QStandardPaths to test locations, and the process id in the name gives this
    // process an AppDataLocation of its own.
    TPrivateAppData() : oldName_(QCoreApplication::applicationName()) {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(
            QStringLiteral("pdview-ternary-edit-test-%1").arg(QCoreApplication::applicationPid()));
    }
    ~TPrivateAppData() {
        // The folder is removed before the name is restored because writableLocation resolves from
        // the current application name; in the other order it would remove the folder of the
        // restored name.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        QCoreApplication::setApplicationName(oldName_);
    }
    TPrivateAppData(const TPrivateAppData&) = delete;
    TPrivateAppData& operator=(const TPrivateAppData&) = delete;

  private:
    QString oldName_;
};

class TernaryEditorTest : public ::testing::Test {
  protected:
    // Writes the traced sample to traced.json and saves the picture beside it under the name the
    // background record gives, then starts the editor on fresh records with that path; the undo
    // test asserts the starting picture is not null.
    TernaryEditorTest() {
        view.resize(900, 650);
        path = folder.filePath(QStringLiteral("traced.json"));
        pddata::WriteDiagramFile(TracedSample(), path.toStdString());
        EXPECT_TRUE(ScanPicture().save(folder.filePath(QStringLiteral("scan.png"))));
        editor.Start(TracedSample(), path);
    }

    // Declared first, so it is built before and destroyed after the view and editor, and the
    // private folder is removed only once they are gone.
    TPrivateAppData appData;
    QTemporaryDir folder;
    QString path;
    app::TTernaryView view;
    // Declared after view, which it is constructed from, so the view exists first.
    app::TDiagramEditor editor{view};
};

// Kind labels failure messages; Apply returns whether the editor accepted the edit.
struct EditStep {
    const char* Kind;
    std::function<bool(app::TDiagramEditor&)> Apply;
};

std::function<bool(app::TDiagramEditor&)> Change(
    std::function<void(TTernaryEditDocument&)> change) {
    return [change](app::TDiagramEditor& editor) {
        return editor.Edit(QStringLiteral("change"), change);
    };
}

// Each kind of edit, in an order in which each applies to what the ones before left.
std::vector<EditStep> EveryEditKind() {
    // The vertex steps address the last line, the one add line created; delete vertex at index 3
    // exists only because insert vertex made that three-point line four long, and the temperature
    // steps find the point where the step before put it.
    const std::vector<pdedit::TDataPoint> line = {{70, 5}, {62, 10}, {56, 12}};
    return {
        {"add line", Change([line](auto& d) { pdedit::AddLine(d, line, true); })},
        {"move vertex", Change([](auto& d) {
             pdedit::MoveVertex(d, {d.Lines.size() - 1, 1}, {63, 11});
         })},
        {"insert vertex", Change([](auto& d) {
             pdedit::InsertVertex(d, {d.Lines.size() - 1, 0}, {66, 8});
         })},
        {"delete vertex", Change([](auto& d) {
             pdedit::DeleteVertex(d, {d.Lines.size() - 1, 3});
         })},
        {"smooth toggle",
         Change([](auto& d) { pdedit::SetSmooth(d, d.Lines.size() - 1, !d.Lines.back().Smooth); })},
        {"delete line", Change([](auto& d) { pdedit::DeleteLine(d, d.Lines.size() - 1); })},
        {"add temperature point", Change([](auto& d) {
             pdedit::AddTPoint(d, {65, 15}, 1600);
         })},
        {"move temperature point", Change([](auto& d) {
             pdedit::MoveTPoint(d, PointAt(d, 65, 15), {66, 14});
         })},
        {"temperature",
         Change([](auto& d) { pdedit::SetTPointTemperature(d, PointAt(d, 66, 14), 1610); })},
        {"delete temperature point",
         Change([](auto& d) { pdedit::DeleteTPoint(d, PointAt(d, 66, 14)); })},
        {"remove field", Change([](auto& d) { pdedit::RemoveField(d, 2); })},
        {"name field", Change([](auto& d) {
             pdedit::NameField(d, {21.25, 17.5}, {.Name = "Поле C", .TwoPhase = false});
         })},
        {"picture",
         [](app::TDiagramEditor& e) {
             // Replaces the picture with one of another colour, so this step changes the recorded
             // picture rather than the records.
             return e.SetPicture(ScanPicture(qRgb(10, 20, 30)), QStringLiteral("other.png"));
         }},
        {"add calibration point", Change([](auto& d) {
             // Needs the background TracedSample gave; the calibration is part of the edited
             // document, so adding a point is an ordinary change.
             d.Diagram.Background->Calibration.push_back({120, 120, 30, 30});
         })},
    };
}

TEST_F(TernaryEditorTest, UndoRestoresTheRecordsOfEveryEditExactlyAndRedoReappliesThem) {
    const std::vector<EditStep> steps = EveryEditKind();
    // documents[k] and pictures[k] hold the state after k steps, with index 0 the starting state.
    std::vector<TTernaryEditDocument> documents = {editor.TernaryDocument()};
    std::vector<QImage> pictures = {editor.Picture()};
    ASSERT_FALSE(pictures[0].isNull());
    for (const EditStep& step : steps) {
        ASSERT_TRUE(step.Apply(editor))
            << step.Kind << ": " << editor.StatusMessage().toStdString();
        // Each step must change the document, so that undoing it can be told from doing nothing.
        EXPECT_FALSE(pdedit::SameDocument(editor.TernaryDocument(), documents.back())) << step.Kind;
        documents.push_back(editor.TernaryDocument());
        pictures.push_back(editor.Picture());
    }
    EXPECT_TRUE(editor.Modified());

    // Compares the editor's document, its formatted text and its picture with the state after `at`
    // steps, and checks that the control lists that state's areas with the same names and point
    // counts.
    const auto expectShown = [&](std::size_t at, const char* kind, const char* how) {
        EXPECT_TRUE(pdedit::SameDocument(editor.TernaryDocument(), documents[at]))
            << how << " " << kind;
        EXPECT_EQ(Text(editor.TernaryDocument()), Text(documents[at])) << how << " " << kind;
        EXPECT_EQ(editor.Picture(), pictures[at]) << how << " " << kind;
        // The control shows the same fields and points.
        const auto records = pdedit::ToRecords(documents[at]);
        pd3c::TPD3cDig& dig = view.Dig();
        ASSERT_EQ(dig.Areas(), records.Areas.size()) << how << " " << kind;
        for (std::size_t i = 0; i < records.Areas.size(); ++i) {
            EXPECT_EQ(dig.AreaList()[i].Name, records.Areas[i].Name) << how << " " << kind;
            EXPECT_EQ(dig.AreaList()[i].TPointCount, records.Areas[i].TPointCount)
                << how << " " << kind;
        }
        EXPECT_TRUE(dig.DrawTPoints());
    };
    // Counts i down from steps.size() - 1 to 0 without unsigned underflow; undoing step i must
    // give back documents[i], the state before it.
    for (std::size_t i = steps.size(); i-- > 0;) {
        editor.UndoStack().undo();
        expectShown(i, steps[i].Kind, "undo");
    }
    // With every edit undone the stack is back at its clean point, so nothing counts as modified.
    EXPECT_FALSE(editor.Modified());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Redoing step i must give documents[i + 1], the state it produced.
        editor.UndoStack().redo();
        expectShown(i + 1, steps[i].Kind, "redo");
    }
}

TEST_F(TernaryEditorTest, PlacesThePictureByTheCornersAndRefusesWhatTheFileWouldNot) {
    // Mapping corner B through the calibration gives back the picture pixel (120, 20) it was
    // placed at.
    ASSERT_TRUE(editor.Calibration().has_value()) << editor.CalibrationProblem().toStdString();
    const pdedit::TPicturePoint apex = editor.Calibration()->Map.ToPicture(pdedit::CornerB);
    EXPECT_NEAR(apex.X, 120, 1e-6);
    EXPECT_NEAR(apex.Y, 20, 1e-6);

    // A temperature the file does not take, a point on a line: refused, nothing to undo.
    EXPECT_FALSE(editor.Edit(QStringLiteral("t"), [](TTernaryEditDocument& d) {
        pdedit::AddTPoint(d, {65, 15}, 0);
    }));
    // A refused edit leaves its reason in the status message.
    EXPECT_FALSE(editor.StatusMessage().isEmpty());
    // (35, 30) is where the sample's boundaries meet, the ternary eutectic, so the point would lie
    // on a line.
    EXPECT_FALSE(editor.Edit(QStringLiteral("t"), [](TTernaryEditDocument& d) {
        pdedit::AddTPoint(d, {35, 30}, 1400);
    }));
    // A binary edit changes nothing of a ternary document.
    EXPECT_FALSE(editor.Edit(QStringLiteral("binary"),
                             [](pdedit::TEditDocument& d) { d.Diagram.Title.assign(1, 'x'); }));
    // None of the three refused edits pushed an undo step.
    EXPECT_EQ(editor.UndoStack().count(), 0);
}

TEST_F(TernaryEditorTest, FindsAFieldWithoutTemperaturePoints) {
    const auto withoutPoints = [&] {
        int count = 0;
        for (const pdedit::TFinding& finding : editor.Findings()) {
            count += finding.Kind == pdedit::fkNoTPoints ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(withoutPoints(), 0);
    // Zeroing area 1's point count is enough for the check to report one field without points;
    // undo brings the count back and the finding goes.
    ASSERT_TRUE(editor.Edit(QStringLiteral("points"),
                            [](TTernaryEditDocument& d) { d.Diagram.Areas[1].TPointCount = 0; }));
    EXPECT_EQ(withoutPoints(), 1);
    editor.UndoStack().undo();
    EXPECT_EQ(withoutPoints(), 0);
}

TEST_F(TernaryEditorTest, ACopyLeftBehindIsRestoredAsATernaryEdit) {
    // Clears copies left from before, so the copy found below is the one this test leaves.
    app::TAutosave::DiscardLeftOver();
    {
        // An autosave that ends without discarding its copy leaves it as a crash would.
        app::TAutosave autosave(editor);
        ASSERT_TRUE(editor.Edit(QStringLiteral("point"), [](TTernaryEditDocument& d) {
            pdedit::AddTPoint(d, {65, 15}, 1600);
        }));
        // Writes the copy at once; leaving the block destroys the autosave with the copy still on
        // disk.
        autosave.WriteNow();
    }
    // The copy carries the ternary records and the path the editor was started with.
    const auto leftOver = app::TAutosave::FindLeftOver();
    ASSERT_TRUE(leftOver.has_value());
    ASSERT_TRUE(leftOver->TernaryRecords.has_value());
    EXPECT_EQ(leftOver->Path, path);

    // A fresh window restores the copy; its editor must be ternary and modified, since the copy
    // holds changes the file lacks.
    app::TSplashForm splash;
    app::TMainForm form(splash);
    form.RestoreEditing(*leftOver);
    ASSERT_NE(form.Editor(), nullptr);
    ASSERT_TRUE(form.Editor()->Ternary());
    EXPECT_TRUE(form.Editor()->Modified());
    auto expected = editor.TernaryDocument();
    // Only the picture name is taken from the restored editor; everything else must equal the
    // edited document.
    expected.Diagram.Background->Picture = form.Editor()->Background()->Picture;
    EXPECT_TRUE(pdedit::SameDocument(form.Editor()->TernaryDocument(), expected));
    EXPECT_EQ(form.Editor()->Picture().size(), ScanPicture().size());
    // Marks the edits as saved before stopping, then discards the copy so later tests do not find
    // it.
    form.Editor()->UndoStack().setClean();
    form.StopEditing();
    app::TAutosave::DiscardLeftOver();
}

// The window in edit mode over the sample, its layer sized as on a screen.
class TernaryEditSessionTest : public ::testing::Test {
  protected:
    TernaryEditSessionTest() {
        // Clears left-over copies, opens the window at a screen-like size and starts editing with
        // the folder holding scan.png; processing events and updating the control lay out its
        // triangle before the overlay is used.
        app::TAutosave::DiscardLeftOver();
        EXPECT_TRUE(ScanPicture().save(folder.filePath(QStringLiteral("scan.png"))));
        form.resize(1100, 760);
        form.show();
        EXPECT_TRUE(form.StartEditing(TracedSample(), {}, folder.path()));
        EXPECT_NE(form.Editor(), nullptr);
        QApplication::processEvents();
        Dig().Update();
    }
    ~TernaryEditSessionTest() override {
        // Marks the edits as saved before stopping, as the autosave test does.
        if (form.Editor() != nullptr) {
            form.Editor()->UndoStack().setClean();
        }
        form.StopEditing();
    }

    pd3c::TPD3cDig& Dig() { return form.TernaryView()->Dig(); }
    app::TEditOverlay& Overlay() { return *form.EditOverlay(); }
    const TTernaryEditDocument& Document() { return form.Editor()->TernaryDocument(); }
    QAction& Action(const char* name) { return *form.findChild<QAction*>(QLatin1String(name)); }
    // Rounds to the nearest widget pixel, so a click lands up to half a pixel off; the checks
    // allow about two pixels of composition for that.
    QPoint At(pdedit::TDataPoint p) { return Overlay().WidgetPoint(p).toPoint(); }
    // Answers the temperature dialog that `act` opens with `temperature`.
    bool AnswerTemperature(const std::function<void()>& act, int temperature) {
        return pd_test::AnswerPopup(act, [temperature](QWidget& dialog) {
            auto* spin = dialog.findChild<QSpinBox*>(QStringLiteral("TPointTemperatureSpin"));
            ASSERT_NE(spin, nullptr);
            spin->setValue(temperature);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
    }
    // Counts only the points in use, TPointCount, not the whole array.
    int PointCount(std::size_t area) { return Document().Diagram.Areas[area].TPointCount; }

    TPrivateAppData appData;
    QTemporaryDir folder;
    app::TSplashForm splash;
    app::TMainForm form{splash};
};

TEST_F(TernaryEditSessionTest, MapsTheRecordsOntoTheControlsTriangleZoomedInOrNot) {
    // In the control's triangle A is bottom left, C bottom right and B above the middle of the
    // base.
    const pd3c::TTriangleRect tri = Dig().Mapping().Tri;
    const auto expectNear = [](QPointF a, QPointF b, const char* what) {
        EXPECT_NEAR(a.x(), b.x(), 0.5) << what;
        EXPECT_NEAR(a.y(), b.y(), 0.5) << what;
    };
    expectNear(Overlay().WidgetPoint(pdedit::CornerA), QPointF(tri.Left, tri.Bottom()), "A");
    expectNear(Overlay().WidgetPoint(pdedit::CornerC), QPointF(tri.Right(), tri.Bottom()), "C");
    expectNear(Overlay().WidgetPoint(pdedit::CornerB), QPointF(tri.Left + tri.Width / 2.0, tri.Top),
               "B");
    // Unzoomed, a side of 100 composition units spans tri.Width pixels, so one pixel is 100 /
    // Width units.
    EXPECT_NEAR(Overlay().PixelScale().CPerPixel, 100.0 / tri.Width, 1e-12);

    // Zoomed in (Shift+drag, as for binary diagrams), the window's corners take the triangle's.
    const pd3c::TZoomCorners window{{50, 20, 30}, {10, 60, 30}, {10, 20, 70}};
    ASSERT_TRUE(Dig().ZoomTo(window));
    Dig().Update();
    expectNear(Overlay().WidgetPoint({50, 20}), QPointF(tri.Left, tri.Bottom()), "zoomed A");
    expectNear(Overlay().WidgetPoint({10, 20}), QPointF(tri.Right(), tri.Bottom()), "zoomed C");
    EXPECT_NEAR(Overlay().PixelScale().CPerPixel, 40.0 / tri.Width, 1e-12);
    // The layer reads the pointer as the control does.
    for (const pdedit::TDataPoint p : {pdedit::TDataPoint{30, 35}, pdedit::TDataPoint{20, 25}}) {
        // Widget and data points convert back exactly; the control, reading a rounded pixel,
        // agrees within two pixels' worth of composition.
        const QPointF at = Overlay().WidgetPoint(p);
        const pdedit::TDataPoint back = Overlay().DataPoint(at);
        EXPECT_NEAR(back.C, p.C, 1e-9);
        EXPECT_NEAR(back.T, p.T, 1e-9);
        const auto control = Dig().Mapping().PointerComposition(
            static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())), 100);
        ASSERT_TRUE(control.has_value());
        EXPECT_NEAR(control->A, p.C, 2 * Overlay().PixelScale().CPerPixel);
        EXPECT_NEAR(control->B, p.T, 2 * Overlay().PixelScale().CPerPixel);
    }
    // An edit keeps the window.
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, At({40, 30}));
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, At({20, 40}));
    QTest::keyClick(&Overlay(), Qt::Key_Return);
    EXPECT_EQ(Document().Lines.size(), 4u);
    EXPECT_TRUE(Dig().Zoom());
    EXPECT_EQ(Dig().ZoomCornerA(), window.A);
}

TEST_F(TernaryEditSessionTest, TracingSnapsToTheTrianglesCornersAndSides) {
    // Off is in widget pixels with y growing downwards, so a negative y moves up from the base
    // into the triangle.
    struct Case {
        const char* Where;
        pdedit::TDataPoint Near;
        QPointF Off;  // screen pixels inwards
        std::function<bool(pdedit::TDataPoint)> OnIt;
    };
    const std::vector<Case> cases = {
        {"corner A",
         pdedit::CornerA,
         {3, -2},
         [](pdedit::TDataPoint p) { return p.C == 100 && p.T == 0; }},
        {"corner B",
         pdedit::CornerB,
         {1, 3},
         [](pdedit::TDataPoint p) { return p.C == 0 && p.T == 100; }},
        {"corner C",
         pdedit::CornerC,
         {-3, -2},
         [](pdedit::TDataPoint p) { return p.C == 0 && p.T == 0; }},
        {"side AC", {80, 0}, {0, -3}, [](pdedit::TDataPoint p) { return p.T == 0; }},
        {"side AB",
         {25, 75},
         {3, 0},
         [](pdedit::TDataPoint p) { return std::abs(p.C + p.T - 100) < 1e-4; }},
        {"side BC", {0, 70}, {-3, 0}, [](pdedit::TDataPoint p) { return p.C == 0; }},
    };
    for (const Case& c : cases) {
        // SnapAt must report a snap whose point lies on the corner or side exactly, or for side
        // AB, where a + b is summed, within 1e-4.
        const QPointF at = Overlay().WidgetPoint(c.Near) + c.Off;
        const pdedit::TSnap snap = Overlay().SnapAt(at);
        EXPECT_NE(snap.Kind, pdedit::snNone) << c.Where;
        EXPECT_TRUE(c.OnIt(snap.Point)) << c.Where << ": " << snap.Point.C << ", " << snap.Point.T;
    }
    // A line traced from corner to corner ends on them exactly.
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {},
                      (Overlay().WidgetPoint(pdedit::CornerA) + QPointF(3, -2)).toPoint());
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, At({60, 10}));
    QTest::keyClick(&Overlay(), Qt::Key_Return);
    // The first click, three pixels off corner A, snapped, so the stored first vertex is exactly
    // (100, 0) in float X and Y.
    ASSERT_EQ(Document().Lines.size(), 4u);
    EXPECT_EQ(Document().Lines.back().Points.front().X, 100.0f);
    EXPECT_EQ(Document().Lines.back().Points.front().Y, 0.0f);
    // Undone and redone through the window's commands.
    Action("UndoAction").trigger();
    // The window's undo and redo actions work on the editor's stack.
    EXPECT_EQ(Document().Lines.size(), 3u);
    Action("RedoAction").trigger();
    EXPECT_EQ(Document().Lines.size(), 4u);
}

TEST_F(TernaryEditSessionTest, AltClickFollowsALineOfThePictureAndTheKeysMoveVertices) {
    // The sample's boundary from the ternary eutectic to the side AB, drawn on the picture.
    const auto onPicture = [](double a, double b) {
        // Weights the three corner pixels by a, b and c = 100 - a - b; for (35, 30), c is 35, x is
        // 7 + 36 + 77 = 120 and y 59.5 + 6 + 59.5 = 125, and (55, 45) on side AB gives (65,
        // 102.5).
        const double c = 100 - a - b;
        return QPointF(20, 170) * a / 100 + QPointF(120, 20) * b / 100 +
               QPointF(220, 170) * c / 100;
    };
    // White with one black two-pixel segment, so following the picture has only that segment to
    // find.
    QImage lined = ScanPicture(qRgb(255, 255, 255));
    {
        QPainter painter(&lined);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(onPicture(35, 30), onPicture(55, 45));
    }
    // Only the picture changes; the sample's calibration still places it.
    ASSERT_TRUE(form.Editor()->SetPicture(lined, QStringLiteral("lined.png")));
    // (45, 37.5) is the midpoint of the drawn segment; Alt makes the click propose a line along
    // the picture, which Return accepts.
    QTest::mouseClick(&Overlay(), Qt::LeftButton, Qt::AltModifier, At({45, 37.5}));
    ASSERT_TRUE(Overlay().LineProposed());
    ASSERT_GE(Overlay().PendingLine().size(), 2u);
    // Dividing 3 a - 4 b + 15 by 5, the length of (3, -4), gives the distance from the segment's
    // line in composition units.
    for (const pdedit::TDataPoint p : Overlay().PendingLine()) {
        // On the line from (35, 30) to (55, 45): 3 a - 4 b + 15 = 0, within a picture pixel.
        EXPECT_NEAR((3 * p.C - 4 * p.T + 15) / 5, 0, 1.5) << p.C << ", " << p.T;
    }
    QTest::keyClick(&Overlay(), Qt::Key_Return);
    EXPECT_EQ(Document().Lines.size(), 4u);

    // Tab selects a vertex, an arrow moves it by a screen pixel.
    QTest::keyClick(&Overlay(), Qt::Key_Tab);
    ASSERT_TRUE(Overlay().SelectedVertex().has_value());
    const pdedit::TVertexRef vertex = *Overlay().SelectedVertex();
    // Reads the vertex back from the document each time, so the place reflects what the arrow key
    // did.
    const auto place = [&] {
        const auto& point = Document().Lines[vertex.Line].Points[vertex.Index];
        return Overlay().WidgetPoint({point.X, point.Y});
    };
    const QPointF before = place();
    QTest::keyClick(&Overlay(), Qt::Key_Left);
    // The arrow moves the vertex one widget pixel left and none up or down, to within 0.05.
    EXPECT_NEAR(place().x(), before.x() - 1, 0.05);
    EXPECT_NEAR(place().y(), before.y(), 0.05);
}

TEST_F(TernaryEditSessionTest, TheCalibrationToolPlacesThePictureByItsCornersOrAnyComposition) {
    // Clearing the calibration points leaves the picture unplaced until the tool rebuilds them.
    ASSERT_TRUE(form.Editor()->EditBackground(
        QStringLiteral("forget"), [](auto& background) { background->Calibration.clear(); }));
    ASSERT_FALSE(form.Editor()->Calibration().has_value());
    Action("CalibrateToolAction").trigger();
    // Each click on the picture asks which corner it is, or the contents of A and B there.
    struct Click {
        QPointF OnPicture;
        int Choice;  // the corners A, B, C, then any other point
        const char* A;
        const char* B;
    };
    // The third click is the pixel the sample's placement gives for a 30, b 30: c is 40, x 6 + 36
    // + 88 = 130 and y 51 + 6 + 68 = 125.
    const std::vector<Click> clicks = {
        {{20, 170}, 0, "", ""}, {{120, 20}, 1, "", ""}, {{130, 125}, 3, "30", "30"}};
    for (const Click& click : clicks) {
        // The picture-to-widget transform must exist before each click, even while the calibration
        // is incomplete.
        const auto toWidget = Overlay().PictureToWidget();
        ASSERT_TRUE(toWidget.has_value());
        const QPoint at = toWidget->map(click.OnPicture).toPoint();
        const bool asked = pd_test::AnswerPopup(
            [&] { QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, at); },
            [&click](QWidget& dialog) {
                auto* corner = dialog.findChild<QComboBox*>(QStringLiteral("CornerCombo"));
                ASSERT_NE(corner, nullptr);
                corner->setCurrentIndex(click.Choice);
                // Only the fourth choice, a point other than a corner, takes the contents of A and
                // B from the two text fields.
                if (click.Choice == 3) {
                    dialog.findChild<QLineEdit*>(QStringLiteral("ContentAEdit"))->setText(click.A);
                    dialog.findChild<QLineEdit*>(QStringLiteral("ContentBEdit"))->setText(click.B);
                }
                QTest::keyClick(&dialog, Qt::Key_Return);
            });
        ASSERT_TRUE(asked);
    }
    // The corner choices become C and T of 100, 0 and 0, 100; the last point gets the typed 30,
    // 30.
    const auto& points = form.Editor()->Background()->Calibration;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].C, 100);
    EXPECT_EQ(points[0].T, 0);
    EXPECT_EQ(points[1].C, 0);
    EXPECT_EQ(points[1].T, 100);
    EXPECT_EQ(points[2].C, 30);
    EXPECT_EQ(points[2].T, 30);
    ASSERT_TRUE(form.Editor()->Calibration().has_value())
        << form.Editor()->CalibrationProblem().toStdString();
    // Clicked to a widget pixel, the places are a picture pixel or so off.
    const pdedit::TPicturePoint corner =
        form.Editor()->Calibration()->Map.ToPicture(pdedit::CornerC);
    // Corner C was never clicked; placed from the three points, it lands within 3 picture pixels
    // of (220, 170).
    EXPECT_NEAR(corner.X, 220, 3);
    EXPECT_NEAR(corner.Y, 170, 3);
}

TEST_F(TernaryEditSessionTest, TemperaturePointsAreAddedMovedRetemperedAndDeletedWithTheTool) {
    Action("TPointsToolAction").trigger();
    ASSERT_EQ(Overlay().Tool(), app::TEditOverlay::TTool::TPoints);
    const int before = PointCount(0);

    // A click in a named field asks for the temperature.
    ASSERT_TRUE(AnswerTemperature(
        [&] {
            // (65, 15) lies in area 0, so the click opens the temperature dialog; the new point at
            // 1600 becomes selected.
            QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, At({65, 15}));
        },
        1600));
    ASSERT_EQ(PointCount(0), before + 1);
    ASSERT_TRUE(Overlay().SelectedTPoint().has_value());
    const pdedit::TTPointRef added = *Overlay().SelectedTPoint();
    const auto& point = Document().Diagram.Areas[added.Area].TPoints[added.Index];
    EXPECT_EQ(added.Area, 0u);
    EXPECT_EQ(point.T, 1600);
    EXPECT_NEAR(point.A, 65, 2 * Overlay().PixelScale().CPerPixel);
    EXPECT_NEAR(point.B, 15, 2 * Overlay().PixelScale().CPerPixel);
    // The window shows what the check finds of the edited diagram.
    EXPECT_EQ(form.DiagramWarnings().size(), form.Editor()->Findings().size());

    // Dragged, it moves within its field.
    const QPoint from = At({point.A, point.B});
    const QPoint to = At({68, 12});
    // Four moves with the left button held make a drag to (68, 12); the point count staying the
    // same shows the point was moved, not added.
    QTest::mousePress(&Overlay(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4; ++i) {
        const QPoint step = from + (to - from) * i / 4;
        QMouseEvent move(QEvent::MouseMove, step, Overlay().mapToGlobal(step), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Overlay(), &move);
    }
    QTest::mouseRelease(&Overlay(), Qt::LeftButton, {}, to);
    ASSERT_TRUE(Overlay().SelectedTPoint().has_value());
    const pdedit::TTPointRef moved = *Overlay().SelectedTPoint();
    EXPECT_NEAR(Document().Diagram.Areas[0].TPoints[moved.Index].A, 68,
                2 * Overlay().PixelScale().CPerPixel);
    EXPECT_EQ(PointCount(0), before + 1);

    // A double click asks for its temperature again.
    ASSERT_TRUE(
        AnswerTemperature([&] { QTest::mouseDClick(&Overlay(), Qt::LeftButton, {}, to); }, 1620));
    // The double click at the drop place reopens the dialog for the selected point and sets 1620.
    EXPECT_EQ(Document().Diagram.Areas[0].TPoints[Overlay().SelectedTPoint()->Index].T, 1620);

    // Delete removes the selected point; undo brings it back.
    QTest::keyClick(&Overlay(), Qt::Key_Delete);
    // Delete and undo go through the same stack, so the count drops by one and comes back.
    EXPECT_EQ(PointCount(0), before);
    Action("UndoAction").trigger();
    EXPECT_EQ(PointCount(0), before + 1);

    // Outside a named field the tool only says why nothing happened.
    const std::size_t steps = static_cast<std::size_t>(form.Editor()->UndoStack().count());
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, At({35, 30}));
    EXPECT_EQ(static_cast<std::size_t>(form.Editor()->UndoStack().count()), steps);
}

TEST_F(TernaryEditSessionTest, NamesAnUnnamedFieldWithTheNameDialog) {
    // Removing field 2 leaves its region unnamed and two areas listed.
    ASSERT_TRUE(form.Editor()->Edit(QStringLiteral("unname"),
                                    [](TTernaryEditDocument& d) { pdedit::RemoveField(d, 2); }));
    EXPECT_EQ(Document().Diagram.Areas.size(), 2u);
    Action("NameFieldToolAction").trigger();
    const bool asked = pd_test::AnswerPopup(
        [&] {
            // A click at (20, 15) in that region opens the name dialog; the typed name becomes a
            // third area at index 2.
            QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, At({20, 15}));
        },
        [](QWidget& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("FieldNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QStringLiteral("Поле C"));
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
    ASSERT_TRUE(asked);
    ASSERT_EQ(Document().Diagram.Areas.size(), 3u);
    EXPECT_EQ(Document().Diagram.Areas[2].Name, "Поле C");
}

TEST_F(TernaryEditSessionTest, SavesWithThePictureBesideAndReopensTheSame) {
    // An unsmoothed line gives the document something unsaved.
    ASSERT_TRUE(form.Editor()->Edit(QStringLiteral("line"), [](TTernaryEditDocument& d) {
        const std::vector<pdedit::TDataPoint> line = {{70, 5}, {60, 12}};
        pdedit::AddLine(d, line, false);
    }));
    const QString path = folder.filePath(QStringLiteral("edited.json"));
    // Saving writes the picture beside the file, named from its base name, and marks the edits
    // saved.
    ASSERT_TRUE(form.Editor()->Save(path));
    EXPECT_FALSE(form.Editor()->Modified());
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("edited.background.png"))));
    const TTernaryEditDocument saved = Document();

    // The written file names the picture relative to itself and keeps the three calibration
    // points.
    const auto read =
        std::get<pddata::TTernaryDiagram>(pddata::ReadDiagramFile(path.toStdString()));
    ASSERT_TRUE(read.Background.has_value());
    EXPECT_EQ(read.Background->Picture, "edited.background.png");
    EXPECT_EQ(read.Background->Calibration.size(), 3u);

    // Reopens the saved file and starts editing it without records or folder, so editing begins
    // from what the file holds.
    ASSERT_TRUE(form.StopEditing());
    ASSERT_TRUE(form.OpenDiagramFile(path));
    form.StartEditing();
    ASSERT_NE(form.Editor(), nullptr);
    ASSERT_TRUE(form.Editor()->Ternary());
    // After reopening, the document must equal the saved one apart from the picture name, now the
    // file written beside it.
    auto expected = saved;
    expected.Diagram.Background->Picture = "edited.background.png";
    EXPECT_TRUE(pdedit::SameDocument(Document(), expected));
    EXPECT_EQ(form.Editor()->Picture().size(), ScanPicture().size());
}

TEST_F(TernaryEditSessionTest, EachChangeRestartsTheIsothermsWithoutWaitingForThem) {
    // Processes events until no isotherm job is pending, giving up after 60 seconds, and reports
    // whether the job finished.
    const auto settle = [&] {
        QElapsedTimer waited;
        waited.start();
        while (Dig().IsothermJobPending() && waited.elapsed() < 60000) {
            QApplication::processEvents();
        }
        return !Dig().IsothermJobPending();
    };
    // The first computation must finish before the edits start.
    Dig().SetDrawIsotherms(true);
    Dig().Update();
    ASSERT_TRUE(settle());
    // A run of edits: each gives up the computation before it; one goes on for the last.
    for (const double b : {8.0, 10.0, 12.0}) {
        // Each edit adds a point at a 64, b 8, 10 or 12 at 1650; right after the update a job must
        // be pending, without the test waiting for it.
        ASSERT_TRUE(form.Editor()->Edit(QStringLiteral("point"), [b](TTernaryEditDocument& d) {
            pdedit::AddTPoint(d, {64, b}, 1650);
        }));
        Dig().Update();
        EXPECT_TRUE(Dig().IsothermJobPending());
    }
    // One wait after the last edit is enough, and the finished isotherms have at least one level.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(Dig().DrawIsotherms());
    EXPECT_GT(Dig().Isotherms().LevelCount(), 0);
}

}  // namespace
