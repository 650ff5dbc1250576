/*
 * Reads and writes diagram files as JSON: the text is size-checked, parsed by nlohmann (with a
 * second SAX pass only to place a syntax fault by line and column), then checked for its version
 * and kind and taken apart section by section into a binary or ternary record. Each field reader
 * throws a TFieldFault carrying the field's path, such as "areas[2].seed.A", and ParseDiagram
 * turns it into an EDataFile prefixed by the source name. Writing builds the same JSON layout from
 * the records and parses the result again before returning it, so WriteDiagramFile refuses a
 * diagram before it truncates the target. The last helpers join boundary polylines into one
 * separator-led point list for the controls.
 */
#include "data/DiagramFile.h"
#include "diagram/Units.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <utility>

namespace pddata {

namespace {

using Json = nlohmann::ordered_json;

// A fault inside a parsed document: the field's path and what is wrong with it. Only the
// reader's entry point sees it; it leaves as EDataFile with the file's name in front.
struct TFieldFault {
    // Built by Member and Element from the document's root, as "areas[2].seed.A"; ParseDiagram
    // prints it between the source name and What.
    std::string Path;
    std::string What;
};

// Marked noreturn so that callers such as ReadChoice may end on it without a return statement.
[[noreturn]] void Fault(const std::string& path, const std::string& what) {
    throw TFieldFault{path, what};
}

// An empty path means the document's root, so a top-level key reads "title" and not ".title".
std::string Member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Appends a zero-based list index, as "boundaries[3]".
std::string Element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// std::to_chars without a precision gives the shortest text that reads back as the same double, so
// 0.5 prints as "0.5" rather than std::to_string's "0.500000".
std::string NumberText(double value) {
    char buffer[64];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string RangeText(double low, double high) {
    return "from " + NumberText(low) + " to " + NumberText(high);
}

// ---- Reading fields -----------------------------------------------------------------------

const Json& RequireObject(const Json& value, const std::string& path) {
    // The root object has an empty path, which would print as nothing, so the message names "the
    // document" instead.
    if (!value.is_object()) {
        Fault(path.empty() ? "the document" : path, "must be an object { ... }");
    }
    return value;
}

const Json& RequireArray(const Json& value, const std::string& path, std::size_t maxCount,
                         std::string_view what) {
    if (!value.is_array()) {
        Fault(path, "must be a list [ ... ]");
    }
    // The size is checked before any element is read, so an oversized list is refused without
    // walking it.
    if (value.size() > maxCount) {
        Fault(path, "holds " + std::to_string(value.size()) + " " + std::string(what) +
                        "; at most " + std::to_string(maxCount) + " are allowed");
    }
    return value;
}

// Fields not in `known` are refused, so that a misspelt optional field is never silently
// ignored.
void RefuseUnknownFields(const Json& object, const std::string& path,
                         std::initializer_list<std::string_view> known) {
    // A linear search per key; the known lists hold at most a dozen names.
    for (const auto& item : object.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            Fault(Member(path, item.key()), "is not a field of this format");
        }
    }
}

const Json& Field(const Json& object, std::string_view key, const std::string& path) {
    const auto found = object.find(std::string(key));
    // The fault path names the missing key itself, not the object that lacks it.
    if (found == object.end()) {
        Fault(Member(path, key), "the field is missing");
    }
    return *found;
}

// The returned pointer points into `object` and stays valid only as long as the parsed document
// does.
const Json* OptionalField(const Json& object, std::string_view key) {
    const auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &*found;
}

bool ReadBool(const Json& value, const std::string& path) {
    // Strict: 0, 1 and "true" are all refused; only JSON true and false pass.
    if (!value.is_boolean()) {
        Fault(path, "must be true or false");
    }
    return value.get<bool>();
}

std::size_t CodePoints(const std::string& text) {
    // Counts every byte that is not a UTF-8 continuation byte (bit pattern 10xxxxxx), so each code
    // point is counted once: "é", two bytes C3 A9, counts 1 because A9 & C0 equals 80.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// With the default maximum, any length passes; only area names pass a real limit.
std::string ReadText(const Json& value, const std::string& path,
                     std::size_t maxCharacters = std::numeric_limits<std::size_t>::max()) {
    if (!value.is_string()) {
        Fault(path, "must be a text in double quotes");
    }
    std::string text = value.get<std::string>();
    const std::size_t characters = CodePoints(text);
    if (characters > maxCharacters) {
        Fault(path, "has " + std::to_string(characters) + " characters; at most " +
                        std::to_string(maxCharacters) + " are allowed");
    }
    return text;
}

double ReadNumber(const Json& value, const std::string& path, double low, double high) {
    if (!value.is_number()) {
        Fault(path, "must be a number");
    }
    const double number = value.get<double>();
    // Both bounds are inclusive, and a non-finite value is refused before the range comparison.
    if (!std::isfinite(number) || number < low || number > high) {
        Fault(path, "must be " + RangeText(low, high) + ", not " + NumberText(number));
    }
    return number;
}

float ReadFloat(const Json& value, const std::string& path, double low, double high) {
    return static_cast<float>(ReadNumber(value, path, low, high));
}

// Reads a JSON integer into int64 within the inclusive range [low, high].
std::int64_t ReadWhole(const Json& value, const std::string& path, std::int64_t low,
                       std::int64_t high) {
    if (!value.is_number()) {
        Fault(path, "must be a number");
    }
    // A number written with a fraction or exponent, such as 3.0, is refused here even when its
    // value is whole.
    if (!value.is_number_integer()) {
        Fault(path, "must be a whole number");
    }
    // nlohmann keeps integers above the int64 maximum as unsigned, and get<std::int64_t> cannot
    // hold them; such a value, for example 18446744073709551615, is flagged here and reported with
    // its own text through dump().
    const bool tooLarge = value.is_number_unsigned() &&
                          value.get<std::uint64_t>() >
                              static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::int64_t number =
        tooLarge ? std::numeric_limits<std::int64_t>::max() : value.get<std::int64_t>();
    if (tooLarge || number < low || number > high) {
        Fault(path, "must be a whole number " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not " + value.dump());
    }
    return number;
}

template <class T, std::size_t N>
using TChoices = std::array<std::pair<std::string_view, T>, N>;

// Matches a JSON string exactly and case-sensitively against the table's names; any other value,
// strings of another case and non-strings included, falls through the loop.
template <class T, std::size_t N>
T ReadChoice(const Json& value, const std::string& path, const TChoices<T, N>& choices) {
    std::string listed;
    for (const auto& [name, choice] : choices) {
        if (value.is_string() && value.get<std::string>() == name) {
            return choice;
        }
        // Collects every name in table order, so a fault reads, for example, must be one of
        // "mole", "mass".
        listed += (listed.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    }
    Fault(path, "must be one of " + listed);
}

// ---- The parts of a diagram -----------------------------------------------------------------

constexpr double CompositionLow = 0;
// Compositions are percentages: a binary X and each ternary A and B lie in 0 to 100.
constexpr double CompositionHigh = 100;
// Whole degrees Celsius a ternary temperature point may hold: 0 marks an empty entry in the
// control, and 3000 is the top of the range the diagram controls show.
constexpr std::int64_t TernaryTLow = 1;
constexpr std::int64_t TernaryTHigh = 3000;

struct TTemperatureRange {
    double Low;
    double High;
};

// The range the binary control's temperature limits may take in each unit.
TTemperatureRange TemperatureRange(pd::TTUnits unit) {
    // The Kelvin and Fahrenheit bounds are the Celsius 0 to 3000 converted: 3000 °C is 3273.15 K
    // and 3000 × 9/5 + 32 = 5432 °F.
    switch (unit) {
        case pd::tuK:
            return {273.15, 3273.15};
        case pd::tuF:
            return {32, 5432};
        case pd::tuC:
            break;
    }
    // Celsius, and any unit value not listed in the switch, takes the 0 to 3000 range.
    return {0, 3000};
}

// The order here is also the order in which ReadChoice lists the names in a fault message.
constexpr TChoices<pd::TTUnits, 3> TemperatureUnits = {
    {{"C", pd::tuC}, {"K", pd::tuK}, {"F", pd::tuF}}};
// Ternary temperature points are kept in whole degrees Celsius by the control; the unit they
// are shown in is a display setting.
constexpr TChoices<pd::TTUnits, 1> TernaryDataUnits = {{{"C", pd::tuC}}};
constexpr TChoices<TBasis, 2> Bases = {{{"mole", bsMole}, {"mass", bsMass}}};
constexpr TChoices<pd2c::TGridType, 2> BinaryGrids = {
    {{"overAllScale", pd2c::gtOverAllScale}, {"outsideScale", pd2c::gtOutsideScale}}};
constexpr TChoices<pd3c::TGridType, 3> TernaryGrids = {{{"innerParallel", pd3c::gtInnerParallel},
                                                        {"outsideScale", pd3c::gtOutsideScale},
                                                        {"allScales", pd3c::gtAllScales}}};

// Maps a value back to its name for writing; the names are the same tables the reader matches
// against, so a written choice reads back as the same value.
template <class T, std::size_t N>
std::string_view ChoiceName(const TChoices<T, N>& choices, T value) {
    for (const auto& [name, choice] : choices) {
        if (choice == value) {
            return name;
        }
    }
    // A value missing from the table is written as "?", which the check in FormatDiagram then
    // refuses on reading it back.
    return "?";
}

// All four fields are required; atoms may be any whole number from 0 to the int32 maximum.
TSubstanceRecord ReadSubstance(const Json& value, const std::string& path) {
    RequireObject(value, path);
    RefuseUnknownFields(value, path, {"name", "element", "atoms", "molarMass"});
    TSubstanceRecord substance;
    substance.Name = ReadText(Field(value, "name", path), Member(path, "name"));
    substance.Element = ReadText(Field(value, "element", path), Member(path, "element"));
    substance.Atoms =
        static_cast<std::int32_t>(ReadWhole(Field(value, "atoms", path), Member(path, "atoms"), 0,
                                            std::numeric_limits<std::int32_t>::max()));
    const std::string massPath = Member(path, "molarMass");
    substance.MolMass =
        ReadFloat(Field(value, "molarMass", path), massPath, 0, std::numeric_limits<float>::max());
    // Beyond the float range, the mass must also pass pd::ConvertibleMolMass, and it is reported
    // under the molarMass path.
    if (!pd::ConvertibleMolMass(substance.MolMass)) {
        Fault(massPath, "must be a positive molar mass, not " + NumberText(substance.MolMass));
    }
    return substance;
}

// N is 2 for a binary and 3 for a ternary diagram.
template <std::size_t N>
std::array<TSubstanceRecord, N> ReadSubstances(const Json& document) {
    const std::string path = "substances";
    const Json& list = RequireArray(Field(document, path, ""), path, N, "substances");
    // RequireArray already refused more than N, so only a shorter list reaches this fault.
    if (list.size() != N) {
        Fault(path, "must list exactly " + std::to_string(N) + " substances, not " +
                        std::to_string(list.size()));
    }
    std::array<TSubstanceRecord, N> substances;
    for (std::size_t i = 0; i < N; ++i) {
        substances[i] = ReadSubstance(list[i], Element(path, i));
    }
    return substances;
}

// Each switch is optional; a key that is absent leaves its setting as it was, so "unset" survives
// a read and a write.
void ReadCommonDisplay(const Json& display, const std::string& path, TDisplaySettings& settings) {
    const std::pair<std::string_view, std::optional<bool>*> switches[] = {
        {"border", &settings.Border},           {"legend", &settings.Legend},
        {"valuesTable", &settings.ValuesTable}, {"coPhasesTable", &settings.CoPhasesTable},
        {"markMode", &settings.MarkMode},       {"mouseGrid", &settings.MouseGrid},
        {"allowZoom", &settings.AllowZoom}};
    // The keys here must match PD_DATA_COMMON_DISPLAY_FIELDS below, or a field would be refused as
    // unknown or accepted and never read.
    for (const auto& [key, target] : switches) {
        if (const Json* value = OptionalField(display, key)) {
            *target = ReadBool(*value, Member(path, key));
        }
    }
}

// Shared by both display readers' lists of known fields and undefined again after them.
#define PD_DATA_COMMON_DISPLAY_FIELDS \
    "border", "legend", "valuesTable", "coPhasesTable", "markMode", "mouseGrid", "allowZoom"

// A missing "display" object gives the default settings; a present one must be an object whose
// fields are all optional.
TBinaryDisplay ReadBinaryDisplay(const Json& document) {
    TBinaryDisplay settings;
    const Json* display = OptionalField(document, "display");
    if (display == nullptr) {
        return settings;
    }
    const std::string path = "display";
    RequireObject(*display, path);
    // Unknown display fields are refused here like those anywhere else in the document.
    RefuseUnknownFields(*display, path, {PD_DATA_COMMON_DISPLAY_FIELDS, "gridType"});
    ReadCommonDisplay(*display, path, settings);
    if (const Json* grid = OptionalField(*display, "gridType")) {
        settings.GridType = ReadChoice(*grid, Member(path, "gridType"), BinaryGrids);
    }
    return settings;
}

// Same as the binary reader, plus grid steps, temperature-point drawing and the unit in which
// ternary temperatures are shown.
TTernaryDisplay ReadTernaryDisplay(const Json& document) {
    TTernaryDisplay settings;
    const Json* display = OptionalField(document, "display");
    if (display == nullptr) {
        return settings;
    }
    const std::string path = "display";
    RequireObject(*display, path);
    RefuseUnknownFields(
        *display, path,
        {PD_DATA_COMMON_DISPLAY_FIELDS, "gridType", "gridSteps", "drawTPoints", "temperatureUnit"});
    ReadCommonDisplay(*display, path, settings);
    if (const Json* grid = OptionalField(*display, "gridType")) {
        settings.GridType = ReadChoice(*grid, Member(path, "gridType"), TernaryGrids);
    }
    // The range 2 to 10 fits the uint8_t without loss.
    if (const Json* steps = OptionalField(*display, "gridSteps")) {
        settings.GridSteps =
            static_cast<std::uint8_t>(ReadWhole(*steps, Member(path, "gridSteps"), 2, 10));
    }
    if (const Json* points = OptionalField(*display, "drawTPoints")) {
        settings.DrawTPoints = ReadBool(*points, Member(path, "drawTPoints"));
    }
    if (const Json* unit = OptionalField(*display, "temperatureUnit")) {
        settings.TUnits = ReadChoice(*unit, Member(path, "temperatureUnit"), TemperatureUnits);
    }
    return settings;
}

#undef PD_DATA_COMMON_DISPLAY_FIELDS

// The boundaries as lists of points; `readPoint` reads one point at its path.
template <class TPoint, class TReadPoint>
std::vector<std::vector<TPoint>> ReadBoundaries(const Json& document, TReadPoint readPoint) {
    // Each polyline is one list of points of at least 2; the total is limited by counting entries
    // as the controls store them, with one separator per polyline.
    const std::string path = "boundaries";
    const Json& lines =
        RequireArray(Field(document, path, ""), path, MaxBoundaryEntries, "polylines");
    std::vector<std::vector<TPoint>> boundaries;
    boundaries.reserve(lines.size());
    std::size_t entries = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string linePath = Element(path, i);
        // Each single polyline is also capped before its points are read, so a huge inner list is
        // refused early.
        const Json& line = RequireArray(lines[i], linePath, MaxBoundaryEntries, "points");
        // A single point cannot form a line, so fewer than 2 points are refused.
        if (line.size() < 2) {
            Fault(linePath,
                  "a boundary needs at least 2 points, not " + std::to_string(line.size()));
        }
        std::vector<TPoint> points;
        points.reserve(line.size());
        for (std::size_t p = 0; p < line.size(); ++p) {
            points.push_back(readPoint(line[p], Element(linePath, p)));
        }
        // Counts the points plus one separator entry, matching SeparatedSplinesData: polylines of
        // 3 and 4 points make 3 + 1 + 4 + 1 = 9 entries.
        entries += points.size() + 1;
        boundaries.push_back(std::move(points));
    }
    // Checked after all lines are read, since only the sum can exceed the cap once each line
    // passes alone.
    if (entries > MaxBoundaryEntries) {
        Fault(path, "holds " + std::to_string(entries) +
                        " entries with one separator per polyline; at most " +
                        std::to_string(MaxBoundaryEntries) + " are allowed");
    }
    return boundaries;
}

// The area list may hold at most pd::MaxAreas entries and may be empty.
const Json& ReadAreaList(const Json& document) {
    return RequireArray(Field(document, "areas", ""), "areas", pd::MaxAreas, "areas");
}

// An absent description reads as an empty text, and Header omits an empty one, so the two agree
// when a file is saved again.
std::string ReadDescription(const Json& document) {
    const Json* description = OptionalField(document, "description");
    return description == nullptr ? std::string() : ReadText(*description, "description");
}

// ---- Binary ---------------------------------------------------------------------------------

pd2c::TSplinePoint ReadBinaryPoint(const Json& value, const std::string& path,
                                   TTemperatureRange range) {
    // X is a composition from 0 to 100; Y is a temperature in the diagram's own unit within the
    // given range.
    RequireObject(value, path);
    RefuseUnknownFields(value, path, {"X", "Y"});
    return {ReadFloat(Field(value, "X", path), Member(path, "X"), CompositionLow, CompositionHigh),
            ReadFloat(Field(value, "Y", path), Member(path, "Y"), range.Low, range.High)};
}

// Temperature limits are checked against the unit's range, compositions against 0 to 100.
void ReadBinaryLimits(const Json& document, TTemperatureRange range, TBinaryDiagram& diagram) {
    const std::string path = "limits";
    const Json& limits = RequireObject(Field(document, path, ""), path);
    RefuseUnknownFields(limits, path, {"lowT", "highT", "lowC", "highC"});
    diagram.LowTLimit =
        ReadNumber(Field(limits, "lowT", path), Member(path, "lowT"), range.Low, range.High);
    diagram.HighTLimit =
        ReadNumber(Field(limits, "highT", path), Member(path, "highT"), range.Low, range.High);
    // The temperature window must be at least 100 wide: with highT 1500, lowT 1400 passes and lowT
    // 1450 is refused, since 1450 > 1400.
    if (diagram.LowTLimit > diagram.HighTLimit - 100) {
        Fault(Member(path, "lowT"), "must be at least 100 below limits.highT (" +
                                        NumberText(diagram.HighTLimit) + "), not " +
                                        NumberText(diagram.LowTLimit));
    }
    diagram.LowCLimit = ReadNumber(Field(limits, "lowC", path), Member(path, "lowC"),
                                   CompositionLow, CompositionHigh);
    diagram.HighCLimit = ReadNumber(Field(limits, "highC", path), Member(path, "highC"),
                                    CompositionLow, CompositionHigh);
    // The composition window only needs lowC strictly below highC, with no minimum width.
    if (diagram.LowCLimit >= diagram.HighCLimit) {
        Fault(Member(path, "lowC"), "must be below limits.highC (" +
                                        NumberText(diagram.HighCLimit) + "), not " +
                                        NumberText(diagram.LowCLimit));
    }
}

void ReadBinaryAxisSteps(const Json& document, TBinaryDiagram& diagram) {
    const std::string path = "axisSteps";
    const Json& steps = RequireObject(Field(document, path, ""), path);
    RefuseUnknownFields(steps, path, {"composition", "temperature"});
    const std::string compositionPath = Member(path, "composition");
    diagram.CAxisStep = static_cast<std::int32_t>(
        ReadWhole(Field(steps, "composition", path), compositionPath, 2, 10));
    // ReadWhole first limits the step to 2 to 10 with a whole-number message; this then narrows it
    // to the three allowed values.
    if (diagram.CAxisStep != 2 && diagram.CAxisStep != 5 && diagram.CAxisStep != 10) {
        Fault(compositionPath, "must be 2, 5 or 10, not " + std::to_string(diagram.CAxisStep));
    }
    // The temperature step must be at least 10, with no upper limit below the int32 maximum.
    diagram.TAxisStep = static_cast<std::int32_t>(
        ReadWhole(Field(steps, "temperature", path), Member(path, "temperature"), 10,
                  std::numeric_limits<std::int32_t>::max()));
}

// Each area's seed is a point in the same unit-dependent range as the boundaries.
std::vector<pd2c::TPhaseArea> ReadBinaryAreas(const Json& document, TTemperatureRange range) {
    const Json& list = ReadAreaList(document);
    std::vector<pd2c::TPhaseArea> areas;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = Element("areas", i);
        const Json& area = RequireObject(list[i], path);
        RefuseUnknownFields(area, path, {"name", "twoPhase", "seed"});
        pd2c::TPhaseArea record;
        record.Name =
            ReadText(Field(area, "name", path), Member(path, "name"), pd::MaxAreaNameLength);
        record.TwoPhase = ReadBool(Field(area, "twoPhase", path), Member(path, "twoPhase"));
        const pd2c::TSplinePoint seed =
            ReadBinaryPoint(Field(area, "seed", path), Member(path, "seed"), range);
        record.SeedX = seed.X;
        record.SeedY = seed.Y;
        areas.push_back(std::move(record));
    }
    return areas;
}

// Only top-level fields of a binary file are accepted; unknown ones fail before any field is read.
TBinaryDiagram ReadBinary(const Json& document) {
    RefuseUnknownFields(
        document, "",
        {"kind", "version", "description", "title", "substances", "compositionBasis",
         "temperatureUnit", "limits", "axisSteps", "areas", "boundaries", "display"});
    TBinaryDiagram diagram;
    diagram.Title = ReadText(Field(document, "title", ""), "title");
    diagram.Description = ReadDescription(document);
    diagram.Substances = ReadSubstances<2>(document);
    diagram.Basis = ReadChoice(Field(document, "compositionBasis", ""), "compositionBasis", Bases);
    diagram.TUnits =
        ReadChoice(Field(document, "temperatureUnit", ""), "temperatureUnit", TemperatureUnits);
    // The unit must be read before the limits, areas and boundaries, since their temperature
    // ranges depend on it.
    const TTemperatureRange range = TemperatureRange(diagram.TUnits);
    ReadBinaryLimits(document, range, diagram);
    ReadBinaryAxisSteps(document, diagram);
    diagram.Areas = ReadBinaryAreas(document, range);
    diagram.Boundaries = ReadBoundaries<pd2c::TSplinePoint>(
        document, [range](const Json& value, const std::string& path) {
            return ReadBinaryPoint(value, path, range);
        });
    diagram.Display = ReadBinaryDisplay(document);
    return diagram;
}

// ---- Ternary --------------------------------------------------------------------------------

pd3c::TSplinePoint ReadTernaryPoint(const Json& value, const std::string& path,
                                    std::initializer_list<std::string_view> known) {
    // `known` is {"A", "B"} for seeds and boundary points and {"A", "B", "T"} for temperature
    // points, so T is refused where it does not belong.
    RequireObject(value, path);
    RefuseUnknownFields(value, path, known);
    const pd3c::TSplinePoint point{
        ReadFloat(Field(value, "A", path), Member(path, "A"), CompositionLow, CompositionHigh),
        ReadFloat(Field(value, "B", path), Member(path, "B"), CompositionLow, CompositionHigh)};
    // Summed as double, so two floats within 0 to 100 are compared exactly; A 60 and B 50 give 110
    // and are refused at the B path.
    const double sum = static_cast<double>(point.A) + static_cast<double>(point.B);
    if (sum > CompositionHigh) {
        Fault(Member(path, "B"),
              "A + B must not exceed 100 (C = 100 - A - B), but is " + NumberText(sum));
    }
    return point;
}

// All four fields are required; "tpoints" may be an empty list.
pd3c::TTernaryArea ReadTernaryArea(const Json& value, const std::string& path) {
    RequireObject(value, path);
    RefuseUnknownFields(value, path, {"name", "twoPhase", "seed", "tpoints"});
    pd3c::TTernaryArea record;
    record.Name = ReadText(Field(value, "name", path), Member(path, "name"), pd::MaxAreaNameLength);
    record.TwoPhase = ReadBool(Field(value, "twoPhase", path), Member(path, "twoPhase"));
    const pd3c::TSplinePoint seed =
        ReadTernaryPoint(Field(value, "seed", path), Member(path, "seed"), {"A", "B"});
    record.SeedA = seed.A;
    record.SeedB = seed.B;
    const std::string pointsPath = Member(path, "tpoints");
    // The list is limited to pd3c::MaxTPoints before the loop writes TPoints[i] for each index.
    const Json& points = RequireArray(Field(value, "tpoints", path), pointsPath, pd3c::MaxTPoints,
                                      "temperature points");
    // Fits the uint8_t, given the list is no longer than pd3c::MaxTPoints.
    record.TPointCount = static_cast<std::uint8_t>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string pointPath = Element(pointsPath, i);
        const pd3c::TSplinePoint at = ReadTernaryPoint(points[i], pointPath, {"A", "B", "T"});
        // T is a whole number of degrees Celsius from TernaryTLow to TernaryTHigh.
        const auto t = static_cast<std::int32_t>(ReadWhole(
            Field(points[i], "T", pointPath), Member(pointPath, "T"), TernaryTLow, TernaryTHigh));
        record.TPoints[i] = {at.A, at.B, t};
    }
    return record;
}

// The ternary format has no limits or axis steps; those keys are refused as unknown fields.
TTernaryDiagram ReadTernary(const Json& document) {
    RefuseUnknownFields(document, "",
                        {"kind", "version", "description", "title", "substances",
                         "compositionBasis", "temperatureUnit", "areas", "boundaries", "display"});
    TTernaryDiagram diagram;
    diagram.Title = ReadText(Field(document, "title", ""), "title");
    diagram.Description = ReadDescription(document);
    diagram.Substances = ReadSubstances<3>(document);
    diagram.Basis = ReadChoice(Field(document, "compositionBasis", ""), "compositionBasis", Bases);
    // Only "C" passes, and the result is discarded: the field checks the data's unit, while
    // display.temperatureUnit holds the unit in which values are shown.
    ReadChoice(Field(document, "temperatureUnit", ""), "temperatureUnit", TernaryDataUnits);
    const Json& list = ReadAreaList(document);
    for (std::size_t i = 0; i < list.size(); ++i) {
        diagram.Areas.push_back(ReadTernaryArea(list[i], Element("areas", i)));
    }
    diagram.Boundaries = ReadBoundaries<pd3c::TSplinePoint>(
        document, [](const Json& value, const std::string& path) {
            return ReadTernaryPoint(value, path, {"A", "B"});
        });
    diagram.Display = ReadTernaryDisplay(document);
    return diagram;
}

// Checks the version before the kind, so a file of another version reports its version even where
// its other fields differ.
TDiagramFile ReadDocument(const Json& document) {
    RequireObject(document, "");
    const std::int64_t version = ReadWhole(Field(document, "version", ""), "version", 1,
                                           std::numeric_limits<std::int64_t>::max());
    // Exactly one version is read: any value other than FormatVersion, lower or higher, is
    // refused.
    if (version != FormatVersion) {
        Fault("version", "format version " + std::to_string(version) +
                             " is not supported; this program reads version " +
                             std::to_string(FormatVersion));
    }
    // A local enum and table serve only to pick the reader for the kind.
    enum TKind { kBinary, kTernary };
    constexpr TChoices<TKind, 2> kinds = {{{"binary", kBinary}, {"ternary", kTernary}}};
    const TKind kind = ReadChoice(Field(document, "kind", ""), "kind", kinds);
    if (kind == kBinary) {
        return ReadBinary(document);
    }
    return ReadTernary(document);
}

// ---- JSON syntax ----------------------------------------------------------------------------

// Finds where a text that is not JSON goes wrong, and why. Only run on a text the parser refused:
// a number too large for a double is refused without a position otherwise.
class TFaultFinder : public nlohmann::json_sax<Json> {
  public:
    // Every value callback returns true so the SAX pass keeps going until the first syntax fault.
    bool null() override { return true; }
    bool boolean(bool /*value*/) override { return true; }
    bool number_integer(number_integer_t /*value*/) override { return true; }
    bool number_unsigned(number_unsigned_t /*value*/) override { return true; }
    bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return true; }
    bool string(string_t& /*value*/) override { return true; }
    bool binary(binary_t& /*value*/) override { return true; }
    bool start_object(std::size_t /*elements*/) override { return true; }
    bool key(string_t& /*value*/) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t /*elements*/) override { return true; }
    bool end_array() override { return true; }
    // Returning false stops the pass at the first fault, whose position and message are kept.
    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const Json::exception& error) override {
        failed_ = true;
        position_ = position;
        detail_ = error.what();
        return false;
    }

    bool Failed() const { return failed_; }
    std::size_t Position() const { return position_; }
    // nlohmann's text without its own "[json.exception...] ... column n: " prefix.
    std::string Detail() const {
        // Cuts everything up to the first ": " after "column ", leaving only the description of
        // the fault.
        const std::size_t column = detail_.find("column ");
        const std::size_t colon = detail_.find(": ", column == std::string::npos ? 0 : column);
        if (column != std::string::npos && colon != std::string::npos) {
            return detail_.substr(colon + 2);
        }
        // Without a column in the text, only the bracketed exception id is cut; with neither, the
        // text is used whole.
        const std::size_t bracket = detail_.find("] ");
        return bracket == std::string::npos ? detail_ : detail_.substr(bracket + 2);
    }

  private:
    bool failed_ = false;
    std::size_t position_ = 0;
    std::string detail_;
};

