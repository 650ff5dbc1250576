// Diagram files in the main window: opening them from the menu's commands, the recent files,
// a drop or the command line; refusing bad ones without a trace; saving them back.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/MainForm.h"
#include "app/QtPlatform.h"
#include "app/RadioGroup.h"
#include "app/ShippedDiagrams.h"
#include "app/SplashForm.h"
#include "app/TernaryView.h"
#include "data/DiagramFile.h"
#include "support/AnswerPopup.h"
#include "support/PictureCompare.h"
#include "support/ShippedDiagramFiles.h"

namespace {

using pd_test::MessageShownBy;

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QString ShippedBinary = QString::fromStdString(pddata_test::BinaryFile);

class MainFormFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        form.resize(1000, 700);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.PD2cDig1().Painted(); }));
    }

    QString InFolder(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Opens `path`, closing any message box; the message, empty when none showed.
    QString Open(const QString& path) {
        return MessageShownBy([&] { form.OpenDiagramFile(path); });
    }

    // Lets the control repaint whatever an action asked for.
    void Settle() {
        QTest::qWait(50);
        QCoreApplication::processEvents();
    }

    // As in pdview: messages in message boxes, and events handled while isotherms are computed.
    const app::TQtPlatform platformBinding;
    app::TSplashForm splash;
    app::TMainForm form{splash};
    QTemporaryDir folder;
};

TEST_F(MainFormFilesTest, TheShippedSiO2Al2O3FileShowsTheBuiltInPictureUnderItsName) {
    const platform::TBitmap builtin = form.PD2cDig1().Screen();
    const QString title = form.windowTitle();

    EXPECT_EQ(Open(ShippedBinary), QString());
    Settle();

    EXPECT_EQ(platform::testing::Difference(form.PD2cDig1().Screen(), builtin), "");
    EXPECT_EQ(form.windowTitle(), QStringLiteral("SiO2-Al2O3.json"));
    EXPECT_NE(form.windowTitle(), title);
    EXPECT_EQ(form.DiagramPath(), QFileInfo(ShippedBinary).absoluteFilePath());
    EXPECT_EQ(form.TernaryView(), nullptr);
}

// Opening a file while zoomed in shows it in the full view, and the guides the pointer drew
// before are gone from the screen, as from any picture of it.
TEST_F(MainFormFilesTest, AFileOpenedWhileZoomedInShowsInTheFullViewWithoutGuides) {
    pd2c::TPD2cDig& dig = form.PD2cDig1();
    const platform::TBitmap builtin = dig.Screen();
    dig.SetMouseGrid(true);
    dig.Update();
    const pd2c::TPlotMapping& m = dig.Mapping();
    dig.MouseMove({}, m.X(45), m.Y(1750));
    ASSERT_TRUE(dig.ZoomTo({{30, 50}, {1600, 1800}}));
    dig.Update();
    dig.MouseMove({}, dig.Mapping().X(35), dig.Mapping().Y(1650));

    EXPECT_EQ(Open(ShippedBinary), QString());
    Settle();
    EXPECT_FALSE(dig.Zoomed());
    EXPECT_EQ(dig.LowCLimit(), 0);
    // Guides the control still knows of, wherever the pointer stands, go when it leaves; none
    // stayed behind on the screen.
    dig.SetMouseGrid(false);
    dig.MouseMove({}, 2, 2);
    Settle();
    EXPECT_EQ(platform::testing::Difference(dig.Screen(), builtin), "");
}

// A ternary file shows the ternary control with its own panel, and its isotherms are computed
// once the window shows it; a binary file brings the binary diagram back.
TEST_F(MainFormFilesTest, ATernaryFileShowsTheTernaryViewWithItsIsotherms) {
    EXPECT_EQ(Open(QString::fromStdString(pddata_test::TernaryFile)), QString());
    app::TTernaryView* view = form.TernaryView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(form.findChild<QWidget*>(QStringLiteral("Panel1"))->isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ternary-sample.json"));
    EXPECT_EQ(view->Dig().SubstanceC().Name(), "C");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return view->Dig().DrawIsotherms() && view->Dig().Isotherms().Calculated() &&
                   view->Dig().IsothermCalcRows() == 0;
        },
        20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->Progress().isVisible(); }));
    EXPECT_FALSE(view->Dig().IsothermPoints().empty());

    // F9 hides both panels alike.
    form.findChild<QAction*>(QStringLiteral("OptionPanelAction"))->trigger();
    EXPECT_FALSE(view->OptionPanelVisible());

    EXPECT_EQ(Open(ShippedBinary), QString());
    EXPECT_EQ(form.TernaryView(), nullptr);
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("BinaryPage"))->isVisible());
}

