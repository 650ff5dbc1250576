#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "data/DiagramFile.h"
#include "edit/EditDocument.h"
#include "pd3c/Pd3cMapping.h"

// The boundaries of a binary diagram as the curves layer draws them, measured in the pixels of
// the region grid (TRegionMap): x from the low composition limit to the right, y from the high
// temperature limit down, RegionGridWidth x RegionGridHeight pixels between the frame's lines,
// unrounded. The boundaries of a ternary diagram likewise in the pixels of its region grid
// (TTernaryRegionMap), as the ternary curves layer draws them, the triangle's sides being its
// frame. The diagram check asks it where a line ends, what the end nearly meets and where a
// line crosses itself.

namespace pdedit {

struct TGridPoint {
    double X = 0;
    double Y = 0;
};

// The first or last vertex of a boundary polyline.
struct TLineEnd {
    int Boundary = 0;
    bool Last = false;
    TGridPoint Pixel;
};

// The point of another line (or the frame, Boundary -1) nearest to an end.
struct TNearLine {
    TGridPoint Point;
    double Distance = 0;
    int Boundary = -1;
};

class TBoundaryGeometry {
  public:
    explicit TBoundaryGeometry(const pddata::TBinaryDiagram& records);
    // Places are compositions: A in C, B in T.
    explicit TBoundaryGeometry(const pddata::TTernaryDiagram& records);

    const std::vector<TLineEnd>& Ends() const { return ends_; }
    // The nearest point of any other line or of the frame. The end's own line counts only where
    // it comes back towards the end (a loop), not along the stretch that leads to it.
    std::optional<TNearLine> NearestOther(const TLineEnd& end) const;
    // Whether the end's own line, within `reach` pixels along it from the end, crosses or
    // touches the boundary `other` (-1: the frame): an end that runs a little past a line rather
    // than stopping short of it.
    bool ReachesAcross(const TLineEnd& end, int other, double reach) const;
    // Where a boundary's drawn segments first cross one another, if they do.
    std::optional<TGridPoint> SelfCrossing(int boundary) const;

    bool InsidePlot(TGridPoint p) const;
    TGridPoint ToGrid(TDataPoint p) const;
    TDataPoint ToData(TGridPoint p) const;

  private:
    struct TSegment {
        TGridPoint A;
        TGridPoint B;
        int Boundary = -1;
        double Arc = 0;  // the length of the polyline before A
    };

    // Each boundary's drawn segments in grid pixels, its ends, then the frame's corners in turn.
    void Build(const std::vector<std::vector<TSegment>>& lines,
               const std::vector<std::optional<std::pair<TGridPoint, TGridPoint>>>& ends,
               std::span<const TGridPoint> frame);
    void AddSegment(const TSegment& segment);
    // The cells a query point at ring r around cell (cx, cy) looks into.
    template <class Visit>
    void VisitRing(int cx, int cy, int r, Visit visit) const;

    double lowC_ = 0;
    double highT_ = 0;
    double cPerPixel_ = 1;
    double tPerPixel_ = 1;
    // The grid's triangle, for a ternary diagram.
    std::optional<pd3c::TTriangleMapping> triangle_;
    int cellColumns_ = 0;
    int cellRows_ = 0;
    std::vector<TSegment> segments_;
    std::vector<std::size_t> boundaryStart_;  // the first segment of each boundary, and the end
    std::vector<double> boundaryLength_;
    std::vector<TLineEnd> ends_;
    // The segments by the square cells of the grid their bounding box covers.
    std::vector<std::vector<std::size_t>> cells_;
};

}  // namespace pdedit
