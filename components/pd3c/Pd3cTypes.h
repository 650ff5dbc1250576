#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "diagram/Areas.h"
#include "platform/Color.h"

// The value types of the ternary diagram: the records a host loads into the control and the
// settings and findings its layers, the isotherm scan, the data files and the control itself
// all speak of.

namespace pd3c {

enum TGraphType : std::uint8_t { gtPhase, gtMelting };
// The ternary grid: lines only, scales only, or both. Not the binary control's grid type.
enum TGridType : std::uint8_t { gtInnerParallel, gtOutsideScale, gtAllScales };

// A measured temperature point inside a phase area: composition in percent, temperature in
// whole degrees Celsius; T = 0 marks an empty entry.
struct TTernaryTPoint {
    float A = 0;
    float B = 0;
    std::int32_t T = 0;
};

inline constexpr std::size_t MaxTPoints = 12;

// One phase field: its name (at most 25 characters), whether it holds two coexisting phases,
// its measured temperature points, and a seed point inside it where its fill starts.
struct TTernaryArea {
    std::string Name;
    bool TwoPhase = false;
    std::uint8_t TPointCount = 0;  // entries of TPoints in use, 0..12
    std::array<TTernaryTPoint, MaxTPoints> TPoints{};
    float SeedA = 0;  // percent of the current basis
    float SeedB = 0;
};

// One entry of the boundary data as a host supplies it; A = -1 separates polylines.
struct TSplinePoint {
    float A = 0;
    float B = 0;
};

// All boundary polylines one after another; LastIndex is the index of the last entry to use.
struct TSplinesData {
    std::vector<TSplinePoint> Points;
    std::uint16_t LastIndex = 0;
};

inline constexpr double SeparatorA = -1;

// Which substance stands at which corner (bottom-left, apex, bottom-right). Not the binary
// control's type of the same name.
enum TDataOrientation : std::uint8_t { doDirect, doACB, doBAC, doBCA, doCAB, doCBA };
// For each orientation, the substance (0 = A, 1 = B, 2 = C of the direct order) at the
// bottom-left corner, the apex and the bottom-right corner. Indexed by TDataOrientation.
inline constexpr std::array<std::array<std::size_t, 3>, 6> CornerSubstances = {{
    {0, 1, 2},  // doDirect
    {0, 2, 1},  // doACB
    {1, 0, 2},  // doBAC
    {1, 2, 0},  // doBCA
    {2, 0, 1},  // doCAB
    {2, 1, 0},  // doCBA
}};
// How the temperature under the pointer is found: the altitude method, a fitted polynomial
// surface, not at all, or linearly over the Delaunay triangulation of the measured points.
enum TTCalcMethod : std::uint8_t { tcAltitude, tcPolynomial, tcThermodynamic, tcTriangulation };
enum TIsothermType : std::uint8_t { itPoints, itPolyline, itSpline };
enum TIsothermMethod : std::uint8_t { imCornerConsecutive, imCenterRadial };

// A colour found along an edge of the zoom window and a composition (percent) inside the window
// next to it, where a fill of that colour starts while zoomed in.
struct TEdgeBand {
    platform::TColor Color = platform::clBlack;
    double A = 0;
    double B = 0;
};

struct TEdgeBands {
    std::array<TEdgeBand, 15> Entries{};
    std::uint8_t Count = 0;
};

// What zooming in found along the zoom window's bottom, left and right edges.
struct TZoomBands {
    TEdgeBands Bottom;
    TEdgeBands Left;
    TEdgeBands Right;
};

}  // namespace pd3c
