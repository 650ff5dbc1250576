#pragma once

#include <cstddef>
#include <vector>

#include "platform/Bitmap.h"

// Finding the regions of a picture of black lines on a lighter ground, for the binary and the
// ternary region maps alike. Internal to pd_edit.

namespace pdedit::detail {

// The region index of every pixel (-1 for black ones), regions numbered in the order of their
// first pixel, and each region's size.
struct TLabels {
    std::vector<int> Pixels;
    std::vector<std::size_t> Sizes;
};

// Labels the 4-connected sets of pixels that are not black.
TLabels LabelRegions(const platform::TBitmap& bitmap);

// A region's most interior pixel, farthest from every pixel labelled -1, and how far that is.
struct TInteriorPixel {
    int X = 0;
    int Y = 0;
    double Depth = 0;
};
// Of each region of `labels` (a grid of columns x rows); every row and every column of the grid
// must hold a pixel labelled -1, so that every distance is finite.
std::vector<TInteriorPixel> InteriorPixels(const std::vector<int>& labels, int columns, int rows,
                                           std::size_t regions);

}  // namespace pdedit::detail
