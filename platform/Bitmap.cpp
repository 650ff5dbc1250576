#include "platform/Bitmap.h"

#include <algorithm>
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
      pixels_(other.pixels_),
      canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) {
        width_ = other.width_;
        height_ = other.height_;
        pixels_ = other.pixels_;
        canvas_ = std::make_unique<TCanvas>(*this);
    }
    return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)),
      canvas_(std::move(other.canvas_)) {
    canvas_->target_ = this;
    other.pixels_.clear();
    // The moved-from bitmap stays usable: empty, with a fresh canvas.
    other.canvas_ = std::make_unique<TCanvas>(other);
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    if (this != &other) {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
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
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
}

TCanvas& TBitmap::Canvas() {
    return *canvas_;
}
const TCanvas& TBitmap::Canvas() const {
    return *canvas_;
}

}  // namespace platform
