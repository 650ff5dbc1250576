// The user's own points in the main window: importing a table over the binary or the ternary
// diagram, what is refused or left out, and the export of the points' readouts.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "app/MainForm.h"
#include "app/PointsDialog.h"
#include "app/PointsOverlay.h"
#include "app/QtPlatform.h"
#include "app/SplashForm.h"
#include "app/TernaryView.h"
#include "pd2c/PD2cDig.h"
#include "support/AnswerPopup.h"
#include "support/TernaryPictures.h"

namespace {

using pd_test::MessageShownBy;

class PointsImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        form.resize(1000, 700);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.PD2cDig1().Painted(); }));
    }

    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }

    QAction* ExportAction() {
        return form.findChild<QAction*>(QStringLiteral("ExportPointReadoutsAction"));
    }

    // The lines of the readouts' export, none where it fails.
    QStringList ExportedLines() {
        const QString exported = QDir(folder.path()).filePath(QStringLiteral("readouts.csv"));
        QFile file(exported);
        if (!form.ExportPointReadouts(exported) || !file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // Whether the window shows a black pixel at diagram values (c, t).
    bool BlackAt(double c, double t) {
        const pd2c::TPlotMapping& m = form.PD2cDig1().Mapping();
        return BlackAtPixel(m.X(c), m.Y(t));
    }

    // Whether the diagram's host shows a black pixel at (x, y), points and all.
    bool BlackAtPixel(int x, int y) {
        QCoreApplication::processEvents();
        QWidget* host = form.PointsOverlay() ? form.PointsOverlay()->parentWidget() : nullptr;
        if (host == nullptr) {
            return false;
        }
        const QImage shown = host->grab().toImage();
        return shown.pixelColor(x, y) == Qt::black;
    }

    const app::TQtPlatform platformBinding;
    app::TSplashForm splash;
    app::TMainForm form{splash};
    QTemporaryDir folder;
};

// The shipped diagram is on the mass basis in degrees Celsius: a point given in kelvins and
// mole percent lands where its converted values say, and one beyond the diagram is named.
TEST_F(PointsImportTest, PointsShowOverTheDiagramAndThoseOutsideAreListed) {
    const QString path = Write(QStringLiteral("points.csv"),
                               "name;Al2O3;T\n"
                               "melt;50;2323,15\n"
                               "too hot;50;2600\n"
                               "odd;\"20\";1773,15\n");
    const pdedit::TColumnChoice choice{.CompositionB = 1,
                                       .CUnits = pd::cuMassPercents,
                                       .Temperature = 2,
                                       .TUnits = pd::tuK,
                                       .Label = 0};
    ASSERT_FALSE(ExportAction()->isEnabled());
    bool shown = false;
    const QString message = MessageShownBy([&] { shown = form.ImportPoints(path, choice); });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(message.contains(QStringLiteral("3."))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("2,"))) << message.toStdString();
    ASSERT_NE(form.PointsOverlay(), nullptr);
    const pdedit::TUserPoints points = form.PointsOverlay()->Points();
    ASSERT_EQ(points.Inside.size(), 2u);
    EXPECT_NEAR(*points.Inside[0].T, 2050, 1e-9);
    EXPECT_EQ(points.Inside[1].Label, "odd");
    EXPECT_TRUE(QTest::qWaitFor([&] { return BlackAt(50, 2050); }));
    EXPECT_TRUE(ExportAction()->isEnabled());

    const QStringList lines = ExportedLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Строка,Подпись,Al2O3,T,Поле,Фаза 1")));
    EXPECT_EQ(lines[1], QStringLiteral("2,melt,50.00,2050.0,Жидкость,,,,,,"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("4,odd,20.00,1500.0,")))
        << lines[2].toStdString();
}

// A fault in the table is named by its line and column, and nothing of the table is shown.
TEST_F(PointsImportTest, AFaultNamesItsPlaceAndShowsNothing) {
    const QString path = Write(QStringLiteral("bad.csv"), "C,T\n10,1500\n20,1.2.3\n");
    bool shown = true;
    const QString message = MessageShownBy(
        [&] { shown = form.ImportPoints(path, {.CompositionB = 0, .Temperature = 1}); });
    EXPECT_FALSE(shown);
    EXPECT_TRUE(message.contains(QStringLiteral("строка 3, столбец 2: «1.2.3» — не число")))
        << message.toStdString();
    EXPECT_EQ(form.PointsOverlay(), nullptr);
    EXPECT_FALSE(ExportAction()->isEnabled());
}

