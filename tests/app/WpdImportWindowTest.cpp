// A digitizer's project imported in the window: the dialog's choices and its preview, and the
// import opened in the editor over the project's picture.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <variant>

#include "app/MainForm.h"
#include "app/QtPlatform.h"
#include "app/SplashForm.h"
#include "app/WpdImportDialog.h"
#include "app/editor/DiagramEditor.h"
#include "support/AnswerPopup.h"
#include "support/TarWriter.h"

namespace {

using pddata::TWpdProject;

// Builds a manual dataset whose points all sit at pixel 0,0 and carry only their values; callers
// pass 1 for the XY axes and 2 for the ternary ones, their places in TwoAxes' list.
pddata::TWpdDataset Dataset(const std::string& name, std::size_t axes,
                            const std::vector<std::vector<double>>& values) {
    pddata::TWpdDataset dataset{.Name = name, .Axes = axes, .Points = {}, .Automatic = false};
    for (const auto& v : values) {
        dataset.Points.push_back({.PixelX = 0, .PixelY = 0, .Values = v});
    }
    return dataset;
}

// Only the last two axes can be imported. Liquidus gives composition and temperature pairs for the
// XY axes, and Isotherm gives three ternary values per point, each triple summing to 100.
TWpdProject TwoAxes() {
    TWpdProject project;
    project.Axes = {{.Name = "Bars", .Type = "BarAxes", .Kind = pddata::akOther},
                    {.Name = "XY", .Type = "XYAxes", .Kind = pddata::akXY},
                    {.Name = "Tri", .Type = "TernaryAxes", .Kind = pddata::akTernary}};
    project.Datasets = {Dataset("Liquidus", 1, {{10, 1200}, {60, 1400}}),
                        Dataset("Isotherm", 2, {{20, 30, 50}, {50, 10, 40}})};
    return project;
}

// Grabs the widget as painted and looks for any pixel with a grey level under 64 of 255, so a
// blank or pale preview counts as nothing drawn.
bool HasDarkPixel(QWidget& widget) {
    const QImage shown = widget.grab().toImage();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (qGray(shown.pixel(x, y)) < 64) {
                return true;
            }
        }
    }
    return false;
}

