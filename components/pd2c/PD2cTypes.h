#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"

// The value types of the binary diagram: the records a host loads into the control and the
// settings and findings its layers, the data files and the control itself all speak of.

namespace pd2c {

enum TGraphKind : std::uint8_t { gkHorizontal, gkVertical };

// One entry of the curve data as a host supplies it; X = -1 marks a separator entry.
struct TSplinePoint {
    float X = 0;
    float Y = 0;
};

// All boundary polylines one after another, separated by entries whose X is -1. LastIndex is
// the index of the last entry to use.
struct TSplinesData {
    std::vector<TSplinePoint> Points;
    std::uint16_t LastIndex = 0;
};

// One phase field: its name (at most pd::MaxAreaNameLength characters), whether it holds two
// coexisting phases, and a seed point inside it where its fill starts.
struct TPhaseArea {
    std::string Name;
    bool TwoPhase = false;
    float SeedX = 0;  // composition, percent of the current basis
    float SeedY = 0;  // temperature, current unit
    // The coexisting phases of a two-phase field by name, the poorer in the second component
    // first; empty where the data does not name them, and the readout then names the field across
    // the boundary on that side.
    std::string Phase1Name{};
    std::string Phase2Name{};
};

inline constexpr double SeparatorX = -1;
inline constexpr double SeparatorY = -1;

enum TDataOrientation : std::uint8_t { doDirect, doInversed };
enum TGridType : std::uint8_t { gtOverAllScale, gtOutsideScale };

// A colour found on an edge of the zoom window when zooming in; C is used by the top and bottom
// lists, T by the left and right lists.
struct TEdgeBand {
    platform::TColor Color = platform::clBlack;
    double C = 0;
    double T = 0;
};

struct TEdgeBands {
    std::array<TEdgeBand, 16> Entries{};
    std::uint8_t Count = 0;
};

// What zooming in found along the four edges of the zoom window: the fill starts extra floods
// from them for the areas whose seeds lie outside the window.
struct TZoomBands {
    TEdgeBands Top;
    TEdgeBands Bottom;
    TEdgeBands Left;
    TEdgeBands Right;
};

}  // namespace pd2c