std::string LineAndColumn(std::string_view text, std::size_t position) {
    // nlohmann counts the characters read, the faulty one included.
    const std::size_t end = std::min(position == 0 ? 0 : position - 1, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    // Columns count bytes, so a line holding multi-byte characters reports a column past what an
    // editor may show.
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

// Parses with exceptions off; a discarded result marks failure, and only then is the text parsed
// again for the fault's place.
Json ParseJson(std::string_view text, const std::string& source) {
    Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!document.is_discarded()) {
        return document;
    }
    TFaultFinder finder;
    // The second pass builds no document; it exists only to place the fault and describe it.
    Json::sax_parse(text, &finder);
    throw EDataFile(source + ": " + LineAndColumn(text, finder.Position()) +
                    ": not valid JSON: " + finder.Detail());
}

// ---- Writing --------------------------------------------------------------------------------

// The shortest decimal that reads back as exactly `value`: a JSON number is read as a double
// and then narrowed, so the float's own shortest form is kept only where that path returns it.
Json FloatJson(float value) {
    if (!std::isfinite(value)) {
        return nullptr;  // refused when the text is read back: no number stands for it
    }
    // Writes the float's own shortest decimal, for example "0.1" for 0.1f.
    char buffer[32];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    // Reads the short text as a double, as the reader will, then narrows it to float to check it
    // names the same bits.
    const double shortest = std::strtod(std::string(buffer, result.ptr).c_str(), nullptr);
    if (std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) ==
        std::bit_cast<std::uint32_t>(value)) {
        // For 0.1f the check holds, so 0.1 is written rather than the longer 0.100000001490116….
        return shortest;
    }
    // Otherwise the float's exact double value is written, which always narrows back to the same
    // float.
    return static_cast<double>(value);
}

