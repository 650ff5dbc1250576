// The editing layer and edit mode's commands on the main window, driven with the mouse and the
// keys on the built-in diagram.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/MainForm.h"
#include "app/SplashForm.h"
#include "app/editor/DiagramEditor.h"
#include "app/editor/EditOverlay.h"
#include "support/AnswerPopup.h"

namespace {

// Each test starts from the main window shown at 1100 by 850 and switched into edit mode with
// Ctrl+E, so Editor() and EditOverlay() are set on entry. The helpers map between diagram values
// and the overlay's pixels.
class EditOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.resize(1100, 850);
        form.show();
        // Waiting until the window is exposed gives the plot its real geometry before any value is
        // mapped to a pixel.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::keyClick(&form, Qt::Key_E, Qt::ControlModifier);
        ASSERT_NE(form.Editor(), nullptr);
        ASSERT_NE(form.EditOverlay(), nullptr);
        // Lets the events queued by entering edit mode run before the test body starts.
        QApplication::processEvents();
    }

    QAction& Action(const char* name) {
        auto* action = form.findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        // A missing action is recorded as a failure and the unparented fallback is returned, so
        // the test goes on instead of dereferencing null.
        return action != nullptr ? *action : fallback;
    }
    app::TEditOverlay& Overlay() { return *form.EditOverlay(); }
    const pdedit::TEditDocument& Document() { return form.Editor()->Document(); }
    // Maps a composition and temperature to the overlay's pixel, rounded to whole pixels by
    // toPoint.
    QPoint At(double c, double t) { return Overlay().WidgetPoint({c, t}).toPoint(); }
    pd2c::TSplinePoint Vertex(pdedit::TVertexRef ref) {
        // Read from the document on each call, so it shows the effect of an undo or a nudge.
        return Document().Lines[ref.Line].Points[ref.Index];
    }
    // A left-button drag in four steps; QTest's moves carry no button.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
        QTest::mousePress(&Overlay(), Qt::LeftButton, modifiers, from);
        for (int i = 1; i <= 4; ++i) {
            // Each step goes a further quarter of the way, rounded. From (100, 100) to (112, 109),
            // the first move lands on (103, 102) and the fourth lands exactly on the target.
            const QPoint at = from + (to - from) * i / 4;
            // The move names no button but reports the left one held, as a real drag does.
            QMouseEvent move(QEvent::MouseMove, at, Overlay().mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, modifiers);
            QApplication::sendEvent(&Overlay(), &move);
        }
        QTest::mouseRelease(&Overlay(), Qt::LeftButton, modifiers, to);
    }
    // A place of the plot far from every line: above the liquidus at low alumina.
    QPoint Clear(int step) { return At(20 + 4 * step, 2050 - 10 * step); }

    // Declared before form, which is built with a reference to it; members are constructed in
    // declaration order.
    app::TSplashForm splash;
    app::TMainForm form{splash};
    QAction fallback;
};

