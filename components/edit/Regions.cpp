// The regions are found on a picture drawn by the control's own layers: the paper, the plot's
// frame (two pixels wide, as the control draws it) and the boundary curves (one pixel wide,
// 8-connected), for a plot of RegionGridWidth x RegionGridHeight pixels at (0, 0) over the
// records' limits. Grid pixel (x, y) is that picture's pixel; its centre stands for the values
// the mapping puts there, CompositionAt(x) and TemperatureAt(y). The picture ends with the
// frame's outer pixels, so no pixel lies outside the frame and every region is inside it.
//
// A region is a 4-connected set of pixels that are not black, which is exactly what the
// platform's flood fill reaches from any of them. The labelling runs over the rows' runs of such
// pixels with a union-find, so it costs a pass over the picture, not a fill per region.
//
// The depth of a pixel is its exact Euclidean distance to the nearest black pixel (the squared
// distance transform of Meijster, Roerdink and Hesselink, in integers, computed only for the rows
// that may hold a region's deepest pixels). A region's interior point is its deepest pixel; where
// several are equally deep (the middle line of a long rectangle), the one nearest to their mean,
// which keeps it in the middle of a symmetric region and still inside a bent one.

#include "edit/Regions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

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

// The region index of every pixel (-1 for black ones), regions numbered in the order of their
// first pixel, and each region's size.
struct TLabels {
    std::vector<int> Pixels;
    std::vector<std::size_t> Sizes;
};

// Labels 4-connected runs of open pixels.
TLabels LabelRegions(const platform::TBitmap& bitmap) {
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
    int regionCount = 0;
    for (std::size_t i = 0; i < labels.Size(); ++i) {
        const auto root = static_cast<std::size_t>(labels.Find(static_cast<int>(i)));
        if (region[root] < 0) {
            region[root] = regionCount++;
        }
        region[i] = region[root];
    }
    TLabels result{
        std::vector<int>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), -1),
        std::vector<std::size_t>(static_cast<std::size_t>(regionCount))};
    for (int y = 0; y < height; ++y) {
        int* line =
            result.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (const TRun& run : rows[static_cast<std::size_t>(y)]) {
            const int r = region[static_cast<std::size_t>(run.Label)];
            std::fill(line + run.Begin, line + run.End, r);
            result.Sizes[static_cast<std::size_t>(r)] +=
                static_cast<std::size_t>(run.End - run.Begin);
        }
    }
    return result;
}

// The squared Euclidean distance of pixels to the nearest black (label -1) pixel, exact, by the
// two passes of Meijster, Roerdink and Hesselink: down and up the columns for the distance to the
// nearest black pixel in the same column (swept row by row, so that the memory is read in its
// order), then, for a row asked for, the lower envelope of the parabolas (x - i)^2 + g(i)^2 along
// it. The frame puts black pixels in every column and row, so every distance is finite.
class TDepths {
  public:
    TDepths(const std::vector<int>& labels, int width, int height)
        : width_(width), columns_(labels.size()), rowMost_(static_cast<std::size_t>(height)) {
        const auto w = static_cast<std::size_t>(width);
        const auto far = static_cast<std::int16_t>(width + height);
        std::int16_t* g = columns_.data();
        for (std::size_t x = 0; x < w; ++x) {
            g[x] = labels[x] < 0 ? 0 : far;
        }
        for (std::size_t i = w; i < labels.size(); ++i) {
            g[i] = labels[i] < 0 ? std::int16_t{0}
                                 : std::min(static_cast<std::int16_t>(g[i - w] + 1), far);
        }
        for (std::size_t i = labels.size() - w; i-- > 0;) {
            g[i] = std::min(g[i], static_cast<std::int16_t>(g[i + w] + 1));
        }
        for (std::size_t y = 0; y < rowMost_.size(); ++y) {
            rowMost_[y] = *std::max_element(g + y * w, g + (y + 1) * w);
        }
        // Where two parabolas meet is a quotient by twice their distance, taken as a product
        // with its reciprocal (a division is the slowest step of the pass) and put right where
        // the product falls just short of a whole number.
        halfInverse_.resize(w);
        for (std::size_t d = 1; d < w; ++d) {
            halfInverse_[d] = 1.0 / (2.0 * static_cast<double>(d));
        }
        square_.resize(w);
        start_.resize(w);
        from_.resize(w);
    }

    // The distance to the nearest black pixel in the pixel's column: no pixel is deeper.
    std::int32_t ColumnDepth(std::size_t pixel) const { return columns_[pixel]; }
    // The largest column depth of row y.
    std::int32_t RowMost(int y) const { return rowMost_[static_cast<std::size_t>(y)]; }

