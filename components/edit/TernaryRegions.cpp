// The regions are found on a picture drawn as the ternary control draws its full view: the
// paper, the triangle's outline (the control's polygon with the two-pixel pen its picture
// starts with) and the boundary curves of its curves layer, for a triangle TernaryGridWidth
// pixels wide standing one pixel in from the picture's top-left corner. Grid pixel (x, y) is that
// picture's pixel. The picture keeps a pixel of paper around the triangle, so the paper outside
// the outline forms regions that touch the picture's edge, and no region inside it does: those
// outer regions are taken out, and their pixels count as lines.
//
// The regions and their interior points are found as RegionGrid.cpp tells.

#include "edit/TernaryRegions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

#include "diagram/Drawing.h"
#include "edit/RegionGrid.h"
#include "pd3c/Pd3cLayers.h"
#include "pd3c/Pd3cMapping.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Rounding.h"

namespace pdedit {

namespace {

platform::TBitmap DrawBoundaries(const pddata::TTernaryDiagram& records,
                                 const pd3c::TTriangleMapping& mapping) {
    const pd3c::TTriangleRect& tri = mapping.Tri;
    platform::TBitmap bitmap(tri.Right() + 2, tri.Bottom() + 2);
    platform::TCanvas& canvas = bitmap.Canvas();
    pd::StartPicture(canvas, platform::clWhite, false);
    const std::array<platform::TPoint, 3> corners = {{{tri.Left + tri.Width / 2, tri.Top},
                                                      {tri.Left, tri.Bottom()},
                                                      {tri.Right(), tri.Bottom()}}};
    canvas.Polygon(corners);
    // The control holds its curve data in double, converted from the records' floats.
    const pd3c::TSplinesData data = pddata::TernarySplinesData(records.Boundaries);
    std::vector<double> a(data.Points.size());
    std::vector<double> b(data.Points.size());
    for (std::size_t i = 0; i < data.Points.size(); ++i) {
        a[i] = data.Points[i].A;
        b[i] = data.Points[i].B;
    }
    pd3c::DrawCurves(canvas, mapping, {a, b});
    return bitmap;
}

// Takes out the regions that reach the picture's edge, and numbers the others anew in their
// order.
void DropOuterRegions(detail::TLabels& labels, int width, int height) {
    std::vector<bool> outer(labels.Sizes.size(), false);
    const auto mark = [&](int x, int y) {
        const int r = labels.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)];
        if (r >= 0) {
            outer[static_cast<std::size_t>(r)] = true;
        }
    };
    for (int x = 0; x < width; ++x) {
        mark(x, 0);
        mark(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        mark(0, y);
        mark(width - 1, y);
    }
    std::vector<int> renumbered(labels.Sizes.size(), -1);
    std::vector<std::size_t> sizes;
    for (std::size_t r = 0; r < labels.Sizes.size(); ++r) {
        if (!outer[r]) {
            renumbered[r] = static_cast<int>(sizes.size());
            sizes.push_back(labels.Sizes[r]);
        }
    }
    for (int& pixel : labels.Pixels) {
        if (pixel >= 0) {
            pixel = renumbered[static_cast<std::size_t>(pixel)];
        }
    }
    labels.Sizes = std::move(sizes);
}

bool InTriangle(double a, double b) {
    return a >= 0 && b >= 0 && a + b <= 100;
}

}  // namespace

TTernaryRegionMap::TTernaryRegionMap(const TTernaryEditDocument& document)
    : TTernaryRegionMap(ToRecords(document)) {}

TTernaryRegionMap::TTernaryRegionMap(const pddata::TTernaryDiagram& records) : records_(records) {
    records_.Boundaries.clear();
    const pd3c::TTriangleMapping mapping = GridMapping();
    const platform::TBitmap picture = DrawBoundaries(records, mapping);
    width_ = picture.Width();
    height_ = picture.Height();
    detail::TLabels labels = detail::LabelRegions(picture);
    DropOuterRegions(labels, width_, height_);
    pixels_ = std::move(labels.Pixels);
    regions_.resize(labels.Sizes.size());
    const std::vector<detail::TInteriorPixel> interiors =
        detail::InteriorPixels(pixels_, width_, height_, regions_.size());
    for (std::size_t r = 0; r < regions_.size(); ++r) {
        regions_[r].Pixels = labels.Sizes[r];
        regions_[r].Interior = PixelCentre(interiors[r].X, interiors[r].Y);
        regions_[r].Depth = interiors[r].Depth;
    }
    // The control's fill starts from the seed's pixel, as the full view rounds it.
    for (std::size_t k = 0; k < records.Areas.size(); ++k) {
        const pd3c::TTernaryArea& area = records.Areas[k];
        if (!InTriangle(area.SeedA, area.SeedB)) {
            continue;
        }
        const platform::TPoint seed = mapping.FullPixel(area.SeedA, area.SeedB);
        const int region = RegionOfPixel(seed.X, seed.Y);
        if (region >= 0) {
            regions_[static_cast<std::size_t>(region)].Areas.push_back(static_cast<int>(k));
        }
    }
}

int TTernaryRegionMap::RegionOfPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return -1;
    }
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

int TTernaryRegionMap::RegionAt(TDataPoint p) const {
    if (!InTriangle(p.C, p.T)) {
        return -1;
    }
    const platform::TPoint pixel = PixelOf(p);
    return RegionOfPixel(pixel.X, pixel.Y);
}

TDataPoint TTernaryRegionMap::PixelCentre(int x, int y) const {
    return CompositionAt(x, y);
}

pd3c::TTriangleMapping TTernaryRegionMap::GridMapping() {
    pd3c::TTriangleMapping mapping;
    mapping.Tri.Left = 1;
    mapping.Tri.Top = 1;
    mapping.Tri.Width = TernaryGridWidth;
    // As the control's layout makes an equilateral triangle of a width.
    mapping.Tri.Height = platform::RoundEven(static_cast<double>(TernaryGridWidth * pd3c::Sin60));
    return mapping;
}

TDataPoint TTernaryRegionMap::CompositionAt(double x, double y) {
    // The inverse of the mapping's FullPoint: B by the row, C by the distance from the left side.
    const pd3c::TTriangleMapping mapping = GridMapping();
    const pd3c::TTriangleRect& tri = mapping.Tri;
    const double b = 100 - (y - tri.Top) / tri.Height * 100;
    const double c = (x - mapping.LeftEdgeX(y)) / tri.Width * 100;
    return {.C = 100 - b - c, .T = b};
}

platform::TPoint TTernaryRegionMap::PixelOf(TDataPoint p) {
    return GridMapping().FullPixel(p.C, p.T);
}

double TTernaryRegionMap::PercentPerPixel() const {
    return 100.0 / TernaryGridWidth;
}

}  // namespace pdedit
