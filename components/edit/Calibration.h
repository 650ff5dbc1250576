#pragma once

#include <span>
#include <stdexcept>
#include <vector>

#include "edit/EditDocument.h"

// Placing a background picture on the diagram: an affine map from diagram values to picture
// pixels fitted by least squares to points whose values are known. An affine map takes a scan
// that is shifted, scaled, slightly rotated or skewed; three points fix it, and with more the
// residual of each point (in picture pixels) shows a mistyped value or a misplaced click.
//
// The editor's axis points carry both values: a point clicked on the composition axis has the
// typed composition and the axis's temperature (the low temperature limit), one clicked on the
// temperature axis the typed temperature and the low composition limit. Two points on each axis
// are thus four points of the plane, one more than the map needs, and a mistyped one shows.

namespace pdedit {

// A pixel of the picture: x to the right, y downwards from its top-left corner.
struct TPicturePoint {
    double X = 0;
    double Y = 0;
};

struct TCalibrationPoint {
    TPicturePoint Picture;
    TDataPoint Data;
};

// picture = M * data + offset.
struct TAffineMap {
    double M11 = 1, M12 = 0, M21 = 0, M22 = 1;
    double OffsetX = 0, OffsetY = 0;
    TPicturePoint ToPicture(TDataPoint p) const;
    TDataPoint ToData(TPicturePoint p) const;  // the inverse; the map is never singular
};

// A residual this large (pixels) marks a point as probably wrong.
inline constexpr double LargeResidualPixels = 3.0;

struct TCalibration {
    TAffineMap Map;
    std::vector<double> Residuals;  // pixels, one per point, in the points' order
    double RmsResidual = 0;
    bool LargeResidual(std::size_t point) const { return Residuals[point] > LargeResidualPixels; }
};

// Points that fix no map: fewer than three, or all on one line in the picture or in values.
class ECalibration : public std::runtime_error {
  public:
    explicit ECalibration(const std::string& message) : std::runtime_error(message) {}
};

// The least-squares map; ECalibration with a message for the user when the points fix none.
TCalibration FitCalibration(std::span<const TCalibrationPoint> points);

std::vector<TCalibrationPoint> CalibrationPoints(const pddata::TBackgroundRecord& background);

}  // namespace pdedit
