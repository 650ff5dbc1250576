/*
 * Checks diagram records field by field and throws at the first value out of bounds. Each check
 * builds a field path such as "areas[2].seed" with Member and Element. On failure it calls Fault,
 * which throws TFieldFault; Validate catches that fault and rethrows it as EDataFile with the
 * source in front. ValidateBinary and ValidateTernary run their checks in a fixed order, so the
 * fault reported is the first failing field in that order. Boundaries, seeds and calibration
 * points are first tested cheaply, and paths are built only for what fails.
 */
#include "data/DiagramValidate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/Utf8.h"

namespace pddata {

namespace rules {

// Every rule ends in this throw, so the stack unwinds to whichever entry point catches TFieldFault
// and no later check runs.
void Fault(const std::string& path, const std::string& what) {
    throw TFieldFault{path, what};
}

// The root path is empty, so a top-level key gets no leading dot: Member("", "areas") gives
// "areas", and Member("areas[0]", "name") gives "areas[0].name".
std::string Member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Element("boundaries", 3) gives "boundaries[3]", with indices zero-based as the loops pass them.
std::string Element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

namespace {

// std::to_chars with no format gives the shortest text that parses back to the same value, and 64
// bytes holds that form of any double or float.
template <class T>
std::string ShortestText(T value) {
    char buffer[64];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, result.ptr);
}

// RangeText(0, 100) gives "from 0 to 100", the wording every range message shares.
std::string RangeText(double low, double high) {
    return "from " + NumberText(low) + " to " + NumberText(high);
}

// No JSON number stands for an infinity or a NaN: the reader would meet a field that is not a
// number.
void RequireFinite(double value, const std::string& path) {
    if (!std::isfinite(value)) {
        Fault(path, "must be a number");
    }
}

// Counts characters by counting every byte that is not a UTF-8 continuation byte (10xxxxxx): "é"
// is the two bytes C3 A9 and counts once.
std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Picks 1 to 4 bytes by the code point's range. U+00E9 is below 0x800, so it becomes 0xC0 | (0xE9
// >> 6) = C3, then 0x80 | (0xE9 & 0x3F) = A9.
void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// C0 controls below U+0020, DEL, and the C1 range U+0080 to U+009F.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

}  // namespace

// Cuts with Utf8Prefix first and decodes only the kept part, so a huge string costs no more than
// its excerpt.
std::string Excerpt(std::string_view text, std::size_t maxCharacters) {
    const std::string_view kept = platform::Utf8Prefix(text, maxCharacters);
    std::string excerpt;
    for (const char32_t c : platform::DecodeUtf8(kept)) {
        AppendUtf8(excerpt, IsControl(c) ? platform::kReplacementCharacter : c);
    }
    // Compared in bytes: any cut leaves the prefix shorter than the text, and an uncut text keeps
    // every byte.
    if (kept.size() < text.size()) {
        excerpt += "\u2026";
    }
    return excerpt;
}

std::string NumberText(double value) {
    return ShortestText(value);
}

std::string NumberText(float value) {
    return ShortestText(value);
}

// Finiteness is tested first because a NaN fails neither comparison below and would otherwise
// pass. Both bounds are inclusive: 100 passes for a composition from 0 to 100.
void CheckNumber(double value, const std::string& path, double low, double high) {
    RequireFinite(value, path);
    if (value < low || value > high) {
        Fault(path, "must be " + RangeText(low, high) + ", not " + NumberText(value));
    }
}

bool FloatWithin(float value, double low, double high) {
    // A bound such as 273.15 is not a float: the reader takes it and stores the float nearest.
    // NaN compares false and infinities lie beyond every bound.
    return value >= static_cast<float>(low) && value <= static_cast<float>(high);
}

// The range test goes through FloatWithin, so this check and the fast `sound` tests always agree.
// The message quotes the float's own shortest form: 0.1f shows as "0.1", not as its widened double
// digits.
void CheckFloat(float value, const std::string& path, double low, double high) {
    RequireFinite(value, path);
    if (!FloatWithin(value, low, high)) {
        Fault(path, "must be " + RangeText(low, high) + ", not " + NumberText(value));
    }
}

// Takes int64, so a value read wider than int32 is compared before any narrowing. Both bounds are
// inclusive.
void CheckWhole(std::int64_t value, const std::string& path, std::int64_t low, std::int64_t high) {
    if (value < low || value > high) {
        Fault(path, "must be a whole number " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not " + std::to_string(value));
    }
}

// The limit counts characters, not bytes, so a name of 40 two-byte letters counts 40.
void CheckTextLength(const std::string& text, const std::string& path, std::size_t maxCharacters) {
    const std::size_t characters = CodePoints(text);
    if (characters > maxCharacters) {
        Fault(path, "has " + std::to_string(characters) + " characters; at most " +
                        std::to_string(maxCharacters) + " are allowed");
    }
}

// `what` names the items in the message, e.g. "holds 70 calibration points; at most 64 are
// allowed".
void CheckCount(std::size_t count, const std::string& path, std::size_t maxCount,
                std::string_view what) {
    if (count > maxCount) {
        Fault(path, "holds " + std::to_string(count) + " " + std::string(what) + "; at most " +
                        std::to_string(maxCount) + " are allowed");
    }
}

// The low limit must lie at least MinTLimitSpan below the high one. The fault is placed on lowT,
// so `path` is the limits object and Member adds the key.
void CheckTemperatureLimits(double low, double high, const std::string& path) {
    if (low > high - pd2c::MinTLimitSpan) {
        Fault(Member(path, "lowT"), "must be at least " + NumberText(pd2c::MinTLimitSpan) +
                                        " below limits.highT (" + NumberText(high) + "), not " +
                                        NumberText(low));
    }
}

// Equal limits are refused too: lowC 50 with highC 50 fails.
void CheckCompositionLimits(double low, double high, const std::string& path) {
    if (low >= high) {
        Fault(Member(path, "lowC"),
              "must be below limits.highC (" + NumberText(high) + "), not " + NumberText(low));
    }
}

// The range is checked first, so the cast to int32 below sees only values within MinCAxisStep to
// MaxCAxisStep. IsCAxisStep then picks the allowed steps from that range.
void CheckCompositionStep(std::int64_t step, const std::string& path) {
    CheckWhole(step, path, pd2c::MinCAxisStep, pd2c::MaxCAxisStep);
    if (!pd2c::IsCAxisStep(static_cast<std::int32_t>(step))) {
        Fault(path, "must be 2, 5 or 10, not " + std::to_string(step));
    }
}

// The sum is taken in double, so two floats near 100 add without float rounding. A = 60 and B = 50
// give 110 and fail, with the fault placed on B; exactly 100 passes and leaves C at 0.
void CheckTernarySum(float a, float b, const std::string& path) {
    const double sum = static_cast<double>(a) + static_cast<double>(b);
    if (sum > CompositionHigh) {
        Fault(Member(path, "B"),
              "A + B must not exceed 100 (C = 100 - A - B), but is " + NumberText(sum));
    }
}

// A single point draws no line, and an empty line is refused here as well.
void CheckBoundaryLength(std::size_t points, const std::string& path) {
    if (points < 2) {
        Fault(path, "a boundary needs at least 2 points, not " + std::to_string(points));
    }
}

// Emptiness is checked first, so front() at the end never meets an empty string. The byte limit
// comes before decoding, which bounds the decoding work.
void CheckPicturePath(const std::string& picture, const std::string& path) {
    if (picture.empty()) {
        Fault(path, "must name the picture file");
    }
    if (picture.size() > MaxPicturePathBytes) {
        Fault(path, "has " + std::to_string(picture.size()) + " bytes; at most " +
                        std::to_string(MaxPicturePathBytes) + " are allowed");
    }
    // Records may hold any bytes, a parsed file only UTF-8: what does not encode back as it
    // decoded is no UTF-8, and the writer could not write it.
    const std::u32string characters = platform::DecodeUtf8(picture);
    std::string encoded;
    for (const char32_t c : characters) {
        AppendUtf8(encoded, c);
    }
    if (encoded != picture) {
        Fault(path, "must be UTF-8 text");
    }
    // Tested on decoded characters, so C1 controls, which take two bytes in UTF-8, are found too.
    if (std::any_of(characters.begin(), characters.end(), IsControl)) {
        Fault(path, "must not hold control characters");
    }
    // Only a leading slash marks a path as absolute here.
    if (picture.front() == '/') {
        Fault(path, "must name the picture relative to the diagram file, not by an absolute path");
    }
}

void CheckFinite(double value, const std::string& path) {
    RequireFinite(value, path);
}

// Each polyline counts its points plus one separator: lines of 3 and 4 points make 9 entries.
void CheckBoundaryEntries(std::size_t entries, const std::string& path) {
    if (entries > MaxBoundaryEntries) {
        Fault(path, "holds " + std::to_string(entries) +
                        " entries with one separator per polyline; at most " +
                        std::to_string(MaxBoundaryEntries) + " are allowed");
    }
}

}  // namespace rules

namespace {

using namespace rules;

// N is the fixed number of substance slots, and every slot is checked. Names and elements are not
// checked here. Atoms must be non-negative and fit in int32.
template <std::size_t N>
void ValidateSubstances(const std::array<TSubstanceRecord, N>& substances) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::string path = Element("substances", i);
        CheckWhole(substances[i].Atoms, Member(path, "atoms"), 0,
                   std::numeric_limits<std::int32_t>::max());
        const std::string massPath = Member(path, "molarMass");
        CheckFloat(substances[i].MolMass, massPath, MolarMassLow, MolarMassHigh);
    }
}