// Takes an array of two or three records, each written with all four required fields.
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

// An unset optional writes no key at all, so the reader leaves it unset on reading it back.
template <class T>
void PutOptional(Json& object, std::string_view key, const std::optional<T>& value) {
    if (value) {
        object[std::string(key)] = *value;
    }
}

// The keys match those ReadCommonDisplay reads, so each set switch round-trips.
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

// Version is always FormatVersion, the only one the reader takes.
Json Header(std::string_view kind, const std::string& title, const std::string& description) {
    Json header = {{"kind", kind}, {"version", FormatVersion}, {"title", title}};
    if (!description.empty()) {
        header["description"] = description;
    }
    return header;
}

// Uses the same table the reader matches, so the basis name always reads back.
std::string_view BasisName(TBasis basis) {
    return ChoiceName(Bases, basis);
}

// Writes every field ReadBinary requires, in an ordered_json so keys keep this order in the file.
Json BinaryJson(const TBinaryDiagram& d) {
    Json document = Header("binary", d.Title, d.Description);
    document["substances"] = SubstancesJson(d.Substances);
    document["compositionBasis"] = BasisName(d.Basis);
    document["temperatureUnit"] = ChoiceName(TemperatureUnits, d.TUnits);
    // Limits are doubles and are written directly, while points and seeds are floats and go
    // through FloatJson.
    document["limits"] = {{"lowT", d.LowTLimit},
                          {"highT", d.HighTLimit},
                          {"lowC", d.LowCLimit},
                          {"highC", d.HighCLimit}};
    document["axisSteps"] = {{"composition", d.CAxisStep}, {"temperature", d.TAxisStep}};
    Json areas = Json::array();
    for (const pd2c::TPhaseArea& a : d.Areas) {
        areas.push_back({{"name", a.Name},
                         {"twoPhase", a.TwoPhase},
                         {"seed", {{"X", FloatJson(a.SeedX)}, {"Y", FloatJson(a.SeedY)}}}});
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
        display["gridType"] = ChoiceName(BinaryGrids, *d.Display.GridType);
    }
    // An empty display object is left out, matching the reader's defaults for a missing one.
    if (!display.empty()) {
        document["display"] = std::move(display);
    }
    return document;
}