// Checks which commands and widgets each mode enables, and that leaving edit mode with no changes
// removes the editor and the layer at once.
TEST_F(EditOverlayTest, EditModeCommandsFollowTheMode) {
    for (const char* name : {"TraceToolAction", "EndLineAction", "DeleteVertexAction",
                             "BackgroundPictureAction", "SaveEditedDiagramAction"}) {
        EXPECT_TRUE(Action(name).isEnabled()) << name;
    }
    // Nothing to undo yet.
    EXPECT_FALSE(Action("UndoAction").isEnabled());
    EXPECT_TRUE(Action("EditDiagramAction").isChecked());
    EXPECT_TRUE(form.findChild<QToolBar*>(QStringLiteral("EditToolBar"))->isVisible());
    // The layer maps the records' own values: the units and the order stay as loaded.
    for (const char* group : {"RadioGroup1", "RadioGroup4", "RadioGroup5"}) {
        EXPECT_FALSE(form.findChild<QWidget*>(QLatin1String(group))->isEnabled()) << group;
    }

    // Unchanged, editing stops without a question, and the commands go with it.
    QTest::keyClick(&form, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(form.Editor(), nullptr);
    EXPECT_EQ(form.EditOverlay(), nullptr);
    EXPECT_FALSE(Action("EditDiagramAction").isChecked());
    EXPECT_FALSE(Action("EndLineAction").isEnabled());
    EXPECT_FALSE(Action("PastePictureAction").isEnabled());
    EXPECT_FALSE(form.findChild<QToolBar*>(QStringLiteral("EditToolBar"))->isVisible());
    for (const char* group : {"RadioGroup1", "RadioGroup4", "RadioGroup5"}) {
        EXPECT_TRUE(form.findChild<QWidget*>(QLatin1String(group))->isEnabled()) << group;
    }

    // A ternary diagram is edited too.
    ASSERT_TRUE(form.OpenDiagramFile(PD_DATA_DIR "/ternary-sample.json"));
    // A diagram opened outside edit mode keeps the edit command available, ternary ones included.
    EXPECT_TRUE(Action("EditDiagramAction").isEnabled());
}

// Ctrl+N opens the new-diagram dialog. Accepting its defaults goes straight into editing an empty
// document with no path and tracing chosen.
TEST_F(EditOverlayTest, ANewDiagramIsEditedAtOnce) {
    const bool asked =
        pd_test::AnswerPopup([&] { QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier); },
                             [](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
    ASSERT_TRUE(asked);
    ASSERT_NE(form.Editor(), nullptr);
    EXPECT_TRUE(Document().Lines.empty());
    EXPECT_TRUE(Document().Diagram.Areas.empty());
    EXPECT_TRUE(form.Editor()->Path().isEmpty());
    EXPECT_TRUE(form.DiagramPath().isEmpty());
    EXPECT_TRUE(Action("EditDiagramAction").isChecked());
    EXPECT_TRUE(Action("TraceToolAction").isChecked());
}

TEST_F(EditOverlayTest, StoppingWithChangesAsksAndGivingThemUpRestoresTheDiagram) {
    const std::size_t lines = Document().Lines.size();
    // Two clicks and Enter trace one line, which marks the editor modified.
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, Clear(0));
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, Clear(1));
    QTest::keyClick(&Overlay(), Qt::Key_Return);
    ASSERT_EQ(Document().Lines.size(), lines + 1);
    EXPECT_TRUE(form.Editor()->Modified());

    // Leaving edit mode with changes shows a question, whose captured text must not be empty.
    const QString asked = pd_test::MessageShownBy([&] { Action("EditDiagramAction").trigger(); });
    EXPECT_FALSE(asked.isEmpty());
    // Closing the question keeps editing.
    ASSERT_NE(form.Editor(), nullptr);
    pd_test::AnswerPopup([&] { Action("EditDiagramAction").trigger(); },
                         [](QWidget& popup) {
                             auto* box = qobject_cast<QMessageBox*>(&popup);
                             ASSERT_NE(box, nullptr);
                             // Discard ends editing without keeping the traced line.
                             box->button(QMessageBox::Discard)->click();
                         });
    EXPECT_EQ(form.Editor(), nullptr);
    // The given-up line is gone from the diagram.
    Action("EditDiagramAction").trigger();
    ASSERT_NE(form.Editor(), nullptr);
    // Entered again, the editor loads the diagram afresh with the line count it had before.
    EXPECT_EQ(Document().Lines.size(), lines);
}

