/*
 * Tests app::TDiagramEditor through the EditorTest fixture, which provides an editor, the view
 * whose control shows it, a temporary folder and a file path. Each change is a function on a
 * TEditDocument passed to Edit, which either adds an undo step or refuses and sets StatusMessage.
 * Undo and redo go through UndoStack. The tests check that each kind of edit undoes and redoes to
 * the same records, picture and control state, and that zoom, calibration and findings follow the
 * document. They also check that Save writes the records with a picture file beside them and
 * reports failures in a modal box.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "edit/Edits.h"
#include "edit/Fields.h"

namespace {

using app_test::EditorTest;
using pdedit::TEditDocument;

std::string Text(const TEditDocument& document) {
    // Two documents with equal text here give equal formatted records, a stricter check than
    // SameDocument alone.
    return pddata::FormatDiagram(pdedit::ToRecords(document));
}

// Closes the next modal box that opens, and tells its text.
class ModalCloser {
  public:
    ModalCloser() {
        // The timer polls every 10 ms, also while a modal box runs its own event loop. Each box
        // found is read and rejected so the blocked call can return, and text_ keeps the last one.
        // The timer stops when the closer is destroyed.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text_ = box->text();
                box->reject();
            }
        });
        timer_.start(10);
    }
    const QString& Text() const { return text_; }

  private:
    QTimer timer_;
    QString text_;
};

// Each kind of edit, in an order in which each applies to what the ones before left.
struct EditStep {
    const char* Kind;
    std::function<bool(app::TDiagramEditor&)> Apply;
};

// Turns a document change into a step that goes through Edit under the undo text "change".
std::function<bool(app::TDiagramEditor&)> Change(std::function<void(TEditDocument&)> change) {
    return [change](app::TDiagramEditor& editor) {
        return editor.Edit(QStringLiteral("change"), change);
    };
}

std::vector<EditStep> EveryEditKind() {
    // The three points become one new line, which the later steps reach as the last line.
    const std::vector<pdedit::TDataPoint> line = {{20, 1450}, {35, 1520}, {50, 1480}};
    return {
        {"add line", Change([line](TEditDocument& d) { pdedit::AddLine(d, line, true); })},
        {"move vertex", Change([](TEditDocument& d) {
             // Indices are {line, vertex}: vertex 1 of the newest line moves.
             pdedit::MoveVertex(d, {d.Lines.size() - 1, 1}, {36, 1530});
         })},
        {"insert vertex", Change([](TEditDocument& d) {
             pdedit::InsertVertex(d, {d.Lines.size() - 1, 0}, {28, 1500});
         })},
        {"delete vertex", Change([](TEditDocument& d) {
             // Vertex 2 exists because the insertion above made the line four points long.
             pdedit::DeleteVertex(d, {d.Lines.size() - 1, 2});
         })},
        {"smooth toggle", Change([](TEditDocument& d) {
             // Flips the newest line's smooth flag, whatever it was.
             pdedit::SetSmooth(d, d.Lines.size() - 1, !d.Lines.back().Smooth);
         })},
        {"delete line", Change([](TEditDocument& d) { pdedit::DeleteLine(d, 0); })},
        {"name field", Change([](TEditDocument& d) {
             // Names the field at data point C 40, T 1900.
             pdedit::NameField(d, {40, 1900}, {.Name = "Расплав", .TwoPhase = false});
         })},
        {"remove field",
         Change([](TEditDocument& d) { pdedit::RemoveField(d, d.Diagram.Areas.size() - 1); })},
        {"picture",
         [](app::TDiagramEditor& e) {
             // Replaces the picture under a different name, so the document's picture name changes
             // too.
             return e.SetPicture(app_test::ScanPicture(qRgb(10, 20, 30)),
                                 QStringLiteral("other.png"));
         }},
        {"add calibration point", Change([](TEditDocument& d) {
             // Appends a calibration point, which the next step changes. The step after removes
             // the first point.
             d.Diagram.Background->Calibration.push_back({100, 75, 50, 1750});
         })},
        {"change calibration point",
         Change([](TEditDocument& d) { d.Diagram.Background->Calibration.back().T = 1760; })},
        {"remove calibration point", Change([](TEditDocument& d) {
             d.Diagram.Background->Calibration.erase(d.Diagram.Background->Calibration.begin());
         })},
        {"properties", Change([](TEditDocument& d) {
             // One step changes several properties at once, so undo must restore all of them
             // together.
             d.Diagram.Title = "Другое название";
             d.Diagram.HighTLimit = 2200;
             d.Diagram.Substances[0].MolMass = 61;
         })},
    };
}

TEST_F(EditorTest, UndoRestoresTheRecordsOfEveryEditExactlyAndRedoReappliesThem) {
    const std::vector<EditStep> steps = EveryEditKind();
    // The document before each step and after the last, with the picture shown then.
    std::vector<TEditDocument> documents = {editor.Document()};
    std::vector<QImage> pictures = {editor.Picture()};
    ASSERT_FALSE(pictures[0].isNull());
    for (const EditStep& step : steps) {
        ASSERT_TRUE(step.Apply(editor))
            << step.Kind << ": " << editor.StatusMessage().toStdString();
        // Each step must really change the document, or undoing it would prove nothing.
        EXPECT_FALSE(pdedit::SameDocument(editor.Document(), documents.back())) << step.Kind;
        documents.push_back(editor.Document());
        pictures.push_back(editor.Picture());
    }
    EXPECT_TRUE(editor.Modified());

    // Checks that the document, its formatted records, the picture and the control's title,
    // limits, field names and curve index all match the saved state at index at.
    const auto expectShown = [&](std::size_t at, const char* kind, const char* how) {
        EXPECT_TRUE(pdedit::SameDocument(editor.Document(), documents[at])) << how << " " << kind;
        EXPECT_EQ(Text(editor.Document()), Text(documents[at])) << how << " " << kind;
        EXPECT_EQ(editor.Picture(), pictures[at]) << how << " " << kind;
        // The control shows the same records.
        const auto records = pdedit::ToRecords(documents[at]);
        pd2c::TPD2cDig& dig = view.Dig();
        EXPECT_EQ(dig.Title(), records.Title) << how << " " << kind;
        EXPECT_EQ(dig.HighTLimit(), records.HighTLimit) << how << " " << kind;
        ASSERT_EQ(dig.Areas(), records.Areas.size()) << how << " " << kind;
        for (std::size_t i = 0; i < records.Areas.size(); ++i) {
            EXPECT_EQ(dig.AreaList()[i].Name, records.Areas[i].Name) << how << " " << kind;
        }
        EXPECT_EQ(dig.CurveLastIndex(), pddata::BinarySplinesData(records.Boundaries).LastIndex)
            << how << " " << kind;
    };
    // i-- > 0 tests before decrementing, so for 13 steps i runs 12 down to 0 without unsigned
    // wraparound.
    for (std::size_t i = steps.size(); i-- > 0;) {
        editor.UndoStack().undo();
        // Undoing step i must bring back the state from before it, documents[i].
        expectShown(i, steps[i].Kind, "undo");
    }
    // All steps undone returns to the loaded state, so nothing counts as modified.
    EXPECT_FALSE(editor.Modified());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        editor.UndoStack().redo();
        // Redoing step i must show the state after it, documents[i + 1].
        expectShown(i + 1, steps[i].Kind, "redo");
    }
}

TEST_F(EditorTest, ARefusedOrEmptyChangeLeavesNoStepAndSaysWhy) {
    // No such line: the edit refuses it.
    EXPECT_FALSE(editor.Edit(QStringLiteral("move"), [](TEditDocument& d) {
        // The line index equals the number of lines, one past the last line.
        pdedit::MoveVertex(d, {d.Lines.size(), 0}, {50, 1500});
    }));
    EXPECT_FALSE(editor.StatusMessage().isEmpty());
    // Records the reader would refuse: the editor refuses them too.
    EXPECT_FALSE(
        editor.Edit(QStringLiteral("limits"), [](TEditDocument& d) { d.Diagram.LowCLimit = 100; }));
    EXPECT_TRUE(editor.StatusMessage().contains(QStringLiteral("lowC")))
        << editor.StatusMessage().toStdString();
    // A change that leaves the document as it was is refused too.
    EXPECT_FALSE(editor.Edit(QStringLiteral("nothing"), [](TEditDocument&) {}));
    // None of the three attempts left an undo step.
    EXPECT_EQ(editor.UndoStack().count(), 0);
    EXPECT_FALSE(editor.Modified());
}

TEST_F(EditorTest, KeepsTheZoomWindowAcrossEdits) {
    pd2c::TPD2cDig& dig = view.Dig();
    // The control gets a size and an update before it can zoom.
    dig.SetSize(800, 600);
    dig.Update();
    // Zooms to C 30..60 and T 1500..1800.
    ASSERT_TRUE(dig.ZoomTo({.C = {30, 60}, .T = {1500, 1800}}));
    const std::vector<pdedit::TDataPoint> line = {{35, 1550}, {45, 1650}};
    ASSERT_TRUE(editor.Edit(QStringLiteral("line"),
                            [&](TEditDocument& d) { pdedit::AddLine(d, line, false); }));
    // An edit inside the window keeps the zoom, while the control's curves follow the new records.
    EXPECT_TRUE(dig.Zoomed());
    EXPECT_EQ(dig.LowCLimit(), 30);
    EXPECT_EQ(dig.HighCLimit(), 60);
    EXPECT_EQ(dig.LowTLimit(), 1500);
    EXPECT_EQ(dig.HighTLimit(), 1800);
    EXPECT_EQ(dig.CurveLastIndex(),
              pddata::BinarySplinesData(pdedit::ToRecords(editor.Document()).Boundaries).LastIndex);
    editor.UndoStack().undo();
    // Undo keeps the zoom window as well.
    EXPECT_TRUE(dig.Zoomed());
    EXPECT_EQ(dig.LowCLimit(), 30);
    // Limits that leave the window behind show the full view.
    ASSERT_TRUE(editor.Edit(QStringLiteral("limits"),
                            [](TEditDocument& d) { d.Diagram.HighTLimit = 1700; }));
    // A high T limit of 1700 cuts below the window's top of 1800, so the control returns to the
    // full view at the new limit.
    EXPECT_FALSE(dig.Zoomed());
    EXPECT_EQ(dig.HighTLimit(), 1700);
}

TEST_F(EditorTest, FitsTheCalibrationAndNamesWhatIsMissing) {
    ASSERT_TRUE(editor.Calibration().has_value()) << editor.CalibrationProblem().toStdString();
    // For the fixture's records, the data corner C 100, T 2100 maps to picture point (180, 20).
    const pdedit::TPicturePoint corner = editor.Calibration()->Map.ToPicture({100, 2100});
    EXPECT_NEAR(corner.X, 180, 1e-6);
    EXPECT_NEAR(corner.Y, 20, 1e-6);
    ASSERT_TRUE(editor.Edit(QStringLiteral("points"),
                            [](TEditDocument& d) { d.Diagram.Background->Calibration.resize(2); }));
    EXPECT_FALSE(editor.Calibration().has_value());
    EXPECT_FALSE(editor.CalibrationProblem().isEmpty());
    // Undo brings back the points, so the fit returns and the problem text clears.
    editor.UndoStack().undo();
    EXPECT_TRUE(editor.Calibration().has_value());
    EXPECT_TRUE(editor.CalibrationProblem().isEmpty());
}

TEST_F(EditorTest, FindingsFollowTheDocument) {
    const auto unseeded = [&] {
        int count = 0;
        for (const pdedit::TFinding& finding : editor.Findings()) {
            // Counts only the findings of regions without a seed.
            count += finding.Kind == pdedit::fkRegionWithoutSeed ? 1 : 0;
        }
        return count;
    };
    const int before = unseeded();
    const std::size_t regions = editor.Regions().Regions().size();
    ASSERT_TRUE(
        editor.Edit(QStringLiteral("remove"), [](TEditDocument& d) { pdedit::RemoveField(d, 0); }));
    EXPECT_EQ(unseeded(), before + 1);
    EXPECT_EQ(editor.Regions().Regions().size(), regions);
    editor.UndoStack().undo();
    EXPECT_EQ(unseeded(), before);
}

TEST_F(EditorTest, SavesTheRecordsWithThePictureBesideThemAndReadsBothBack) {
    ASSERT_TRUE(editor.SetPicture(app_test::ScanPicture(qRgb(1, 2, 3)), QStringLiteral("x.jpg")));
    const QString saved = folder.filePath(QStringLiteral("saved.json"));
    // Saving under a new path clears Modified and makes that path the editor's path.
    ASSERT_TRUE(editor.Save(saved));
    EXPECT_FALSE(editor.Modified());
    EXPECT_EQ(editor.Path(), saved);

    auto records = std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(saved.toStdString()));
    ASSERT_TRUE(records.Background.has_value());
    // The picture file name comes from the record file's name, saved.json, not from x.jpg.
    EXPECT_EQ(records.Background->Picture, "saved.background.png");
    auto expected = pdedit::ToRecords(editor.Document());
    expected.Background->Picture = "saved.background.png";
    // Apart from the picture name, the file holds exactly the editor's records.
    EXPECT_EQ(pddata::FormatDiagram(records), pddata::FormatDiagram(expected));

    // A second editor on the same view reads the file back. The picture is compared as RGB32 so
    // format differences do not count.
    app::TDiagramEditor again(view);
    again.Start(records, saved);
    EXPECT_TRUE(again.StatusMessage().isEmpty()) << again.StatusMessage().toStdString();
    EXPECT_EQ(again.Picture().convertToFormat(QImage::Format_RGB32),
              app_test::ScanPicture(qRgb(1, 2, 3)));
}

TEST_F(EditorTest, AFailedSaveIsShownAndLeavesTheFileThatWasThere) {
    ASSERT_TRUE(editor.Edit(QStringLiteral("title"),
                            [](TEditDocument& d) { d.Diagram.Title = "Изменено"; }));
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    // The picture cannot be written where a folder of its name stands.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("traced.background.png")));
    {
        const ModalCloser closer;
        // The save must fail with a box naming the picture path, and the record file must keep its
        // old bytes.
        EXPECT_FALSE(editor.Save(path));
        EXPECT_TRUE(closer.Text().contains(QStringLiteral("traced.background.png")))
            << closer.Text().toStdString();
    }
    EXPECT_TRUE(editor.Modified());
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);

    // A new closer, because the first one was destroyed with its scope.
    const ModalCloser missing;
    // A folder that does not exist also fails with a box.
    EXPECT_FALSE(editor.Save(folder.filePath(QStringLiteral("no/such/folder.json"))));
    EXPECT_FALSE(missing.Text().isEmpty());
}

TEST_F(EditorTest, APictureThatCannotBeReadIsReportedAndTheRestLoads) {
    auto records = app_test::TracedRecords();
    records.Background->Picture = "missing.png";
    // The unreadable picture is named in the message and stays null. The document and its
    // calibration still load, and nothing counts as modified.
    editor.Start(records, path);
    EXPECT_TRUE(editor.StatusMessage().contains(QStringLiteral("missing.png")))
        << editor.StatusMessage().toStdString();
    EXPECT_TRUE(editor.Picture().isNull());
    EXPECT_TRUE(pdedit::SameDocument(editor.Document(), pdedit::FromRecords(records)));
    EXPECT_TRUE(editor.Calibration().has_value());
    EXPECT_FALSE(editor.Modified());
}

TEST_F(EditorTest, AnotherPictureOfTheSameNameKeepsTheOldOneForUndo) {
    const QImage first = editor.Picture();
    const QImage second = app_test::ScanPicture(qRgb(90, 90, 90));
    // The new picture is shown, but its name scan.png is not stored in the document, and undo
    // brings back the first picture.
    ASSERT_TRUE(editor.SetPicture(second, QStringLiteral("scan.png")));
    EXPECT_EQ(editor.Picture(), second);
    EXPECT_NE(editor.Document().Diagram.Background->Picture, "scan.png");
    editor.UndoStack().undo();
    EXPECT_EQ(editor.Picture(), first);
}

}  // namespace