// ---- Ternary diagrams ------------------------------------------------------------------------

// The shipped ternary sample, in its own mass percent, with a table of points over it: A and B
// given, C the rest; one point beyond the triangle (A + B above 100).
class TernaryPointsTest : public PointsImportTest {
  protected:
    void SetUp() override {
        PointsImportTest::SetUp();
        ASSERT_TRUE(form.OpenDiagramFile(QStringLiteral(PD_DATA_DIR "/ternary-sample.json")));
        ASSERT_NE(form.TernaryView(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Dig().Painted(); }));
    }

    pd3c::TPD3cDig& Dig() { return form.TernaryView()->Dig(); }

    const QByteArray Table =
        "name,A,B,T\n"
        "measured,54,18,1500\n"
        "B-rich,27,57,\n"
        "beyond,70,40,\n";
    const pdedit::TColumnChoice Choice{.CompositionA = 1,
                                       .CompositionB = 2,
                                       .CUnits = pd::cuMassPercents,
                                       .Temperature = 3,
                                       .Label = 0};
};

// The dialog asks for A and B in the first two number columns and the temperature in the third.
TEST_F(TernaryPointsTest, TheDialogGuessesBothCompositionsAndTheTemperature) {
    const pdedit::TTextTable table = pdedit::ReadTextTable(Table.toStdString());
    const app::TPointsDialog dialog(table, pd::cuMassPercents, pd::tuC, {"A", "B", "C"});
    const pdedit::TColumnChoice guess = dialog.Choice();
    EXPECT_EQ(guess.CompositionA, 1);
    EXPECT_EQ(guess.CompositionB, 2);
    EXPECT_EQ(guess.Temperature, 3);
    EXPECT_EQ(guess.Label, 0);
}

// The crosses stand where the control maps the compositions, zoomed in and in another order of
// the corners too; the point beyond the triangle is named, and the export reads each point's
// field and the diagram's temperature there, a measured point its own.
TEST_F(TernaryPointsTest, PointsFollowTheControlAndTheirReadoutsAreExported) {
    const QString path = Write(QStringLiteral("ternary.csv"), Table);
    const platform::TPoint full = Dig().Mapping().FullPixel(27, 57);
    ASSERT_NE(form.TernaryView()->DiagramHost().grab().toImage().pixelColor(full.X, full.Y),
              Qt::black);
    bool shown = false;
    const QString message = MessageShownBy([&] { shown = form.ImportPoints(path, Choice); });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(message.contains(QStringLiteral("4."))) << message.toStdString();
    ASSERT_NE(form.PointsOverlay(), nullptr);
    EXPECT_EQ(form.PointsOverlay()->Points().Outside.size(), 1u);
    EXPECT_TRUE(ExportAction()->isEnabled());

    EXPECT_TRUE(QTest::qWaitFor([&] { return BlackAtPixel(full.X, full.Y); }));

    const QStringList lines = ExportedLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Строка,Подпись,A,B,C,T,T точки,Поле"));
    EXPECT_EQ(lines[1], QStringLiteral("2,measured,54.00,18.00,28.00,1551.0,1500.0,A primary"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("3,B-rich,27.00,57.00,16.00,1")))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(",,B primary"))) << lines[2].toStdString();

    ASSERT_TRUE(Dig().ZoomTo(ternary_picture::Window(10, 40, 10)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dig().Mapping().Window.has_value(); }));
    const std::optional<platform::TPoint> zoomed = Dig().Mapping().ZoomedPixel(27, 57, false);
    ASSERT_TRUE(zoomed.has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return BlackAtPixel(zoomed->X, zoomed->Y); }));
    Dig().ZoomOut();

    // C B A: C's content now stands where A's did.
    Dig().SetDataOrientation(pd3c::doCBA);
    QTest::qWait(50);
    const platform::TPoint moved = Dig().Mapping().FullPixel(16, 57);
    EXPECT_TRUE(QTest::qWaitFor([&] { return BlackAtPixel(moved.X, moved.Y); }));
    EXPECT_FALSE(BlackAtPixel(full.X, full.Y));
}

}  // namespace