// Two clicks then Escape leave nothing behind. Four clicks, Delete and Enter make a smooth
// three-point line. A straight line then starts on that line's end.
TEST_F(EditOverlayTest, TracingTakesClicksEndsWithEnterOrADoubleClickAndDropsWithEscape) {
    const std::size_t lines = Document().Lines.size();
    // Escape drops the line in progress.
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, Clear(0));
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, Clear(1));
    EXPECT_EQ(Overlay().PendingLine().size(), 2u);
    QTest::keyClick(&Overlay(), Qt::Key_Escape);
    EXPECT_TRUE(Overlay().PendingLine().empty());
    EXPECT_EQ(Document().Lines.size(), lines);

    // Delete takes back the last vertex placed; Enter ends the line.
    for (int step = 0; step < 4; ++step) {
        // Clear(step) moves 4 up in composition and 10 down in temperature per step, from (20,
        // 2050) at step 0 to (32, 2020) at step 3.
        QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, Clear(step));
    }
    // Delete drops the fourth pending vertex, so the line ends with three.
    QTest::keyClick(&Overlay(), Qt::Key_Delete);
    QTest::keyClick(&Overlay(), Qt::Key_Return);
    ASSERT_EQ(Document().Lines.size(), lines + 1);
    EXPECT_EQ(Document().Lines.back().Points.size(), 3u);
    EXPECT_TRUE(Document().Lines.back().Smooth);

    // A straight line, started on the end of the last one (snapped onto it exactly), ended with a
    // double click.
    Overlay().SetTraceSmooth(false);
    const pd2c::TSplinePoint end = Document().Lines.back().Points.back();
    // The click lands 2 pixels right of and above the end, yet the first point equals it exactly,
    // so a click near a line's end snaps to it.
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, At(end.X, end.Y) + QPoint(2, -2));
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, Clear(5));
    // Three points result: the snapped end, Clear(5), and one from the double click, which also
    // ends the line.
    QTest::mouseDClick(&Overlay(), Qt::LeftButton, {}, Clear(6));
    ASSERT_EQ(Document().Lines.size(), lines + 2);
    const pdedit::TPolyline& straight = Document().Lines.back();
    EXPECT_FALSE(straight.Smooth);
    ASSERT_EQ(straight.Points.size(), 3u);
    EXPECT_EQ(straight.Points.front().X, end.X);
    EXPECT_EQ(straight.Points.front().Y, end.Y);

    // Each line was one step; undo takes them back in turn.
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Document().Lines.size(), lines + 1);
    // Ctrl+Shift+Z redoes the straight line that Ctrl+Z took away.
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Document().Lines.size(), lines + 2);
}

// Checks Tab selection and arrow nudges. Each nudge must move the selected vertex by one screen
// pixel's worth of data and be undone in one step.
TEST_F(EditOverlayTest, KeysWalkAndMoveVerticesByOnePixel) {
    // Tab selects the first vertex, then the next.
    QTest::keyClick(&Overlay(), Qt::Key_Tab);
    ASSERT_EQ(Overlay().SelectedVertex(), (pdedit::TVertexRef{0, 0}));
    QTest::keyClick(&Overlay(), Qt::Key_Tab);
    ASSERT_EQ(Overlay().SelectedVertex(), (pdedit::TVertexRef{0, 1}));
    const pdedit::TVertexRef vertex{0, 1};
    // Read once, before any nudge: the data size of one screen pixel along each axis.
    const pdedit::TPixelScale scale = Overlay().PixelScale();

    struct TNudge {
        Qt::Key Key;
        double DC;  // in screen pixels
        double DT;
    };
    // Up raises the temperature, so moving up the screen is a positive change in T.
    for (const TNudge& nudge : std::vector<TNudge>{{Qt::Key_Right, 1, 0},
                                                   {Qt::Key_Left, -1, 0},
                                                   {Qt::Key_Up, 0, 1},
                                                   {Qt::Key_Down, 0, -1}}) {
        SCOPED_TRACE(nudge.Key);
        const pd2c::TSplinePoint before = Vertex(vertex);
        QTest::keyClick(&Overlay(), nudge.Key);
        const pd2c::TSplinePoint after = Vertex(vertex);
        // The tolerances leave room for rounding in the stored vertex; the undo after each nudge
        // makes every nudge start from the same place.
        EXPECT_NEAR(after.X - before.X, nudge.DC * scale.CPerPixel, 1e-3);
        EXPECT_NEAR(after.Y - before.Y, nudge.DT * scale.TPerPixel, 1e-2);
        // One undoable step, which restores the vertex exactly.
        QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Vertex(vertex).X, before.X);
        EXPECT_EQ(Vertex(vertex).Y, before.Y);
    }

    // Delete removes the selected vertex.
    const std::size_t count = Document().Lines[0].Points.size();
    Action("DeleteVertexAction").trigger();
    EXPECT_EQ(Document().Lines[0].Points.size(), count - 1);
    // Deleting the selected vertex also clears the selection.
    EXPECT_FALSE(Overlay().SelectedVertex().has_value());
}

