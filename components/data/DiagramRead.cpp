/*
 * Reads diagram files in stages. ReadWholeFile loads a regular file up to a size cap.
 * ParseDocument refuses empty or oversized text, and CheckNesting bounds the depth before nlohmann
 * builds the value; when the parser refuses, a second SAX pass finds the line and column.
 * ReadDocument checks the version and kind, then ReadBinary or ReadTernary walks the fields in a
 * fixed order, passing each reader the path of its field so a fault can name it. ParseDiagram
 * turns the TFieldFault a field reader raises into an EDataFile prefixed with the source, so the
 * first fault ends the read and no partial diagram is returned.
 */
#include "data/DiagramFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <limits>
#include <utility>

#include "data/DiagramValidate.h"
#include "data/JsonFields.h"

namespace pddata {

namespace {

using namespace rules;
using namespace json;

// Completes the size refusal's "too large for ..." wording for this reader.
constexpr std::string_view DiagramFileKind = "a diagram file";

// ---- The parts of a diagram -----------------------------------------------------------------

TSubstanceRecord ReadSubstance(const Json& value, const std::string& path) {
    // Only these four keys are accepted and every one is required: atoms is a whole number from 0
    // up to the int32 maximum, and molarMass must lie within MolarMassLow..MolarMassHigh.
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
        ReadFloat(Field(value, "molarMass", path), massPath, MolarMassLow, MolarMassHigh);
    return substance;
}

// N is both the cap handed to RequireArray and the exact count required afterwards. For example, a
// binary file listing one substance is refused with "must list exactly 2 substances, not 1".
template <std::size_t N>
std::array<TSubstanceRecord, N> ReadSubstances(const Json& document) {
    const std::string path = "substances";
    const Json& list = RequireArray(Field(document, path, ""), path, N, "substances");
    if (list.size() != N) {
        Fault(path, "must list exactly " + std::to_string(N) + " substances, not " +
                        std::to_string(list.size()));
    }
    std::array<TSubstanceRecord, N> substances;
    for (std::size_t i = 0; i < N; ++i) {
        // Each substance is read at its own element path, so a fault names the item it lies in.
        substances[i] = ReadSubstance(list[i], Element(path, i));
    }
    return substances;
}

// Pairs each key with the optional it fills. A key the file leaves out keeps its optional empty,
// which leaves the control's own setting in place.
void ReadCommonDisplay(const Json& display, const std::string& path, TDisplaySettings& settings) {
    const std::pair<std::string_view, std::optional<bool>*> switches[] = {
        {"border", &settings.Border},           {"legend", &settings.Legend},
        {"valuesTable", &settings.ValuesTable}, {"coPhasesTable", &settings.CoPhasesTable},
        {"markMode", &settings.MarkMode},       {"mouseGrid", &settings.MouseGrid},
        {"allowZoom", &settings.AllowZoom}};
    for (const auto& [key, target] : switches) {
        if (const Json* value = OptionalField(display, key)) {
            *target = ReadBool(*value, Member(path, key));
        }
    }
}

// The switches both kinds share, spliced into each kind's list of accepted keys so that
// RefuseUnknownFields allows them next to the kind's own keys.
#define PD_DATA_COMMON_DISPLAY_FIELDS \
    "border", "legend", "valuesTable", "coPhasesTable", "markMode", "mouseGrid", "allowZoom"

// The display object, its common switches read into `settings`; null when the file has none.
const Json* ReadDisplay(const Json& document, std::initializer_list<std::string_view> known,
                        TDisplaySettings& settings) {
    // The display object is optional; when present it must be an object with no keys outside
    // `known`.
    const Json* display = OptionalField(document, "display");
    if (display != nullptr) {
        RequireObject(*display, "display");
        RefuseUnknownFields(*display, "display", known);
        ReadCommonDisplay(*display, "display", settings);
    }
    return display;
}

TBinaryDisplay ReadBinaryDisplay(const Json& document) {
    TBinaryDisplay settings;
    // A binary display accepts the common switches plus gridType only.
    const Json* display =
        ReadDisplay(document, {PD_DATA_COMMON_DISPLAY_FIELDS, "gridType"}, settings);
    // With no display object every setting stays empty.
    if (display == nullptr) {
        return settings;
    }
    const std::string path = "display";
    if (const Json* grid = OptionalField(*display, "gridType")) {
        settings.GridType = ReadChoice(*grid, Member(path, "gridType"), BinaryGrids);
    }
    return settings;
}

TTernaryDisplay ReadTernaryDisplay(const Json& document) {
    TTernaryDisplay settings;
    // A ternary display adds grid steps, temperature points, unit and method to the common
    // switches; any other key is refused.
    const Json* display = ReadDisplay(document,
                                      {PD_DATA_COMMON_DISPLAY_FIELDS, "gridType", "gridSteps",
                                       "drawTPoints", "temperatureUnit", "temperatureMethod"},
                                      settings);
    if (display == nullptr) {
        return settings;
    }
    const std::string path = "display";
    if (const Json* grid = OptionalField(*display, "gridType")) {
        settings.GridType = ReadChoice(*grid, Member(path, "gridType"), TernaryGrids);
    }
    if (const Json* steps = OptionalField(*display, "gridSteps")) {
        // ReadWhole bounds the value to GridStepsLow..GridStepsHigh before it is narrowed to the
        // byte the record holds.
        settings.GridSteps = static_cast<std::uint8_t>(
            ReadWhole(*steps, Member(path, "gridSteps"), GridStepsLow, GridStepsHigh));
    }
    if (const Json* points = OptionalField(*display, "drawTPoints")) {
        settings.DrawTPoints = ReadBool(*points, Member(path, "drawTPoints"));
    }
    if (const Json* unit = OptionalField(*display, "temperatureUnit")) {
        settings.TUnits = ReadChoice(*unit, Member(path, "temperatureUnit"), TemperatureUnits);
    }
    if (const Json* method = OptionalField(*display, "temperatureMethod")) {
        settings.TCalcMethod =
            ReadChoice(*method, Member(path, "temperatureMethod"), TernaryMethods);
    }
    return settings;
}

#undef PD_DATA_COMMON_DISPLAY_FIELDS

// The boundaries as lists of points; `readPoint` reads one point at its path.
template <class TPoint, class TReadPoint>
std::vector<std::vector<TPoint>> ReadBoundaries(const Json& document, TReadPoint readPoint) {
    // The outer list and each line are capped at MaxBoundaryEntries. The entry count adds one
    // separator per line on top of its points, matching the controls' layout: two lines of 3 and 4
    // points count 3+1 + 4+1 = 9 entries.
    const std::string path = "boundaries";
    const Json& lines =
        RequireArray(Field(document, path, ""), path, MaxBoundaryEntries, "polylines");
    std::vector<std::vector<TPoint>> boundaries;
    boundaries.reserve(lines.size());
    std::size_t entries = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string linePath = Element(path, i);
        // CheckBoundaryLength applies the per-line rule to the point count before any point is
        // read.
        const Json& line = RequireArray(lines[i], linePath, MaxBoundaryEntries, "points");
        CheckBoundaryLength(line.size(), linePath);
        std::vector<TPoint> points;
        points.reserve(line.size());
        for (std::size_t p = 0; p < line.size(); ++p) {
            points.push_back(readPoint(line[p], Element(linePath, p)));
        }
        entries += points.size() + 1;
        boundaries.push_back(std::move(points));
    }
    // The total is checked only after every line is read, because it depends on all of them
    // together.
    CheckBoundaryEntries(entries, path);
    return boundaries;
}

const Json& ReadAreaList(const Json& document) {
    // At most pd::MaxAreas areas, shared by both kinds.
    return RequireArray(Field(document, "areas", ""), "areas", pd::MaxAreas, "areas");
}

std::string ReadDescription(const Json& document) {
    // An absent description reads as an empty string, so after reading it cannot be told apart
    // from an empty one.
    const Json* description = OptionalField(document, "description");
    return description == nullptr ? std::string() : ReadText(*description, "description");
}

// ---- Binary ---------------------------------------------------------------------------------

pd2c::TSplinePoint ReadBinaryPoint(const Json& value, const std::string& path,
                                   pd2c::TTemperatureLimitRange range) {
    // X is a composition within CompositionLow..CompositionHigh, and Y a temperature within the
    // range of the diagram's unit, so the same numbers can pass in one unit and fail in another.
    RequireObject(value, path);
    RefuseUnknownFields(value, path, {"X", "Y"});
    return {ReadFloat(Field(value, "X", path), Member(path, "X"), CompositionLow, CompositionHigh),
            ReadFloat(Field(value, "Y", path), Member(path, "Y"), range.Lowest, range.Highest)};
}

void ReadBinaryLimits(const Json& document, pd2c::TTemperatureLimitRange range,
                      TBinaryDiagram& diagram) {
    // All four limits are required. Each pair is checked together once both are read, since each
    // value can lie within its range while the pair is still unsound.
    const std::string path = "limits";
    const Json& limits = RequireObject(Field(document, path, ""), path);
    RefuseUnknownFields(limits, path, {"lowT", "highT", "lowC", "highC"});
    diagram.LowTLimit =
        ReadNumber(Field(limits, "lowT", path), Member(path, "lowT"), range.Lowest, range.Highest);
    diagram.HighTLimit = ReadNumber(Field(limits, "highT", path), Member(path, "highT"),
                                    range.Lowest, range.Highest);
    CheckTemperatureLimits(diagram.LowTLimit, diagram.HighTLimit, path);
    diagram.LowCLimit = ReadNumber(Field(limits, "lowC", path), Member(path, "lowC"),
                                   CompositionLow, CompositionHigh);
    diagram.HighCLimit = ReadNumber(Field(limits, "highC", path), Member(path, "highC"),
                                    CompositionLow, CompositionHigh);
    CheckCompositionLimits(diagram.LowCLimit, diagram.HighCLimit, path);
}

void ReadBinaryAxisSteps(const Json& document, TBinaryDiagram& diagram) {
    const std::string path = "axisSteps";
    // The composition step must lie within the controls' MinCAxisStep..MaxCAxisStep and pass
    // CheckCompositionStep; the temperature step runs from TemperatureStepLow to the int32
    // maximum.
    const Json& steps = RequireObject(Field(document, path, ""), path);
    RefuseUnknownFields(steps, path, {"composition", "temperature"});
    const std::string compositionPath = Member(path, "composition");
    diagram.CAxisStep =
        static_cast<std::int32_t>(ReadWhole(Field(steps, "composition", path), compositionPath,
                                            pd2c::MinCAxisStep, pd2c::MaxCAxisStep));
    CheckCompositionStep(diagram.CAxisStep, compositionPath);
    diagram.TAxisStep = static_cast<std::int32_t>(
        ReadWhole(Field(steps, "temperature", path), Member(path, "temperature"),
                  TemperatureStepLow, std::numeric_limits<std::int32_t>::max()));
}

// The names of a two-phase area's phases, the one poorer in the second component first.
void ReadPhaseNames(const Json& value, const std::string& path, pd2c::TPhaseArea& record) {
    // Exactly two names are required, and only when record.TwoPhase is already set; the caller
    // must therefore read twoPhase before calling this.
    const Json& names = RequireArray(value, path, 2, "phases");
    if (names.size() != 2) {
        Fault(path, "must name two phases");
    }
    if (!record.TwoPhase) {
        Fault(path, "names phases of a two-phase area only");
    }
    record.Phase1Name = ReadText(names[0], Element(path, 0), pd::MaxAreaNameLength);
    record.Phase2Name = ReadText(names[1], Element(path, 1), pd::MaxAreaNameLength);
}

std::vector<pd2c::TPhaseArea> ReadBinaryAreas(const Json& document,
                                              pd2c::TTemperatureLimitRange range) {
    const Json& list = ReadAreaList(document);
    std::vector<pd2c::TPhaseArea> areas;
    // The areas are read in file order; a seed is a point checked like a boundary point, against
    // the same temperature range.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = Element("areas", i);
        const Json& area = RequireObject(list[i], path);
        RefuseUnknownFields(area, path, {"name", "twoPhase", "seed", "phases"});
        pd2c::TPhaseArea record;
        record.Name =
            ReadText(Field(area, "name", path), Member(path, "name"), pd::MaxAreaNameLength);
        // twoPhase is read before phases because ReadPhaseNames refuses names for a one-phase
        // area.
        record.TwoPhase = ReadBool(Field(area, "twoPhase", path), Member(path, "twoPhase"));
        const pd2c::TSplinePoint seed =
            ReadBinaryPoint(Field(area, "seed", path), Member(path, "seed"), range);
        record.SeedX = seed.X;
        record.SeedY = seed.Y;
        // phases may be left out even for a two-phase area, which leaves the record's phase names
        // as the record sets them.
        if (const Json* phases = OptionalField(area, "phases")) {
            ReadPhaseNames(*phases, Member(path, "phases"), record);
        }
        areas.push_back(std::move(record));
    }
    return areas;
}

