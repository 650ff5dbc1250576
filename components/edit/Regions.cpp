// The regions are found on a picture drawn by the control's own layers: the paper, the plot's
// frame (two pixels wide, as the control draws it) and the boundary curves (one pixel wide,
// 8-connected), for a plot of RegionGridWidth x RegionGridHeight pixels at (0, 0) over the
// records' limits. Grid pixel (x, y) is that picture's pixel; its centre stands for the values
// the mapping puts there, CompositionAt(x) and TemperatureAt(y).
//
// A region is a 4-connected set of pixels that are not black, which is exactly what the
// platform's flood fill reaches from any of them. The labelling runs over the rows' runs of such
// pixels with a union-find, so it costs a pass over the picture, not a fill per region.
//
// The depth of a pixel is its exact Euclidean distance to the nearest black pixel (the squared
// distance transform of Felzenszwalb and Huttenlocher, a column pass and then a row pass over the
// lower envelope of parabolas). A region's interior point is its deepest pixel; where several are
// equally deep (the middle line of a long rectangle), the one nearest to their mean, which keeps
// it in the middle of a symmetric region and still inside a bent one.

#include "edit/Regions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

#include "data/DiagramFile.h"
#include "diagram/Drawing.h"
#include "pd2c/PD2cLayers.h"
#include "pd2c/PD2cMapping.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace pdedit {

namespace {

constexpr int GridColumns = RegionGridWidth + 1;
constexpr int GridRows = RegionGridHeight + 1;

pd2c::TPlotMapping GridMapping(const pddata::TBinaryDiagram& records) {
    pd2c::TPlotMapping mapping;
    mapping.Plot = {0, 0, RegionGridWidth, RegionGridHeight};
    mapping.C = {records.LowCLimit, records.HighCLimit};
    mapping.T = {records.LowTLimit, records.HighTLimit};
    mapping.FullC = mapping.C;
    mapping.FullT = mapping.T;
    return mapping;
}

// Whether every value of the limits maps to a finite pixel; limits a hair apart would not.
bool FiniteMapping(const pd2c::TPlotMapping& mapping) {
    return std::isfinite(RegionGridWidth / mapping.C.Span()) &&
           std::isfinite(RegionGridHeight / mapping.T.Span());
}

// The picture the regions are read from: black boundary and frame pixels on white.
platform::TBitmap DrawBoundaries(const pddata::TBinaryDiagram& records,
                                 const pd2c::TPlotMapping& mapping) {
    platform::TBitmap bitmap(GridColumns, GridRows);
    platform::TCanvas& canvas = bitmap.Canvas();
    pd::StartPicture(canvas, platform::clWhite, false);
    pd2c::DrawPlotFrame(canvas, mapping.Plot);
    if (FiniteMapping(mapping)) {
        // The control holds its curve data in double, converted from the records' floats.
        const pd2c::TSplinesData data = pddata::BinarySplinesData(records.Boundaries);
        std::vector<double> x(data.Points.size());
        std::vector<double> y(data.Points.size());
        for (std::size_t i = 0; i < data.Points.size(); ++i) {
            x[i] = data.Points[i].X;
            y[i] = data.Points[i].Y;
        }
        pd2c::DrawCurves(canvas, mapping, {x, y});
    }
    return bitmap;
}

class TUnionFind {
  public:
    int Add() {
        parent_.push_back(static_cast<int>(parent_.size()));
        return parent_.back();
    }
    int Find(int i) {
        while (parent_[static_cast<std::size_t>(i)] != i) {
            int& p = parent_[static_cast<std::size_t>(i)];
            p = parent_[static_cast<std::size_t>(p)];
            i = p;
        }
        return i;
    }
    void Join(int a, int b) {
        a = Find(a);
        b = Find(b);
        if (a != b) {
            parent_[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        }
    }
    std::size_t Size() const { return parent_.size(); }

  private:
    std::vector<int> parent_;
};

struct TRun {
    int Begin = 0;
    int End = 0;  // exclusive
    int Label = 0;
};

// Labels 4-connected runs of open pixels; returns the region index of every pixel (-1 for
// black ones) and the number of regions, numbered in the order of their first pixel.
std::vector<int> LabelRegions(const platform::TBitmap& bitmap, int& regionCount) {
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    constexpr std::uint32_t black = 0;
    TUnionFind labels;
    std::vector<std::vector<TRun>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* line = bitmap.ScanLine(y);
        std::vector<TRun>& runs = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width;) {
            if ((line[x] & 0xFFFFFFu) == black) {
                ++x;
                continue;
            }
            TRun run{x, x, labels.Add()};
            while (run.End < width && (line[run.End] & 0xFFFFFFu) != black) {
                ++run.End;
            }
            x = run.End;
            runs.push_back(run);
        }
        if (y == 0) {
            continue;
        }
        // Runs of two rows touch where their column ranges overlap.
        const std::vector<TRun>& above = rows[static_cast<std::size_t>(y - 1)];
        std::size_t a = 0;
        for (const TRun& run : runs) {
            while (a < above.size() && above[a].End <= run.Begin) {
                ++a;
            }
            for (std::size_t k = a; k < above.size() && above[k].Begin < run.End; ++k) {
                labels.Join(run.Label, above[k].Label);
            }
        }
    }