// Closing a region that contains no field seed must raise warnings and show the status bar.
// Activating a listed warning shows that finding in the layer, and undo clears the warnings again.
TEST_F(EditOverlayTest, TheWarningsListFollowsTheEditAndShowsWhereAFindingIs) {
    ASSERT_TRUE(form.DiagramWarnings().empty());
    // A line off the top of the frame and back closes a region that no field's seed lies in.
    for (const QPoint at : {At(30, 2100), At(45, 2000), At(60, 2100)}) {
        QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, at);
    }
    QTest::keyClick(&Overlay(), Qt::Key_Return);
    ASSERT_FALSE(form.DiagramWarnings().empty());
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("StatusBar"))->isVisible());

    form.ShowDiagramWarnings();
    auto* list = form.findChild<QListWidget*>(QStringLiteral("DiagramWarningsList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), static_cast<int>(form.DiagramWarnings().size()));
    const int last = list->count() - 1;
    // Emitted directly, as Enter or a double click on the item would; the shown finding must be
    // the last item's index.
    emit list->itemActivated(list->item(last));
    EXPECT_EQ(Overlay().ShownFinding(), last);

    // Undone, the diagram is clean again.
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form.DiagramWarnings().empty());
}

// A Shift drag zooms the plot control instead of tracing, and the layer's mapping then follows the
// zoomed limits.
TEST_F(EditOverlayTest, AShiftDragZoomsTheControlAndTheLayerFollows) {
    pd2c::TPD2cDig& dig = form.PD2cDig1();
    const QPoint from = At(12, 2040);
    const QPoint to = At(48, 1760);
    Drag(from, to, Qt::ShiftModifier);
    // Lets the zoom take effect before it is checked.
    QApplication::processEvents();
    ASSERT_TRUE(dig.Zoomed());
    EXPECT_TRUE(Overlay().PendingLine().empty());

    // The layer maps through the zoomed limits: a click traces the value under it.
    const pd2c::TPlotMapping& m = dig.Mapping();
    // The low end of the zoomed composition range maps to the plot's left edge, and the low end of
    // temperature maps to its bottom.
    EXPECT_NEAR(Overlay().WidgetPoint({m.C.Low, m.T.High}).x(), m.Plot.Left, 1e-9);
    EXPECT_NEAR(Overlay().WidgetPoint({m.C.High, m.T.Low}).y(), m.Plot.Bottom(), 1e-9);
    // A third of the way into the plot on each axis, away from its edges.
    const QPoint at(m.Plot.Left + m.Plot.Width / 3, m.Plot.Top + m.Plot.Height / 3);
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, at);
    ASSERT_EQ(Overlay().PendingLine().size(), 1u);
    EXPECT_NEAR(Overlay().PendingLine()[0].C, m.CompositionAt(at.x()), 1e-9);
    EXPECT_NEAR(Overlay().PendingLine()[0].T, m.TemperatureAt(at.y()), 1e-9);
}

