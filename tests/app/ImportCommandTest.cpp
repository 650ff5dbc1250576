// The import of a digitizer project from the command line, run as a script runs it: the real
// pdview, on a display platform that does not exist, which only a program that never starts
// Qt's GUI survives.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <variant>

#include "data/DiagramFile.h"
#include "support/RunPdview.h"
#include "support/TarWriter.h"

namespace {

// An axes record with no calibration points, used where only the datasets' "value" numbers matter,
// as the import reads these and not the pixel places.
constexpr const char* XYAxes = R"({"name": "XY", "type": "XYAxes", "calibrationPoints": []})";
// The second set of axes in "both.json"; with it a project holds two sets, so an import must be
// told which one with --axes.
constexpr const char* TernaryAxes =
    R"({"name": "Tri", "type": "TernaryAxes", "isRange100": true, "calibrationPoints": []})";
// Two points whose values are composition and temperature; under --swap-axes the first, [10,
// 1200], becomes X 1200 (held at 100) and Y 10.
constexpr const char* XYDataset = R"({"name": "Liquidus", "axesName": "XY", "data": [
    {"x": 0, "y": 0, "value": [10, 1200]}, {"x": 1, "y": 1, "value": [60, 1400]}]})";
constexpr const char* TernaryDataset = R"({"name": "Isotherm", "axesName": "Tri", "data": [
    {"x": 0, "y": 0, "value": [20, 30, 50]}, {"x": 1, "y": 1, "value": [50, 10, 40]}]})";

// Wraps already comma-joined axes and dataset records in a format 4.2 project; callers join
// several records themselves, as SetUp does for "both.json".
QByteArray Project(const QByteArray& axes, const QByteArray& datasets) {
    return R"({"version": [4, 2], "axesColl": [)" + axes + R"(], "datasetColl": [)" + datasets +
           "]}";
}

class ImportCommandTest : public ::testing::Test {
  protected:
    // Four projects cover the cases the tests need: one set of axes, two sets, an unsupported
    // format version, and a dataset naming axes that do not exist.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        Write("xy.json", Project(XYAxes, XYDataset));
        Write("both.json", Project(QByteArray(XYAxes) + "," + TernaryAxes,
                                   QByteArray(XYDataset) + "," + TernaryDataset));
        Write("v3.json", R"({"version": [3, 1], "axesColl": [], "datasetColl": []})");
        Write("lost.json", Project(XYAxes, R"({"name": "d", "axesName": "Nope", "data": []})"));
    }

    // The QFile closes when it leaves scope, so the text is on disk before any pdview run reads
    // it.
    void Write(const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Every run gets the temporary folder, so relative names such as "xy.json" resolve there, and
    // the outputs are read back from the same folder. It also gets a display platform that does
    // not exist.
    pd_test::TPdviewRun Run(const QStringList& arguments) {
        return pd_test::RunPdview(arguments, folder.path(), QStringLiteral("no-such-platform"));
    }

    // Each test gets a fresh folder, removed with the fixture, so outputs of one test never meet
    // another's.
    QTemporaryDir folder;
};

// The title "xy" comes from the project's file name without its extension.
TEST_F(ImportCommandTest, WritesTheDiagramTheChosenAxesGive) {
    const pd_test::TPdviewRun binary =
        Run({"--import", "xy.json", "--swap-axes", "--out", "binary.json"});
    ASSERT_EQ(binary.ExitCode, 0) << binary.Errors.toStdString();
    EXPECT_EQ(binary.Out, "binary.json: 1 boundary from xy.json\n");
    const auto diagram = std::get<pddata::TBinaryDiagram>(
        pddata::ReadDiagramFile(QFile::encodeName(folder.filePath("binary.json")).toStdString()));
    EXPECT_EQ(diagram.Title, "xy");
    ASSERT_EQ(diagram.Boundaries.size(), 1u);
    EXPECT_EQ(diagram.Boundaries[0][0].X, 100);  // swapped: 1200 °C is past 100 %, held there
    EXPECT_EQ(diagram.Boundaries[0][0].Y, 10);

    // The "--name=value" spelling works alike with the spaced one. Only the "Tri" dataset becomes
    // a boundary, though "both.json" also holds the XY one.
    const pd_test::TPdviewRun ternary =
        Run({"--import=both.json", "--axes", "Tri", "--corners", "CAB", "--out=ternary.json"});
    ASSERT_EQ(ternary.ExitCode, 0) << ternary.Errors.toStdString();
    const auto section = std::get<pddata::TTernaryDiagram>(
        pddata::ReadDiagramFile(QFile::encodeName(folder.filePath("ternary.json")).toStdString()));
    ASSERT_EQ(section.Boundaries.size(), 1u);
    // Under corners CAB the first point's value [20, 30, 50] comes out as A 30 and B 50.
    EXPECT_EQ(section.Boundaries[0][0].A, 30);
    EXPECT_EQ(section.Boundaries[0][0].B, 50);
}