TEST(WpdImportDialog, OffersTheAxesAndAsksWhatEachKindNeeds) {
    app::TWpdImportDialog dialog(TwoAxes(), QStringLiteral("fig.tar"));
    auto* axes = dialog.findChild<QComboBox*>(QStringLiteral("AxesBox"));
    auto* swap = dialog.findChild<QCheckBox*>(QStringLiteral("SwapAxesBox"));
    auto* corners = dialog.findChild<QComboBox*>(QStringLiteral("CornersBox"));
    auto* preview = dialog.findChild<QWidget*>(QStringLiteral("WpdPreview"));
    auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(axes && swap && corners && preview && ok);
    // The bar axes cannot be imported and are not offered.
    ASSERT_EQ(axes->count(), 2);
    // Of the two axes offered, XY is selected first, so the swap choice shows and the corner order
    // stays hidden.
    EXPECT_TRUE(axes->isVisibleTo(&dialog));
    EXPECT_TRUE(swap->isVisibleTo(&dialog));
    EXPECT_FALSE(corners->isVisibleTo(&dialog));
    // Options and the previewed diagram follow the initial choice without any call: the first
    // Liquidus point (10, 1200) keeps 10 as its composition.
    EXPECT_EQ(dialog.Options().Axes, "XY");
    ASSERT_TRUE(dialog.Diagram());
    EXPECT_EQ(std::get<pddata::TBinaryDiagram>(*dialog.Diagram()).Boundaries[0][0].X, 10);

    // Only checking the box is needed; Options and Diagram are read again afterwards and reflect
    // it.
    swap->setChecked(true);
    EXPECT_TRUE(dialog.Options().SwapAxes);
    // Swapped, 1200 °C is past 100 %, held there.
    EXPECT_EQ(std::get<pddata::TBinaryDiagram>(*dialog.Diagram()).Boundaries[0][0].X, 100);

    // Index 1 is the ternary axes, because the bar axes are left out of the list.
    axes->setCurrentIndex(1);
    EXPECT_FALSE(swap->isVisibleTo(&dialog));
    EXPECT_TRUE(corners->isVisibleTo(&dialog));
    // With corner order CBA, the point (20, 30, 50) is read back reversed: B stays 30 and C takes
    // 20.
    corners->setCurrentText(QStringLiteral("CBA"));
    const pdedit::TWpdImportOptions options = dialog.Options();
    EXPECT_EQ(options.Axes, "Tri");
    EXPECT_EQ(options.Corners, pdedit::coCBA);
    ASSERT_TRUE(dialog.Diagram());
    const auto& section = std::get<pddata::TTernaryDiagram>(*dialog.Diagram());
    EXPECT_EQ(section.Boundaries[0][0].A, 50);  // the third value is A
    EXPECT_EQ(section.Boundaries[0][0].B, 30);
    EXPECT_TRUE(ok->isEnabled());
    // The dialog is given a real size so the preview has room to paint before it is grabbed; a
    // dark pixel means a boundary was drawn.
    dialog.resize(300, 360);
    EXPECT_TRUE(HasDarkPixel(*preview));

    // Axes on which nothing can be imported show the importer's message and cannot be taken.
    TWpdProject lonely = TwoAxes();
    // The isotherm is replaced by a one-point dataset, so the ternary axes hold nothing importable
    // and the dialog shows the importer's refusal.
    lonely.Datasets.pop_back();
    lonely.Datasets.push_back(Dataset("Dot", 2, {{20, 30, 50}}));
    app::TWpdImportDialog refused(lonely, QStringLiteral("fig.tar"));
    auto* refusedAxes = refused.findChild<QComboBox*>(QStringLiteral("AxesBox"));
    refusedAxes->setCurrentIndex(1);
    EXPECT_FALSE(refused.Diagram());
    EXPECT_FALSE(refused.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_TRUE(refused.findChild<QLabel*>(QStringLiteral("ImportMessage"))
                    ->text()
                    .contains(QStringLiteral("holds 2 points or more")));

    // One set of axes needs no choice.
    TWpdProject single = TwoAxes();
    // Dropping the ternary axes and their dataset leaves bars and XY; since bars are not offered,
    // XY is the only choice and the box is hidden.
    single.Axes.pop_back();
    single.Datasets.pop_back();
    app::TWpdImportDialog one(single, QStringLiteral("fig.json"));
    EXPECT_FALSE(one.findChild<QComboBox*>(QStringLiteral("AxesBox"))->isVisibleTo(&one));
    EXPECT_EQ(one.Options().Axes, "XY");
}

// Member order matters: members are built in declaration order, so the platform binding exists
// before the splash and main forms and is destroyed after them, and the splash exists before the
// form that is given it.
class WpdImportWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        form.resize(1000, 700);
        form.show();
        // Waiting for exposure makes sure the window is on screen before the test drives it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Writes the bytes into the temporary folder and returns the path; a failed open is recorded
    // as a test failure, but the path is still returned.
    QString Write(const QString& name, const std::string& bytes) {
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    const app::TQtPlatform platformBinding;
    app::TSplashForm splash;
    app::TMainForm form{splash};
    QTemporaryDir folder;
};

// A scan 600 × 600 pixels: x 0..100 % over pixels 100..500, y 0..1000 °C over 500..100.
constexpr const char* ScanProject = R"({"version": [4, 2], "axesColl": [{"name": "XY",
    "type": "XYAxes", "calibrationPoints": [
    {"px": 100, "py": 500, "dx": "0", "dy": "0"}, {"px": 500, "py": 500, "dx": "100", "dy": "0"},
    {"px": 100, "py": 500, "dx": "0", "dy": "0"}, {"px": 100, "py": 100, "dx": "0", "dy": "1000"}]},
    {"name": "Tri", "type": "TernaryAxes", "isRange100": true, "calibrationPoints": []}],
    "datasetColl": [{"name": "Liquidus", "axesName": "XY", "data": [
    {"x": 100, "y": 140, "value": [0, 900]}, {"x": 260, "y": 260, "value": [40, 600]},
    {"x": 500, "y": 172, "value": [100, 820]}]},
    {"name": "Isotherm", "axesName": "Tri", "data": [
    {"x": 0, "y": 0, "value": [20, 30, 50]}, {"x": 1, "y": 1, "value": [50, 10, 40]}]}]})";

