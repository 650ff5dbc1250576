/*
 * Checks ReadWpdProject, which parses a digitizer project's JSON text into axes and datasets,
 * taking a name to use in messages. Each dataset is tied to its axes by position, and its points
 * keep their stored values. Points without values are worked out from their axes' calibration
 * points, and those calibration points are themselves read with every value filled in. Anything
 * unusable raises EDataFile, with a message that starts with the name and the JSON path of the
 * field at fault. Project wraps fragments in the outer object, and Refusal returns a failed read's
 * message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DiagramFile.h"
#include "data/WpdProject.h"

namespace {

using pddata::EDataFile;
using pddata::ReadWpdProject;

// x = (px - 100) / 4 and y = (500 - py) * 2.5: C 0..100 over 400 pixels, T 0..1000 over 400.
constexpr const char* PlainXYAxes = R"({"name": "XY", "type": "XYAxes", "isLogX": false,
    "isLogY": false, "noRotation": false, "calibrationPoints": [
    {"px": 100, "py": 500, "dx": "0", "dy": "0", "dz": null},
    {"px": 500, "py": 500, "dx": "100", "dy": "0", "dz": null},
    {"px": 100, "py": 500, "dx": "0", "dy": "0", "dz": null},
    {"px": 100, "py": 100, "dx": "0", "dy": "1000", "dz": null}]})";

// Joins axes and dataset fragments into a version 4.2 project; an empty argument gives an empty
// array, which the "no axes" case relies on.
std::string Project(const std::string& axes, const std::string& datasets) {
    return R"({"version": [4, 2], "axesColl": [)" + axes + R"(], "datasetColl": [)" + datasets +
           R"(], "measurementColl": []})";
}

// Returns the refusal message, or "(read)" when the text was accepted, so an accepted case fails
// its message search.
std::string Refusal(const std::string& text) {
    try {
        ReadWpdProject(text, "fig.json");
    } catch (const EDataFile& refusal) {
        return refusal.what();
    }
    return "(read)";
}

TEST(WpdProject, ReadsAxesAndDatasetsWithTheirStoredValues) {
    // One set of axes of each kind the reader tells apart: XY, ternary, and a kind it only names
    // (BarAxes, kept as akOther together with its type text).
    const std::string text =
        Project(std::string(PlainXYAxes) + R"(, {"name": "Tri", "type": "TernaryAxes",
            "isRange100": false, "isNormalOrientation": false, "calibrationPoints": []},
            {"name": "Bars", "type": "BarAxes", "isLog": false, "calibrationPoints": []})",
                R"({"name": "Liquidus", "axesName": "XY", "colorRGB": [200, 0, 0, 255],
             "metadataKeys": [], "autoDetectionData": null, "data": [
             {"x": 101, "y": 400, "value": [0.3, 251.5]},
             {"x": 300, "y": 200, "value": [50, 750]}]},
           {"name": "Found", "axesName": "Tri", "autoDetectionData": {"fgColor": [0, 0, 0]},
             "data": [{"x": 5, "y": 6, "value": [0.2, 0.3, 0.5]}]},
           {"name": "Empty", "axesName": "XY", "data": []})");
    const pddata::TWpdProject project = ReadWpdProject(text, "fig.json");
    ASSERT_EQ(project.Axes.size(), 3u);
    EXPECT_EQ(project.Axes[0].Kind, pddata::akXY);
    EXPECT_EQ(project.Axes[1].Kind, pddata::akTernary);
    EXPECT_FALSE(project.Axes[1].Range100);
    EXPECT_EQ(project.Axes[1].NormalOrientation, false);
    EXPECT_EQ(project.Axes[2].Kind, pddata::akOther);
    EXPECT_EQ(project.Axes[2].Type, "BarAxes");
    ASSERT_EQ(project.Datasets.size(), 3u);
    const pddata::TWpdDataset& liquidus = project.Datasets[0];
    EXPECT_EQ(liquidus.Name, "Liquidus");
    // The file names a dataset's axes; the result refers to them by position, so "XY" is 0 and
    // "Tri" is 1.
    EXPECT_EQ(liquidus.Axes, 0u);
    // A null autoDetectionData marks hand-placed points, while Found's object marks its dataset as
    // automatic.
    EXPECT_FALSE(liquidus.Automatic);
    ASSERT_EQ(liquidus.Points.size(), 2u);
    // The stored values, not the ones the calibration would give ((101, 400) reads 0.25, 250).
    EXPECT_EQ(liquidus.Points[0].Values, (std::vector<double>{0.3, 251.5}));
    EXPECT_EQ(liquidus.Points[0].PixelX, 101);
    EXPECT_EQ(liquidus.Points[1].Values, (std::vector<double>{50, 750}));
    EXPECT_EQ(project.Datasets[1].Axes, 1u);
    EXPECT_TRUE(project.Datasets[1].Automatic);
    EXPECT_EQ(project.Datasets[1].Points[0].Values, (std::vector<double>{0.2, 0.3, 0.5}));
    // A dataset with no points is kept, not dropped.
    EXPECT_TRUE(project.Datasets[2].Points.empty());
}

// Points written without values (by other programs that write the format) are read through
// the axes' calibration, rotated and log axes included.
TEST(WpdProject, WorksOutMissingValuesFromTheCalibration) {
    // Each case gives one point's pixel and the two values its axes must give for it.
    struct Case {
        const char* name;
        std::string axes;
        const char* axesName;
        double px, py;
        double x, y;
    };
    // Rotated by 90 degrees: the x axis runs up the picture, the y axis to the right.
    const std::string rotated = R"({"name": "R", "type": "XYAxes", "calibrationPoints": [
        {"px": 10, "py": 300, "dx": "0", "dy": "0"}, {"px": 10, "py": 100, "dx": "10", "dy": "0"},
        {"px": 10, "py": 300, "dx": "0", "dy": "0"}, {"px": 210, "py": 300, "dx": "0", "dy": "20"}]})";
    // The y points run from 1 at py 200 to 100 at py 0 on a log scale, so py 100, halfway in
    // pixels, must give the geometric middle, 10. Here dx is a JSON number rather than text, and
    // both forms are read.
    const std::string logY = R"({"name": "L", "type": "XYAxes", "isLogY": true,
        "calibrationPoints": [
        {"px": 0, "py": 200, "dx": 0, "dy": "1"}, {"px": 100, "py": 200, "dx": 100, "dy": "1"},
        {"px": 0, "py": 200, "dx": 0, "dy": "1"}, {"px": 0, "py": 0, "dx": 0, "dy": "100"}]})";
    // Plain: (300, 300) gives (300 - 100) / 4 = 50 and (500 - 300) * 2.5 = 500. Rotated: x climbs
    // 10 over the 200 pixels up from py 300, so py 200 gives 5, and y climbs 20 over the 200
    // pixels right from px 10, so px 110 gives 10.
    const Case cases[] = {
        {"plain", PlainXYAxes, "XY", 300, 300, 50, 500},
        {"rotated", rotated, "R", 110, 200, 5, 10},
        {"log y", logY, "L", 50, 100, 50, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // std::to_string writes each pixel with six decimals, such as 300.000000, and "value":
        // null must be read as a point without values.
        const std::string text =
            Project(c.axes, R"({"name": "d", "axesName": ")" + std::string(c.axesName) +
                                R"(", "data": [{"x": )" + std::to_string(c.px) + R"(, "y": )" +
                                std::to_string(c.py) + R"(, "value": null}]})");
        const auto values = ReadWpdProject(text, "fig.json").Datasets.at(0).Points.at(0).Values;
        ASSERT_EQ(values.size(), 2u);
        // The values come from floating-point arithmetic, so they are compared within a tolerance.
        EXPECT_NEAR(values[0], c.x, 1e-9);
        EXPECT_NEAR(values[1], c.y, 1e-9);
    }
}

// The axes' own points carry both values, as an import places the picture by them: on XY axes
// the value across the point's axis is worked out; ternary corners without stored values are
// their own side's full range. A calibration that fixes nothing leaves them out, not the project.
TEST(WpdProject, ReadsTheAxesCalibrationPointsWithAllTheirValues) {
    // Flat's four points all lie on py 0, so its x and y directions cannot be told apart.
    const std::string text =
        Project(std::string(PlainXYAxes) + R"(, {"name": "Tri", "type": "TernaryAxes",
            "isRange100": false, "calibrationPoints": [{"px": 10, "py": 90},
            {"px": 90, "py": 90}, {"px": 50, "py": 20}]},
            {"name": "Stored", "type": "TernaryAxes", "isRange100": true, "calibrationPoints": [
            {"px": 10, "py": 90, "dx": "0", "dy": "100", "dz": 0}, {"px": 90, "py": 90},
            {"px": 50, "py": 20}]},
            {"name": "Flat", "type": "XYAxes", "calibrationPoints": [
            {"px": 0, "py": 0, "dx": "0", "dy": "0"}, {"px": 1, "py": 0, "dx": "1", "dy": "0"},
            {"px": 0, "py": 0, "dx": "0", "dy": "0"}, {"px": 2, "py": 0, "dx": "0", "dy": "1"}]})",
                "");
    const pddata::TWpdProject project = ReadWpdProject(text, "fig.json");
    // On PlainXYAxes every worked-out value happens to be 0: (100, 500) gives y 0, (500, 500)
    // gives y (500 - 500) * 2.5 = 0, and (100, 100) gives x (100 - 100) / 4 = 0.
    const auto& xy = project.Axes[0].Calibration;
    ASSERT_EQ(xy.size(), 4u);
    const std::vector<std::vector<double>> xyValues = {{0, 0}, {100, 0}, {0, 0}, {0, 1000}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(xy[i].Values.size(), 2u);
        EXPECT_NEAR(xy[i].Values[0], xyValues[i][0], 1e-9);
        EXPECT_NEAR(xy[i].Values[1], xyValues[i][1], 1e-9);
    }
    // The pixels of the calibration points are kept alongside their values.
    EXPECT_EQ(xy[1].PixelX, 500);
    EXPECT_EQ(xy[3].PixelY, 100);
    const auto& corners = project.Axes[1].Calibration;
    ASSERT_EQ(corners.size(), 3u);
    // Tri has isRange100 false, so a full side is 1: the first corner is (1, 0, 0) and the third
    // (0, 0, 1).
    EXPECT_EQ(corners[0].Values, (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(corners[2].Values, (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(corners[2].PixelY, 20);
    // Stored has isRange100 true, so a full side is 100. Its first corner keeps the stored (0,
    // 100, 0), and its second, which has no values, gets the second side's full range: the same
    // triple.
    EXPECT_EQ(project.Axes[2].Calibration[0].Values, (std::vector<double>{0, 100, 0}));
    EXPECT_EQ(project.Axes[2].Calibration[1].Values, (std::vector<double>{0, 100, 0}));
    // The same flat calibration is refused further down, where a dataset on such axes holds a
    // point without values.
    EXPECT_TRUE(project.Axes[3].Calibration.empty());
}

TEST(WpdProject, RefusesWhatIsNotAUsableProjectAndSaysWhy) {
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // The JSON text ends after the comma in column 19, so the error is placed at column 20.
    // Version 3.8 is reported as version 3. "1e3" in the first calibration point is read as a
    // number, so the error names the second point. Ternary points are never worked out from
    // pixels, and ternary axes must state isRange100.
    const Case cases[] = {
        {"not JSON", "{\"version\": [4, 2],", "fig.json: line 1, column 20: not valid JSON"},
        {"empty", "", "fig.json: the file is empty"},
        {"a diagram file", R"({"kind": "binary", "version": 1})",
         "fig.json: not a digitizer project: it holds no axesColl and datasetColl"},
        {"a list", "[1, 2]", "not a digitizer project"},
        {"older version", R"({"version": [3, 8], "axesColl": [], "datasetColl": []})",
         "fig.json: version: format version 3 is not supported; this program reads projects "
         "of version 4"},
        {"no version", R"({"axesColl": [], "datasetColl": []})", "fig.json: version: is missing"},
        {"no axes", Project("", ""),
         "fig.json: axesColl: holds no axes; XY or ternary axes are needed"},
        {"only bar axes", Project(R"({"name": "B", "type": "BarAxes"})", ""),
         "fig.json: axesColl: holds no XY or ternary axes, only \"B\""},
        {"unknown axes", Project(PlainXYAxes, R"({"name": "d", "axesName": "Plot 2", "data": []})"),
         "fig.json: datasetColl[0].axesName: names axes \"Plot 2\" that the project does not "
         "hold; it holds \"XY\""},
        {"value as text",
         Project(PlainXYAxes, R"({"name": "d", "axesName": "XY", "data": [)"
                              R"({"x": 1, "y": 2, "value": ["1", 2]}]})"),
         "fig.json: datasetColl[0].data[0].value[0]: must be a number"},
        {"pixel missing",
         Project(PlainXYAxes, R"({"name": "d", "axesName": "XY", "data": [{"x": 1}]})"),
         "fig.json: datasetColl[0].data[0].y: the field is missing"},
        {"three values on XY",
         Project(PlainXYAxes, R"({"name": "d", "axesName": "XY", "data": [)"
                              R"({"x": 1, "y": 2, "value": [1, 2, 3]}]})"),
         "datasetColl[0].data[0].value: must hold 2 values on XYAxes, not 3"},
        {"ternary without values",
         Project(R"({"name": "T", "type": "TernaryAxes", "isRange100": true})",
                 R"({"name": "d", "axesName": "T", "data": [{"x": 1, "y": 2}]})"),
         "datasetColl[0].data[0].value: is missing; ternary points are taken with their values"},
        {"ternary range missing", Project(R"({"name": "T", "type": "TernaryAxes"})", ""),
         "axesColl[0].isRange100: the field is missing"},
        {"calibration not a number",
         Project(R"({"name": "XY", "type": "XYAxes", "calibrationPoints": [
             {"px": 0, "py": 0, "dx": "1e3", "dy": "0"}, {"px": 1, "py": 0, "dx": "Jan 5", "dy": "0"},
             {"px": 0, "py": 0, "dx": "0", "dy": "0"}, {"px": 0, "py": 1, "dx": "0", "dy": "1"}]})",
                 R"({"name": "d", "axesName": "XY", "data": [{"x": 1, "y": 2}]})"),
         "axesColl[0].calibrationPoints[1].dx: must be a number, not \"Jan 5\""},
        {"calibration on one line",
         Project(R"({"name": "XY", "type": "XYAxes", "calibrationPoints": [
             {"px": 0, "py": 0, "dx": "0", "dy": "0"}, {"px": 1, "py": 0, "dx": "1", "dy": "0"},
             {"px": 0, "py": 0, "dx": "0", "dy": "0"}, {"px": 2, "py": 0, "dx": "0", "dy": "1"}]})",
                 R"({"name": "d", "axesName": "XY", "data": [{"x": 1, "y": 2}]})"),
         "axesColl[0].calibrationPoints: the x and y axes' points must not lie on one line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refusal is called a second time only to print the message when the search fails.
        EXPECT_NE(Refusal(c.text).find(c.says), std::string::npos) << Refusal(c.text);
    }
}

TEST(WpdProject, ReadsAFileAndRefusesOneTooDeep) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "pd-wpd-project-test.json";
    {
        std::ofstream out(path);
        out << Project(PlainXYAxes, R"({"name": "d", "axesName": "XY", "data": []})");
    }
    EXPECT_EQ(pddata::ReadWpdProjectFile(path).Datasets.size(), 1u);
    std::filesystem::remove(path);
    // 100 nested empty arrays, past the 64-level limit. The depth is what gets reported, not the
    // missing axesColl.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    EXPECT_NE(Refusal(deep).find("nested deeper than 64 levels"), std::string::npos);
}

}  // namespace
