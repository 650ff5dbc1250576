#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pd3c/Pd3cIsotherms.h"

// The grid temperatures of an isotherm computation, kept after it ends, and what the isotherms
// are made of them: the contour lines of each level, or the design's dot chains.
//
// The lattice: row i (1..Rows) lies at B = 100 - i h and holds the points s = 1..i - 1 at
// C = s h, A = (i - s) h, h the grid step; only points strictly inside the triangle. Two
// neighbouring rows i and i + 1 span a strip of equilateral cells: for s = 1..i - 1 the upright
// one with its apex (i, s) and its base (i + 1, s)-(i + 1, s + 1), and for s = 1..i - 2 the one
// upside down with (i, s)-(i, s + 1) on top and (i + 1, s + 1) below.
//
// Contouring: a level crosses a cell's edge where one end lies at or above it and the other
// below, at the point linear interpolation along the edge gives. A cell is contoured only when
// all three corners have a temperature and lie in one field, so each line stays inside its
// field and ends at the field's edge. Each cell gives at most one segment per level and each
// edge holds at most one crossing per level, in the order of the levels along it: lines of
// different levels never cross.

namespace pd3c {

// What one grid point of a row gave.
struct TGridSample {
    double T = 0;              // full precision, in the display unit, when HasTemperature
    std::int32_t Degrees = 0;  // T's whole degrees as the dots compare them
    std::int8_t Area = -1;     // the field the point lies in, -1 for none
    bool HasTemperature = false;
    bool Recognised = false;  // the area recognition ran (the point was on the picture)
    bool Division = false;    // its result
};

// Where the points of the grid of one step lie.
class TIsothermLattice {
  public:
    explicit TIsothermLattice(float methodStep);

    int Rows() const { return gridSteps_ - 1; }
    double RowB(int i) const;
    double PointA(int i, int s) const;
    // The position of point s of row i among all points, rows one after another.
    static std::size_t Index(int i, int s) {
        return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(i - 2) / 2 +
               static_cast<std::size_t>(s - 1);
    }
    std::size_t Points() const { return Rows() < 1 ? 0 : Index(Rows() + 1, 1); }

  private:
    long double step_;
    int gridSteps_;
};

// The samples of the rows scanned so far, rows in order from 1.
class TIsothermGrid {
  public:
    explicit TIsothermGrid(float methodStep);

    const TIsothermLattice& Lattice() const { return lattice_; }
    float MethodStep() const { return methodStep_; }
    int RowsDone() const { return rowsDone_; }
    // Appends row RowsDone() + 1: point s at index s - 1.
    void AddRow(std::span<const TGridSample> samples);
    std::span<const TGridSample> Row(int i) const;
    const TGridSample& At(int i, int s) const { return samples_[TIsothermLattice::Index(i, s)]; }

  private:
    float methodStep_;
    TIsothermLattice lattice_;
    std::vector<TGridSample> samples_;
    int rowsDone_ = 0;
};

// The temperature of level j: an ordinary level below levels.Count, the hot isotherm at it.
std::int32_t LevelDegrees(const TIsothermLevels& levels, std::int32_t hotIsotherm, std::size_t j);

// The contour lines of `level` (display unit) over the rows scanned so far, each in order along
// the isotherm: an open line from one end to the other, a closed one round (its last point
// joins its first, which is not repeated). A closed line round a single grid point is left out.
std::vector<TIsothermLine> ContourLevel(const TIsothermGrid& grid, double level);

// The segments in the strip between rows i and i + 1 of every level of the chains (level j at
// index j, the hot isotherm last), each added to its chain as a line of two points: what a
// computation under way shows of the rows it has.
void AddStripSegments(const TIsothermGrid& grid, int i, const TIsothermLevels& levels,
                      std::int32_t hotIsotherm, std::span<TIsothermChain> chains);

// Adds the row's points to the chains of the levels their temperatures lie within `error`
// degrees of: level j < levels.Count at levels.Low + 50 j, and the hot isotherm at index
// levels.Count.
void AddRowToChains(const TIsothermLattice& lattice, int row, std::span<const TGridSample> samples,
                    const TIsothermLevels& levels, std::int32_t hotIsotherm, int error,
                    std::span<TIsothermChain> chains);

// How the chains of the grid are made: the kind of isotherm drawn, and for dots the error and
// the cleaning.
struct TChainMaking {
    bool Contours = false;
    int Error = 2;
    TChainCleaning Cleaning;
};

// The chains of every level (the hot isotherm last) from the whole grid: contour lines, or the
// design's dots of the points near a level, ordered and cleaned.
std::vector<TIsothermChain> MakeChains(const TIsothermGrid& grid, const TIsothermLevels& levels,
                                       std::int32_t hotIsotherm, const TChainMaking& making);

}  // namespace pd3c