TEST_F(WpdImportWindowTest, AnImportOpensInTheEditorOverItsPicture) {
    // A plain white 600 × 600 PNG, so the calibration's pixels 100..500 fall inside the picture.
    QImage scan(600, 600, QImage::Format_RGB32);
    scan.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    scan.save(&buffer, "PNG");
    // The archive holds the project, an info file naming the image, and the image itself, all
    // under one folder.
    const QString path =
        Write(QStringLiteral("scan.tar"),
              pd_test::Entry("scan/wpd.json", ScanProject) +
                  pd_test::Entry("scan/info.json", R"({"images": ["scan.png"]})") +
                  pd_test::Entry("scan/scan.png", png.toStdString()) + pd_test::End());
    pdedit::TWpdImportOptions options;
    options.Axes = "XY";
    ASSERT_TRUE(form.ImportWpdProject(path, options));
    app::TDiagramEditor* editor = form.Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Picture().size(), QSize(600, 600));
    // Only Liquidus belongs to the XY axes, so exactly one line is imported.
    EXPECT_EQ(editor->Document().Lines.size(), 1u);
    EXPECT_TRUE(editor->Path().isEmpty());
    // Nowhere saved yet: ending the edit asks first.
    EXPECT_TRUE(editor->Modified());
    ASSERT_TRUE(editor->Calibration());
    // Pixel (260, 260) traced through the calibration: C = (260 − 100) / 400 × 100 = 40 and T =
    // (500 − 260) / 400 × 1000 = 600.
    const pdedit::TDataPoint at = editor->Calibration()->Map.ToData({260, 260});
    EXPECT_NEAR(at.C, 40, 1e-6);
    EXPECT_NEAR(at.T, 600, 1e-6);
    EXPECT_TRUE(form.DiagramPath().isEmpty());
    EXPECT_EQ(form.DiagramTitle(), QStringLiteral("scan"));

    // The next import asks about the unsaved one first; kept, the ternary axes give a shown
    // ternary diagram.
    options.Axes = "Tri";
    // The popup is answered with Discard, after which the import goes ahead.
    bool opened = false;
    pd_test::AnswerPopup([&] { opened = form.ImportWpdProject(path, options); },
                         [](QWidget& popup) {
                             auto* box = qobject_cast<QMessageBox*>(&popup);
                             ASSERT_NE(box, nullptr);
                             box->button(QMessageBox::Discard)->click();
                         });
    ASSERT_TRUE(opened);
    // A ternary import opens in the ternary view, not in the editor.
    EXPECT_EQ(form.Editor(), nullptr);
    EXPECT_NE(form.TernaryView(), nullptr);

    // A refusal is shown with the importer's message, and nothing changes.
    const QString empty = Write(QStringLiteral("empty.tar"), pd_test::End());
    const QString message =
        pd_test::MessageShownBy([&] { EXPECT_FALSE(form.ImportWpdProject(empty, options)); });
    EXPECT_TRUE(message.contains(QStringLiteral("holds no wpd.json"))) << message.toStdString();
    EXPECT_NE(form.TernaryView(), nullptr);
}

}  // namespace