void ValidateAreaCount(std::size_t count) {
    CheckCount(count, "areas", pd::MaxAreas, "areas");
}

// `checkPoint` checks one point at its path. Paths are built only for lines whose length or
// points (by `sound`) may be at fault, since the editor validates its records after every edit:
// a path for each of thousands of points would cost far more than the check.
template <class TPoint, class TSound, class TCheckPoint>
void ValidateBoundaries(const std::vector<std::vector<TPoint>>& boundaries, TSound sound,
                        TCheckPoint checkPoint) {
    const std::string path = "boundaries";
    // Polylines are counted against the entry limit first: each line takes at least one entry, so
    // more lines than that can never fit.
    CheckCount(boundaries.size(), path, MaxBoundaryEntries, "polylines");
    std::size_t entries = 0;
    for (std::size_t i = 0; i < boundaries.size(); ++i) {
        const std::vector<TPoint>& line = boundaries[i];
        // Counted for every line, sound or not, so the total test after the loop covers them all.
        entries += line.size() + 1;
        // The fast path skips any line whose length and points are all in range. Otherwise the
        // checks run as count, length, then points, so an over-long line is reported before its
        // points.
        if (line.size() >= 2 && line.size() <= MaxBoundaryEntries &&
            std::all_of(line.begin(), line.end(), sound)) {
            continue;
        }
        const std::string linePath = Element(path, i);
        CheckCount(line.size(), linePath, MaxBoundaryEntries, "points");
        CheckBoundaryLength(line.size(), linePath);
        for (std::size_t p = 0; p < line.size(); ++p) {
            if (!sound(line[p])) {
                checkPoint(line[p], Element(linePath, p));
            }
        }
    }
    // Runs last, so a fault within a single line is reported before the total.
    CheckBoundaryEntries(entries, path);
}