// The commands act on the ternary diagram while it is shown; a refused file leaves it as it was.
TEST_F(MainFormFilesTest, TheCommandsServeTheTernaryDiagramAndARefusalKeepsIt) {
    const QString sample = QString::fromStdString(pddata_test::TernaryFile);
    EXPECT_EQ(Open(sample), QString());
    app::TTernaryView* view = form.TernaryView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view->Dig().Isotherms().Calculated() && view->Dig().IsothermCalcRows() == 0; },
        20000));
    Settle();

    const QString picture = InFolder(QStringLiteral("ternary.png"));
    EXPECT_TRUE(form.SavePictureTo(picture, QSize(640, 480)));
    EXPECT_EQ(QImage(picture).size(), QSize(640, 480));
    const QString noReading = MessageShownBy([&] { form.CopyReadout(); });
    EXPECT_FALSE(noReading.isEmpty());

    QByteArray broken = Bytes(sample);
    broken.replace("\"T\": 1720", "\"T\": 0");
    const QString path = InFolder(QStringLiteral("broken-ternary.json"));
    ASSERT_TRUE(WriteBytes(path, broken));
    const platform::TBitmap before = view->Dig().Screen();
    const QString message = Open(path);
    EXPECT_TRUE(message.contains(QStringLiteral("broken-ternary.json: areas[0].tpoints[0].T")))
        << message.toStdString();
    Settle();
    EXPECT_EQ(form.TernaryView(), view);
    EXPECT_EQ(platform::testing::Difference(view->Dig().Screen(), before), "");
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ternary-sample.json"));
}