// Arrows move a cursor from the overlay's centre, Space places a vertex and Enter ends the line.
// With a picture loaded, the calibrate tool then takes Space as a calibration point on the
// picture.
TEST_F(EditOverlayTest, TheKeysAloneTraceALineAndPlaceACalibrationPoint) {
    const std::size_t lines = Document().Lines.size();
    const QPointF centre = QRectF(Overlay().rect()).center();
    // Shift moves ten pixels at a time.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&Overlay(), Qt::Key_Left, Qt::ShiftModifier);
    }
    QTest::keyClick(&Overlay(), Qt::Key_Up);
    // Three Shift+Left moves of 10 pixels and one Up of 1 put the cursor 30 left of and 1 above
    // the centre.
    const QPointF first = centre + QPointF(-30, -1);
    QTest::keyClick(&Overlay(), Qt::Key_Space);
    // Shift+Down moves 10 pixels down, so the second vertex is at first + (0, 10).
    QTest::keyClick(&Overlay(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&Overlay(), Qt::Key_Space);
    QTest::keyClick(&Overlay(), Qt::Key_Return);
    ASSERT_EQ(Document().Lines.size(), lines + 1);
    const pdedit::TPolyline& line = Document().Lines.back();
    ASSERT_EQ(line.Points.size(), 2u);
    const auto expectAt = [&](const pd2c::TSplinePoint& vertex, QPointF at) {
        // The expected value goes through SnapAt, as a placed vertex does, and is cast to float
        // for the comparison.
        const pdedit::TDataPoint expected = Overlay().SnapAt(at).Point;
        EXPECT_FLOAT_EQ(vertex.X, static_cast<float>(expected.C));
        EXPECT_FLOAT_EQ(vertex.Y, static_cast<float>(expected.T));
    };
    expectAt(line.Points[0], first);
    expectAt(line.Points[1], first + QPointF(0, 10));

    QTemporaryDir folder;
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString path = folder.filePath(QStringLiteral("figure.png"));
    ASSERT_TRUE(picture.save(path));
    ASSERT_TRUE(form.LoadBackgroundPicture(path));
    Action("CalibrateToolAction").trigger();
    // The cursor stays where the line ended, so one Right puts it at first + (1, 10).
    QTest::keyClick(&Overlay(), Qt::Key_Right);
    // Space with the calibrate tool opens the calibration-values dialog, and Enter accepts the
    // values it offers.
    const bool asked =
        pd_test::AnswerPopup([&] { QTest::keyClick(&Overlay(), Qt::Key_Space); },
                             [](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
    ASSERT_TRUE(asked);
    const auto& calibration = Document().Diagram.Background->Calibration;
    ASSERT_EQ(calibration.size(), 1u);
    // The calibration point is stored in picture coordinates: the cursor's widget point is mapped
    // back through the inverse of the picture transform.
    const QPointF onPicture = Overlay().PictureToWidget()->inverted().map(first + QPointF(1, 10));
    EXPECT_NEAR(calibration[0].PictureX, onPicture.x(), 1e-9);
    EXPECT_NEAR(calibration[0].PictureY, onPicture.y(), 1e-9);
}

// Grabs the overlay's parent so that the plot and the layer come out in one image. A closed region
// with no name must be hatched in red, and each vertex drawn in blue.
TEST_F(EditOverlayTest, TheLayerDrawsVerticesAndHatchesARegionWithoutAName) {
    const auto reddish = [&](const QImage& image, QRect box) {
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts as reddish when its red exceeds its green by more than 25.
                count += c.red() > c.green() + 25 ? 1 : 0;
            }
        }
        return count;
    };
    // This box lies inside the triangle the clicks below close; at a temperature of 2040 the
    // triangle spans compositions 39 to 51.
    const QRect region = QRect(At(40, 2090), At(50, 2040)).normalized();
    const auto grab = [&] {
        QApplication::processEvents();
        auto& host = *Overlay().parentWidget();
        return host.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(reddish(grab(), region), 0);
    for (const QPoint at : {At(30, 2100), At(45, 2000), At(60, 2100)}) {
        QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, at);
    }
    QTest::keyClick(&Overlay(), Qt::Key_Return);
    const QImage after = grab();
    // More than a tenth of the box must turn reddish, where before there was none.
    EXPECT_GT(reddish(after, region), region.width() * region.height() / 10);

    // Each vertex is a small square in the vertices' blue.
    const QPoint apex = At(45, 2000);
    int blue = 0;
    // Of the 49 pixels in the 7 by 7 square around the apex, at least 8 must be clearly blue: blue
    // above 150 and red below 80.
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const QColor c = after.pixelColor(apex + QPoint(dx, dy));
            blue += c.blue() > 150 && c.red() < 80 ? 1 : 0;
        }
    }
    EXPECT_GE(blue, 8);
}

// A clipboard image pasted with Ctrl+V becomes the background at its own size, and one undo
// removes it.
TEST_F(EditOverlayTest, APastedPictureBecomesTheBackground) {
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    QGuiApplication::clipboard()->setImage(picture);
    QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
    const QImage background = form.Editor()->Picture();
    ASSERT_FALSE(background.isNull());
    EXPECT_EQ(background.size(), picture.size());
    // One step, which undo takes back.
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form.Editor()->Picture().isNull());
}