// `first` and `second` name the calibration points' values as the file writes them.
void ValidateBackground(const TBackgroundRecord& background, const char* first,
                        const char* second) {
    const std::string path = "background";
    // Picture, opacity, calibration count, then each point: the order in which faults are found.
    CheckPicturePath(background.Picture, Member(path, "picture"));
    CheckNumber(background.Opacity, Member(path, "opacity"), OpacityLow, OpacityHigh);
    const std::string listPath = Member(path, "calibration");
    CheckCount(background.Calibration.size(), listPath, MaxCalibrationPoints, "calibration points");
    for (std::size_t i = 0; i < background.Calibration.size(); ++i) {
        const TCalibrationRecord& point = background.Calibration[i];
        // Same fast path as boundaries: only a point holding a non-finite value builds its path.
        if (std::isfinite(point.PictureX) && std::isfinite(point.PictureY) &&
            std::isfinite(point.C) && std::isfinite(point.T)) {
            continue;
        }
        const std::string pointPath = Element(listPath, i);
        CheckFinite(point.PictureX, Member(pointPath, "x"));
        CheckFinite(point.PictureY, Member(pointPath, "y"));
        // C and T carry the names the kind writes, so a ternary fault reads
        // "background.calibration[0].A".
        CheckFinite(point.C, Member(pointPath, first));
        CheckFinite(point.T, Member(pointPath, second));
    }
}

