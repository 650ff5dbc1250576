/*
 * Implements the pixel store declared in Bitmap.h: construction, deep copying, moving and
 * resizing. Each of these keeps the owned canvas bound to the bitmap that holds it. A copy builds
 * a new TCanvas for the new object. A move hands the canvas over and rebinds its target, then
 * gives the source a fresh one. Every resize goes through SetLogicalSize, which derives the pixel
 * size from a clamped scale and clears the pixels to zero.
 */
#include "platform/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Canvas.h"

namespace platform {

TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap::TBitmap(int width, int height) : TBitmap() {
    SetSize(width, height);
}

TBitmap::TBitmap(const TBitmap& other)
    : width_(other.width_),
      height_(other.height_),
      logicalWidth_(other.logicalWidth_),
      logicalHeight_(other.logicalHeight_),
      scale_(other.scale_),
      pixels_(other.pixels_),
      canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) {
        width_ = other.width_;
        height_ = other.height_;
        logicalWidth_ = other.logicalWidth_;
        logicalHeight_ = other.logicalHeight_;
        scale_ = other.scale_;
        pixels_ = other.pixels_;
        // A new canvas bound to this bitmap; taking the other's canvas would leave it drawing on
        // the other bitmap.
        canvas_ = std::make_unique<TCanvas>(*this);
    }
    return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      logicalWidth_(std::exchange(other.logicalWidth_, 0)),
      logicalHeight_(std::exchange(other.logicalHeight_, 0)),
      scale_(std::exchange(other.scale_, 1.0)),
      pixels_(std::move(other.pixels_)),
      canvas_(std::move(other.canvas_)) {
    // The canvas taken over still points at `other`; rebinding it makes it draw here.
    canvas_->target_ = this;
    // A moved-from vector is left in an unspecified state, so it is emptied to match the zero size
    // just given to `other`.
    other.pixels_.clear();
    // The moved-from bitmap stays usable: empty, with a fresh canvas.
    other.canvas_ = std::make_unique<TCanvas>(other);
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    if (this != &other) {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        logicalWidth_ = std::exchange(other.logicalWidth_, 0);
        logicalHeight_ = std::exchange(other.logicalHeight_, 0);
        scale_ = std::exchange(other.scale_, 1.0);
        pixels_ = std::move(other.pixels_);
        canvas_ = std::move(other.canvas_);
        canvas_->target_ = this;
        other.pixels_.clear();
        other.canvas_ = std::make_unique<TCanvas>(other);
    }
    return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
    SetLogicalSize(width, height, 1.0);
}

void TBitmap::SetLogicalSize(int width, int height, double scale) {
    // NaN, infinite, zero or negative scales fall back to 1. Any other scale is clamped to
    // [MinDeviceScale, MaxDeviceScale].
    scale_ =
        std::isfinite(scale) && scale > 0 ? std::clamp(scale, MinDeviceScale, MaxDeviceScale) : 1.0;
    logicalWidth_ = std::max(width, 0);
    logicalHeight_ = std::max(height, 0);
    // For example, a logical width of 101 at scale 1.5 gives floor(151.5 + 0.5) = 152 device
    // pixels.
    width_ = DeviceCoordinate(logicalWidth_, scale_);
    height_ = DeviceCoordinate(logicalHeight_, scale_);
    // The product is taken in size_t so that large sizes do not overflow int. Zero fill makes
    // every pixel black with its top byte 0.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
}

TCanvas& TBitmap::Canvas() {
    return *canvas_;
}
const TCanvas& TBitmap::Canvas() const {
    return *canvas_;
}

}  // namespace platform
