#include "pd2c/PD2cDig.h"

namespace pd2c {

void TPD2cDig::DrawTitle(platform::TBitmap&, platform::TColor) {}
void TPD2cDig::DrawCCaption(platform::TBitmap&, platform::TColor) {}

}  // namespace pd2c
