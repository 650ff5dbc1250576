#pragma once

// Reading the curve and fill layers back from pixels: pictures that start white, black pixels
// and their union, and curve data built from point lists.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/diagram/SiO2Al2O3.h"
#include "pd2c/PD2cDig.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Types.h"
#include "support/PictureCompare.h"

namespace picture_test {

inline constexpr float Sep = -1;

inline platform::TBitmap WhitePicture(int width, int height) {
    return platform::testing::Filled(width, height, platform::clWhite);
}

inline platform::TColor At(const platform::TBitmap& picture, int x, int y) {
    return picture.Canvas().Pixel(x, y);
}

inline bool IsBlack(const platform::TBitmap& picture, int x, int y) {
    return At(picture, x, y) == platform::clBlack;
}

inline std::vector<platform::TPoint> BlackPixels(const platform::TBitmap& picture) {
    std::vector<platform::TPoint> found;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (IsBlack(picture, x, y)) {
                found.push_back({x, y});
            }
        }
    }
    return found;
}

// Black where either picture is black, white elsewhere.
inline platform::TBitmap BlackUnion(const platform::TBitmap& a, const platform::TBitmap& b) {
    platform::TBitmap u = WhitePicture(a.Width(), a.Height());
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (IsBlack(a, x, y) || IsBlack(b, x, y)) {
                u.Canvas().SetPixel(x, y, platform::clBlack);
            }
        }
    }
    return u;
}

inline pd2c::TSplinesData Splines(const std::vector<pd2c::TSplinePoint>& points) {
    pd2c::TSplinesData data;
    data.Points = points;
    data.LastIndex = static_cast<std::uint16_t>(points.size() - 1);
    return data;
}

using app::BuiltinPolylines;

}  // namespace picture_test
