#include "pd2c/PD2cDig.h"

namespace pd2c {

void TPD2cDig::DrawCurves(platform::TBitmap&) {}

std::optional<TClippedSegment> TPD2cDig::ClipSegment(TPixelPoint, TPixelPoint) const {
    return std::nullopt;
}

}  // namespace pd2c
