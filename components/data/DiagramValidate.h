#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "data/DiagramFile.h"
#include "pd2c/PD2cLimits.h"

namespace pddata {

// Checks records as the reader checks a file: `EDataFile` naming `source` and the field's path,
// with the reader's message, for the first value the reader would refuse. The writer writes
// only records that pass, so nothing is written that the reader refuses.
void Validate(const TDiagramFile& diagram, const std::string& source = "diagram");

}  // namespace pddata

// What a sound diagram is, field by field, for the reader (on the values of a document) and for
// Validate (on records) alike, so that both refuse the same things with the same messages.

namespace pddata::rules {

// A fault at a field's path. The entry points turn it into EDataFile with the source in front.
struct TFieldFault {
    std::string Path;
    std::string What;
};

[[noreturn]] void Fault(const std::string& path, const std::string& what);

std::string Member(const std::string& path, std::string_view key);
std::string Element(const std::string& path, std::size_t index);
// At most `maxCharacters` characters of a text, cut on a character boundary and marked "…" where
// cut, as a message quotes what a file holds: a file may hold megabytes in one string, and bytes
// that are no UTF-8, neither of which a message should carry. Ill-formed bytes and control
// characters show as U+FFFD.
inline constexpr std::size_t ExcerptCharacters = 60;
std::string Excerpt(std::string_view text, std::size_t maxCharacters = ExcerptCharacters);
// The shortest text that reads back as the value.
std::string NumberText(double value);
std::string NumberText(float value);

// Molar masses a file may give, in g/mol: real substances lie between about 1 and 10^6, and far
// beyond, a change of basis rounds whole composition ranges to one value.
inline constexpr double MolarMassLow = 1e-3;
inline constexpr double MolarMassHigh = 1e9;
inline constexpr double CompositionLow = 0;
inline constexpr double CompositionHigh = 100;
// Whole degrees Celsius a ternary temperature point may hold: 0 marks an empty entry in the
// control, and 3000 is the top of the range the diagram controls show.
inline constexpr std::int64_t TernaryTLow = 1;
inline constexpr std::int64_t TernaryTHigh = 3000;
// The ternary grid's divisions per side.
inline constexpr std::int64_t GridStepsLow = 2;
inline constexpr std::int64_t GridStepsHigh = 10;

template <class T, std::size_t N>
using TChoices = std::array<std::pair<std::string_view, T>, N>;

inline constexpr TChoices<pd::TTUnits, 3> TemperatureUnits = {
    {{"C", pd::tuC}, {"K", pd::tuK}, {"F", pd::tuF}}};
// Ternary temperature points are kept in whole degrees Celsius by the control; the unit they
// are shown in is a display setting.
inline constexpr TChoices<pd::TTUnits, 1> TernaryDataUnits = {{{"C", pd::tuC}}};
inline constexpr TChoices<TBasis, 2> Bases = {{{"mole", bsMole}, {"mass", bsMass}}};
inline constexpr TChoices<pd2c::TGridType, 2> BinaryGrids = {
    {{"overAllScale", pd2c::gtOverAllScale}, {"outsideScale", pd2c::gtOutsideScale}}};
inline constexpr TChoices<pd3c::TGridType, 3> TernaryGrids = {
    {{"innerParallel", pd3c::gtInnerParallel},
     {"outsideScale", pd3c::gtOutsideScale},
     {"allScales", pd3c::gtAllScales}}};
inline constexpr TChoices<pd3c::TTCalcMethod, 4> TernaryMethods = {
    {{"triangulation", pd3c::tcTriangulation},
     {"altitude", pd3c::tcAltitude},
     {"polynomial", pd3c::tcPolynomial},
     {"thermodynamic", pd3c::tcThermodynamic}}};

// The quoted names of the choices, as a refusal lists them.
template <class T, std::size_t N>
std::string ChoiceList(const TChoices<T, N>& choices) {
    std::string listed;
    for (const auto& choice : choices) {
        listed += (listed.empty() ? "\"" : ", \"") + std::string(choice.first) + "\"";
    }
    return listed;
}

// The name of a choice; a value that is none of them is refused at `path`.
template <class T, std::size_t N>
std::string_view ChoiceName(const TChoices<T, N>& choices, T value, const std::string& path) {
    for (const auto& [name, choice] : choices) {
        if (choice == value) {
            return name;
        }
    }
    Fault(path, "must be one of " + ChoiceList(choices));
}

// Single values: each refuses at `path` with the message the reader gives for the field.
void CheckNumber(double value, const std::string& path, double low, double high);
// A float field, held to the bounds as a float holds them; a value no number stands for is
// refused as the reader refuses a field that is not a number.
void CheckFloat(float value, const std::string& path, double low, double high);
// Whether CheckFloat takes the value.
bool FloatWithin(float value, double low, double high);
void CheckWhole(std::int64_t value, const std::string& path, std::int64_t low, std::int64_t high);
void CheckTextLength(const std::string& text, const std::string& path, std::size_t maxCharacters);
void CheckCount(std::size_t count, const std::string& path, std::size_t maxCount,
                std::string_view what);

void CheckTemperatureLimits(double low, double high, const std::string& path);
void CheckCompositionLimits(double low, double high, const std::string& path);
void CheckCompositionStep(std::int64_t step, const std::string& path);
inline constexpr std::int64_t TemperatureStepLow = pd2c::MinTAxisStep;
// A ternary composition: B is where C = 100 - A - B would turn negative.
void CheckTernarySum(float a, float b, const std::string& path);
void CheckBoundaryLength(std::size_t points, const std::string& path);

// A background picture's file: a name relative to the diagram file, as many bytes as a path
// takes on the systems it is opened on, and no control characters, which no file name needs
// and which would let a file's text pass for something else in a message.
inline constexpr std::size_t MaxPicturePathBytes = 4096;
// Far more than anyone clicks; the fit stays instant.
inline constexpr std::size_t MaxCalibrationPoints = 64;
inline constexpr double OpacityLow = 0;
inline constexpr double OpacityHigh = 1;
void CheckPicturePath(const std::string& picture, const std::string& path);
// A value that only needs to be a number: any finite double.
void CheckFinite(double value, const std::string& path);
void CheckBoundaryEntries(std::size_t entries, const std::string& path);

}  // namespace pddata::rules