// Required, but accepting any value in the double range: picture pixels and calibration values are
// not bound to the diagram's limits.
double ReadAnyNumber(const Json& object, std::string_view key, const std::string& path) {
    return ReadNumber(Field(object, key, path), Member(path, key),
                      std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
}

// The calibration points' two diagram values are written as C and T in a binary file, as A and
// B (the contents of A and B) in a ternary one.
std::optional<TBackgroundRecord> ReadBackground(const Json& document, const char* first,
                                                const char* second) {
    // No background key means no background, not an empty one.
    const Json* value = OptionalField(document, "background");
    if (value == nullptr) {
        return std::nullopt;
    }
    const std::string path = "background";
    RequireObject(*value, path);
    RefuseUnknownFields(*value, path, {"picture", "opacity", "calibration"});
    TBackgroundRecord background;
    const std::string picturePath = Member(path, "picture");
    background.Picture = ReadText(Field(*value, "picture", path), picturePath);
    // CheckPicturePath is run on the text as read, before any other background field.
    CheckPicturePath(background.Picture, picturePath);
    // An absent opacity keeps the record's 0.5; a given one must lie within
    // OpacityLow..OpacityHigh.
    if (const Json* opacity = OptionalField(*value, "opacity")) {
        background.Opacity = ReadNumber(*opacity, Member(path, "opacity"), OpacityLow, OpacityHigh);
    }
    if (const Json* points = OptionalField(*value, "calibration")) {
        const std::string listPath = Member(path, "calibration");
        const Json& list =
            RequireArray(*points, listPath, MaxCalibrationPoints, "calibration points");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string pointPath = Element(listPath, i);
            const Json& point = RequireObject(list[i], pointPath);
            // The accepted keys depend on the kind through `first` and `second`. Whatever they are
            // called in the file, the values are stored in C and T.
            RefuseUnknownFields(point, pointPath, {"x", "y", first, second});
            background.Calibration.push_back({.PictureX = ReadAnyNumber(point, "x", pointPath),
                                              .PictureY = ReadAnyNumber(point, "y", pointPath),
                                              .C = ReadAnyNumber(point, first, pointPath),
                                              .T = ReadAnyNumber(point, second, pointPath)});
        }
    }
    return background;
}

