#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"

namespace platform {

class TCanvas;

// A width x height block of 32-bit pixels (TColor values, 0x00BBGGRR), rows top to bottom,
// with a canvas that draws on it. The top byte of every pixel is 0; the flood fill uses it as
// scratch space, so code that writes through ScanLine keeps it 0. A new or resized bitmap is black.
// Sizes below zero count as zero. Copies are deep and get a canvas of their own in its initial
// state.
//
// The pixels are always device pixels. A bitmap also carries the device scale its canvas draws
// at and the logical size it stands for (Canvas.h states the mapping); SetSize makes a bitmap of
// scale 1 whose logical size is its pixel size.
class TBitmap {
  public:
    TBitmap();
    TBitmap(int width, int height);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;
    ~TBitmap();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Resizes to width x height and clears every pixel to black; scale 1.
    void SetSize(int width, int height);
    // Resizes to the device pixels of a logical width x height at `scale` (see Canvas.h) and
    // clears every pixel to black. A scale that is not a finite positive number counts as 1.
    void SetLogicalSize(int width, int height, double scale);

    // Device pixels per logical pixel.
    double Scale() const { return scale_; }
    int LogicalWidth() const { return logicalWidth_; }
    int LogicalHeight() const { return logicalHeight_; }

    TCanvas& Canvas();
    const TCanvas& Canvas() const;

    // Row y (0 <= y < Height()); Width() pixels. The rows are contiguous: Bits() + y * Width().
    std::uint32_t* ScanLine(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* ScanLine(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    const std::uint32_t* Bits() const { return pixels_.data(); }
    std::uint32_t* Bits() { return pixels_.data(); }

  private:
    int width_ = 0;
    int height_ = 0;
    int logicalWidth_ = 0;
    int logicalHeight_ = 0;
    double scale_ = 1.0;
    std::vector<std::uint32_t> pixels_;
    std::unique_ptr<TCanvas> canvas_;
};

}  // namespace platform