    std::vector<int> region(labels.Size(), -1);
    regionCount = 0;
    for (std::size_t i = 0; i < labels.Size(); ++i) {
        const auto root = static_cast<std::size_t>(labels.Find(static_cast<int>(i)));
        if (region[root] < 0) {
            region[root] = regionCount++;
        }
        region[i] = region[root];
    }
    std::vector<int> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), -1);
    for (int y = 0; y < height; ++y) {
        int* line = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (const TRun& run : rows[static_cast<std::size_t>(y)]) {
            std::fill(line + run.Begin, line + run.End,
                      region[static_cast<std::size_t>(run.Label)]);
        }
    }
    return pixels;
}

// The squared distance of each sample to the nearest zero of f (f holds 0 or "infinity"), along
// one line of n samples: the lower envelope of the parabolas (q - p)^2 + f(p).
void DistanceAlongLine(const double* f, double* d, int n, std::vector<int>& vertex,
                       std::vector<double>& boundary) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    vertex.resize(static_cast<std::size_t>(n));
    boundary.resize(static_cast<std::size_t>(n) + 1);
    int k = -1;
    for (int q = 0; q < n; ++q) {
        if (f[q] == inf) {
            continue;
        }
        double s = -inf;
        while (k >= 0) {
            const int v = vertex[static_cast<std::size_t>(k)];
            s = ((f[q] + double(q) * q) - (f[v] + double(v) * v)) / (2.0 * (q - v));
            if (s > boundary[static_cast<std::size_t>(k)]) {
                break;
            }
            --k;
        }
        ++k;
        vertex[static_cast<std::size_t>(k)] = q;
        boundary[static_cast<std::size_t>(k)] = k == 0 ? -inf : s;
        boundary[static_cast<std::size_t>(k) + 1] = inf;
    }
    if (k < 0) {
        std::fill(d, d + n, inf);
        return;
    }
    int j = 0;
    for (int q = 0; q < n; ++q) {
        while (boundary[static_cast<std::size_t>(j) + 1] < q) {
            ++j;
        }
        const int v = vertex[static_cast<std::size_t>(j)];
        d[q] = double(q - v) * (q - v) + f[v];
    }
}

// The squared Euclidean distance of every pixel to the nearest black (label -1) pixel.
std::vector<double> SquaredDepths(const std::vector<int>& labels, int width, int height) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const auto at = [width](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    };
    std::vector<double> depth(labels.size());
    std::vector<int> vertex;
    std::vector<double> boundary;
    std::vector<double> f(static_cast<std::size_t>(std::max(width, height)));
    std::vector<double> d(f.size());
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            f[static_cast<std::size_t>(y)] = labels[at(x, y)] < 0 ? 0 : inf;
        }
        DistanceAlongLine(f.data(), d.data(), height, vertex, boundary);
        for (int y = 0; y < height; ++y) {
            depth[at(x, y)] = d[static_cast<std::size_t>(y)];
        }
    }
    for (int y = 0; y < height; ++y) {
        double* row = depth.data() + at(0, y);
        std::copy(row, row + width, f.begin());
        DistanceAlongLine(f.data(), row, width, vertex, boundary);
    }
    return depth;
}

}  // namespace