TBinaryDiagram ReadBinary(const Json& document) {
    // The keys a binary file may hold at top level; kind and version are listed because
    // ReadDocument has already read them.
    RefuseUnknownFields(
        document, "",
        {"kind", "version", "description", "title", "substances", "compositionBasis",
         "temperatureUnit", "limits", "axisSteps", "areas", "boundaries", "display", "background"});
    TBinaryDiagram diagram;
    diagram.Title = ReadText(Field(document, "title", ""), "title");
    diagram.Description = ReadDescription(document);
    diagram.Substances = ReadSubstances<2>(document);
    diagram.Basis = ReadChoice(Field(document, "compositionBasis", ""), "compositionBasis", Bases);
    // The unit is read before the limits, areas and boundaries, because their temperature range is
    // derived from it.
    diagram.TUnits =
        ReadChoice(Field(document, "temperatureUnit", ""), "temperatureUnit", TemperatureUnits);
    const pd2c::TTemperatureLimitRange range = pd2c::TemperatureLimitRange(diagram.TUnits);
    ReadBinaryLimits(document, range, diagram);
    ReadBinaryAxisSteps(document, diagram);
    diagram.Areas = ReadBinaryAreas(document, range);
    diagram.Boundaries = ReadBoundaries<pd2c::TSplinePoint>(
        document, [range](const Json& value, const std::string& path) {
            return ReadBinaryPoint(value, path, range);
        });
    diagram.Display = ReadBinaryDisplay(document);
    diagram.Background = ReadBackground(document, "C", "T");
    return diagram;
}