    // The squared depths of row y.
    void SquaredRow(int y, std::int32_t* row) {
        const auto w = static_cast<std::size_t>(width_);
        const std::int16_t* column = columns_.data() + static_cast<std::size_t>(y) * w;
        for (std::size_t x = 0; x < w; ++x) {
            square_[x] = std::int32_t{column[x]} * column[x];
        }
        const std::int32_t* g2 = square_.data();
        const auto f = [g2](std::int32_t x, std::int32_t i) { return (x - i) * (x - i) + g2[i]; };
        const auto meet = [&](std::int32_t i, std::int32_t u) {
            const std::int32_t twice = u * u - i * i + g2[u] - g2[i];
            const std::int32_t d = u - i;
            auto x = static_cast<std::int32_t>(twice * halfInverse_[static_cast<std::size_t>(d)]);
            if ((x + 1) * 2 * d <= twice) {
                ++x;
            }
            return x;
        };
        // The envelope's parabolas by their vertex column, and where each takes over.
        std::int32_t* start = start_.data();
        std::int32_t* from = from_.data();
        int q = 0;
        start[0] = 0;
        from[0] = 0;
        for (std::int32_t u = 1; u < width_; ++u) {
            while (q >= 0 && f(from[q], start[q]) > f(from[q], u)) {
                --q;
            }
            if (q < 0) {
                q = 0;
                start[0] = u;
            } else {
                const std::int32_t x = 1 + meet(start[q], u);
                if (x < width_) {
                    ++q;
                    start[q] = u;
                    from[q] = x;
                }
            }
        }
        for (std::int32_t u = width_ - 1; u >= 0; --u) {
            row[u] = f(u, start[q]);
            if (u == from[q]) {
                --q;
            }
        }
    }

  private:
    int width_;
    std::vector<std::int16_t> columns_;
    std::vector<std::int16_t> rowMost_;
    std::vector<double> halfInverse_;
    std::vector<std::int32_t> square_;
    std::vector<std::int32_t> start_;
    std::vector<std::int32_t> from_;
};

// Each region's deepest pixels, as indices into the grid. Rows are taken deepest column first,
// and a row none of whose pixels could reach the depth found so far in its region (no pixel lies
// deeper than the distance to the black pixel above or below it) is not computed at all: most
// rows never are.
struct TDeepest {
    std::vector<std::int32_t> SquaredDepth;
    std::vector<std::vector<std::size_t>> Pixels;
};

TDeepest DeepestPixels(const std::vector<int>& labels, std::size_t regions) {
    TDepths depths(labels, GridColumns, GridRows);
    std::vector<int> order(GridRows);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return depths.RowMost(a) > depths.RowMost(b); });
    TDeepest found{std::vector<std::int32_t>(regions, -1),
                   std::vector<std::vector<std::size_t>>(regions)};
    std::vector<std::int32_t>& deepest = found.SquaredDepth;
    std::vector<std::vector<std::size_t>>& pixels = found.Pixels;
    std::vector<std::int32_t> row(GridColumns);
    for (const int y : order) {
        const std::size_t first = static_cast<std::size_t>(y) * GridColumns;
        const auto mayReach = [&](std::size_t x) {
            const int label = labels[first + x];
            const std::int32_t bound = depths.ColumnDepth(first + x);
            return label >= 0 && bound * bound >= deepest[static_cast<std::size_t>(label)];
        };
        std::size_t x = 0;
        while (x < GridColumns && !mayReach(x)) {
            ++x;
        }
        if (x == GridColumns) {
            continue;
        }
        depths.SquaredRow(y, row.data());
        for (; x < GridColumns; ++x) {
            const int label = labels[first + x];
            if (label < 0) {
                continue;
            }
            const auto r = static_cast<std::size_t>(label);
            if (row[x] < deepest[r]) {
                continue;
            }
            if (row[x] > deepest[r]) {
                deepest[r] = row[x];
                pixels[r].clear();
            }
            pixels[r].push_back(first + x);
        }
    }
    return found;
}

}  // namespace

TRegionMap::TRegionMap(const TEditDocument& document) : TRegionMap(ToRecords(document)) {}

TRegionMap::TRegionMap(const pddata::TBinaryDiagram& records) : records_(records) {
    records_.Boundaries.clear();  // only the limits are needed from here on
    const pd2c::TPlotMapping mapping = GridMapping(records);
    const platform::TBitmap picture = DrawBoundaries(records, mapping);
    TLabels labels = LabelRegions(picture);
    pixels_ = std::move(labels.Pixels);
    regions_.resize(labels.Sizes.size());
    for (std::size_t r = 0; r < regions_.size(); ++r) {
        regions_[r].Pixels = labels.Sizes[r];
    }

    const TDeepest deepest = DeepestPixels(pixels_, regions_.size());
    for (std::size_t r = 0; r < regions_.size(); ++r) {
        const std::vector<std::size_t>& candidates = deepest.Pixels[r];
        double meanX = 0;
        double meanY = 0;
        for (const std::size_t i : candidates) {
            meanX += static_cast<double>(i % GridColumns);
            meanY += static_cast<double>(i / GridColumns);
        }
        meanX /= static_cast<double>(candidates.size());
        meanY /= static_cast<double>(candidates.size());
        const auto distance = [&](std::size_t i) {
            const double dx = static_cast<double>(i % GridColumns) - meanX;
            const double dy = static_cast<double>(i / GridColumns) - meanY;
            return dx * dx + dy * dy;
        };
        // The first in the grid's order of those equally near, whatever order they were found in.
        const std::size_t best = *std::min_element(
            candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
                return distance(a) != distance(b) ? distance(a) < distance(b) : a < b;
            });
        const int x = static_cast<int>(best % GridColumns);
        const int y = static_cast<int>(best / GridColumns);
        regions_[r].Interior = PixelCentre(x, y);
        regions_[r].Depth = std::sqrt(static_cast<double>(deepest.SquaredDepth[r]));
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
