#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "diagram/Units.h"
#include "pd3c/Pd3cTypes.h"

// The isotherms of the ternary diagram as data: their levels, the point chains and contour lines
// a computation makes for each level, and how a chain of dots is ordered, smoothed and thinned.
//
// Levels are whole degrees in the display unit. The ordinary levels lie 50 degrees apart from
// Low; after them, at index Count, comes the hot isotherm at the control's HotIsotherm.

namespace pd3c {

// A grid point of an isotherm: a composition in percent of the current basis (C = 100 - A - B).
struct TIsothermPoint {
    float A = 0;
    float B = 0;
    friend bool operator==(const TIsothermPoint&, const TIsothermPoint&) = default;
};

// A contour line of one level inside one field, in order along it. A closed line's last point
// joins its first.
struct TIsothermLine {
    std::vector<TIsothermPoint> Points;
    bool Closed = false;
    std::int8_t Area = -1;
    friend bool operator==(const TIsothermLine&, const TIsothermLine&) = default;
};

// What a computation made of one level: the dots' chain in drawing order with how many links its
// ordering refused, or the level's contour lines.
struct TIsothermChain {
    std::vector<TIsothermPoint> Points;
    std::int32_t Dropped = 0;
    std::vector<TIsothermLine> Lines;
    friend bool operator==(const TIsothermChain&, const TIsothermChain&) = default;
};

inline constexpr int IsothermLevelSpacing = 50;

struct TIsothermLevels {
    std::int32_t Low = 0;
    std::int32_t High = 0;
    std::int32_t Count = 0;  // ordinary levels; the hot isotherm is one more
    friend bool operator==(const TIsothermLevels&, const TIsothermLevels&) = default;
};

// A whole temperature in degrees Celsius in the display unit: K adds 273, F is rounded from
// T * 1.8 + 32. Held within the 32-bit range.
std::int32_t DisplayDegrees(std::int64_t celsius, pd::TTUnits units);
// A temperature in degrees Celsius in the display unit at full precision, as the contour lines
// are interpolated: K adds 273, F is T * 1.8 + 32, as DisplayDegrees counts them.
double DisplayTemperature(double celsius, pd::TTUnits units);

// The levels spanned by the temperature points of all 16 area records, every slot of each
// whether in use or not, zeros left out: from the first multiple of 50 above the lowest to the
// last one at or below the highest, in the display unit. No temperatures give Low 50 (in
// Celsius) and Count 0. A span wider than MaxIsothermLevels levels is cut at its top, so that
// absurd data cannot make a computation hold millions of empty chains.
inline constexpr std::int32_t MaxIsothermLevels = 10000;
TIsothermLevels IsothermLevels(std::span<const TTernaryArea, pd::MaxAreas> areas,
                               pd::TTUnits units);

// Orders a chain greedily: each point is followed by the nearest of the points after it (the
// last of equally near ones). A nearest point closer than 0.25 or farther than 20 percent is
// not taken; every such refusal counts in Dropped and, at the end, cuts one point off the
// chain's end.
void OrderChain(TIsothermChain& chain);

// One smoothing pass: every point but the ends moves to half itself plus a quarter of each of
// its neighbours as they were before the pass.
void SmoothChain(std::vector<TIsothermPoint>& points);

// One thinning pass, halving the chain: the first point, every even point smoothed as above,
// for an even count the last odd point unchanged, and the last point. 21 points become 12, 20
// become 12.
void ThinChain(std::vector<TIsothermPoint>& points);

// How a computed chain is cleaned: ordered, then, when at least ten points are left, smoothed
// and thinned the given numbers of times (0 for none).
struct TChainCleaning {
    int SmoothPasses = 0;
    int ThinPasses = 0;
};
inline constexpr std::size_t MinPointsToClean = 10;
void CleanChain(TIsothermChain& chain, const TChainCleaning& cleaning);

}  // namespace pd3c