// ---- Ternary --------------------------------------------------------------------------------

pd3c::TSplinePoint ReadTernaryPoint(const Json& value, const std::string& path,
                                    std::initializer_list<std::string_view> known) {
    // `known` lets a seed accept only A and B, while a temperature point may also carry T.
    RequireObject(value, path);
    RefuseUnknownFields(value, path, known);
    const pd3c::TSplinePoint point{
        ReadFloat(Field(value, "A", path), Member(path, "A"), CompositionLow, CompositionHigh),
        ReadFloat(Field(value, "B", path), Member(path, "B"), CompositionLow, CompositionHigh)};
    // A and B are each checked alone, then together, since each can be in range while the pair is
    // not: A 60 and B 50 would leave C at -10.
    CheckTernarySum(point.A, point.B, path);
    return point;
}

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
    // RequireArray bounds the list by pd3c::MaxTPoints before the count is narrowed to a byte and
    // TPoints is filled by index.
    const Json& points = RequireArray(Field(value, "tpoints", path), pointsPath, pd3c::MaxTPoints,
                                      "temperature points");
    record.TPointCount = static_cast<std::uint8_t>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string pointPath = Element(pointsPath, i);
        // ReadTernaryPoint only admits the T key; T itself is read here as whole degrees within
        // TernaryTLow..TernaryTHigh.
        const pd3c::TSplinePoint at = ReadTernaryPoint(points[i], pointPath, {"A", "B", "T"});
        const auto t = static_cast<std::int32_t>(ReadWhole(
            Field(points[i], "T", pointPath), Member(pointPath, "T"), TernaryTLow, TernaryTHigh));
        record.TPoints[i] = {at.A, at.B, t};
    }
    return record;
}