// The check's warnings show in the status bar, which only a diagram with warnings has, and in a
// list that opens beside the window without stopping it; neither blocks the file.
TEST_F(MainFormFilesTest, ADiagramsWarningsShowInTheStatusBarAndTheirListWithoutBlocking) {
    auto* statusBar = form.findChild<QStatusBar*>(QStringLiteral("StatusBar"));
    auto* button = form.findChild<QPushButton*>(QStringLiteral("DiagramWarningsButton"));
    auto* command = form.findChild<QAction*>(QStringLiteral("DiagramWarningsAction"));
    ASSERT_NE(statusBar, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(command, nullptr);
    // The built-in diagram is checked as well, and is sound.
    EXPECT_TRUE(form.DiagramWarnings().empty());
    EXPECT_FALSE(statusBar->isVisible());
    EXPECT_FALSE(command->isEnabled());

    auto records =
        std::get<pddata::TTernaryDiagram>(pddata::ReadDiagramFile(pddata_test::TernaryFile));
    records.Areas[0].TPoints[2] = {38, 18, 1551};  // into the neighbouring field
    records.Areas[2].TPointCount = 5;
    const QString doubtful = InFolder(QStringLiteral("doubtful.json"));
    pddata::WriteDiagramFile(records, QFile::encodeName(doubtful).toStdString());

    EXPECT_EQ(Open(doubtful), QString());
    ASSERT_NE(form.TernaryView(), nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("doubtful.json"));
    ASSERT_EQ(form.DiagramWarnings().size(), 2U);
    EXPECT_TRUE(statusBar->isVisible());
    EXPECT_TRUE(button->text().startsWith(QStringLiteral("Предупреждения: 2")))
        << button->text().toStdString();
    EXPECT_TRUE(command->isEnabled());

    QTest::mouseClick(button, Qt::LeftButton);
    auto* list = form.findChild<QDialog*>(QStringLiteral("DiagramWarningsDialog"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    auto* entries = list->findChild<QListWidget*>(QStringLiteral("DiagramWarningsList"));
    ASSERT_EQ(entries->count(), 2);
    EXPECT_TRUE(entries->item(0)->text().contains(
        QStringLiteral("Поле «A primary»: точка 3 (A 38, B 18, 1551 °C) лежит вне поля.")))
        << entries->item(0)->text().toStdString();
    EXPECT_TRUE(
        entries->item(1)->text().contains(QStringLiteral("«C primary»: точек температуры 5")))
        << entries->item(1)->text().toStdString();

    // With the list open, the window goes on working; the list follows the shown diagram.
    EXPECT_EQ(Open(QString::fromStdString(pddata_test::TernaryFile)), QString());
    EXPECT_TRUE(form.DiagramWarnings().empty());
    EXPECT_FALSE(statusBar->isVisible());
    EXPECT_FALSE(command->isEnabled());
    ASSERT_EQ(entries->count(), 1);
    EXPECT_EQ(entries->item(0)->text(), QStringLiteral("Предупреждений нет."));

    // The command opens the same list again.
    list->close();
    EXPECT_EQ(Open(doubtful), QString());
    command->trigger();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(entries->count(), 2);
}

// A binary diagram's findings are listed by subject, text and place.
TEST_F(MainFormFilesTest, ABinaryDiagramsFindingsAreListedWithTheirPlaces) {
    auto records =
        std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(pddata_test::BinaryFile));
    records.Areas[0].SeedX = 100;  // on the limit: the liquid's region stays unfilled
    const QString unseeded = InFolder(QStringLiteral("unseeded.json"));
    pddata::WriteDiagramFile(records, QFile::encodeName(unseeded).toStdString());

    EXPECT_EQ(Open(unseeded), QString());
    ASSERT_EQ(form.DiagramWarnings().size(), 2U);
    form.ShowDiagramWarnings();
    auto* entries = form.findChild<QListWidget*>(QStringLiteral("DiagramWarningsList"));
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->count(), 2);
    EXPECT_EQ(entries->item(0)->text(),
              QStringLiteral("region: no seed: the region stays unfilled (C 19 %, T 1923 °C)"));
    EXPECT_EQ(
        entries->item(1)->text(),
        QStringLiteral("field \"Жидкость\": seed lies outside the limits (C 100 %, T 1900 °C)"));
}

// A file opened between two rows of an isotherm computation replaces the view, and the
// computation goes with the view it ran in.
TEST_F(MainFormFilesTest, AFileOpenedInTheMiddleOfAnIsothermComputationReplacesTheView) {
    const QString ternary = QString::fromStdString(pddata_test::TernaryFile);
    for (const QString& next : {ternary, ShippedBinary}) {
        SCOPED_TRACE(next.toStdString());
        EXPECT_EQ(Open(ternary), QString());
        const QPointer<app::TTernaryView> view = form.TernaryView();
        ASSERT_NE(view, nullptr);
        bool opened = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (!opened && view && view->Dig().IsothermCalcRow() > 5) {
                opened = true;
                form.OpenDiagramFile(next);
            }
        });
        watcher.start(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened; }, 20000));
        watcher.stop();
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.isNull(); }));
        EXPECT_EQ(form.TernaryView() != nullptr, next == ternary);
        EXPECT_EQ(form.windowTitle(), QFileInfo(next).fileName());
    }
}

