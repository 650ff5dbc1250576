/*
 * Advances one isotherm computation a row at a time. Step evaluates the next row through the scan,
 * notes whether its last recognised point was a division point, and appends the samples to the
 * grid. For dots it also adds the row's near-level points to the chains. For contours, Chains()
 * turns strips already in the grid into two-point segments only when asked.
 */
#include "pd3c/Pd3cIsothermJob.h"

#include <algorithm>
#include <utility>

namespace pd3c {

TIsothermJob::TIsothermJob(platform::TBitmap picture, platform::TBitmap screen,
                           const TTriangleMapping& mapping, const TIsothermJobSettings& settings,
                           const TAreaTemperatures& temperatures, std::uint64_t generation,
                           unsigned helpers)
    : picture_(std::move(picture)),
      screen_(std::move(screen)),
      settings_(settings),
      temperatures_(temperatures),
      generation_(generation),
      scan_(picture_, screen_, mapping, settings.MethodStep, helpers),
      grid_(settings.MethodStep),
      chains_(static_cast<std::size_t>(std::max(settings.Levels.Count, 0)) + 1) {}

void TIsothermJob::Step() {
    if (Done()) {
        return;
    }
    // The counter moves before evaluation, so Done() turns true once row Rows() is stepped.
    const int row = nextRow_++;
    const std::span<const TGridSample> samples =
        scan_.EvaluateRow(row, settings_.Row, temperatures_);
    // Searching from the back finds the row's last recognised point.
    const auto last = std::find_if(samples.rbegin(), samples.rend(),
                                   [](const TGridSample& s) { return s.Recognised; });
    lastRecognised_ = last != samples.rend();
    lastDivision_ = lastRecognised_ && last->Division;
    grid_.AddRow(samples);
    if (!settings_.Contours) {
        AddRowToChains(scan_.Lattice(), row, samples, settings_.Levels, settings_.HotIsotherm,
                       settings_.Error, chains_);
    }
}

std::span<const TIsothermChain> TIsothermJob::Chains() const {
    if (settings_.Contours) {
        // Strip i needs rows i and i + 1, so with three rows done strips 1 and 2 are added;
        // contouredRow_ persists, so no strip is added twice.
        for (; contouredRow_ < grid_.RowsDone(); ++contouredRow_) {
            AddStripSegments(grid_, contouredRow_, settings_.Levels, settings_.HotIsotherm,
                             chains_);
        }
    }
    return chains_;
}

}  // namespace pd3c