TTernaryDiagram ReadTernary(const Json& document) {
    // A ternary file has no limits or axis steps, so those keys are refused here.
    RefuseUnknownFields(
        document, "",
        {"kind", "version", "description", "title", "substances", "compositionBasis",
         "temperatureUnit", "areas", "boundaries", "display", "background"});
    TTernaryDiagram diagram;
    diagram.Title = ReadText(Field(document, "title", ""), "title");
    diagram.Description = ReadDescription(document);
    diagram.Substances = ReadSubstances<3>(document);
    diagram.Basis = ReadChoice(Field(document, "compositionBasis", ""), "compositionBasis", Bases);
    // The unit is required and checked against TernaryDataUnits but not stored; the display's own
    // temperatureUnit is what sets TUnits.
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
    diagram.Background = ReadBackground(document, "A", "B");
    return diagram;
}

TDiagramFile ReadDocument(const Json& document) {
    RequireObject(document, "");
    // The version is read before anything else, so a file in another format version gets a version
    // message rather than a fault about some field.
    const std::int64_t version = ReadWhole(Field(document, "version", ""), "version", 1,
                                           std::numeric_limits<std::int64_t>::max());
    if (version != FormatVersion) {
        Fault("version", "format version " + std::to_string(version) +
                             " is not supported; this program reads version " +
                             std::to_string(FormatVersion));
    }
    enum TKind { kBinary, kTernary };
    // The two kinds the document may name; any other kind text is refused by ReadChoice.
    constexpr rules::TChoices<TKind, 2> kinds = {{{"binary", kBinary}, {"ternary", kTernary}}};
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
    // Every value callback accepts, so the SAX pass runs until the text breaks and parse_error is
    // reached.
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
    // Keeps the parser's count of characters read and its message; returning false stops the pass
    // at the first fault.
    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const Json::exception& error) override {
        failed_ = true;
        position_ = position;
        detail_ = error.what();
        return false;
    }

    bool Failed() const { return failed_; }
    std::size_t Position() const { return position_; }
    // nlohmann's text without its own "[json.exception...] ... column n: " prefix, and with
    // only an excerpt of what it last read: that may be a whole string of megabytes.
    std::string Detail() const {
        const std::size_t column = detail_.find("column ");
        // The search for ": " starts at "column " so that an earlier colon is not taken.
        const std::size_t colon = detail_.find(": ", column == std::string::npos ? 0 : column);
        std::string_view detail = detail_;
        if (column != std::string::npos && colon != std::string::npos) {
            detail.remove_prefix(colon + 2);
        } else if (const std::size_t bracket = detail.find("] ");
                   bracket != std::string_view::npos) {
            detail.remove_prefix(bracket + 2);
        }
        constexpr std::string_view lastRead = "; last read: '";
        const std::size_t quoted = detail.find(lastRead);
        if (quoted == std::string_view::npos) {
            // With no last-read part, the whole text is excerpted at four times the usual length.
            return rules::Excerpt(detail, 4 * rules::ExcerptCharacters);
        }
        std::string_view read = detail.substr(quoted + lastRead.size());
        // The closing quote is dropped before excerpting and added back afterwards, so a shortened
        // excerpt still ends quoted.
        if (!read.empty() && read.back() == '\'') {
            read.remove_suffix(1);
        }
        return std::string(detail.substr(0, quoted + lastRead.size())) + rules::Excerpt(read) + "'";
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
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

// Refuses text nested deeper than MaxNesting, before the parser builds it: nlohmann's values
// copy and compare nested values recursively, so a few kilobytes of brackets would overflow the
// stack. One pass without recursion; brackets inside strings do not count.
void CheckNesting(std::string_view text, const std::string& source) {
    // A backslash skips the next character, so an escaped quote does not end a string. A closing
    // bracket at depth 0 is ignored and left for the parser to refuse. The 65th open bracket
    // faults.
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxNesting) {
                // i + 1 is passed because LineAndColumn expects a count that includes the faulty
                // character.
                throw EDataFile(source + ": " + LineAndColumn(text, i + 1) +
                                ": lists and objects are nested deeper than " +
                                std::to_string(MaxNesting) + " levels");
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
}

Json ParseJson(std::string_view text, const std::string& source) {
    CheckNesting(text, source);
    // Parsed without exceptions; a discarded result is the only failure signal.
    Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!document.is_discarded()) {
        return document;
    }
    TFaultFinder finder;
    // The second pass runs only on refused text, to recover the place and reason for the message.
    Json::sax_parse(text, &finder);
    throw EDataFile(source + ": " + LineAndColumn(text, finder.Position()) +
                    ": not valid JSON: " + finder.Detail());
}

