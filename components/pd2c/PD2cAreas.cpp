#include "pd2c/PD2cDig.h"

namespace pd2c {

void TPD2cDig::FillAreas(platform::TBitmap&) {}
void TPD2cDig::DrawLegend(platform::TBitmap&) {}

}  // namespace pd2c