// A scan 400 × 400 pixels: x 0..100 % and y 0..1000 °C, as its axes' points say.
constexpr const char* ScanAxes = R"({"name": "XY", "type": "XYAxes", "calibrationPoints": [
    {"px": 100, "py": 500, "dx": "0", "dy": "0"}, {"px": 500, "py": 500, "dx": "100", "dy": "0"},
    {"px": 100, "py": 500, "dx": "0", "dy": "0"}, {"px": 100, "py": 100, "dx": "0", "dy": "1000"}]})";
// Each value follows from the calibration: x 260 gives (260 − 100) / 400 × 100 = 40 %, and y 260
// gives (500 − 260) / 400 × 1000 = 600 °C.
constexpr const char* ScanDataset = R"({"name": "Liquidus", "axesName": "XY", "data": [
    {"x": 100, "y": 140, "value": [0, 900]}, {"x": 260, "y": 260, "value": [40, 600]},
    {"x": 500, "y": 172, "value": [100, 820]}]})";

// A plain white picture encoded in memory; only its 600 × 600 size is checked after the import
// rewrites it.
QByteArray Picture(const char* format) {
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The picture goes beside the diagram as the editor saves one, placed by the axes' points.
TEST_F(ImportCommandTest, WritesThePictureOfAnArchiveOrBesideAProjectNextToTheDiagram) {
    const std::string project = Project(ScanAxes, ScanDataset).toStdString();
    const QByteArray png = Picture("PNG");
    // The archive's project and picture sit in one folder, and info.json names the picture the
    // project uses.
    const std::string archive =
        pd_test::Entry("scan/wpd.json", project) +
        pd_test::Entry("scan/info.json", R"({"version": [4, 2], "images": ["scan.png"]})") +
        pd_test::Entry("scan/scan.png", png.toStdString()) + pd_test::End();
    Write("scan.tar", QByteArray::fromStdString(archive));
    Write("beside.json", QByteArray::fromStdString(project));
    // The picture beside a project is found by the project's base name, and comes in as JPEG while
    // the output is PNG.
    Write("beside.jpg", Picture("JPEG"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("out"));
    for (const QString& input : {QStringLiteral("scan.tar"), QStringLiteral("beside.json")}) {
        SCOPED_TRACE(input.toStdString());
        // "scan.tar" gives "scan" and "beside.json" gives "beside", which name both the diagram
        // and its ".background.png".
        const QString base = QFileInfo(input).completeBaseName();
        const pd_test::TPdviewRun run = Run({"--import", input, "--out", "out/" + base + ".json"});
        ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        EXPECT_EQ(run.Out, "out/" + base.toUtf8() + ".json: 1 boundary from " + input.toUtf8() +
                               ", picture " + base.toUtf8() + ".background.png\n");
        const QImage written(folder.filePath("out/" + base + ".background.png"));
        EXPECT_EQ(written.size(), QSize(600, 600));
        const auto diagram = std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(
            QFile::encodeName(folder.filePath("out/" + base + ".json")).toStdString()));
        ASSERT_TRUE(diagram.Background);
        EXPECT_EQ(diagram.Background->Picture, (base + ".background.png").toStdString());
        ASSERT_EQ(diagram.Background->Calibration.size(), 4u);
        // The fourth calibration point, py 100 with dy "1000", carries over as picture row 100 at
        // 1000 °C.
        EXPECT_EQ(diagram.Background->Calibration[3].PictureY, 100);
        EXPECT_EQ(diagram.Background->Calibration[3].T, 1000);
        // The axes reach 0 °C, below the lowest point.
        EXPECT_EQ(diagram.LowTLimit, 0);
    }
    // A picture that is none is named, and the diagram is written without it.
    Write("broken.json", QByteArray::fromStdString(project));
    // A file that exists under the picture's name but holds no image: the run still succeeds, with
    // only a warning on the error stream.
    Write("broken.png", "not a picture");
    const pd_test::TPdviewRun broken = Run({"--import", "broken.json", "--out", "broken-d.json"});
    ASSERT_EQ(broken.ExitCode, 0) << broken.Errors.toStdString();
    EXPECT_TRUE(
        broken.Errors.startsWith("pdview: broken.json: the picture broken.png cannot be "
                                 "read; the diagram is written without it\n"))
        << broken.Errors.toStdString();
    EXPECT_FALSE(std::get<pddata::TBinaryDiagram>(
                     pddata::ReadDiagramFile(
                         QFile::encodeName(folder.filePath("broken-d.json")).toStdString()))
                     .Background);
    // An archive that escapes its folder is refused before anything is written.
    Write("escape.tar",
          QByteArray::fromStdString(pd_test::Entry("../wpd.json", project) + pd_test::End()));
    // The entry "../wpd.json" climbs out of the archive's folder, so the run ends with code 2.
    const pd_test::TPdviewRun escape = Run({"--import", "escape.tar", "--out", "e.json"});
    EXPECT_EQ(escape.ExitCode, 2);
    EXPECT_TRUE(escape.Errors.contains("leads outside the archive's folder"))
        << escape.Errors.toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath("e.json")));
}