Json TernaryPointJson(float a, float b) {
    return {{"A", FloatJson(a)}, {"B", FloatJson(b)}};
}

// `source` only serves the error message when an area holds more points than the reader would
// accept.
Json TernaryJson(const TTernaryDiagram& d, const std::string& source) {
    Json document = Header("ternary", d.Title, d.Description);
    document["substances"] = SubstancesJson(d.Substances);
    document["compositionBasis"] = BasisName(d.Basis);
    document["temperatureUnit"] = "C";
    Json areas = Json::array();
    for (std::size_t i = 0; i < d.Areas.size(); ++i) {
        const pd3c::TTernaryArea& a = d.Areas[i];
        // Checked before the loop reads TPoints up to TPointCount, which otherwise could reach
        // past the points the format allows.
        if (a.TPointCount > pd3c::MaxTPoints) {
            throw EDataFile(source + ": " + Element("areas", i) + ".tpoints: holds " +
                            std::to_string(a.TPointCount) + " temperature points; at most " +
                            std::to_string(pd3c::MaxTPoints) + " are allowed");
        }
        Json points = Json::array();
        for (std::size_t t = 0; t < a.TPointCount; ++t) {
            Json point = TernaryPointJson(a.TPoints[t].A, a.TPoints[t].B);
            // T is written as the whole number the record holds; only A and B go through
            // FloatJson.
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
        display["gridType"] = ChoiceName(TernaryGrids, *d.Display.GridType);
    }
    PutOptional(display, "gridSteps", d.Display.GridSteps);
    PutOptional(display, "drawTPoints", d.Display.DrawTPoints);
    // The shown unit is written under display, while the data unit above is always "C".
    if (d.Display.TUnits) {
        display["temperatureUnit"] = ChoiceName(TemperatureUnits, *d.Display.TUnits);
    }
    if (!display.empty()) {
        document["display"] = std::move(display);
    }
    return document;
}

// Opened in binary mode so that the bytes given to the parser are the file's own, with no newline
// translation.
std::string ReadWholeFile(const std::filesystem::path& path, const std::string& source) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw EDataFile(source + ": cannot be opened for reading");
    }
    // Reads at most one byte past the cap, so that neither a huge file nor an endless device
    // is read in full before it is refused.
    std::string text;
    char chunk[64 * 1024];
    // Reads whole chunks while the text is at most the cap, so the loop stops once the text passes
    // MaxFileBytes or the stream ends.
    while (text.size() <= MaxFileBytes && file.read(chunk, sizeof chunk).gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(file.gcount()));
    }
    // Only a stream error is refused; reaching the end also sets failbit, which is not checked
    // here.
    if (file.bad()) {
        throw EDataFile(source + ": cannot be read");
    }
    // The text may exceed the cap only when the file itself does, so this refuses the file without
    // reading it all.
    if (text.size() > MaxFileBytes) {
        throw EDataFile(source + ": the file is larger than " + std::to_string(MaxFileBytes) +
                        " bytes, too large for a diagram file");
    }
    return text;
}

}  // namespace

