#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "diagram/Areas.h"
#include "diagram/Units.h"
#include "pd3c/Pd3cIsothermGrid.h"
#include "pd3c/Pd3cIsotherms.h"
#include "pd3c/Pd3cMapping.h"
#include "pd3c/Pd3cTemperature.h"
#include "pd3c/Pd3cTypes.h"
#include "platform/Bitmap.h"
#include "platform/Color.h"

// The grid scan of an isotherm computation, row by row. A row's grid points are independent of
// each other: each reads the picture, recognises its area by colour and estimates its
// temperature. So the points of a row are shared out among the processor's cores, each result
// lands in its own slot, and the caller keeps the row in the grid (Pd3cIsothermGrid) afterwards;
// the grid comes out exactly as a plain loop over the row would fill it.

namespace pd3c {

// What a row needs besides the pictures: the settings as they stand when the row starts.
struct TRowSettings {
    pd::TAreaColorKey Key;
    TTCalcMethod Method = tcAltitude;
    pd::TTUnits Units = pd::tuC;
};

class TWorkTeam;

unsigned DefaultScanHelpers();

// Scans the grid of `methodStep` percent over the picture `drawing` (the off-screen paint, in
// the full view of `mapping`), reading division probes from `screen`. Rows are numbered
// 1..Rows(); row i lies at B = 100 - i * step and holds the grid points s = 1..i - 1 at
// C = s * step.
//
// The altitude method's rows are shared with `helpers` threads besides the caller's (by default
// one fewer than the processor has cores, at most seven); the results do not depend on how many.
class TIsothermScan {
  public:
    TIsothermScan(const platform::TBitmap& drawing, const platform::TBitmap& screen,
                  const TTriangleMapping& mapping, float methodStep,
                  unsigned helpers = DefaultScanHelpers());
    ~TIsothermScan();
    TIsothermScan(const TIsothermScan&) = delete;
    TIsothermScan& operator=(const TIsothermScan&) = delete;

    const TIsothermLattice& Lattice() const { return lattice_; }
    int Rows() const { return lattice_.Rows(); }
    double RowB(int i) const { return lattice_.RowB(i); }
    double PointA(int i, int s) const { return lattice_.PointA(i, s); }

    // Evaluates every grid point of row i; the samples of points s = 1..i - 1 are at index
    // s - 1 of the result, valid until the next call.
    std::span<const TGridSample> EvaluateRow(int i, const TRowSettings& settings,
                                             const TAreaTemperatures& temperatures);

  private:
    TGridSample Evaluate(double a, double b, const TRowSettings& settings,
                         const TAreaTemperatures& temperatures) const;

    const platform::TBitmap& drawing_;
    const platform::TBitmap& screen_;
    TTriangleMapping mapping_;
    TIsothermLattice lattice_;
    unsigned helpers_;
    std::vector<TGridSample> samples_;
    std::unique_ptr<TWorkTeam> team_;
};

}  // namespace pd3c