// The unit is checked before any temperature, since the range for the limits and for every point
// comes from it.
void ValidateBinary(const TBinaryDiagram& d) {
    ValidateSubstances(d.Substances);
    // ChoiceName is called here only for its refusal, and the name it returns is discarded.
    ChoiceName(Bases, d.Basis, "compositionBasis");
    ChoiceName(TemperatureUnits, d.TUnits, "temperatureUnit");
    const auto [lowT, highT] = pd2c::TemperatureLimitRange(d.TUnits);
    CheckNumber(d.LowTLimit, "limits.lowT", lowT, highT);
    CheckNumber(d.HighTLimit, "limits.highT", lowT, highT);
    // Each limit is checked alone before the pair, so the span test sees only in-range numbers.
    CheckTemperatureLimits(d.LowTLimit, d.HighTLimit, "limits");
    CheckNumber(d.LowCLimit, "limits.lowC", CompositionLow, CompositionHigh);
    CheckNumber(d.HighCLimit, "limits.highC", CompositionLow, CompositionHigh);
    CheckCompositionLimits(d.LowCLimit, d.HighCLimit, "limits");
    CheckCompositionStep(d.CAxisStep, "axisSteps.composition");
    CheckWhole(d.TAxisStep, "axisSteps.temperature", TemperatureStepLow,
               std::numeric_limits<std::int32_t>::max());
    // checkPoint and sound share the same bounds: sound is the cheap yes/no, and checkPoint builds
    // the path and message.
    const auto checkPoint = [lowT, highT](const pd2c::TSplinePoint& p, const std::string& path) {
        CheckFloat(p.X, Member(path, "X"), CompositionLow, CompositionHigh);
        CheckFloat(p.Y, Member(path, "Y"), lowT, highT);
    };
    const auto sound = [lowT, highT](const pd2c::TSplinePoint& p) {
        return FloatWithin(p.X, CompositionLow, CompositionHigh) && FloatWithin(p.Y, lowT, highT);
    };
    ValidateAreaCount(d.Areas.size());
    for (std::size_t i = 0; i < d.Areas.size(); ++i) {
        const std::string path = Element("areas", i);
        const pd2c::TPhaseArea& area = d.Areas[i];
        CheckTextLength(area.Name, Member(path, "name"), pd::MaxAreaNameLength);
        // The seed gets the same fast path as boundary points.
        if (!sound({area.SeedX, area.SeedY})) {
            checkPoint({area.SeedX, area.SeedY}, Member(path, "seed"));
        }
        // Phase names are allowed only on a two-phase area, and an area that names neither phase
        // skips this check.
        if (!area.Phase1Name.empty() || !area.Phase2Name.empty()) {
            const std::string phases = Member(path, "phases");
            if (!area.TwoPhase) {
                Fault(phases, "names phases of a two-phase area only");
            }
            // Each phase name is held to the same length limit as the area's name.
            CheckTextLength(area.Phase1Name, Element(phases, 0), pd::MaxAreaNameLength);
            CheckTextLength(area.Phase2Name, Element(phases, 1), pd::MaxAreaNameLength);
        }
    }
    ValidateBoundaries(d.Boundaries, sound, checkPoint);
    if (d.Display.GridType) {
        ChoiceName(BinaryGrids, *d.Display.GridType, "display.gridType");
    }
    if (d.Background) {
        ValidateBackground(*d.Background, "C", "T");
    }
}