// Empty and oversized text are refused before parsing, with messages that name the file rather
// than a JSON fault.
TDiagramFile ParseDiagram(std::string_view text, const std::string& source) {
    if (text.empty()) {
        throw EDataFile(source + ": the file is empty");
    }
    if (text.size() > MaxFileBytes) {
        throw EDataFile(source + ": the file is larger than " + std::to_string(MaxFileBytes) +
                        " bytes, too large for a diagram file");
    }
    // A syntax fault leaves ParseJson as an EDataFile already holding the line and column.
    const Json document = ParseJson(text, source);
    // Only field faults are caught and given the source name; EDataFile and other exceptions pass
    // through unchanged.
    try {
        return ReadDocument(document);
    } catch (const TFieldFault& fault) {
        throw EDataFile(source + ": " + fault.Path + ": " + fault.What);
    }
}

// The path's string form is the source name in every message.
TDiagramFile ReadDiagramFile(const std::filesystem::path& path) {
    const std::string source = path.string();
    return ParseDiagram(ReadWholeFile(path, source), source);
}

// Throws EDataFile rather than return text the reader would refuse.
std::string FormatDiagram(const TDiagramFile& diagram, const std::string& source) {
    const Json document = std::holds_alternative<TBinaryDiagram>(diagram)
                              ? BinaryJson(std::get<TBinaryDiagram>(diagram))
                              : TernaryJson(std::get<TTernaryDiagram>(diagram), source);
    // dump(1) indents by one space per level; the trailing newline ends the file's last line.
    std::string text = document.dump(1) + "\n";
    // What this reader refuses is never written.
    ParseDiagram(text, source);
    return text;
}