// Callers that read other kinds of file pass their own cap; the default is the diagram cap.
[[noreturn]] void RefuseTooLarge(const std::string& source, std::string_view what,
                                 std::size_t maxBytes = MaxFileBytes) {
    throw EDataFile(source + ": the file is larger than " + std::to_string(maxBytes) +
                    " bytes, too large for " + std::string(what));
}

// What a path names when it is not a regular file, as a refusal says it.
std::string_view FileKind(mode_t mode) {
    // Only called for a mode that is not a regular file; anything not named here counts as a
    // special file.
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "a special file";
}

void RefuseUnlessRegular(mode_t mode, const std::string& source) {
    if (!S_ISREG(mode)) {
        throw EDataFile(source + ": cannot be opened for reading: it is " +
                        std::string(FileKind(mode)) + ", not a regular file");
    }
}

// `error` is the errno of the failed stat or open. Permission faults get their own reason, while
// every other fault, a missing file included, gets the plain refusal.
[[noreturn]] void RefuseOpening(int error, const std::string& source) {
    if (error == EACCES || error == EPERM) {
        throw EDataFile(source + ": cannot be opened for reading: no permission to read it");
    }
    throw EDataFile(source + ": cannot be opened for reading");
}

// An open file, closed when it goes.
class TFileDescriptor {
  public:
    // Owns the descriptor from the moment it is built, even when the open failed and the value is
    // negative; copies are deleted so it is closed at most once.
    explicit TFileDescriptor(int descriptor) : descriptor_(descriptor) {}
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    ~TFileDescriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    int Get() const { return descriptor_; }

