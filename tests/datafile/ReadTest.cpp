/*
 * Tests reading and writing diagram files. Refusal parses a text under the name case.json and
 * returns the EDataFile message, or empty text when the text is taken. The Changes table, each
 * case one edit to a shipped file, is checked once against the reader's messages. Written out as
 * files, it is checked again against the JSON schema through an external checker. Further tests
 * cover non-JSON text, deep nesting, the excerpts messages quote, unusual paths, writes that read
 * back bit for bit, Validate's messages for records, and spline data built from polylines.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "data/DiagramFile.h"
#include "data/DiagramValidate.h"
#include "platform/Utf8.h"
#include "support/DiagramRecords.h"
#include "support/ReadInChild.h"
#include "support/ShippedDiagramFiles.h"

namespace {

using pddata::EDataFile;
using pddata_test::BinaryFile;
using pddata_test::FileText;
using pddata_test::TernaryFile;
using Json = nlohmann::ordered_json;

// The message a refused text gives, or "" when the text is taken.
std::string Refusal(const std::string& text) {
    // Only EDataFile is caught, so any other exception from the reader escapes and fails the test
    // rather than counting as a refusal.
    try {
        pddata::ParseDiagram(text, "case.json");
    } catch (const EDataFile& error) {
        return error.what();
    }
    return "";
}

// One edit to a shipped file: File points at the path string of the file to start from, and Edit
// changes its parsed JSON in place.
struct TChange {
    const char* Name;
    const std::string* File;
    std::function<void(Json&)> Edit;
    const char* Expected;  // the message fragment after "case.json: ", "" when taken
};

// Points at X 0, 10, 20 and so on, all at Y 1500. Points(11) ends at X 100, still in range, so
// only the count differs between the 10- and 11-point cases.
Json Points(int count) {
    Json line = Json::array();
    for (int i = 0; i < count; ++i) {
        line.push_back({{"X", 10.0 * i}, {"Y", 1500.0}});
    }
    return line;
}

// Temperature points with A 0, 1, 2 and so on, B 1 and a whole T of 1500. A + B stays at most 100
// for up to 100 points, so only the count matters.
Json TPoints(int count) {
    Json points = Json::array();
    for (int i = 0; i < count; ++i) {
        points.push_back({{"A", 1.0 * i}, {"B", 1.0}, {"T", 1500}});
    }
    return points;
}

// A background as the editor writes it: the picture beside the file, placed by four axis points.
Json Background() {
    // Each point gives a pixel x and y with the composition C and temperature T it marks; the
    // structured binding unpacks a std::array of four doubles.
    Json points = Json::array();
    for (const auto& [x, y, c, t] :
         {std::array{12.5, 640.0, 0.0, 1400.0}, std::array{980.25, 641.5, 100.0, 1400.0},
          std::array{13.0, 380.0, 0.0, 1800.0}, std::array{12.75, 60.0, 0.0, 2100.0}}) {
        points.push_back({{"x", x}, {"y", y}, {"C", c}, {"T", t}});
    }
    return {{"picture", "sio2-al2o3.png"}, {"opacity", 0.5}, {"calibration", points}};
}

// A ternary diagram's picture placed by the triangle's corners, each by its contents of A and B.
Json TernaryBackground() {
    // Three points by A and B only, with no temperature: A 100 first, then B 100, then both 0,
    // where C is 100.
    Json points = Json::array();
    for (const auto& [x, y, a, b] :
         {std::array{40.0, 610.5, 100.0, 0.0}, std::array{402.25, 18.0, 0.0, 100.0},
          std::array{765.5, 612.0, 0.0, 0.0}}) {
        points.push_back({{"x", x}, {"y", y}, {"A", a}, {"B", b}});
    }
    return {{"picture", "figures/ternary.png"}, {"opacity", 0.5}, {"calibration", points}};
}

Json CalibrationPoints(int count) {
    Json points = Json::array();
    for (int i = 0; i < count; ++i) {
        // Pixels x = i and y = 2i at C 0 and T 1400 + i, so no two points coincide; used for 64
        // points against 65.
        points.push_back({{"x", i}, {"y", 2 * i}, {"C", 0}, {"T", 1400 + i}});
    }
    return points;
}

std::string Cyrillic(int characters) {
    // Each ж is two bytes in UTF-8, so Cyrillic(n) has n characters and 2n bytes. Cyrillic(26)
    // breaks the 25-character limit on names, and Cyrillic(2049) makes 4098 bytes against the
    // 4096-byte limit on picture names.
    std::string text;
    for (int i = 0; i < characters; ++i) {
        text += "ж";
    }
    return text;
}

// Each case changes one thing in a shipped file; the message must name the field's path.
const std::vector<TChange>& Changes() {
    // Static, so both tests below share one table, and case i gets the same file name in every
    // run. A case with an empty Expected must be taken. Every other case must be refused with a
    // message holding Expected after the file name.
    static const std::vector<TChange> changes = {
        {"newer version", &BinaryFile, [](Json& j) { j["version"] = 2; },
         "version: format version 2 is not supported; this program reads version 1"},
        {"version as text", &BinaryFile, [](Json& j) { j["version"] = "1"; },
         "version: must be a number"},
        {"no version", &BinaryFile, [](Json& j) { j.erase("version"); },
         "version: the field is missing"},
        {"unknown kind", &BinaryFile, [](Json& j) { j["kind"] = "quaternary"; },
         "kind: must be one of \"binary\", \"ternary\""},
        {"no title", &TernaryFile, [](Json& j) { j.erase("title"); },
         "title: the field is missing"},
        {"seed temperature as text", &BinaryFile,
         [](Json& j) { j["areas"][3]["seed"]["Y"] = "1650"; }, "areas[3].seed.Y: must be a number"},
        {"seed temperature missing", &BinaryFile, [](Json& j) { j["areas"][3]["seed"].erase("Y"); },
         "areas[3].seed.Y: the field is missing"},
        {"composition above 100", &BinaryFile, [](Json& j) { j["areas"][3]["seed"]["X"] = 120; },
         "areas[3].seed.X: must be from 0 to 100, not 120"},
        {"composition below 0", &BinaryFile, [](Json& j) { j["boundaries"][2][1]["X"] = -0.5; },
         "boundaries[2][1].X: must be from 0 to 100, not -0.5"},
        {"temperature beyond the unit's range", &BinaryFile,
         [](Json& j) { j["boundaries"][4][1]["Y"] = 3000.5; },
         "boundaries[4][1].Y: must be from 0 to 3000, not 3000.5"},
        {"kelvin range", &BinaryFile,
         [](Json& j) {
             // In kelvin the range moves up by 273.15: 0 to 3000 becomes 273.15 to 3273.15, so 200
             // is below it.
             j["temperatureUnit"] = "K";
             j["limits"]["lowT"] = 200;
         },
         "limits.lowT: must be from 273.15 to 3273.15, not 200"},
        {"name of 25 characters", &BinaryFile,
         [](Json& j) { j["areas"][2]["name"] = Cyrillic(25); }, ""},
        {"name of 26 characters", &BinaryFile,
         [](Json& j) { j["areas"][2]["name"] = Cyrillic(26); },
         "areas[2].name: has 26 characters; at most 25 are allowed"},
        {"17 areas", &BinaryFile,
         [](Json& j) {
             // Appends copies of area 0 until there are 17, one past the 16 the next case shows to
             // be taken.
             while (j["areas"].size() < 17)
                 j["areas"].push_back(j["areas"][0]);
         },
         "areas: holds 17 areas; at most 16 are allowed"},
        {"16 areas", &BinaryFile,
         [](Json& j) {
             while (j["areas"].size() < 16)
                 j["areas"].push_back(j["areas"][0]);
         },
         ""},
        {"phases of a two-phase area", &BinaryFile,
         [](Json& j) {
             j["areas"][5]["phases"] = {"Кристобалит", "Жидкость"};
         },
         ""},
        {"phases of a one-phase area", &BinaryFile,
         [](Json& j) {
             j["areas"][0]["phases"] = {"a", "b"};
         },
         "areas[0].phases: names phases of a two-phase area only"},
        {"one phase named", &BinaryFile,
         [](Json& j) { j["areas"][5]["phases"] = Json::array({"a"}); },
         "areas[5].phases: must name two phases"},
        {"phase name of 26 characters", &BinaryFile,
         [](Json& j) {
             j["areas"][5]["phases"] = {"a", Cyrillic(26)};
         },
         "areas[5].phases[1]: has 26 characters; at most 25 are allowed"},
        {"polyline of 10 points", &BinaryFile, [](Json& j) { j["boundaries"][1] = Points(10); },
         ""},
        // The controls draw a longer polyline in pieces of 10 points that share their joints.
        {"polyline of 11 points", &BinaryFile, [](Json& j) { j["boundaries"][1] = Points(11); },
         ""},
        {"polyline of 1 point", &BinaryFile, [](Json& j) { j["boundaries"][0] = Points(1); },
         "boundaries[0]: a boundary needs at least 2 points, not 1"},
        {"point as a list", &BinaryFile,
         [](Json& j) {
             j["boundaries"][0][0] = {1, 2};
         },
         "boundaries[0][0]: must be an object"},
        {"low limit too close", &BinaryFile, [](Json& j) { j["limits"]["lowT"] = 2050; },
         "limits.lowT: must be at least 100 below limits.highT (2100), not 2050"},
        {"composition limits crossed", &BinaryFile, [](Json& j) { j["limits"]["lowC"] = 100; },
         "limits.lowC: must be below limits.highC (100), not 100"},
        {"composition axis step", &BinaryFile, [](Json& j) { j["axisSteps"]["composition"] = 3; },
         "axisSteps.composition: must be 2, 5 or 10, not 3"},
        {"fractional temperature step", &BinaryFile,
         [](Json& j) { j["axisSteps"]["temperature"] = 100.5; },
         "axisSteps.temperature: must be a whole number"},
        {"temperature step below 10", &BinaryFile,
         [](Json& j) { j["axisSteps"]["temperature"] = 9; },
         "axisSteps.temperature: must be a whole number 10 to 2147483647, not 9"},
        {"zero molar mass", &BinaryFile, [](Json& j) { j["substances"][1]["molarMass"] = 0; },
         "substances[1].molarMass: must be from 0.001 to 1e+09, not 0"},
        {"molar mass below the range", &BinaryFile,
         [](Json& j) { j["substances"][0]["molarMass"] = 0.00099; },
         "substances[0].molarMass: must be from 0.001 to 1e+09, not 0.00099"},
        {"lowest molar mass", &BinaryFile, [](Json& j) { j["substances"][0]["molarMass"] = 0.001; },
         ""},
        {"highest molar mass", &TernaryFile, [](Json& j) { j["substances"][2]["molarMass"] = 1e9; },
         ""},
        {"molar mass above the range", &TernaryFile,
         [](Json& j) { j["substances"][2]["molarMass"] = 1e20; },
         "substances[2].molarMass: must be from 0.001 to 1e+09, not 1e+20"},
        {"largest float as molar mass", &BinaryFile,
         [](Json& j) { j["substances"][1]["molarMass"] = 3.4028234663852886e+38; },
         "substances[1].molarMass: must be from 0.001 to 1e+09, not 3.4028234663852886e+38"},
        {"one substance", &BinaryFile, [](Json& j) { j["substances"].erase(1); },
         "substances: must list exactly 2 substances, not 1"},
        {"negative atoms", &BinaryFile, [](Json& j) { j["substances"][0]["atoms"] = -1; },
         "substances[0].atoms: must be a whole number 0 to 2147483647, not -1"},
        {"flag as a number", &BinaryFile, [](Json& j) { j["areas"][0]["twoPhase"] = 1; },
         "areas[0].twoPhase: must be true or false"},
        {"misspelt field", &BinaryFile,
         [](Json& j) { j["areas"][0]["sead"] = j["areas"][0]["seed"]; },
         "areas[0].sead: is not a field of this format"},
        {"unknown unit", &BinaryFile, [](Json& j) { j["temperatureUnit"] = "R"; },
         "temperatureUnit: must be one of \"C\", \"K\", \"F\""},
        {"unknown grid", &BinaryFile, [](Json& j) { j["display"]["gridType"] = "none"; },
         "display.gridType: must be one of \"overAllScale\", \"outsideScale\""},
        {"display as a list", &BinaryFile, [](Json& j) { j["display"] = Json::array(); },
         "display: must be an object"},
        {"document as a list", &BinaryFile, [](Json& j) { j = Json::array({j}); },
         "the document: must be an object"},
        {"13 temperature points", &TernaryFile,
         [](Json& j) { j["areas"][2]["tpoints"] = TPoints(13); },
         "areas[2].tpoints: holds 13 temperature points; at most 12 are allowed"},
        {"12 temperature points", &TernaryFile,
         [](Json& j) { j["areas"][0]["tpoints"] = TPoints(12); }, ""},
        {"empty temperature point", &TernaryFile,
         [](Json& j) { j["areas"][0]["tpoints"][3]["T"] = 0; },
         "areas[0].tpoints[3].T: must be a whole number 1 to 3000, not 0"},
        {"fractional temperature point", &TernaryFile,
         [](Json& j) { j["areas"][0]["tpoints"][3]["T"] = 1500.5; },
         "areas[0].tpoints[3].T: must be a whole number"},
        {"composition beyond the triangle", &TernaryFile,
         [](Json& j) {
             // A 60 and B 45 sum to 105, past the 100 that keeps C = 100 - A - B from going
             // negative.
             j["areas"][1]["seed"] = {{"A", 60}, {"B", 45}};
         },
         "areas[1].seed.B: A + B must not exceed 100 (C = 100 - A - B), but is 105"},
        {"ternary data in kelvin", &TernaryFile, [](Json& j) { j["temperatureUnit"] = "K"; },
         "temperatureUnit: must be one of \"C\""},
        {"two substances of three", &TernaryFile, [](Json& j) { j["substances"].erase(2); },
         "substances: must list exactly 3 substances, not 2"},
        {"grid steps", &TernaryFile, [](Json& j) { j["display"]["gridSteps"] = 11; },
         "display.gridSteps: must be a whole number 2 to 10, not 11"},
        {"unknown temperature method", &TernaryFile,
         [](Json& j) { j["display"]["temperatureMethod"] = "kriging"; },
         "display.temperatureMethod: must be one of \"triangulation\", \"altitude\", "
         "\"polynomial\", \"thermodynamic\""},
        {"temperature method", &TernaryFile,
         [](Json& j) { j["display"]["temperatureMethod"] = "polynomial"; }, ""},
        {"ternary limits", &TernaryFile, [](Json& j) { j["limits"] = Json::object(); },
         "limits: is not a field of this format"},
        {"background", &BinaryFile, [](Json& j) { j["background"] = Background(); }, ""},
        {"background naming its picture only", &BinaryFile,
         [](Json& j) {
             // Only the picture: opacity and calibration may be left out.
             j["background"] = {{"picture", "scans/fig 3.png"}};
         },
         ""},
        {"background of a ternary diagram", &TernaryFile,
         [](Json& j) { j["background"] = TernaryBackground(); }, ""},
        {"ternary calibration by composition and temperature", &TernaryFile,
         [](Json& j) { j["background"] = Background(); },
         "background.calibration[0].C: is not a field of this format"},
        {"ternary calibration point without its B", &TernaryFile,
         [](Json& j) {
             j["background"] = TernaryBackground();
             j["background"]["calibration"][2].erase("B");
         },
         "background.calibration[2].B: the field is missing"},
        {"binary calibration by A and B", &BinaryFile,
         [](Json& j) { j["background"] = TernaryBackground(); },
         "background.calibration[0].A: is not a field of this format"},
        {"background as a text", &BinaryFile, [](Json& j) { j["background"] = "scan.png"; },
         "background: must be an object"},
        {"background without a picture", &BinaryFile,
         [](Json& j) {
             j["background"] = Background();
             j["background"].erase("picture");
         },
         "background.picture: the field is missing"},
        {"misspelt background field", &BinaryFile,
         [](Json& j) {
             j["background"] = Background();
             j["background"]["opacty"] = 0.5;
         },
         "background.opacty: is not a field of this format"},
        {"empty picture name", &BinaryFile,
         [](Json& j) {
             j["background"] = {{"picture", ""}};
         },
         "background.picture: must name the picture file"},
        {"picture by an absolute path", &BinaryFile,
         [](Json& j) {
             j["background"] = {{"picture", "/home/me/scan.png"}};
         },
         "background.picture: must name the picture relative to the diagram file, not by an "
         "absolute path"},
        {"picture name with a NUL", &BinaryFile,
         [](Json& j) {
             // The length 9 keeps the NUL inside the string; without it, the literal would end at
             // the NUL.
             j["background"] = {{"picture", std::string("scan\0.png", 9)}};
         },
         "background.picture: must not hold control characters"},
        {"picture name with a line break", &BinaryFile,
         [](Json& j) {
             j["background"] = {{"picture", "scan.png\n"}};
         },
         "background.picture: must not hold control characters"},
        {"picture name of 4096 bytes", &BinaryFile,
         [](Json& j) {
             j["background"] = {{"picture", std::string(4096, 'a')}};
         },
         ""},
        {"picture name of 4097 bytes", &BinaryFile,
         [](Json& j) {
             j["background"] = {{"picture", std::string(4097, 'a')}};
         },
         "background.picture: has 4097 bytes; at most 4096 are allowed"},
        {"picture name of 2049 two-byte characters", &BinaryFile,
         [](Json& j) {
             // 2049 two-byte characters make 4098 bytes. The limit counts bytes, so this is
             // refused though 2049 characters would be within it.
             j["background"] = {{"picture", Cyrillic(2049)}};
         },
         "background.picture: has 4098 bytes; at most 4096 are allowed"},
        {"opacity above 1", &BinaryFile,
         [](Json& j) {
             j["background"] = Background();
             j["background"]["opacity"] = 1.5;
         },
         "background.opacity: must be from 0 to 1, not 1.5"},
        {"opacity as text", &BinaryFile,
         [](Json& j) {
             j["background"] = Background();
             j["background"]["opacity"] = "50%";
         },
         "background.opacity: must be a number"},
        {"64 calibration points", &BinaryFile,
         [](Json& j) {
             j["background"] = Background();
             // 64 calibration points, the most the reader takes.
             j["background"]["calibration"] = CalibrationPoints(64);
         },
         ""},
        {"65 calibration points", &BinaryFile,
         [](Json& j) {
             j["background"] = Background();
             j["background"]["calibration"] = CalibrationPoints(65);
         },
         "background.calibration: holds 65 calibration points; at most 64 are allowed"},
        {"calibration point without its temperature", &BinaryFile,
         [](Json& j) {
             j["background"] = Background();
             j["background"]["calibration"][1].erase("T");
         },
         "background.calibration[1].T: the field is missing"},
        {"calibration pixel as text", &BinaryFile,
         [](Json& j) {
             j["background"] = Background();
             j["background"]["calibration"][2]["x"] = "13";
         },
         "background.calibration[2].x: must be a number"},
    };
    return changes;
}

TEST(DataFileRead, RefusesEachFaultWithItsPathAndTakesTheLimitsThemselves) {
    // Each case starts from a fresh parse of its shipped file, so edits never build up, and the
    // edited document is dumped indented by one space. A refusal must start with the file name and
    // hold the expected fragment somewhere after it.
    for (const TChange& change : Changes()) {
        SCOPED_TRACE(change.Name);
        Json document = Json::parse(FileText(*change.File));
        change.Edit(document);
        const std::string message = Refusal(document.dump(1));
        if (std::string(change.Expected).empty()) {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_EQ(message.rfind("case.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(change.Expected), std::string::npos) << message;
        }
    }
}

// The reader's faults a schema cannot state: relations between two fields, and a length in
// bytes (a schema counts characters).
bool SchemaCanTell(const TChange& change) {
    // Cases refused on a relation between two fields, such as the low limit against the high, or
    // on a byte count where a schema counts characters. The schema test lists their files as
    // neither valid nor invalid.
    const std::string name = change.Name;
    return name != "low limit too close" && name != "composition limits crossed" &&
           name != "composition beyond the triangle" &&
           name != "picture name of 2049 two-byte characters";
}

// The schema takes every file the reader takes and refuses every file it refuses, where a schema
// can tell; the cases are handed to tests/datafile/check_schema.py as files.
TEST(DataFileRead, TheSchemaAgreesWithTheReaderOnEachFault) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("pd-schema-cases-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Both shipped files join the valid list. A case file joins it when the reader takes it, the
    // invalid list when the reader refuses it and a schema can tell, and neither list otherwise.
    // Each path is quoted with single quotes for the shell.
    std::string valid = " --valid '" + BinaryFile + "' '" + TernaryFile + "'";
    std::string invalid = " --invalid";
    for (std::size_t i = 0; i < Changes().size(); ++i) {
        const TChange& change = Changes()[i];
        Json document = Json::parse(FileText(*change.File));
        change.Edit(document);
        const std::string text = document.dump(1);
        const std::filesystem::path file = dir / ("case-" + std::to_string(i) + ".json");
        std::ofstream(file, std::ios::binary) << text;
        if (Refusal(text).empty()) {
            valid += " '" + file.string() + "'";
        } else if (SchemaCanTell(change)) {
            invalid += " '" + file.string() + "'";
        }
    }
    // PD_SCHEMA_CHECK supplies the checker's command. std::system returns 0 when the command exits
    // with status 0, which the test requires.
    const std::string command = std::string(PD_SCHEMA_CHECK) + valid + invalid;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::filesystem::remove_all(dir);
}

struct TText {
    const char* Name;
    std::string Text;
    const char* Expected;
};

TEST(DataFileRead, RefusesTextThatIsNotJsonWithLineAndColumn) {
    const TText cases[] = {
        {"empty", "", "case.json: the file is empty"},
        {"blank", "  \n  ", "case.json: line 2, column 3: not valid JSON"},
        {"bare word", "{\n  \"kind\": binary\n}", "case.json: line 2, column 11: not valid JSON"},
        {"number beyond a double", "{\n \"version\": 1e999}",
         "case.json: line 2, column 17: not valid JSON: number overflow"},
        {"trailing text", "{\"version\": 1} x", "case.json: line 1, column 16: not valid JSON"},
        {"ill-formed UTF-8", "{\"title\": \"\xC3\x28\"}", "case.json: line 1, column"},
        {"NaN", "{\"version\": NaN}", "case.json: line 1, column 13: not valid JSON"},
    };
    for (const TText& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string message = Refusal(c.Text);
        // Each Expected must begin the message; for ill-formed UTF-8, only the start up to the
        // word "column" is fixed.
        EXPECT_EQ(message.rfind(c.Expected, 0), 0u) << message;
    }
}

// Nesting deeper than a diagram file can use is refused before the JSON parser sees it, at the
// bracket that goes too deep, however deep the file goes.
TEST(DataFileRead, RefusesDeepNestingAtTheBracketThatGoesTooDeep) {
    // depth openings, the inner text, then depth closings.
    const auto nested = [](std::size_t depth, const char* open, const char* inner,
                           const char* close) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) {
            text += open;
        }
        text += inner;
        for (std::size_t i = 0; i < depth; ++i) {
            text += close;
        }
        return text;
    };
    // The shipped binary file with `value` in place of its kind.
    const auto asKind = [](const std::string& value) {
        // Puts value in place of the shipped kind's value, so any nesting sits one level inside
        // the document's object. It expects the shipped text to spell the kind exactly as "kind":
        // "binary".
        const std::string shipped = FileText(BinaryFile);
        const std::string kind = "\"kind\": \"binary\"";
        std::string text = shipped;
        text.replace(shipped.find(kind), kind.size(), "\"kind\": " + value);
        return text;
    };
    const std::string tooDeep = "lists and objects are nested deeper than 64 levels";
    // The document's object is the first level. So 63 lists inside it make 64 levels and reach the
    // kind check, while 64 make 65 and are refused. A million bare brackets are refused at column
    // 65, the first bracket past 64. Brackets inside a string, even after an escaped quote, do not
    // count.
    const TText cases[] = {
        {"a million open lists", std::string(1'000'000, '['),
         "case.json: line 1, column 65: lists and objects are nested deeper than 64 levels"},
        {"lists 10,000 deep as the kind", asKind(nested(10'000, "[", "1", "]")), tooDeep.c_str()},
        {"objects 10,000 deep as the kind", asKind(nested(10'000, "{\"a\":", "1", "}")),
         tooDeep.c_str()},
        {"64 levels in all", asKind(nested(63, "[", "", "]")), "kind: must be one of"},
        {"65 levels in all", asKind(nested(64, "[", "", "]")), tooDeep.c_str()},
        {"brackets inside a text", asKind("\"" + std::string(100, '[') + "\\\"{{{\""),
         "kind: must be one of"},
    };
    for (const TText& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string message = Refusal(c.Text);
        EXPECT_EQ(message.rfind("case.json: ", 0), 0u) << message.substr(0, 200);
        EXPECT_NE(message.find(c.Expected), std::string::npos) << message.substr(0, 200);
    }
}

// Well-formed UTF-8 throughout: every U+FFFD the text decodes to is one it spells out.
bool WellFormedUtf8(const std::string& text) {
    // Counts the U+FFFD written out in the bytes and those in the decoded text; the two agree only
    // when decoding replaced nothing. Searching on from at + 1 is enough, since the three-byte
    // sequence cannot overlap itself.
    const std::u32string decoded = platform::DecodeUtf8(text);
    std::size_t spelt = 0;
    for (std::size_t at = text.find("\uFFFD"); at != std::string::npos;
         at = text.find("\uFFFD", at + 1)) {
        ++spelt;
    }
    return static_cast<std::size_t>(std::count(decoded.begin(), decoded.end(), U'\uFFFD')) == spelt;
}

// A refusal quotes at most a short excerpt of what the file holds, cut on a character boundary,
// whatever the file holds: a message box cannot lay out megabytes.
TEST(DataFileRead, RefusalsQuoteOnlyAShortWellFormedExcerpt) {
    const std::string shipped = FileText(BinaryFile);
    const std::string title = "\"title\": \"";
    // The shipped file with its title's text replaced by `text`, up to the end of the file.
    const auto titleToTheEnd = [&](const std::string& text) {
        // Keeps the shipped text up to and including the title's opening quote, then appends text,
        // so the title runs unclosed to the end of the file.
        return shipped.substr(0, shipped.find(title) + title.size()) + text;
    };
    // A million bytes of x, and 500,000 ж, also a million bytes, so a cut made at a byte count may
    // fall inside a character.
    const std::string huge(1'000'000, 'x');
    std::string cyrillic;
    for (int i = 0; i < 500'000; ++i) {
        cyrillic += "ж";
    }
    const TText cases[] = {
        {"title without its closing quote", titleToTheEnd(huge), "missing closing quote"},
        {"title ending in a byte no UTF-8 has", titleToTheEnd(huge + "\xFF"),
         "ill-formed UTF-8 byte"},
        {"Cyrillic title without its closing quote", titleToTheEnd(cyrillic),
         "missing closing quote"},
        {"control characters in an unclosed title", titleToTheEnd(huge + "\n"), "not valid JSON"},
        {"unknown field of megabytes",
         "{\"version\": 1, \"kind\": \"binary\", \"" + huge + "\": 1}",
         "is not a field of this format"},
        {"unknown field ending inside a character",
         "{\"version\": 1, \"kind\": \"binary\", \"" + cyrillic + "\": 1}",
         "is not a field of this format"},
    };
    for (const TText& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string message = Refusal(c.Text);
        EXPECT_EQ(message.rfind("case.json: ", 0), 0u) << message.substr(0, 200);
        EXPECT_NE(message.find(c.Expected), std::string::npos) << message.substr(0, 200);
        // At most 300 characters, well-formed throughout, and holding the ellipsis U+2026 that
        // marks the cut.
        EXPECT_LE(platform::Utf8Length(message), 300u) << message.substr(0, 200);
        EXPECT_TRUE(WellFormedUtf8(message)) << message.substr(0, 200);
        EXPECT_NE(message.find("\u2026"), std::string::npos) << message.substr(0, 200);
    }
}

TEST(DataFileRead, ExcerptsCutOnACharacterBoundary) {
    // Max counts characters, not bytes. abcdef fits 6 exactly and stays whole, abcdefg is cut to
    // six characters with an ellipsis added, and жжжж at 3 keeps three two-byte characters. Each
    // ill-formed byte becomes U+FFFD: here \xFF, and a \xC3 that no continuation byte follows. So
    // does each control character, line break and DEL alike. An ellipsis already in the text is
    // kept as it is.
    const struct {
        std::string Text;
        std::size_t Max;
        std::string Expected;
    } cases[] = {
        {"short", 60, "short"},
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef\u2026"},
        {"жжжж", 3, "жжж\u2026"},
        {"a\xFF\xC3(", 60, "a\uFFFD\uFFFD("},
        {"line\nbreak\x7F", 60, "line\uFFFDbreak\uFFFD"},
        {"\xE2\x80\xA6 kept", 60, "\u2026 kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(pddata::rules::Excerpt(c.Text, c.Max), c.Expected);
    }
}

// Each test gets its own folder under the system's temporary folder, named by the run's random
// seed and the test's name. Path creates it on first use, and TearDown removes it with everything
// in it.
class DataFileOnDisk : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Path(const std::string& name) {
        std::filesystem::create_directories(folder_);
        return folder_ / name;
    }

    // Reads by path rather than by text, so refusals that come from the file system are reached.
    static std::string Refusal(const std::filesystem::path& path) {
        try {
            pddata::ReadDiagramFile(path);
        } catch (const EDataFile& error) {
            return error.what();
        }
        return "";
    }

    // Initialised when the fixture is built, which googletest does for each test, so
    // current_test_info names the test being run.
    const std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() /
        ("pd-datafile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(DataFileOnDisk, RefusesMissingEmptyAndHugeFilesNamingThem) {
    const std::filesystem::path missing = Path("missing.json");
    EXPECT_EQ(Refusal(missing), missing.string() + ": cannot be opened for reading");

    const std::filesystem::path empty = Path("empty.json");
    // Opening and closing a stream leaves a file of zero bytes.
    std::ofstream(empty).close();
    EXPECT_EQ(Refusal(empty), empty.string() + ": the file is empty");

    // 100 MB of zero bytes, sparse on disk: refused after reading past the cap, not parsed.
    const std::filesystem::path huge = Path("huge.json");
    std::ofstream(huge).close();
    // The cap in the message, 8388608, is 8 × 1024 × 1024; the file holds 100 × 1024 × 1024 zero
    // bytes.
    std::filesystem::resize_file(huge, 100u * 1024 * 1024);
    EXPECT_EQ(Refusal(huge), huge.string() +
                                 ": the file is larger than 8388608 bytes, too large "
                                 "for a diagram file");

    const std::filesystem::path folder = Path("folder.json");
    std::filesystem::create_directories(folder);
    // Only the start up to "cannot be" is fixed for a folder read in this process.
    EXPECT_EQ(Refusal(folder).rfind(folder.string() + ": cannot be", 0), 0u) << Refusal(folder);
}

// Only a regular file is read: whatever else a path names is refused before it is opened, and
// nothing blocks, not even a pipe no one writes to.
TEST_F(DataFileOnDisk, RefusesWhatIsNotARegularFileWithoutBlocking) {
    const std::filesystem::path pipe = Path("pipe.json");
    // On POSIX, opening a pipe for reading waits for a writer, so this case passes only if the
    // reader refuses the pipe before opening it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path folder = Path("folder.json");
    std::filesystem::create_directories(folder);
    const std::filesystem::path socketPath = Path("socket.json");
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    // Zero-initialised, and the path must be shorter than sun_path, so at least one NUL follows
    // the copied bytes.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.string().size(), sizeof address.sun_path);
    std::copy_n(socketPath.c_str(), socketPath.string().size(), address.sun_path);
    // bind creates the socket's entry at the path, which stays until TearDown removes the folder.
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::filesystem::path link = Path("link-to-pipe.json");
    // The link is followed, so its refusal names a pipe rather than a link.
    std::filesystem::create_symlink(pipe, link);
    const struct {
        std::filesystem::path Path;
        const char* Expected;
    } cases[] = {
        {pipe, "cannot be opened for reading: it is a pipe, not a regular file"},
        {link, "cannot be opened for reading: it is a pipe, not a regular file"},
        {folder, "cannot be opened for reading: it is a folder, not a regular file"},
        {"/dev/zero", "cannot be opened for reading: it is a device, not a regular file"},
        {socketPath, "cannot be opened for reading: it is a socket, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.string());
        EXPECT_EQ(pddata_test::RefusalInChild(c.Path, 10), c.Path.string() + ": " + c.Expected);
    }
    ::close(socket);
}

// A file the user may not read is refused with that reason; run as the superuser, the case
// reads as an ordinary user, since the superuser reads every file.
TEST_F(DataFileOnDisk, NamesAMissingReadPermission) {
    const std::filesystem::path locked = Path("locked.json");
    std::filesystem::copy_file(BinaryFile, locked);
    // With owner_write alone, permissions replaces every bit, so the file grants no one read
    // permission.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_write);
    constexpr int nobody = 65534;
    // Under the superuser (euid 0), the case passes 65534, named nobody here, to RefusalInChild;
    // otherwise it passes -1.
    const int user = ::geteuid() == 0 ? nobody : -1;
    if (user >= 0) {
        // The folder gains read and search for others, so a reader running as nobody can reach the
        // file inside.
        std::filesystem::permissions(
            folder_, std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
            std::filesystem::perm_options::add);
    }
    EXPECT_EQ(pddata_test::RefusalInChild(locked, 10, user),
              locked.string() + ": cannot be opened for reading: no permission to read it");
}

TEST_F(DataFileOnDisk, WritesTheShippedFilesBackAsTheyStand) {
    // Each shipped file must round-trip through the records to the same fingerprint, and the
    // written text must equal the shipped text byte for byte.
    for (const std::string& shipped : {BinaryFile, TernaryFile}) {
        SCOPED_TRACE(shipped);
        const pddata::TDiagramFile read = pddata::ReadDiagramFile(shipped);
        const std::filesystem::path copy = Path("copy.json");
        pddata::WriteDiagramFile(read, copy);
        EXPECT_EQ(pddata_test::Fingerprint(pddata::ReadDiagramFile(copy)),
                  pddata_test::Fingerprint(read));
        EXPECT_EQ(FileText(copy.string()), FileText(shipped));
    }
}

TEST(DataFileWrite, EveryFloatReadsBackBitForBit) {
    // Floats by their bits over the whole range a composition and a temperature take, awkward
    // neighbours of short decimals included.
    pddata::TBinaryDiagram diagram =
        std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(BinaryFile));
    // A linear congruential generator with a fixed seed; unsigned arithmetic wraps modulo 2^32, so
    // every run draws the same values.
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state;
    };
    diagram.Boundaries.clear();
    for (int line = 0; line < 2000; ++line) {
        std::vector<pd2c::TSplinePoint> points;
        for (int p = 0; p < 10; ++p) {
            // A non-negative float's bits grow with its value, so the bits taken modulo those of
            // 100.0f give floats from 0 up to just below 100, subnormals included. The same holds
            // for 3000.0f.
            const float x = std::bit_cast<float>(next() % std::bit_cast<std::uint32_t>(100.0f));
            const float y = std::bit_cast<float>(next() % std::bit_cast<std::uint32_t>(3000.0f));
            points.push_back({x, y});
        }
        diagram.Boundaries.push_back(points);
    }
    // The float just above 0.1f and the one just below 60.0843f: neighbours of short decimals that
    // the written digits must still tell apart.
    diagram.Areas[0].SeedX = std::nextafter(0.1f, 1.0f);
    diagram.Substances[0].MolMass = std::nextafter(60.0843f, 0.0f);
    const std::string text = pddata::FormatDiagram(diagram);
    EXPECT_EQ(pddata_test::Fingerprint(pddata::ParseDiagram(text, "copy")),
              pddata_test::Fingerprint(diagram));
}

// Named phases go into the file and come back; an area that names none writes no field.
TEST(DataFileWrite, PhaseNamesReadBack) {
    pddata::TBinaryDiagram diagram =
        std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(BinaryFile));
    // Area 5 names both phases, while area 1 names only its second, which is written as an empty
    // first name followed by the second.
    diagram.Areas[5].Phase1Name = "Кристобалит";
    diagram.Areas[5].Phase2Name = "Жидкость";
    diagram.Areas[1].Phase2Name = "Муллит тв.р-р.";
    const std::string text = pddata::FormatDiagram(diagram);
    const auto back = std::get<pddata::TBinaryDiagram>(pddata::ParseDiagram(text, "copy"));
    EXPECT_EQ(back.Areas[5].Phase1Name, "Кристобалит");
    EXPECT_EQ(back.Areas[5].Phase2Name, "Жидкость");
    EXPECT_EQ(back.Areas[1].Phase1Name, "");
    EXPECT_EQ(back.Areas[1].Phase2Name, "Муллит тв.р-р.");
    const Json document = Json::parse(text);
    // Area 2 names no phase, so its object has no phases key.
    EXPECT_FALSE(document["areas"][2].contains("phases"));
    EXPECT_EQ(document["areas"][1]["phases"], Json::array({"", "Муллит тв.р-р."}));
}

TEST(DataFileWrite, RefusesRecordsThatWouldNotReadBack) {
    pddata::TTernaryDiagram diagram =
        std::get<pddata::TTernaryDiagram>(pddata::ReadDiagramFile(TernaryFile));
    // NaN is refused when formatting, with the full message and the given file name first. The
    // inner catch checks the message and rethrows, so EXPECT_THROW still sees EDataFile.
    diagram.Areas[1].SeedA = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(
        {
            try {
                pddata::FormatDiagram(diagram, "out.json");
            } catch (const EDataFile& error) {
                EXPECT_STREQ(error.what(), "out.json: areas[1].seed.A: must be a number");
                throw;
            }
        },
        EDataFile);
    diagram.Areas[1].SeedA = 10;
    // 13 temperature points, one past the 12 the reader takes, are refused as well.
    diagram.Areas[1].TPointCount = 13;
    EXPECT_THROW(pddata::FormatDiagram(diagram, "out.json"), EDataFile);
}

pddata::TBackgroundRecord SomeBackground() {
    // A relative picture name with spaces, a period and parentheses, and three calibration points.
    return {.Picture = "figures/Fig. 7 (scan).png",
            .Opacity = 0.35,
            .Calibration = {{.PictureX = 12.5, .PictureY = 640, .C = 0, .T = 1400},
                            {.PictureX = 980.25, .PictureY = 641.5, .C = 100, .T = 1400},
                            {.PictureX = 13, .PictureY = 60, .C = 0, .T = 2100}}};
}

// The background's doubles read back by their bits, however awkward; a file without one reads
// back without one.
TEST(DataFileWrite, BackgroundReadsBackBitForBit) {
    pddata::TBinaryDiagram diagram =
        std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(BinaryFile));
    // The shipped binary file has no background, and formatting it then writes no background key.
    ASSERT_FALSE(diagram.Background);
    EXPECT_FALSE(Json::parse(pddata::FormatDiagram(diagram)).contains("background"));

    diagram.Background = SomeBackground();
    // Values that a writer printing too few digits would not read back: the double just above 0.1,
    // 0.1 + 0.2 and negative zero. The list also holds the largest finite double, the smallest
    // subnormal 5e-324 and repeating thirds.
    diagram.Background->Opacity = std::nextafter(0.1, 1.0);
    diagram.Background->Calibration.push_back(
        {.PictureX = 0.1 + 0.2, .PictureY = -0.0, .C = 1e-300, .T = 1.7976931348623157e308});
    diagram.Background->Calibration.push_back(
        {.PictureX = -1e6 / 3, .PictureY = 5e-324, .C = 33.333333333333336, .T = 1400});
    const std::string text = pddata::FormatDiagram(diagram);
    EXPECT_EQ(pddata_test::Fingerprint(pddata::ParseDiagram(text, "copy")),
              pddata_test::Fingerprint(diagram));
    const Json written = Json::parse(text)["background"];
    EXPECT_EQ(written["picture"], "figures/Fig. 7 (scan).png");
    EXPECT_EQ(written["calibration"][1],
              Json({{"x", 980.25}, {"y", 641.5}, {"C", 100.0}, {"T", 1400.0}}));

    // A ternary diagram's background alike, its values written as A and B.
    pddata::TTernaryDiagram ternary =
        std::get<pddata::TTernaryDiagram>(pddata::ReadDiagramFile(TernaryFile));
    ASSERT_FALSE(ternary.Background);
    ternary.Background = SomeBackground();
    // For a ternary diagram the record's C and T are written under the keys A and B, as the second
    // point shows: C 100 becomes A 100, and T 1400 becomes B 1400.
    ternary.Background->Calibration[2].C = 1.0 / 3;
    const std::string ternaryText = pddata::FormatDiagram(ternary);
    EXPECT_EQ(pddata_test::Fingerprint(pddata::ParseDiagram(ternaryText, "copy")),
              pddata_test::Fingerprint(ternary));
    EXPECT_EQ(Json::parse(ternaryText)["background"]["calibration"][1],
              Json({{"x", 980.25}, {"y", 641.5}, {"A", 100.0}, {"B", 1400.0}}));
}

// Validate refuses records with the message the reader gives for the same fault in a file.
TEST(DataFileWrite, ValidateRefusesRecordsAsTheReaderRefusesFiles) {
    using TBinaryEdit = std::function<void(pddata::TBinaryDiagram&)>;
    using TTernaryEdit = std::function<void(pddata::TTernaryDiagram&)>;
    // Edit holds either a binary or a ternary edit, and which one it holds chooses the shipped
    // file the records start from.
    struct TRecordChange {
        const char* Name;
        std::variant<TBinaryEdit, TTernaryEdit> Edit;
        const char* Expected;  // the whole message, "" when taken
    };
    // Each Expected is the whole message, with out.json as the file, matching the reader's path
    // and wording for the same case in Changes. The largest float prints as 3.4028235e+38, its
    // shortest float digits. The reader, given the double in a file, printed
    // 3.4028234663852886e+38.
    const TRecordChange changes[] = {
        {"low limit too close", TBinaryEdit([](auto& d) { d.LowTLimit = 2050; }),
         "out.json: limits.lowT: must be at least 100 below limits.highT (2100), not 2050"},
        {"limit no number stands for",
         TBinaryEdit([](auto& d) { d.HighCLimit = std::numeric_limits<double>::infinity(); }),
         "out.json: limits.highC: must be a number"},
        {"composition limits crossed", TBinaryEdit([](auto& d) { d.LowCLimit = 100; }),
         "out.json: limits.lowC: must be below limits.highC (100), not 100"},
        {"kelvin range", TBinaryEdit([](auto& d) {
             d.TUnits = pd::tuK;
             d.LowTLimit = 200;
         }),
         "out.json: limits.lowT: must be from 273.15 to 3273.15, not 200"},
        // 273.15 is no float: the reader takes it and keeps the float nearest, below it.
        {"kelvin seed at the bottom of the range", TBinaryEdit([](auto& d) {
             d.TUnits = pd::tuK;
             d.Areas[0].SeedY = 273.15f;
         }),
         ""},
        {"composition above 100", TBinaryEdit([](auto& d) { d.Areas[3].SeedX = 120; }),
         "out.json: areas[3].seed.X: must be from 0 to 100, not 120"},
        {"temperature beyond the unit's range",
         TBinaryEdit([](auto& d) { d.Boundaries[4][1].Y = 3000.5f; }),
         "out.json: boundaries[4][1].Y: must be from 0 to 3000, not 3000.5"},
        {"composition axis step", TBinaryEdit([](auto& d) { d.CAxisStep = 3; }),
         "out.json: axisSteps.composition: must be 2, 5 or 10, not 3"},
        {"temperature step below 10", TBinaryEdit([](auto& d) { d.TAxisStep = 9; }),
         "out.json: axisSteps.temperature: must be a whole number 10 to 2147483647, not 9"},
        {"zero molar mass", TBinaryEdit([](auto& d) { d.Substances[1].MolMass = 0; }),
         "out.json: substances[1].molarMass: must be from 0.001 to 1e+09, not 0"},
        {"largest float as molar mass",
         TTernaryEdit([](auto& d) { d.Substances[0].MolMass = std::numeric_limits<float>::max(); }),
         "out.json: substances[0].molarMass: must be from 0.001 to 1e+09, not 3.4028235e+38"},
        {"lowest molar mass", TBinaryEdit([](auto& d) { d.Substances[1].MolMass = 0.001f; }), ""},
        {"name of 26 characters", TBinaryEdit([](auto& d) { d.Areas[2].Name = Cyrillic(26); }),
         "out.json: areas[2].name: has 26 characters; at most 25 are allowed"},
        {"phases of a one-phase area", TBinaryEdit([](auto& d) { d.Areas[0].Phase2Name = "b"; }),
         "out.json: areas[0].phases: names phases of a two-phase area only"},
        {"phase name of 26 characters",
         TBinaryEdit([](auto& d) { d.Areas[5].Phase1Name = Cyrillic(26); }),
         "out.json: areas[5].phases[0]: has 26 characters; at most 25 are allowed"},
        {"17 areas", TBinaryEdit([](auto& d) { d.Areas.resize(17, d.Areas[0]); }),
         "out.json: areas: holds 17 areas; at most 16 are allowed"},
        {"polyline of 1 point", TBinaryEdit([](auto& d) { d.Boundaries[0].resize(1); }),
         "out.json: boundaries[0]: a boundary needs at least 2 points, not 1"},
        {"unknown basis", TBinaryEdit([](auto& d) { d.Basis = static_cast<pddata::TBasis>(7); }),
         "out.json: compositionBasis: must be one of \"mole\", \"mass\""},
        {"composition beyond the triangle", TTernaryEdit([](auto& d) {
             d.Areas[1].SeedA = 60;
             d.Areas[1].SeedB = 45;
         }),
         "out.json: areas[1].seed.B: A + B must not exceed 100 (C = 100 - A - B), but is 105"},
        {"empty temperature point", TTernaryEdit([](auto& d) { d.Areas[0].TPoints[3].T = 0; }),
         "out.json: areas[0].tpoints[3].T: must be a whole number 1 to 3000, not 0"},
        {"grid steps", TTernaryEdit([](auto& d) { d.Display.GridSteps = 11; }),
         "out.json: display.gridSteps: must be a whole number 2 to 10, not 11"},
        {"unknown temperature method",
         TTernaryEdit([](auto& d) { d.Display.TCalcMethod = static_cast<pd3c::TTCalcMethod>(9); }),
         "out.json: display.temperatureMethod: must be one of \"triangulation\", \"altitude\", "
         "\"polynomial\", \"thermodynamic\""},
        {"background", TBinaryEdit([](auto& d) { d.Background = SomeBackground(); }), ""},
        {"picture by an absolute path", TBinaryEdit([](auto& d) {
             d.Background = SomeBackground();
             d.Background->Picture = "/tmp/scan.png";
         }),
         "out.json: background.picture: must name the picture relative to the diagram file, not "
         "by an absolute path"},
        {"picture name with a NUL", TBinaryEdit([](auto& d) {
             d.Background = SomeBackground();
             d.Background->Picture = std::string("a\0b.png", 7);
         }),
         "out.json: background.picture: must not hold control characters"},
        {"picture name of no UTF-8", TBinaryEdit([](auto& d) {
             d.Background = SomeBackground();
             d.Background->Picture = "scan\xC0\x80.png";
         }),
         "out.json: background.picture: must be UTF-8 text"},
        {"opacity no number stands for", TBinaryEdit([](auto& d) {
             d.Background = SomeBackground();
             d.Background->Opacity = std::numeric_limits<double>::quiet_NaN();
         }),
         "out.json: background.opacity: must be a number"},
        {"negative opacity", TBinaryEdit([](auto& d) {
             d.Background = SomeBackground();
             d.Background->Opacity = -0.25;
         }),
         "out.json: background.opacity: must be from 0 to 1, not -0.25"},
        {"calibration value no number stands for", TBinaryEdit([](auto& d) {
             d.Background = SomeBackground();
             d.Background->Calibration[1].C = std::numeric_limits<double>::infinity();
         }),
         "out.json: background.calibration[1].C: must be a number"},
        {"ternary calibration value no number stands for", TTernaryEdit([](auto& d) {
             d.Background = SomeBackground();
             // The record's T is the ternary file's B, so the message names calibration[2].B.
             d.Background->Calibration[2].T = std::numeric_limits<double>::quiet_NaN();
         }),
         "out.json: background.calibration[2].B: must be a number"},
        {"ternary picture by an absolute path", TTernaryEdit([](auto& d) {
             d.Background = SomeBackground();
             d.Background->Picture = "/tmp/scan.png";
         }),
         "out.json: background.picture: must name the picture relative to the diagram file, not "
         "by an absolute path"},
        {"65 calibration points", TBinaryEdit([](auto& d) {
             d.Background = SomeBackground();
             // resize appends default points to reach 65, one past the 64 the reader takes.
             d.Background->Calibration.resize(65);
         }),
         "out.json: background.calibration: holds 65 calibration points; at most 64 are allowed"},
    };
    for (const TRecordChange& change : changes) {
        SCOPED_TRACE(change.Name);
        pddata::TDiagramFile diagram;
        // The edited records are copied into the diagram variant, whose alternative then decides
        // how Validate and FormatDiagram treat them.
        if (const auto* edit = std::get_if<TBinaryEdit>(&change.Edit)) {
            auto binary = std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(BinaryFile));
            (*edit)(binary);
            diagram = binary;
        } else {
            auto ternary = std::get<pddata::TTernaryDiagram>(pddata::ReadDiagramFile(TernaryFile));
            std::get<TTernaryEdit>(change.Edit)(ternary);
            diagram = ternary;
        }
        std::string message;
        try {
            pddata::Validate(diagram, "out.json");
        } catch (const EDataFile& error) {
            message = error.what();
        }
        EXPECT_EQ(message, change.Expected);
        // A record Validate takes must also format and parse back without throwing.
        if (message.empty()) {
            // What Validate takes, the reader takes back.
            EXPECT_NO_THROW(pddata::ParseDiagram(pddata::FormatDiagram(diagram), "copy"));
        }
    }
}

TEST(DataFileRecords, SeparatorBeforeEachPolyline) {
    // Two polylines of two points become six points. A separator with X -1 sits at index 0, the
    // first polyline at 1 and 2, another separator at 3 and the second polyline at 4 and 5, so
    // LastIndex is 5.
    const pd2c::TSplinesData data = pddata::BinarySplinesData({{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}});
    ASSERT_EQ(data.Points.size(), 6u);
    EXPECT_EQ(data.LastIndex, 5);
    EXPECT_EQ(data.Points[0].X, -1);
    EXPECT_EQ(data.Points[3].X, -1);
    EXPECT_EQ(data.Points[4].X, 5);
    // No polylines: a lone separator, never a stray point at (0, 0).
    const pd3c::TSplinesData none = pddata::TernarySplinesData({});
    ASSERT_EQ(none.Points.size(), 1u);
    EXPECT_EQ(none.Points[0].A, -1);
}

}  // namespace