// The option panel shows what the file set, and its choices go on working from there.
TEST_F(MainFormFilesTest, ThePanelShowsTheSettingsOfTheOpenedFile) {
    QByteArray text = Bytes(ShippedBinary);
    text.replace("\"compositionBasis\": \"mass\"", "\"compositionBasis\": \"mole\"");
    text.replace("\"temperatureUnit\": \"C\"", "\"temperatureUnit\": \"F\"");
    text.replace("\"temperature\": 100", "\"temperature\": 50");
    text.replace("\"gridType\": \"overAllScale\"", "\"gridType\": \"outsideScale\"");
    text.replace("\"mouseGrid\": false", "\"mouseGrid\": true");
    const QString path = InFolder(QStringLiteral("mole-F.json"));
    ASSERT_TRUE(WriteBytes(path, text));
    const auto group = [&](const char* name) {
        return form.findChild<app::TRadioGroup*>(QLatin1String(name))->ItemIndex();
    };
    const auto box = [&](const char* name) {
        return form.findChild<QCheckBox*>(QLatin1String(name))->isChecked();
    };
    form.findChild<app::TRadioGroup*>(QStringLiteral("RadioGroup4"))->Button(1)->click();

    EXPECT_EQ(Open(path), QString());
    pd2c::TPD2cDig& dig = form.PD2cDig1();
    EXPECT_EQ(dig.CUnits(), pd::cuMolPercents);
    EXPECT_EQ(dig.TUnits(), pd::tuF);
    EXPECT_EQ(dig.GridType(), pd2c::gtOutsideScale);
    EXPECT_EQ(group("RadioGroup4"), 0);  // the file's own order
    EXPECT_EQ(group("RadioGroup1"), 0);  // mol.%
    EXPECT_EQ(group("RadioGroup5"), 1);  // F
    EXPECT_EQ(group("RadioGroup2"), 1);  // 50
    EXPECT_FALSE(box("CheckBox5"));
    EXPECT_TRUE(box("CheckBox3"));

    form.findChild<app::TRadioGroup*>(QStringLiteral("RadioGroup5"))->Button(0)->click();
    EXPECT_EQ(dig.TUnits(), pd::tuC);
    form.findChild<QCheckBox*>(QStringLiteral("CheckBox5"))->click();
    EXPECT_EQ(dig.GridType(), pd2c::gtOverAllScale);
}