  private:
    int descriptor_;
};

}  // namespace

std::string json::ReadWholeFile(const std::filesystem::path& path, const std::string& source,
                                std::string_view what, std::size_t maxBytes) {
    // A pipe without a writer blocks an opening for reading, and a device reads without end:
    // only a regular file is opened, and without blocking, in case the path is swapped for a
    // pipe between the look and the opening; the open file is looked at once more.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        RefuseOpening(errno, source);
    }
    RefuseUnlessRegular(status.st_mode, source);
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of child processes.
    const TFileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        RefuseOpening(errno, source);
    }
    // The second look is at the open descriptor, so it sees the file actually opened rather than
    // whatever the path names now.
    if (::fstat(file.Get(), &status) != 0) {
        throw EDataFile(source + ": cannot be read");
    }
    RefuseUnlessRegular(status.st_mode, source);
    // Reads at most one byte past the cap, so that a huge file is not read in full before it is
    // refused.
    std::string text;
    char chunk[64 * 1024];
    // The loop ends once more than maxBytes are held, so a file over the cap costs at most one
    // chunk beyond it. With an 8 MiB cap that is exactly 128 chunks, a 129th read is made; any
    // data it returns takes the size over the cap.
    while (text.size() <= maxBytes) {
        const ssize_t count = ::read(file.Get(), chunk, sizeof chunk);
        // A read of zero is the end of the file.
        if (count == 0) {
            break;
        }
        if (count < 0) {
            // An interrupted read is retried rather than refused.
            if (errno == EINTR) {
                continue;
            }
            throw EDataFile(source + ": cannot be read");
        }
        text.append(chunk, static_cast<std::size_t>(count));
    }
    if (text.size() > maxBytes) {
        RefuseTooLarge(source, what, maxBytes);
    }
    return text;
}

Json json::ParseDocument(std::string_view text, const std::string& source, std::string_view what) {
    // Emptiness is checked first so an empty file gets its own message. The size is checked again
    // here for text that did not come through ReadWholeFile.
    if (text.empty()) {
        throw EDataFile(source + ": the file is empty");
    }
    if (text.size() > MaxFileBytes) {
        RefuseTooLarge(source, what);
    }
    return ParseJson(text, source);
}

TDiagramFile ParseDiagram(std::string_view text, const std::string& source) {
    // Syntax and size faults already arrive as EDataFile naming the source; only field faults need
    // rewriting below.
    const Json document = json::ParseDocument(text, source, DiagramFileKind);
    try {
        return ReadDocument(document);
    } catch (const TFieldFault& fault) {
        // The message takes the form "source: path: reason", with the path being the field's path
        // as built by the readers.
        throw EDataFile(source + ": " + fault.Path + ": " + fault.What);
    }
}

TDiagramFile ReadDiagramFile(const std::filesystem::path& path) {
    // The path's own text names the file in every refusal, whether it is raised while reading or
    // while parsing.
    const std::string source = path.string();
    return ParseDiagram(json::ReadWholeFile(path, source, DiagramFileKind), source);
}

}  // namespace pddata
