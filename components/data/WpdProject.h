#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Projects of a web-based plot digitizer (JSON, format version 4): its sets of axes and the
// datasets digitized on them, as plain records. Only what an import into a diagram needs is
// read; the rest of a project (colours, measurements, page numbers) is passed over.

namespace pddata {

enum TWpdAxesKind : std::uint8_t { akXY, akTernary, akOther };

struct TWpdPoint {
    // Where the point was clicked or found on the picture, in its pixels (y downwards).
    double PixelX = 0;
    double PixelY = 0;
    // The point's calibrated values: x and y on XY axes, the three sides' values on ternary
    // axes, as the project stores them; worked out from the calibration for XY points stored
    // without values.
    std::vector<double> Values;
};

struct TWpdAxes {
    std::string Name;
    std::string Type;  // as the project names it: "XYAxes", "TernaryAxes", "PolarAxes", ...
    TWpdAxesKind Kind = akOther;
    // XY axes only.
    bool LogX = false;
    bool LogY = false;
    // Ternary axes only: whether each side runs 0 to 100 rather than 0 to 1, and the project's
    // orientation flag where it stores one. The stored values already read the sides in the
    // orientation chosen, so an import needs only the range.
    bool Range100 = true;
    std::optional<bool> NormalOrientation{};
    // The points the axes were calibrated on, in the project's order, with all their values:
    // on XY axes X1, X2, Y1, Y2, each with both x and y (the project stores only the value
    // along the point's own axis; the other is worked out from the calibration); on ternary
    // axes the three corners with their three values (as stored, else the corner's own side
    // at its full range). Empty where the project holds no usable calibration.
    std::vector<TWpdPoint> Calibration{};
};

struct TWpdDataset {
    std::string Name;
    std::size_t Axes = 0;           // index into the project's axes
    std::vector<TWpdPoint> Points;  // in digitized order
    // Found by the digitizer's automatic extraction rather than clicked one by one: its points
    // come in the order of the scan, not along the line.
    bool Automatic = false;
};

struct TWpdProject {
    std::vector<TWpdAxes> Axes;
    std::vector<TWpdDataset> Datasets;
};

// Reads a project's text; `source` names it in messages. `EDataFile` for a text that is not
// such a project, of another format version, without XY or ternary axes, with a dataset bound
// to axes the project does not hold, or with a number that is not one.
TWpdProject ReadWpdProject(std::string_view text, const std::string& source);
TWpdProject ReadWpdProjectFile(const std::filesystem::path& path);

}  // namespace pddata