// Every refusal names the file and the place of the fault, and leaves the picture, the title
// and the records that "save as" would write exactly as they were.
TEST_F(MainFormFilesTest, RefusedFilesChangeNothing) {
    const QByteArray shipped = Bytes(ShippedBinary);
    ASSERT_FALSE(shipped.isEmpty());
    struct Row {
        const char* Name;
        QByteArray Content;  // none: the file is not made
        const char* Place;
    };
    QByteArray tooManyAreas = shipped;
    tooManyAreas.replace("\"version\": 1", "\"version\": 2");
    QByteArray seedOutside = shipped;
    seedOutside.replace("\"X\": 40.0,\n    \"Y\": 1900.0", "\"X\": 140.0,\n    \"Y\": 1900.0");
    ASSERT_NE(seedOutside, shipped);
    const std::vector<Row> rows = {
        {"missing.json", {}, "missing.json"},
        {"empty.json", QByteArray(""), "empty.json"},
        {"not-json.json", QByteArray("{\n  \"kind\": binary\n}"), "line 2, column 11"},
        {"version.json", tooManyAreas, "version"},
        {"seed.json", seedOutside, "areas[0].seed.X"},
    };
    const platform::TBitmap before = form.PD2cDig1().Screen();
    const QString title = form.windowTitle();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString path = InFolder(QString::fromLatin1(row.Name));
        if (!row.Content.isNull()) {
            ASSERT_TRUE(WriteBytes(path, row.Content));
        }
        const QString message = Open(path);
        EXPECT_TRUE(message.contains(QString::fromLatin1(row.Name))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(row.Place))) << message.toStdString();
        Settle();
        EXPECT_EQ(platform::testing::Difference(form.PD2cDig1().Screen(), before), "");
        EXPECT_EQ(form.windowTitle(), title);
        EXPECT_TRUE(form.DiagramPath().isEmpty());
    }
    // A huge file is refused by its size, before anything of it is read.
    const QString huge = InFolder(QStringLiteral("huge.json"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(100 * 1024 * 1024));
    }
    EXPECT_TRUE(Open(huge).contains(QStringLiteral("huge.json")));

    // What is not a regular file is refused at once, a pipe no one writes to as well, and a
    // message quotes no more of the file than an excerpt, however long its unclosed title.
    const QString pipe = InFolder(QStringLiteral("pipe.json"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_TRUE(Open(pipe).contains(
        QStringLiteral("pipe.json: cannot be opened for reading: it is a pipe")));
    EXPECT_TRUE(Open(folder.path()).contains(QStringLiteral("it is a folder")));
    const QString unclosed = InFolder(QStringLiteral("unclosed.json"));
    ASSERT_TRUE(WriteBytes(unclosed, shipped.left(shipped.indexOf("\"title\": \"") + 10) +
                                         QByteArray(3'000'000, 'x')));
    const QString message = Open(unclosed);
    EXPECT_TRUE(message.contains(QStringLiteral("unclosed.json: line 4")))
        << message.left(300).toStdString();
    EXPECT_LT(message.size(), 400) << message.left(300).toStdString();

    const QString saved = InFolder(QStringLiteral("saved.json"));
    EXPECT_TRUE(form.SaveDiagramTo(saved));
    EXPECT_EQ(Bytes(saved), shipped);
}

TEST_F(MainFormFilesTest, SaveAsThenOpenGivesTheSameRecordsBitForBit) {
    const QString first = InFolder(QStringLiteral("first.json"));
    const QString second = InFolder(QStringLiteral("second.json"));
    const QString ternary = InFolder(QStringLiteral("ternary.json"));
    // The built-in diagram is the shipped file.
    ASSERT_TRUE(form.SaveDiagramTo(first));
    EXPECT_EQ(Bytes(first), Bytes(ShippedBinary));
    EXPECT_EQ(Open(first), QString());
    ASSERT_TRUE(form.SaveDiagramTo(second));
    EXPECT_EQ(Bytes(second), Bytes(first));

    // The ternary sample, as its records stand (it was written by this writer too).
    const QString sample = QString::fromStdString(pddata_test::TernaryFile);
    EXPECT_EQ(Open(sample), QString());
    ASSERT_TRUE(form.SaveDiagramTo(ternary));
    EXPECT_EQ(Bytes(ternary), Bytes(sample));

    // Into a folder that is not there: a message, and nothing is written.
    const QString nowhere = InFolder(QStringLiteral("missing/diagram.json"));
    bool written = true;
    const QString message = MessageShownBy([&] { written = form.SaveDiagramTo(nowhere); });
    EXPECT_FALSE(written);
    EXPECT_TRUE(message.contains(QStringLiteral("diagram.json"))) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

TEST_F(MainFormFilesTest, RecentFilesReopenAndForgetFilesThatAreGone) {
    const QString first = InFolder(QStringLiteral("a&b.json"));
    const QString second = InFolder(QStringLiteral("second.json"));
    ASSERT_TRUE(QFile::copy(ShippedBinary, first));
    ASSERT_TRUE(QFile::copy(ShippedBinary, second));
    EXPECT_EQ(Open(first), QString());
    EXPECT_EQ(Open(second), QString());
    EXPECT_EQ(form.RecentFiles().Files().mid(0, 2), (QStringList{second, first}));

    auto* menu = form.findChild<QMenu*>(QStringLiteral("RecentMenu"));
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    ASSERT_GE(menu->actions().size(), 2);
    EXPECT_EQ(
        menu->actions()[1]->text(),
        QStringLiteral("&2 ") + QString(first).replace(QStringLiteral("&"), QStringLiteral("&&")));
    menu->actions()[1]->trigger();
    EXPECT_EQ(form.DiagramPath(), first);
    EXPECT_EQ(form.RecentFiles().Files().front(), first);

    // Kept in the settings for the next start.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("pdview"),
                       QStringLiteral("pdview"));
    EXPECT_EQ(app::TRecentFiles(settings).Files().mid(0, 2), (QStringList{first, second}));

    ASSERT_TRUE(QFile::remove(second));
    emit menu->aboutToShow();
    const QString message = MessageShownBy([&] { menu->actions()[1]->trigger(); });
    EXPECT_TRUE(message.contains(QStringLiteral("second.json"))) << message.toStdString();
    EXPECT_FALSE(form.RecentFiles().Files().contains(second));
    EXPECT_EQ(form.DiagramPath(), first);
}

TEST(RecentFiles, KeepsEachFileOnceNewestFirstAndAtMostEight) {
    const QTemporaryDir folder;
    QSettings settings(QDir(folder.path()).filePath(QStringLiteral("recent.ini")),
                       QSettings::IniFormat);
    app::TRecentFiles recent(settings);
    for (int i = 0; i < 10; ++i) {
        recent.Add(QStringLiteral("/d/%1.json").arg(i));
    }
    recent.Add(QStringLiteral("/d/5.json"));
    const QStringList expected = {"/d/5.json", "/d/9.json", "/d/8.json", "/d/7.json",
                                  "/d/6.json", "/d/4.json", "/d/3.json", "/d/2.json"};
    EXPECT_EQ(recent.Files(), expected);
    EXPECT_EQ(app::TRecentFiles(settings).Files(), expected);

    // Whatever a hand edit left there is taken as far as it is sound.
    settings.setValue(QStringLiteral("recentFiles"), QStringList{"/a", "", "/a", "/b"});
    EXPECT_EQ(app::TRecentFiles(settings).Files(), (QStringList{"/a", "/b"}));
}

TEST_F(MainFormFilesTest, ADroppedFileOpens) {
    const QString copy = InFolder(QStringLiteral("dropped.json"));
    ASSERT_TRUE(QFile::copy(ShippedBinary, copy));
    const auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPointF at = QRectF(form.rect()).center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&form, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&form, &dropped);
        return true;
    };
    // Two files, or one that is not local, are not taken.
    EXPECT_FALSE(drop({QUrl::fromLocalFile(copy), QUrl::fromLocalFile(copy)}));
    EXPECT_FALSE(drop({QUrl(QStringLiteral("https://example.org/diagram.json"))}));
    EXPECT_TRUE(form.DiagramPath().isEmpty());

    EXPECT_TRUE(drop({QUrl::fromLocalFile(copy)}));
    EXPECT_EQ(form.DiagramPath(), copy);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("dropped.json"));
}