// Picks the first two-point line in the diagram, so a vertex inserted on it must become index 1
// and be selected.
TEST_F(EditOverlayTest, ACtrlClickOnALineInsertsAVertexThere) {
    const auto& lines = Document().Lines;
    const auto straight = std::find_if(lines.begin(), lines.end(), [](const pdedit::TPolyline& l) {
        return l.Points.size() == 2;
    });
    ASSERT_NE(straight, lines.end());
    const std::size_t line = static_cast<std::size_t>(straight - lines.begin());
    const pd2c::TSplinePoint a = straight->Points[0];
    const pd2c::TSplinePoint b = straight->Points[1];
    // One pixel off the midpoint in each direction, about 1.4 pixels away, so the click need not
    // fall exactly on the segment.
    const QPoint middle = At((a.X + b.X) / 2, (a.Y + b.Y) / 2) + QPoint(1, 1);
    QTest::mouseClick(&Overlay(), Qt::LeftButton, Qt::ControlModifier, middle);
    ASSERT_EQ(Document().Lines[line].Points.size(), 3u);
    EXPECT_EQ(Overlay().SelectedVertex(), (pdedit::TVertexRef{line, 1}));
    EXPECT_TRUE(Overlay().PendingLine().empty());
    // On the segment, near the click.
    const QPointF inserted = Overlay().WidgetPoint(
        {Document().Lines[line].Points[1].X, Document().Lines[line].Points[1].Y});
    // The 2.5 pixel bound covers the click's offset from the segment plus rounding.
    EXPECT_LT(QLineF(inserted, middle).length(), 2.5);
}

// A click with no effect must leave a status-bar message, both when calibrating with no picture
// and when naming a field on a vertex.
TEST_F(EditOverlayTest, AClickThatDoesNothingSaysWhyInTheStatusBar) {
    auto* bar = form.findChild<QStatusBar*>(QStringLiteral("StatusBar"));
    ASSERT_NE(bar, nullptr);
    // Calibrating without a picture; naming on a line.
    Action("CalibrateToolAction").trigger();
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, Clear(0));
    EXPECT_FALSE(bar->currentMessage().isEmpty());
    // Cleared so that the second check cannot pass on the first message.
    bar->clearMessage();
    Action("NameFieldToolAction").trigger();
    const pd2c::TSplinePoint vertex = Vertex({0, 1});
    QTest::mouseClick(&Overlay(), Qt::LeftButton, {}, At(vertex.X, vertex.Y));
    EXPECT_FALSE(bar->currentMessage().isEmpty());
}

// A drag sends a press, four moves and a release. It must still add exactly one undo step and
// leave the vertex at the value under the release point.
TEST_F(EditOverlayTest, DraggingAVertexMovesItInOneStep) {
    const pdedit::TVertexRef vertex{0, 1};
    const pd2c::TSplinePoint before = Vertex(vertex);
    const QPoint from = At(before.X, before.Y);
    const QPoint to = from + QPoint(12, 9);
    const std::size_t steps = form.Editor()->UndoStack().count();
    Drag(from, to, {});
    EXPECT_EQ(form.Editor()->UndoStack().count(), static_cast<int>(steps) + 1);
    const pdedit::TDataPoint expected = Overlay().DataPoint(to);
    EXPECT_NEAR(Vertex(vertex).X, expected.C, 0.01);
    EXPECT_NEAR(Vertex(vertex).Y, expected.T, 0.1);
    EXPECT_TRUE(Overlay().PendingLine().empty());
}

// Dropping a picture file onto the window makes it the background, fitted into the plot before any
// calibration. Moving the opacity slider to its end is one undo step.
TEST_F(EditOverlayTest, ADroppedPictureIsFittedIntoThePlotAndItsOpacityIsOneStep) {
    QTemporaryDir folder;
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString path = folder.filePath(QStringLiteral("figure.png"));
    ASSERT_TRUE(picture.save(path));
    // Owned here so that it outlives both events, which only point to it.
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&form, &enter);
    // The window must accept the drag as it enters before a drop is sent.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&form, &drop);
    ASSERT_FALSE(form.Editor()->Picture().isNull());

    // Before calibration the picture fills the plot's width or height, centred.
    const pd2c::TPlotMapping& m = form.PD2cDig1().Mapping();
    const QRectF shown = Overlay().PictureToWidget()->mapRect(QRectF(picture.rect()));
    const QRectF plot(m.Plot.Left, m.Plot.Top, m.Plot.Width, m.Plot.Height);
    // Half a pixel of slack on each side allows for rounding. One side must then match the plot
    // and both centres must agree.
    EXPECT_TRUE(plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown));
    EXPECT_TRUE(std::abs(shown.width() - plot.width()) < 0.5 ||
                std::abs(shown.height() - plot.height()) < 0.5);
    EXPECT_NEAR(shown.center().x(), plot.center().x(), 0.5);
    EXPECT_NEAR(shown.center().y(), plot.center().y(), 0.5);

    auto* slider = form.findChild<QSlider*>(QStringLiteral("OpacitySlider"));
    ASSERT_NE(slider, nullptr);
    const int steps = form.Editor()->UndoStack().count();
    slider->setFocus();
    // End takes the slider to its maximum, which gives an opacity of 1.0.
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_DOUBLE_EQ(Document().Diagram.Background->Opacity, 1.0);
    EXPECT_EQ(form.Editor()->UndoStack().count(), steps + 1);
}

}  // namespace

