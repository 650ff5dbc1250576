#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "pd3c/Pd3cIsothermGrid.h"
#include "pd3c/Pd3cIsothermScan.h"
#include "pd3c/Pd3cIsotherms.h"
#include "pd3c/Pd3cMapping.h"
#include "pd3c/Pd3cTemperature.h"
#include "platform/Bitmap.h"

// One isotherm computation as a value that a host advances a row at a time. It owns copies of
// everything it reads: the full-view picture it scans, the screen the division probes read, the
// mapping, the settings and the areas' temperature models. Nothing the control does after the
// start reaches it, so it needs no message pump and no guard against a paint or a setting
// change between rows; the control tells a stale job by its generation and drops it.
//
// Rows are numbered 1..Rows(). Step() evaluates NextRow() (on the scan's helper threads as
// well, which are idle again when it returns), keeps its temperatures in the grid and grows what
// a paint shows in the meantime: the dots near each level, or the contour segments of the rows
// so far. After the last row Done() turns true, and the control makes the isotherms of the whole
// grid (MakeChains) with its settings as they stand then.

namespace pd3c {

// What a computation reads besides the pictures, fixed when it starts.
struct TIsothermJobSettings {
    TIsothermLevels Levels;
    std::int32_t HotIsotherm = 0;
    int Error = 2;
    float MethodStep = 1.0f;
    bool Contours = false;
    TRowSettings Row;
};

class TIsothermJob {
  public:
    TIsothermJob(platform::TBitmap picture, platform::TBitmap screen,
                 const TTriangleMapping& mapping, const TIsothermJobSettings& settings,
                 const TAreaTemperatures& temperatures, std::uint64_t generation,
                 unsigned helpers = DefaultScanHelpers());
    TIsothermJob(const TIsothermJob&) = delete;
    TIsothermJob& operator=(const TIsothermJob&) = delete;

    // The control's stale-marking count when the job started.
    std::uint64_t Generation() const { return generation_; }
    const TIsothermLevels& Levels() const { return settings_.Levels; }
    int Rows() const { return scan_.Rows(); }
    // The row the next Step() evaluates; Rows() + 1 once all are done.
    int NextRow() const { return nextRow_; }
    bool Done() const { return nextRow_ > scan_.Rows(); }

    // Does the next row. Nothing once Done().
    void Step();

    // What has grown so far: level j at index j, the hot isotherm last; the dots unordered, the
    // contour segments unchained. The segments are worked out when asked for, so that a
    // computation nobody looks at in the middle spends nothing on them.
    std::span<const TIsothermChain> Chains() const;
    const TIsothermGrid& Grid() const { return grid_; }
    TIsothermGrid TakeGrid() { return std::move(grid_); }
    // Whether the last step's last recognised grid point was a division point; false when the
    // row recognised none.
    bool LastRowRecognised() const { return lastRecognised_; }
    bool LastRowDivision() const { return lastDivision_; }

  private:
    // Declared before the scan, which reads them by reference.
    platform::TBitmap picture_;
    platform::TBitmap screen_;
    TIsothermJobSettings settings_;
    TAreaTemperatures temperatures_;
    std::uint64_t generation_;
    TIsothermScan scan_;
    TIsothermGrid grid_;
    mutable std::vector<TIsothermChain> chains_;
    // The strips between rows whose segments chains_ holds: those above this row.
    mutable int contouredRow_ = 1;
    int nextRow_ = 1;
    bool lastRecognised_ = false;
    bool lastDivision_ = false;
};

}  // namespace pd3c