// FormatDiagram runs before the file is opened, so a diagram that fails to format leaves an
// existing file untouched.
void WriteDiagramFile(const TDiagramFile& diagram, const std::filesystem::path& path) {
    const std::string source = path.string();
    const std::string text = FormatDiagram(diagram, source);
    // std::ios::trunc empties an existing file before the write.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    // A failed open, write or close all leave the stream in a failed state, which this single
    // check reports.
    if (!file) {
        throw EDataFile(source + ": cannot be written");
    }
}

namespace {

// Every polyline preceded by a separator entry, as both controls take their boundaries.
template <class TData, class TPoint>
TData SeparatedSplinesData(const std::vector<std::vector<TPoint>>& lines, TPoint separator) {
    // Example: polylines of 3 and 2 points become S p p p S p p, 7 entries with LastIndex 6.
    TData data;
    for (const auto& line : lines) {
        data.Points.push_back(separator);
        data.Points.insert(data.Points.end(), line.begin(), line.end());
    }
    if (data.Points.empty()) {
        data.Points.push_back(separator);  // no boundaries: nothing to draw, not a stray point
    }
    // LastIndex is the last valid index, not a count; with no polylines it is 0, pointing at the
    // lone separator.
    data.LastIndex = static_cast<std::uint16_t>(data.Points.size() - 1);
    return data;
}

}  // namespace

// The separator point is built from pd2c's separator constants, X and Y.
pd2c::TSplinesData BinarySplinesData(const std::vector<std::vector<pd2c::TSplinePoint>>& lines) {
    return SeparatedSplinesData<pd2c::TSplinesData>(
        lines, pd2c::TSplinePoint{static_cast<float>(pd2c::SeparatorX),
                                  static_cast<float>(pd2c::SeparatorY)});
}

// Ternary counterpart of the binary builder, with a separator point built from pd3c's constants.
pd3c::TSplinesData TernarySplinesData(const std::vector<std::vector<pd3c::TSplinePoint>>& lines) {
    return SeparatedSplinesData<pd3c::TSplinesData>(
        lines, pd3c::TSplinePoint{static_cast<float>(pd3c::SeparatorA),
                                  static_cast<float>(pd3c::SeparatorA)});
}

}  // namespace pddata
