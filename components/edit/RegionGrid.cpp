// The labelling and the distance transform that find the regions of a picture of black lines,
// shared by the binary and the ternary region maps.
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

#include "edit/RegionGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

namespace pdedit::detail {

namespace {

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

// Labels 4-connected runs of open pixels.
}  // namespace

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

namespace {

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

TDeepest DeepestPixels(const std::vector<int>& labels, int columns, int rows, std::size_t regions) {
    TDepths depths(labels, columns, rows);
    std::vector<int> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return depths.RowMost(a) > depths.RowMost(b); });
    TDeepest found{std::vector<std::int32_t>(regions, -1),
                   std::vector<std::vector<std::size_t>>(regions)};
    std::vector<std::int32_t>& deepest = found.SquaredDepth;
    std::vector<std::vector<std::size_t>>& pixels = found.Pixels;
    const auto width = static_cast<std::size_t>(columns);
    std::vector<std::int32_t> row(width);
    for (const int y : order) {
        const std::size_t first = static_cast<std::size_t>(y) * width;
        const auto mayReach = [&](std::size_t x) {
            const int label = labels[first + x];
            const std::int32_t bound = depths.ColumnDepth(first + x);
            return label >= 0 && bound * bound >= deepest[static_cast<std::size_t>(label)];
        };
        std::size_t x = 0;
        while (x < width && !mayReach(x)) {
            ++x;
        }
        if (x == width) {
            continue;
        }
        depths.SquaredRow(y, row.data());
        for (; x < width; ++x) {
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

std::vector<TInteriorPixel> InteriorPixels(const std::vector<int>& labels, int columns, int rows,
                                           std::size_t regions) {
    const TDeepest deepest = DeepestPixels(labels, columns, rows, regions);
    const auto width = static_cast<std::size_t>(columns);
    std::vector<TInteriorPixel> interiors(regions);
    for (std::size_t r = 0; r < regions; ++r) {
        const std::vector<std::size_t>& candidates = deepest.Pixels[r];
        double meanX = 0;
        double meanY = 0;
        for (const std::size_t i : candidates) {
            meanX += static_cast<double>(i % width);
            meanY += static_cast<double>(i / width);
        }
        meanX /= static_cast<double>(candidates.size());
        meanY /= static_cast<double>(candidates.size());
        const auto distance = [&](std::size_t i) {
            const double dx = static_cast<double>(i % width) - meanX;
            const double dy = static_cast<double>(i / width) - meanY;
            return dx * dx + dy * dy;
        };
        // The first in the grid's order of those equally near, whatever order they were found in.
        const std::size_t best = *std::min_element(
            candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
                return distance(a) != distance(b) ? distance(a) < distance(b) : a < b;
            });
        interiors[r] = {.X = static_cast<int>(best % width),
                        .Y = static_cast<int>(best / width),
                        .Depth = std::sqrt(static_cast<double>(deepest.SquaredDepth[r]))};
    }
    return interiors;
}

}  // namespace pdedit::detail
