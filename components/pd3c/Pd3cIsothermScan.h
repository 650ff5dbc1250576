#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "diagram/Areas.h"
#include "diagram/Units.h"
#include "pd3c/Pd3cIsotherms.h"
#include "pd3c/Pd3cMapping.h"
#include "pd3c/Pd3cTemperature.h"
#include "pd3c/Pd3cTypes.h"
#include "platform/Bitmap.h"
#include "platform/Color.h"

// The grid scan of an isotherm computation, row by row. A row's grid points are independent of
// each other: each reads the picture, recognises its area by colour and estimates its
// temperature. So the points of a row are shared out among the processor's cores, each result
// lands in its own slot, and the caller joins the row to the chains in grid order afterwards;
// the chains come out exactly as a plain loop over the row would build them.

namespace pd3c {

// What one grid point of a row gave.
struct TGridSample {
    std::int32_t Degrees = 0;  // in the display unit, when HasTemperature
    bool HasTemperature = false;
    bool Recognised = false;  // the area recognition ran (the point was on the picture)
    bool Division = false;    // its result
};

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

    int Rows() const { return gridSteps_ - 1; }
    double RowB(int i) const;
    double PointA(int i, int s) const;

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
    long double step_;
    int gridSteps_;
    unsigned helpers_;
    std::vector<TGridSample> samples_;
    std::unique_ptr<TWorkTeam> team_;
};

// Adds the row's points to the chains of the levels their temperatures lie within `error`
// degrees of: level j < levels.Count at levels.Low + 50 j, and the hot isotherm at index
// levels.Count.
void AddRowToChains(const TIsothermScan& scan, int row, std::span<const TGridSample> samples,
                    const TIsothermLevels& levels, std::int32_t hotIsotherm, int error,
                    std::span<TIsothermChain> chains);

}  // namespace pd3c