TEST(ShippedDiagrams, PrefersTheInstalledFolderToTheSourceTreesOne) {
    const QTemporaryDir prefix;
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
    const QString bin = root.filePath(QStringLiteral("bin"));
    EXPECT_EQ(app::ShippedDiagramsFolder(bin), QFileInfo(ShippedBinary).dir().canonicalPath());
    ASSERT_TRUE(root.mkpath(QStringLiteral("share/pdview/diagrams")));
    EXPECT_EQ(
        app::ShippedDiagramsFolder(bin),
        QFileInfo(root.filePath(QStringLiteral("share/pdview/diagrams"))).canonicalFilePath());
}

// A file the program cannot show ends it with exit code 2 and a message naming the file,
// before any window opens; asked for its usage, it prints that and ends.
TEST(CommandLine, AFileThatCannotBeShownEndsTheProgramWithCode2) {
    const QTemporaryDir folder;
    const QString broken = QDir(folder.path()).filePath(QStringLiteral("broken.json"));
    ASSERT_TRUE(WriteBytes(broken, "{ \"kind\": \"binary\""));
    const QString pipe = QDir(folder.path()).filePath(QStringLiteral("pipe.json"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    struct Row {
        QStringList Arguments;
        QString Named;  // in the message; none for no message
        int Code = 2;
    };
    const std::vector<Row> rows = {
        {{"pdview", QDir(folder.path()).filePath(QStringLiteral("missing.json"))},
         QStringLiteral("missing.json")},
        {{"pdview", broken}, QStringLiteral("broken.json: line 1")},
        {{"pdview", pipe}, QStringLiteral("pipe.json: cannot be opened for reading: it is a pipe")},
        {{"pdview", broken, broken}, QStringLiteral("один файл")},
        {{"pdview", "--no-such-option"}, QStringLiteral("no-such-option")},
        {{"pdview", "--help"}, QString(), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Arguments.join(QLatin1Char(' ')).toStdString());
        int code = 0;
        const QString message =
            MessageShownBy([&] { code = app::TApplication(*qApp).Run(row.Arguments); });
        EXPECT_EQ(code, row.Code);
        EXPECT_EQ(message.isEmpty(), row.Named.isEmpty()) << message.toStdString();
        EXPECT_TRUE(message.contains(row.Named)) << message.toStdString();
        EXPECT_EQ(QApplication::topLevelWidgets().size(), 0);
    }
}

}  // namespace
