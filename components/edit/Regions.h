#pragma once

#include <cstddef>
#include <vector>

#include "edit/EditDocument.h"

// The closed regions that a diagram's boundaries and the plot's frame form, found on a picture
// of the boundaries drawn as the binary control draws them (its own curves layer) over the
// diagram's limits at a fixed size of RegionGridWidth x RegionGridHeight pixels: a region is a
// set of pixels that a fill started in it reaches, as the control's area fill would. Regions
// touching only the frame's outside are not regions.

namespace pdedit {

inline constexpr int RegionGridWidth = 1000;
inline constexpr int RegionGridHeight = 750;

struct TRegion {
    std::size_t Pixels = 0;
    // The region's most interior pixel (farthest from its edge), where a seed belongs, and how
    // far from the edge it lies, in grid pixels.
    TDataPoint Interior;
    double Depth = 0;
    // The areas (indices into the records' areas) whose seeds lie in the region.
    std::vector<int> Areas;
};

class TRegionMap {
  public:
    explicit TRegionMap(const pddata::TBinaryDiagram& records);
    explicit TRegionMap(const TEditDocument& document);

    const std::vector<TRegion>& Regions() const { return regions_; }
    // The region at a place: -1 on a boundary line, on the frame or outside the limits.
    int RegionAt(TDataPoint p) const;
    // The grid: pixel (x, y), y downwards from the high temperature limit; -1 for line pixels.
    int RegionOfPixel(int x, int y) const;
    TDataPoint PixelCentre(int x, int y) const;
    // The grid pixel of a place (rounded, held inside the grid).
    int PixelX(double c) const;
    int PixelY(double t) const;
    // Diagram values per grid pixel along each axis.
    double CPerPixel() const;
    double TPerPixel() const;

  private:
    pddata::TBinaryDiagram records_;
    std::vector<int> pixels_;
    std::vector<TRegion> regions_;
};

}  // namespace pdedit