TRegionMap::TRegionMap(const TEditDocument& document) : TRegionMap(ToRecords(document)) {}

TRegionMap::TRegionMap(const pddata::TBinaryDiagram& records) : records_(records) {
    records_.Boundaries.clear();  // only the limits are needed from here on
    const pd2c::TPlotMapping mapping = GridMapping(records);
    const platform::TBitmap picture = DrawBoundaries(records, mapping);
    int count = 0;
    pixels_ = LabelRegions(picture, count);
    regions_.resize(static_cast<std::size_t>(count));

    const std::vector<double> depth = SquaredDepths(pixels_, GridColumns, GridRows);
    struct TDeepest {
        double Depth = -1;
        double SumX = 0;
        double SumY = 0;
        double Count = 0;
    };
    std::vector<TDeepest> deepest(regions_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        if (pixels_[i] < 0) {
            continue;
        }
        const auto r = static_cast<std::size_t>(pixels_[i]);
        ++regions_[r].Pixels;
        TDeepest& best = deepest[r];
        if (depth[i] > best.Depth) {
            best = {depth[i], 0, 0, 0};
        }
        if (depth[i] == best.Depth) {
            best.SumX += static_cast<double>(i % GridColumns);
            best.SumY += static_cast<double>(i / GridColumns);
            best.Count += 1;
        }
    }
    std::vector<double> nearest(regions_.size(), std::numeric_limits<double>::infinity());
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        if (pixels_[i] < 0) {
            continue;
        }
        const auto r = static_cast<std::size_t>(pixels_[i]);
        if (depth[i] != deepest[r].Depth) {
            continue;
        }
        const int x = static_cast<int>(i % GridColumns);
        const int y = static_cast<int>(i / GridColumns);
        const double dx = x - deepest[r].SumX / deepest[r].Count;
        const double dy = y - deepest[r].SumY / deepest[r].Count;
        if (dx * dx + dy * dy < nearest[r]) {
            nearest[r] = dx * dx + dy * dy;
            regions_[r].Interior = PixelCentre(x, y);
            regions_[r].Depth = std::sqrt(deepest[r].Depth);
        }
    }

    // The fill starts only from seeds strictly inside the limits, as the control's does.
    for (std::size_t a = 0; a < records.Areas.size(); ++a) {
        const pd2c::TPhaseArea& area = records.Areas[a];
        if (!(mapping.C.Low < area.SeedX && area.SeedX < mapping.C.High &&
              mapping.T.Low < area.SeedY && area.SeedY < mapping.T.High)) {
            continue;
        }
        const int region = RegionOfPixel(mapping.X(area.SeedX), mapping.Y(area.SeedY));
        if (region >= 0) {
            regions_[static_cast<std::size_t>(region)].Areas.push_back(static_cast<int>(a));
        }
    }
}

int TRegionMap::RegionOfPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= GridColumns || y >= GridRows) {
        return -1;
    }
    return pixels_[static_cast<std::size_t>(y) * GridColumns + static_cast<std::size_t>(x)];
}

int TRegionMap::RegionAt(TDataPoint p) const {
    if (!(records_.LowCLimit <= p.C && p.C <= records_.HighCLimit && records_.LowTLimit <= p.T &&
          p.T <= records_.HighTLimit)) {
        return -1;
    }
    return RegionOfPixel(PixelX(p.C), PixelY(p.T));
}

TDataPoint TRegionMap::PixelCentre(int x, int y) const {
    const pd2c::TPlotMapping mapping = GridMapping(records_);
    return {mapping.CompositionAt(x), mapping.TemperatureAt(y)};
}

int TRegionMap::PixelX(double c) const {
    return std::clamp(GridMapping(records_).X(c), 0, RegionGridWidth);
}

int TRegionMap::PixelY(double t) const {
    return std::clamp(GridMapping(records_).Y(t), 0, RegionGridHeight);
}

double TRegionMap::CPerPixel() const {
    return (records_.HighCLimit - records_.LowCLimit) / RegionGridWidth;
}

double TRegionMap::TPerPixel() const {
    return (records_.HighTLimit - records_.LowTLimit) / RegionGridHeight;
}

}  // namespace pdedit
