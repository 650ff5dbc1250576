// The import of a digitizer project from the command line, run as a script runs it: the real
// pdview, on a display platform that does not exist, which only a program that never starts
// Qt's GUI survives.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <variant>

#include "data/DiagramFile.h"
#include "support/RunPdview.h"

namespace {

constexpr const char* XYAxes = R"({"name": "XY", "type": "XYAxes", "calibrationPoints": []})";
constexpr const char* TernaryAxes =
    R"({"name": "Tri", "type": "TernaryAxes", "isRange100": true, "calibrationPoints": []})";
constexpr const char* XYDataset = R"({"name": "Liquidus", "axesName": "XY", "data": [
    {"x": 0, "y": 0, "value": [10, 1200]}, {"x": 1, "y": 1, "value": [60, 1400]}]})";
constexpr const char* TernaryDataset = R"({"name": "Isotherm", "axesName": "Tri", "data": [
    {"x": 0, "y": 0, "value": [20, 30, 50]}, {"x": 1, "y": 1, "value": [50, 10, 40]}]})";

QByteArray Project(const QByteArray& axes, const QByteArray& datasets) {
    return R"({"version": [4, 2], "axesColl": [)" + axes + R"(], "datasetColl": [)" + datasets +
           "]}";
}

class ImportCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        Write("xy.json", Project(XYAxes, XYDataset));
        Write("both.json", Project(QByteArray(XYAxes) + "," + TernaryAxes,
                                   QByteArray(XYDataset) + "," + TernaryDataset));
        Write("v3.json", R"({"version": [3, 1], "axesColl": [], "datasetColl": []})");
        Write("lost.json", Project(XYAxes, R"({"name": "d", "axesName": "Nope", "data": []})"));
    }

    void Write(const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    pd_test::TPdviewRun Run(const QStringList& arguments) {
        return pd_test::RunPdview(arguments, folder.path(), QStringLiteral("no-such-platform"));
    }

    QTemporaryDir folder;
};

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

    const pd_test::TPdviewRun ternary =
        Run({"--import=both.json", "--axes", "Tri", "--corners", "CAB", "--out=ternary.json"});
    ASSERT_EQ(ternary.ExitCode, 0) << ternary.Errors.toStdString();
    const auto section = std::get<pddata::TTernaryDiagram>(
        pddata::ReadDiagramFile(QFile::encodeName(folder.filePath("ternary.json")).toStdString()));
    ASSERT_EQ(section.Boundaries.size(), 1u);
    EXPECT_EQ(section.Boundaries[0][0].A, 30);
    EXPECT_EQ(section.Boundaries[0][0].B, 50);
}

TEST_F(ImportCommandTest, RefusesWithExitCodeTwoAndTheReason) {
    struct TCase {
        QStringList Arguments;
        QByteArray ErrorsStart;
    };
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
        EXPECT_FALSE(QFile::exists(folder.filePath("o.json"))) << name;
    }
}

}  // namespace
