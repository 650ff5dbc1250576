#pragma once

#include <cstddef>
#include <vector>

#include "data/DiagramFile.h"
#include "edit/Regions.h"
#include "edit/TernaryEditDocument.h"
#include "pd3c/Pd3cMapping.h"
#include "platform/Types.h"

// The closed regions that a ternary diagram's boundaries and the triangle form, found as for
// binary diagrams (TRegionMap) on a picture of the boundaries drawn by the ternary control's own
// curves layer, over the whole triangle, TernaryGridWidth pixels wide.
//
// Places are TDataPoints holding the contents of A (in C) and B (in T), percent of the basis.

namespace pdedit {

inline constexpr int TernaryGridWidth = 1000;

class TTernaryRegionMap {
  public:
    explicit TTernaryRegionMap(const pddata::TTernaryDiagram& records);
    explicit TTernaryRegionMap(const TTernaryEditDocument& document);

    const std::vector<TRegion>& Regions() const { return regions_; }
    // The region at a composition: -1 on a boundary line, on the triangle's sides or outside it.
    int RegionAt(TDataPoint p) const;
    int GridWidth() const { return width_; }
    int GridHeight() const { return height_; }
    // The grid: pixel (x, y), y downwards; -1 for line pixels and pixels outside the triangle.
    int RegionOfPixel(int x, int y) const;
    // The composition at the centre of a grid pixel.
    TDataPoint PixelCentre(int x, int y) const;
    // Percent of the triangle's side per grid pixel.
    double PercentPerPixel() const;

    // The grid's triangle: grid pixels are the full-view pixels of this mapping.
    static pd3c::TTriangleMapping GridMapping();
    // The composition at a point of the grid (pixel centres at whole numbers), unrounded.
    static TDataPoint CompositionAt(double x, double y);
    // The grid pixel of a composition, rounded as the control's full view rounds a seed.
    static platform::TPoint PixelOf(TDataPoint p);

  private:
    pddata::TTernaryDiagram records_;
    int width_ = 0;
    int height_ = 0;
    std::vector<int> pixels_;
    std::vector<TRegion> regions_;
};

}  // namespace pdedit
