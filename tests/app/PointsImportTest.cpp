// The user's own points in the main window: importing a table over the binary diagram, what is
// refused or left out, and the export of the points' readouts.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "app/MainForm.h"
#include "app/PointsOverlay.h"
#include "app/QtPlatform.h"
#include "app/SplashForm.h"
#include "pd2c/PD2cDig.h"
#include "support/AnswerPopup.h"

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

    // Whether the window shows a black pixel at diagram values (c, t).
    bool BlackAt(double c, double t) {
        QCoreApplication::processEvents();
        const pd2c::TPlotMapping& m = form.PD2cDig1().Mapping();
        QWidget* host = form.PointsOverlay() ? form.PointsOverlay()->parentWidget() : nullptr;
        if (host == nullptr) {
            return false;
        }
        const QImage shown = host->grab().toImage();
        return shown.pixelColor(m.X(c), m.Y(t)) == Qt::black;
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

    const QString exported = QDir(folder.path()).filePath(QStringLiteral("readouts.csv"));
    ASSERT_TRUE(form.ExportPointReadouts(exported));
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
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

}  // namespace
