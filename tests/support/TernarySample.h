#pragma once

// The synthetic ternary system of data/ternary-sample.json, loaded into a ternary control through
// the data reader: three primary fields meeting at a ternary eutectic, with 28 temperature
// points, listed in order around each field. The tests and the benchmarks draw exactly these data,
// so that figures can be put beside reference figures measured on the same file.

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "data/DiagramApply.h"
#include "data/DiagramFile.h"
#include "pd3c/Pd3cdig.h"

#ifndef PD_TERNARY_SAMPLE
#error "PD_TERNARY_SAMPLE must name data/ternary-sample.json"
#endif

namespace pd3c_test {

inline pddata::TTernaryDiagram TernarySampleRecords() {
    return std::get<pddata::TTernaryDiagram>(pddata::ReadDiagramFile(PD_TERNARY_SAMPLE));
}

// The sample's components, areas with their seeds and temperature points, and boundaries, with
// the switches that draw them. The numbers are taken in the basis of the units the control shows
// (mole percent for a fresh control), not in the file's mass percent: the tests' figures were
// worked out that way, and a test that wants mass percent sets it before loading. The control
// keeps showing the units it had.
inline void LoadTernarySample(pd3c::TPD3cDig& dig) {
    pddata::TTernaryDiagram sample = TernarySampleRecords();
    const pd::TCUnits units = dig.CUnits();
    sample.Basis =
        units == pd::cuMassPercents || units == pd::cuMassParts ? pddata::bsMass : pddata::bsMole;
    pddata::Apply(sample, dig);
    dig.SetCUnits(units);
}

// The points the sample's fields are built on: the corners, the binary eutectics and the
// ternary eutectic E, in mass percent and degrees Celsius. Each field is a convex quadrilateral
// of a corner, two binary eutectics and E; each boundary starts at E.
struct TInvariantPoint {
    std::string_view Name;
    float A;
    float B;
    std::int32_t T;
};

inline constexpr std::array<TInvariantPoint, 7> SampleInvariantPoints = {{
    {"A", 100, 0, 1720},
    {"B", 0, 100, 2050},
    {"C", 0, 0, 1900},
    {"E_AB", 55, 45, 1550},
    {"E_BC", 0, 40, 1600},
    {"E_AC", 50, 0, 1450},
    {"E", 35, 30, 1350},
}};

// Each field's quadrilateral, its corners in order around it, as indices of
// SampleInvariantPoints: field 0 (A primary), 1 (B primary) and 2 (C primary).
inline constexpr std::array<std::array<std::size_t, 4>, 3> SampleFieldCorners = {{
    {0, 5, 6, 3},
    {1, 3, 6, 4},
    {2, 4, 6, 5},
}};

// The isotherm reference measured on the sample (../shared/perfref/isotherms_ternary.py
// --diagram on this file): every (A, B) multiple of 0.25 percent with
// A + B <= 100 (80,601 points, 79,401 with A, B and C all above 0) and levels 50 degrees apart
// give 13 levels from 1400 to 2000 degrees inside the data range; linear interpolation over each
// field's points gives 22 isotherm lines with 7,768 vertices.
inline constexpr int ReferenceIsothermStep = 50;
inline constexpr double ReferenceGridStep = 0.25;
inline constexpr int ReferenceIsothermLevels = 13;
inline constexpr int ReferenceIsothermLines = 22;
inline constexpr int ReferenceIsothermVertices = 7768;

}  // namespace pd3c_test
