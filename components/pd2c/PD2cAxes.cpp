#include "pd2c/PD2cDig.h"

namespace pd2c {

void TPD2cDig::DrawAxes(platform::TBitmap&, platform::TColor) {}

}  // namespace pd2c