// Each coordinate is checked on its own first, so the sum test never sees a NaN or a negative
// value.
void ValidateTernaryPoint(float a, float b, const std::string& path) {
    CheckFloat(a, Member(path, "A"), CompositionLow, CompositionHigh);
    CheckFloat(b, Member(path, "B"), CompositionLow, CompositionHigh);
    CheckTernarySum(a, b, path);
}

// No temperature unit or limits are checked here: ternary points hold whole degrees Celsius,
// bounded by TernaryTLow and TernaryTHigh.
void ValidateTernary(const TTernaryDiagram& d) {
    ValidateSubstances(d.Substances);
    ChoiceName(Bases, d.Basis, "compositionBasis");
    ValidateAreaCount(d.Areas.size());
    for (std::size_t i = 0; i < d.Areas.size(); ++i) {
        const pd3c::TTernaryArea& area = d.Areas[i];
        const std::string path = Element("areas", i);
        CheckTextLength(area.Name, Member(path, "name"), pd::MaxAreaNameLength);
        ValidateTernaryPoint(area.SeedA, area.SeedB, Member(path, "seed"));
        const std::string pointsPath = Member(path, "tpoints");
        // TPointCount is held to MaxTPoints before the loop uses it to index TPoints.
        CheckCount(area.TPointCount, pointsPath, pd3c::MaxTPoints, "temperature points");
        for (std::size_t t = 0; t < area.TPointCount; ++t) {
            const std::string pointPath = Element(pointsPath, t);
            ValidateTernaryPoint(area.TPoints[t].A, area.TPoints[t].B, pointPath);
            CheckWhole(area.TPoints[t].T, Member(pointPath, "T"), TernaryTLow, TernaryTHigh);
        }
    }
    // The `sound` test always answers false, so every line builds its path and every point runs
    // the full check.
    ValidateBoundaries(
        d.Boundaries, [](const pd3c::TSplinePoint& /*p*/) { return false; },
        [](const pd3c::TSplinePoint& p, const std::string& path) {
            ValidateTernaryPoint(p.A, p.B, path);
        });
    const TTernaryDisplay& display = d.Display;
    if (display.GridType) {
        ChoiceName(TernaryGrids, *display.GridType, "display.gridType");
    }
    if (display.GridSteps) {
        CheckWhole(*display.GridSteps, "display.gridSteps", GridStepsLow, GridStepsHigh);
    }
    if (display.TUnits) {
        ChoiceName(TemperatureUnits, *display.TUnits, "display.temperatureUnit");
    }
    if (display.TCalcMethod) {
        ChoiceName(TernaryMethods, *display.TCalcMethod, "display.temperatureMethod");
    }
    if (d.Background) {
        ValidateBackground(*d.Background, "A", "B");
    }
}

}  // namespace

// Anything that is not a binary diagram goes to the ternary check.
void Validate(const TDiagramFile& diagram, const std::string& source) {
    try {
        if (const auto* binary = std::get_if<TBinaryDiagram>(&diagram)) {
            ValidateBinary(*binary);
        } else {
            ValidateTernary(std::get<TTernaryDiagram>(diagram));
        }
    } catch (const TFieldFault& fault) {
        // With the default source, a fault reads e.g. "diagram: areas[2].name: has 90 characters;
        // at most … are allowed".
        throw EDataFile(source + ": " + fault.Path + ": " + fault.What);
    }
}

}  // namespace pddata
