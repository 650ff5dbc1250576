/*
 * Turns diagram records into JSON text and writes that text to a file. FormatDiagram validates
 * first, so a failing diagram throws before any JSON is built. BinaryJson or TernaryJson then
 * builds the document from Header and the shared substance, display and background builders. Enum
 * settings are written as names through the same ChoiceName tables the validator uses, and floats
 * go through FloatJson.
 */
#include "data/DiagramFile.h"

#include <bit>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "data/DiagramValidate.h"
#include "data/JsonFields.h"

namespace pddata {

namespace {

using json::Json;
using rules::Bases;
using rules::BinaryGrids;
using rules::ChoiceName;
using rules::TemperatureUnits;
using rules::TernaryGrids;
using rules::TernaryMethods;

// The shortest decimal that reads back as exactly `value`: a JSON number is read as a double
// and then narrowed, so the float's own shortest form is kept only where that path returns it.
Json FloatJson(float value) {
    char buffer[32];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    // Parses the float's shortest text as a double, the way a JSON number is read.
    const double shortest = std::strtod(std::string(buffer, result.ptr).c_str(), nullptr);
    // Bits are compared: if narrowing that double gives back the very float, the short decimal is
    // written. For example, 0.1f is written as 0.1.
    if (std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) ==
        std::bit_cast<std::uint32_t>(value)) {
        return shortest;
    }
    // Otherwise the exact widened value is written, which always narrows back to the same float.
    return static_cast<double>(value);
}

// Takes any range of substance records, so each kind's fixed array can be passed.
Json SubstancesJson(const auto& substances) {
    Json list = Json::array();
    for (const TSubstanceRecord& s : substances) {
        list.push_back({{"name", s.Name},
                        {"element", s.Element},
                        {"atoms", s.Atoms},
                        {"molarMass", FloatJson(s.MolMass)}});
    }
    return list;
}

// An absent setting writes no key at all.
template <class T>
void PutOptional(Json& object, std::string_view key, const std::optional<T>& value) {
    if (value) {
        object[std::string(key)] = *value;
    }
}

// Holds the keys both kinds share; each caller adds its own keys and drops the object if it stays
// empty.
Json CommonDisplayJson(const TDisplaySettings& d) {
    Json display = Json::object();
    PutOptional(display, "border", d.Border);
    PutOptional(display, "legend", d.Legend);
    PutOptional(display, "valuesTable", d.ValuesTable);
    PutOptional(display, "coPhasesTable", d.CoPhasesTable);
    PutOptional(display, "markMode", d.MarkMode);
    PutOptional(display, "mouseGrid", d.MouseGrid);
    PutOptional(display, "allowZoom", d.AllowZoom);
    return display;
}

// An empty description is left out of the file.
Json Header(std::string_view kind, const std::string& title, const std::string& description) {
    Json header = {{"kind", kind}, {"version", FormatVersion}, {"title", title}};
    if (!description.empty()) {
        header["description"] = description;
    }
    return header;
}

std::string_view BasisName(TBasis basis) {
    return ChoiceName(Bases, basis, "compositionBasis");
}

// The calibration points' values are written under the names the file's kind gives them.
Json BackgroundJson(const TBackgroundRecord& background, const char* first, const char* second) {
    Json points = Json::array();
    for (const TCalibrationRecord& p : background.Calibration) {
        // x and y are always written under those names; the other two take the names of the file's
        // kind.
        points.push_back({{"x", p.PictureX}, {"y", p.PictureY}, {first, p.C}, {second, p.T}});
    }
    return {{"picture", background.Picture},
            {"opacity", background.Opacity},
            {"calibration", std::move(points)}};
}

Json BinaryJson(const TBinaryDiagram& d) {
    Json document = Header("binary", d.Title, d.Description);
    document["substances"] = SubstancesJson(d.Substances);
    document["compositionBasis"] = BasisName(d.Basis);
    document["temperatureUnit"] = ChoiceName(TemperatureUnits, d.TUnits, "temperatureUnit");
    document["limits"] = {{"lowT", d.LowTLimit},
                          {"highT", d.HighTLimit},
                          {"lowC", d.LowCLimit},
                          {"highC", d.HighCLimit}};
    document["axisSteps"] = {{"composition", d.CAxisStep}, {"temperature", d.TAxisStep}};
    Json areas = Json::array();
    for (const pd2c::TPhaseArea& a : d.Areas) {
        Json area = {{"name", a.Name},
                     {"twoPhase", a.TwoPhase},
                     {"seed", {{"X", FloatJson(a.SeedX)}, {"Y", FloatJson(a.SeedY)}}}};
        // Written only where the area names its phases, so files without names stay as read.
        if (!a.Phase1Name.empty() || !a.Phase2Name.empty()) {
            area["phases"] = {a.Phase1Name, a.Phase2Name};
        }
        areas.push_back(std::move(area));
    }
    document["areas"] = std::move(areas);
    Json boundaries = Json::array();
    for (const auto& line : d.Boundaries) {
        Json points = Json::array();
        for (const pd2c::TSplinePoint& p : line) {
            points.push_back({{"X", FloatJson(p.X)}, {"Y", FloatJson(p.Y)}});
        }
        boundaries.push_back(std::move(points));
    }
    document["boundaries"] = std::move(boundaries);
    Json display = CommonDisplayJson(d.Display);
    if (d.Display.GridType) {
        display["gridType"] = ChoiceName(BinaryGrids, *d.Display.GridType, "display.gridType");
    }
    // A display with no settings is left out rather than written as {}.
    if (!display.empty()) {
        document["display"] = std::move(display);
    }
    if (d.Background) {
        document["background"] = BackgroundJson(*d.Background, "C", "T");
    }
    return document;
}

Json TernaryPointJson(float a, float b) {
    return {{"A", FloatJson(a)}, {"B", FloatJson(b)}};
}

Json TernaryJson(const TTernaryDiagram& d) {
    Json document = Header("ternary", d.Title, d.Description);
    document["substances"] = SubstancesJson(d.Substances);
    document["compositionBasis"] = BasisName(d.Basis);
    // Ternary data are always written in Celsius; the shown unit goes under display instead.
    document["temperatureUnit"] = "C";
    Json areas = Json::array();
    for (std::size_t i = 0; i < d.Areas.size(); ++i) {
        const pd3c::TTernaryArea& a = d.Areas[i];
        Json points = Json::array();
        // Only the first TPointCount entries of the array are written.
        for (std::size_t t = 0; t < a.TPointCount; ++t) {
            Json point = TernaryPointJson(a.TPoints[t].A, a.TPoints[t].B);
            point["T"] = a.TPoints[t].T;
            points.push_back(std::move(point));
        }
        areas.push_back({{"name", a.Name},
                         {"twoPhase", a.TwoPhase},
                         {"seed", TernaryPointJson(a.SeedA, a.SeedB)},
                         {"tpoints", std::move(points)}});
    }
    document["areas"] = std::move(areas);
    Json boundaries = Json::array();
    for (const auto& line : d.Boundaries) {
        Json points = Json::array();
        for (const pd3c::TSplinePoint& p : line) {
            points.push_back(TernaryPointJson(p.A, p.B));
        }
        boundaries.push_back(std::move(points));
    }
    document["boundaries"] = std::move(boundaries);
    Json display = CommonDisplayJson(d.Display);
    if (d.Display.GridType) {
        display["gridType"] = ChoiceName(TernaryGrids, *d.Display.GridType, "display.gridType");
    }
    PutOptional(display, "gridSteps", d.Display.GridSteps);
    PutOptional(display, "drawTPoints", d.Display.DrawTPoints);
    if (d.Display.TUnits) {
        display["temperatureUnit"] =
            ChoiceName(TemperatureUnits, *d.Display.TUnits, "display.temperatureUnit");
    }
    if (d.Display.TCalcMethod) {
        display["temperatureMethod"] =
            ChoiceName(TernaryMethods, *d.Display.TCalcMethod, "display.temperatureMethod");
    }
    if (!display.empty()) {
        document["display"] = std::move(display);
    }
    if (d.Background) {
        document["background"] = BackgroundJson(*d.Background, "A", "B");
    }
    return document;
}

}  // namespace

// Validate throws EDataFile naming `source` before any JSON is built.
std::string FormatDiagram(const TDiagramFile& diagram, const std::string& source) {
    // What the reader refuses is never written.
    Validate(diagram, source);
    const Json document = std::holds_alternative<TBinaryDiagram>(diagram)
                              ? BinaryJson(std::get<TBinaryDiagram>(diagram))
                              : TernaryJson(std::get<TTernaryDiagram>(diagram));
    // A newline ends the text after the indented JSON.
    return document.dump(1) + "\n";
}

void WriteDiagramFile(const TDiagramFile& diagram, const std::filesystem::path& path) {
    const std::string source = path.string();
    const std::string text = FormatDiagram(diagram, source);
    // Opened only after formatting has succeeded, so a diagram that fails validation leaves an
    // existing file as it was; trunc replaces any earlier content.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing before the stream check makes a failed final flush count as a failed write too.
    file.close();
    if (!file) {
        throw EDataFile(source + ": cannot be written");
    }
}

}  // namespace pddata