TEST_F(ImportCommandTest, RefusesWithExitCodeTwoAndTheReason) {
    struct TCase {
        QStringList Arguments;
        QByteArray ErrorsStart;
    };
    // The last case puts --import at the very end, so it has no value to take.
    const TCase cases[] = {
        {{"--import", "both.json", "--out", "o.json"},
         "pdview: both.json: the project holds several sets of axes (\"XY\", \"Tri\"); name the "
         "one to import\npdview: choose the axes with --axes NAME\n"},
        {{"--import", "v3.json", "--out", "o.json"}, "pdview: v3.json: version: format version 3"},
        {{"--import", "lost.json", "--out", "o.json"},
         "pdview: lost.json: datasetColl[0].axesName: names axes \"Nope\""},
        {{"--import", "missing.json", "--out", "o.json"}, "pdview: missing.json: cannot be opened"},
        {{"--import", "xy.json"}, "pdview: --import needs --out DIAGRAM.json"},
        {{"--import", "both.json", "--corners", "ABD", "--out", "o.json"},
         "pdview: --corners must be ABC, ACB, BAC, BCA, CAB or CBA, not ABD"},
        {{"--import", "xy.json", "--size", "10x10", "--out", "o.json"},
         "pdview: --import does not take --size"},
        {{"--out", "o.json", "--import"}, "pdview: --import needs a value"},
    };
    for (const TCase& c : cases) {
        const pd_test::TPdviewRun run = Run(c.Arguments);
        const std::string name = c.Arguments.join(' ').toStdString();
        EXPECT_EQ(run.ExitCode, 2) << name;
        EXPECT_TRUE(run.Out.isEmpty()) << name;
        EXPECT_TRUE(run.Errors.startsWith(c.ErrorsStart))
            << name << ": " << run.Errors.toStdString();
        // All cases share "o.json", so this also shows that no refused run wrote the output before
        // failing.
        EXPECT_FALSE(QFile::exists(folder.filePath("o.json"))) << name;
    }
}

}  // namespace
