/*
 * Tests how unsaved diagram edits are protected: the autosave copy an editing session writes, how
 * it is found and offered after that session is killed, and how a save or an undo back to the
 * saved state drops it. Other tests cover the window title's modified mark and the question asked
 * on closing. The fixture gives each test its own application name, so its copies sit in an
 * application-data folder of their own. The crash test runs this same binary again as a child
 * limited to ChildEditsAndWaitsToBeKilled, passing the folder and the name through environment
 * variables. Message boxes are answered by a polling timer that has to be armed before the call
 * that opens the box.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <functional>

#include "EditorFixture.h"
#include "app/MainForm.h"
#include "app/SplashForm.h"
#include "app/editor/Autosave.h"
#include "edit/Edits.h"

namespace {

using pdedit::TEditDocument;

// The child's side of AKilledEditsCopyIsOfferedAndRestoredOrGivenUp: it edits, lets the copy be
// written and waits to be killed. It runs only when a test starts it.
const char* const ChildFolder = "PD_UNSAVED_WORK_CHILD";
// Carries the parent's application name into the child, so the child writes its copy where the
// parent's FindLeftOver looks.
const char* const AppNameVariable = "PD_UNSAVED_WORK_APP";

// Three points; the restored document's last line must have exactly this many.
const std::vector<pdedit::TDataPoint> ChildLine = {{10, 1500}, {20, 1600}, {30, 1550}};

// Every test keeps its copies under an application name of its own, removed afterwards, so that
// runs beside one another never see each other's copies.
class UnsavedWorkTest : public ::testing::Test {
  protected:
    UnsavedWorkTest() : oldName_(QCoreApplication::applicationName()) {
        // Test mode points the standard locations away from the user's real data folders.
        QStandardPaths::setTestModeEnabled(true);
        const QByteArray inherited = qgetenv(AppNameVariable);
        // The child takes the parent's name; otherwise the name comes from the pid, so runs side
        // by side stay apart.
        appName_ = inherited.isEmpty() ? QStringLiteral("pdview-unsaved-work-test-%1")
                                             .arg(QCoreApplication::applicationPid())
                                       : QString::fromUtf8(inherited);
        QCoreApplication::setApplicationName(appName_);
    }
    ~UnsavedWorkTest() override {
        // In the child the folder belongs to the parent, which still has to find the copy in it,
        // so only the parent removes it.
        if (qEnvironmentVariableIsEmpty(ChildFolder)) {
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                .removeRecursively();
        }
        QCoreApplication::setApplicationName(oldName_);
    }

    // Answers the next message box that opens with `button`, and keeps its text.
    void AnswerNextBox(QMessageBox::StandardButton button) {
        // Emptied first, so an empty text after a close means no box opened.
        boxText_.clear();
        // Drops the handler left by an earlier call, so only one answer is given.
        answerer_.disconnect();
        // The box is modal, so the call that opens it blocks in its own event loop; this timer
        // fires in that loop every 10 ms until a QMessageBox is the active modal widget.
        QObject::connect(&answerer_, &QTimer::timeout, [this, button] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                answerer_.stop();
                boxText_ = box->text();
                box->button(button)->click();
            }
        });
        answerer_.start(10);
    }

    // Runs this test binary as a child that edits `path` and is killed once its copy is written.
    void EditInAChildAndKillIt(const QString& folder) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ChildFolder), folder);
        environment.insert(QString::fromLatin1(AppNameVariable), appName_);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=UnsavedWorkTest.ChildEditsAndWaitsToBeKilled")});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray output;
        // Reads until the marker arrives or the child stays silent for 30 s.
        while (!output.contains("copy written") && child.waitForReadyRead(30000)) {
            output += child.readAllStandardOutput();
        }
        ASSERT_TRUE(output.contains("copy written")) << output.toStdString();
        child.kill();  // SIGKILL: nothing of the child's own ending runs
        ASSERT_TRUE(child.waitForFinished());
        // A crash exit confirms the child was killed, not that it ended on its own.
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    }

    QString boxText_;
    QString appName_;

  private:
    QTimer answerer_;
    QString oldName_;
};

TEST_F(UnsavedWorkTest, ChildEditsAndWaitsToBeKilled) {
    const QString folder = qEnvironmentVariable(ChildFolder);
    if (folder.isEmpty()) {
        // Without the folder variable this is a plain run, not the child, so there is nothing to
        // do.
        GTEST_SKIP() << "runs only as the child of AKilledEditsCopyIsOfferedAndRestoredOrGivenUp";
    }
    const QString path = QDir(folder).filePath(QStringLiteral("traced.json"));
    app::TBinaryView view;
    app::TDiagramEditor editor(view);
    editor.Start(app_test::TracedRecords(), path);
    app::TAutosave autosave(editor);
    ASSERT_TRUE(editor.Edit(QStringLiteral("line"),
                            [](TEditDocument& d) { pdedit::AddLine(d, ChildLine, true); }));
    // The copy is written at once instead of on its timer, so it exists before the marker is
    // printed.
    autosave.WriteNow();
    std::fputs("copy written\n", stdout);
    std::fflush(stdout);
    // Waits to be killed; if it gets past this wait, the parent never killed it.
    QTest::qWait(60000);
    ADD_FAILURE() << "not killed";
}

TEST_F(UnsavedWorkTest, AKilledEditsCopyIsOfferedAndRestoredOrGivenUp) {
    // Each answer gets a fresh folder and a fresh child, so the first round leaves nothing behind
    // for the second.
    for (const QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("traced.json"));
        pddata::WriteDiagramFile(app_test::TracedRecords(), path.toStdString());
        // The scan is saved next to the file; the copy must bring the background picture into its
        // own folder, which is checked below.
        ASSERT_TRUE(app_test::ScanPicture().save(folder.filePath(QStringLiteral("scan.png"))));
        EditInAChildAndKillIt(folder.path());

        const auto leftOver = app::TAutosave::FindLeftOver();
        ASSERT_TRUE(leftOver.has_value());
        EXPECT_EQ(leftOver->Path, path);
        // One boundary more than the saved file, from the line the child added.
        EXPECT_EQ(leftOver->Records.Boundaries.size(),
                  app_test::TracedRecords().Boundaries.size() + 1);
        EXPECT_TRUE(QFileInfo::exists(
            QDir(leftOver->Folder)
                .filePath(QString::fromStdString(leftOver->Records.Background->Picture))));

        app::TSplashForm splash;
        app::TMainForm form(splash);
        AnswerNextBox(answer);
        // OfferLeftOver reports true only when the copy was restored.
        EXPECT_EQ(form.OfferLeftOver(), answer == QMessageBox::Yes);
        EXPECT_TRUE(boxText_.contains(QStringLiteral("traced.json"))) << boxText_.toStdString();
        // Either way the crashed copy is gone: restored into this window's keeping, or given up.
        EXPECT_FALSE(QFileInfo::exists(leftOver->Folder));
        EXPECT_FALSE(app::TAutosave::FindLeftOver().has_value());
        if (answer == QMessageBox::No) {
            EXPECT_EQ(form.Editor(), nullptr);
            continue;
        }
        ASSERT_NE(form.Editor(), nullptr);
        const app::TDiagramEditor& editor = *form.Editor();
        EXPECT_TRUE(editor.Modified());
        EXPECT_EQ(editor.Path(), path);
        // Shows that the child's edit itself came back, not just the saved file.
        EXPECT_EQ(editor.Document().Lines.back().Points.size(), ChildLine.size());
        EXPECT_EQ(editor.Picture().convertToFormat(QImage::Format_RGB32), app_test::ScanPicture());
        EXPECT_TRUE(form.isWindowModified());
        EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("[*]traced.json")))
            << form.windowTitle().toStdString();
        // Giving the changes up goes back to the file as it was saved.
        AnswerNextBox(QMessageBox::Discard);
        // Discard is armed because the restored copy counts as unsaved changes, so stopping asks
        // first.
        ASSERT_TRUE(form.StopEditing());
        // After giving the changes up, the form's diagram matches the saved file's curves again.
        EXPECT_EQ(form.PD2cDig1().CurveLastIndex(),
                  pddata::BinarySplinesData(app_test::TracedRecords().Boundaries).LastIndex);
    }
}

TEST_F(UnsavedWorkTest, TheCopyIsWrittenAMomentAfterAChangeAndGoesWithASave) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("traced.json"));
    app::TBinaryView view;
    app::TDiagramEditor editor(view);
    editor.Start(app_test::TracedRecords(), path);
    app::TAutosave autosave(editor);
    ASSERT_FALSE(autosave.Folder().isEmpty());
    const QString copy = QDir(autosave.Folder()).filePath(QStringLiteral("diagram.json"));
    ASSERT_TRUE(editor.Edit(QStringLiteral("title"),
                            [](TEditDocument& d) { d.Diagram.Title = "Изменено"; }));
    // Edit does not write the copy right away; it appears after a delay, waited for here for up to
    // 10 s.
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(copy); }, 10000));
    const auto records =
        std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(copy.toStdString()));
    EXPECT_EQ(records.Title, "Изменено");
    // A living owner's copy is never offered.
    EXPECT_FALSE(app::TAutosave::FindLeftOver().has_value());

    // Saving makes the copy pointless, so it is removed.
    ASSERT_TRUE(editor.Save(path));
    EXPECT_FALSE(QFileInfo::exists(copy));
    // Undone back to what was saved: nothing to keep either.
    ASSERT_TRUE(
        editor.Edit(QStringLiteral("title"), [](TEditDocument& d) { d.Diagram.Title = "Снова"; }));
    // Forces the copy so that its removal by the undo below can be seen.
    autosave.WriteNow();
    EXPECT_TRUE(QFileInfo::exists(copy));
    editor.UndoStack().undo();
    EXPECT_FALSE(QFileInfo::exists(copy));
}

// The title carries Qt's "[*]" placeholder only while editing; Qt shows it as a mark when the
// window is modified.
TEST_F(UnsavedWorkTest, TheTitleMarksUnsavedChangesWhileEditing) {
    app::TSplashForm splash;
    app::TMainForm form(splash);
    const QString before = form.windowTitle();
    EXPECT_FALSE(before.contains(QStringLiteral("[*]")));
    form.StartEditing();
    ASSERT_NE(form.Editor(), nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("[*]") + before);
    // Having only started editing does not count as a change.
    EXPECT_FALSE(form.isWindowModified());
    ASSERT_TRUE(form.Editor()->Edit(QStringLiteral("title"),
                                    [](TEditDocument& d) { d.Diagram.Title = "Изменено"; }));
    EXPECT_TRUE(form.isWindowModified());
    form.Editor()->UndoStack().undo();
    EXPECT_FALSE(form.isWindowModified());
    // Redone so that the save below has a real change to clear.
    form.Editor()->UndoStack().redo();
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("saved.json"));
    ASSERT_TRUE(form.Editor()->Save(path));
    EXPECT_FALSE(form.isWindowModified());
    ASSERT_TRUE(form.StopEditing());
    // Stopping takes the placeholder off again, giving back the exact title from before.
    EXPECT_EQ(form.windowTitle(), before);
}

TEST_F(UnsavedWorkTest, ClosingAsksAboutUnsavedChanges) {
    // Cancel keeps the window and the editor; Discard closes without writing; Save closes and
    // writes the new title into the file.
    struct Case {
        QMessageBox::StandardButton Answer;
        bool Closes;
        bool Saved;
    };
    for (const Case& c :
         {Case{QMessageBox::Cancel, false, false}, Case{QMessageBox::Discard, true, false},
          Case{QMessageBox::Save, true, true}}) {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("traced.json"));
        pddata::WriteDiagramFile(app_test::TracedRecords(), path.toStdString());
        app::TSplashForm splash;
        app::TMainForm form(splash);
        ASSERT_TRUE(form.OpenDiagramFile(path));
        // Shown so that close() really hides it and isVisible tells whether it closed.
        form.show();
        form.StartEditing();
        ASSERT_NE(form.Editor(), nullptr);
        ASSERT_TRUE(form.Editor()->Edit(QStringLiteral("title"),
                                        [](TEditDocument& d) { d.Diagram.Title = "Изменено"; }));
        AnswerNextBox(c.Answer);
        EXPECT_EQ(form.close(), c.Closes);
        EXPECT_FALSE(boxText_.isEmpty());
        EXPECT_EQ(form.isVisible(), !c.Closes);
        EXPECT_EQ(form.Editor() != nullptr, !c.Closes);
        const auto records =
            std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(path.toStdString()));
        // The file is read back to see whether the title was written into it.
        EXPECT_EQ(records.Title == "Изменено", c.Saved);
        // Without unsaved changes nothing is asked.
        if (!c.Closes) {
            // Undone to the saved state; Cancel is armed anyway, so an empty boxText proves no box
            // opened and the close went through.
            form.Editor()->UndoStack().undo();
            AnswerNextBox(QMessageBox::Cancel);
            EXPECT_TRUE(form.close());
            EXPECT_TRUE(boxText_.isEmpty());
        }
    }
}

}  // namespace
