/*
 * Turns the user's points into readouts and comma-separated text, for binary and for ternary
 * diagrams. Each PointReadout overload asks the source's ReadoutAt callback where it can;
 * otherwise it builds a readout that carries only the point's composition, scaled to the shown
 * units. Each PointReadoutsCsv writes a header row of titles and then one row per point, built
 * from that readout. Numbers are formatted by Fixed, and every row goes through JoinRow and
 * CsvCell.
 */
#include "edit/PointReadouts.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace pdedit {

namespace {

// A cell with no comma, quote, CR or LF is written as it is. Otherwise it is wrapped in quotes and
// each inner quote is doubled, so a"b becomes "a""b".
std::string CsvCell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

// to_chars gives locale-independent text with exactly `decimals` digits. A value too long for the
// 64-byte buffer gives an empty cell.
std::string Fixed(double value, int decimals) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        return "";
    }
    std::string text(buffer.data(), end);
    // "-0.00" says nothing "0.00" does not.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::string JoinRow(const std::vector<std::string>& cells) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            row += ',';
        }
        row += CsvCell(cells[i]);
    }
    return row + '\n';
}

// Decimals of compositions shown in percent, and in fractions.
int CompositionDecimals(double cScale) {
    // This is an exact comparison: any scale other than 100 gets four decimals.
    return cScale == 100 ? 2 : 4;
}

// A temperature with one decimal; an empty cell for none.
std::string TemperatureCell(std::optional<double> t) {
    // NaN and infinities give an empty cell as well.
    return t && std::isfinite(*t) ? Fixed(*t, 1) : std::string();
}

}  // namespace

// With CScale 1, a point at C = 25 (percent) reads A = 0.25. A point without a temperature gets T
// = 0 and is returned at once.
pd::TFullDataPoint PointReadout(const TReadoutSource& source, const TUserPoint& point) {
    const double scale = source.CScale / 100;
    pd::TFullDataPoint readout;
    readout.A = point.C * scale;
    readout.T = point.T.value_or(0);
    if (!point.T) {
        return readout;
    }
    // Both ends of the view range are inclusive.
    const auto within = [](const pd2c::TValueRange& range, double v) {
        return range.Low <= v && v <= range.High;
    };
    // The field map covers the current view only.
    if (!within(source.C, point.C) || !within(source.T, *point.T) || !source.ReadoutAt) {
        return readout;
    }
    return source.ReadoutAt(point.C, *point.T);
}

std::string PointReadoutsCsv(const TReadoutSource& source, std::span<const TUserPoint> points,
                             const TReadoutTitles& titles) {
    const int decimals = CompositionDecimals(source.CScale);
    std::string csv =
        JoinRow({titles.Line, titles.Label, source.ComponentB, titles.Temperature, titles.Field,
                 titles.Phase1, titles.Phase1Content, titles.Phase1Share, titles.Phase2,
                 titles.Phase2Content, titles.Phase2Share});
    for (const TUserPoint& point : points) {
        const pd::TFullDataPoint readout = PointReadout(source, point);
        // The temperature cell stays empty for a point without T, so the placeholder 0 in
        // readout.T is never written.
        std::vector<std::string> cells{
            std::to_string(point.Line), point.Label, Fixed(readout.A, decimals),
            TemperatureCell(point.T ? readout.T : std::optional<double>()), readout.PhaseName};
        // Only a two-phase readout fills the six phase cells. Any other count of phases gets six
        // empty cells, so every row has the header's eleven cells.
        if (readout.CoPhases == 2) {
            cells.insert(cells.end(), {readout.Phase1Name, Fixed(readout.Phase1Value, decimals),
                                       Fixed(readout.Phase1Ratio, decimals), readout.Phase2Name,
                                       Fixed(readout.Phase2Value, decimals),
                                       Fixed(readout.Phase2Ratio, decimals)});
        } else {
            cells.resize(cells.size() + 6);
        }
        csv += JoinRow(cells);
    }
    return csv;
}

// Without a callback, C is the remainder to 100. For example, A = 20 and B = 30 with CScale 1 give
// 0.2, 0.3 and 0.5, and T is NaN, which TemperatureCell writes as an empty cell.
pd::TFullDataPoint PointReadout(const TTernaryReadoutSource& source, const TUserPoint& point) {
    if (source.ReadoutAt) {
        return source.ReadoutAt(point.A, point.B);
    }
    const double scale = source.CScale / 100;
    pd::TFullDataPoint readout;
    readout.A = point.A * scale;
    readout.B = point.B * scale;
    readout.C = (100 - point.A - point.B) * scale;
    readout.T = std::nan("");
    return readout;
}

std::string PointReadoutsCsv(const TTernaryReadoutSource& source,
                             std::span<const TUserPoint> points, const TReadoutTitles& titles) {
    const int decimals = CompositionDecimals(source.CScale);
    // The header has eight columns, matching each row below.
    std::string csv =
        JoinRow({titles.Line, titles.Label, source.Components[0], source.Components[1],
                 source.Components[2], titles.Temperature, titles.PointTemperature, titles.Field});
    for (const TUserPoint& point : points) {
        const pd::TFullDataPoint readout = PointReadout(source, point);
        csv += JoinRow({std::to_string(point.Line), point.Label, Fixed(readout.A, decimals),
                        Fixed(readout.B, decimals), Fixed(readout.C, decimals),
                        TemperatureCell(readout.T), TemperatureCell(point.T), readout.PhaseName});
    }
    return csv;
}

}  // namespace pdedit