// Alt+click on a line of the picture proposes the followed line; Enter takes it as a new line,
// Escape drops it, and a click on the paper proposes nothing.
TEST_F(EditOverlayTest, AltClickFollowsAPicturesLineAndProposesIt) {
    // A 400 by 300 white picture with a black 2-pixel line from (50, 250) to (350, 50), so y falls
    // by 2/3 for each unit of x.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(QPointF(50, 250), QPointF(350, 50));
    }
    ASSERT_TRUE(form.Editor()->SetPicture(picture, QStringLiteral("line.png")));
    const QTransform toWidget = *Overlay().PictureToWidget();
    // Maps a data point to picture pixels through the inverse of the picture transform.
    const auto onPicture = [&](pdedit::TDataPoint p) {
        return toWidget.inverted().map(Overlay().WidgetPoint(p));
    };
    const std::size_t lines = Document().Lines.size();

    // (200, 150) is the drawn line's midpoint.
    QTest::mouseClick(&Overlay(), Qt::LeftButton, Qt::AltModifier,
                      toWidget.map(QPointF(200, 150)).toPoint());
    ASSERT_TRUE(Overlay().LineProposed());
    ASSERT_EQ(Overlay().PendingLine().size(), 2u);
    QPointF ends[] = {onPicture(Overlay().PendingLine().front()),
                      onPicture(Overlay().PendingLine().back())};
    // The direction of the proposal is not checked, so the ends are ordered by x before each is
    // compared with a drawn end, within 3 pixels.
    if (ends[0].x() > ends[1].x()) {
        std::swap(ends[0], ends[1]);
    }
    EXPECT_LT(QLineF(ends[0], QPointF(50, 250)).length(), 3);
    EXPECT_LT(QLineF(ends[1], QPointF(350, 50)).length(), 3);
    QTest::keyClick(&Overlay(), Qt::Key_Return);
    EXPECT_FALSE(Overlay().LineProposed());
    ASSERT_EQ(Document().Lines.size(), lines + 1);
    EXPECT_EQ(Document().Lines.back().Points.size(), 2u);

    // (125, 200) is also on the line: 250 - (125 - 50) * 2/3 = 200.
    QTest::mouseClick(&Overlay(), Qt::LeftButton, Qt::AltModifier,
                      toWidget.map(QPointF(125, 200)).toPoint());
    EXPECT_TRUE(Overlay().LineProposed());
    QTest::keyClick(&Overlay(), Qt::Key_Escape);
    EXPECT_FALSE(Overlay().LineProposed());
    EXPECT_TRUE(Overlay().PendingLine().empty());
    EXPECT_EQ(Document().Lines.size(), lines + 1);

    QStringList notes;
    QObject::connect(&Overlay(), &app::TEditOverlay::Note,
                     [&](const QString& note) { notes << note; });
    // At x = 300 the line is near y = 83, so (300, 250) is blank paper. No line is proposed, and
    // exactly one note is sent.
    QTest::mouseClick(&Overlay(), Qt::LeftButton, Qt::AltModifier,
                      toWidget.map(QPointF(300, 250)).toPoint());
    EXPECT_TRUE(Overlay().PendingLine().empty());
    EXPECT_EQ(notes.size(), 1);
}
