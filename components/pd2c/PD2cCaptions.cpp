// The title above the plot and the caption under the composition axis. Both are centred on the
// plot, not clipped, and grow with the plot's width.

#include <string>

#include "pd2c/PD2cDig.h"
#include "platform/Canvas.h"
#include "platform/Rounding.h"

namespace pd2c {

namespace {

int CentredLeft(const platform::TCanvas& canvas, const std::string& text, int plotLeft,
                int plotWidth) {
    return platform::RoundEven((plotWidth - canvas.TextWidth(text)) / 2.0) + plotLeft;
}

std::string CompositionCaption(pd::TCUnits units, const std::string& name) {
    switch (units) {
        case pd::cuMolPercents:
            return "Мольная доля " + name + ", %";
        case pd::cuMolParts:
            return "Мольная доля " + name;
        case pd::cuMassPercents:
            return "Массовая доля " + name + ", %";
        case pd::cuMassParts:
            return "Массовая доля " + name;
    }
    return "Мольная доля " + name + ", %";
}

}  // namespace

void TPD2cDig::DrawTitle(platform::TBitmap& bitmap, platform::TColor paper) {
    platform::TCanvas& canvas = bitmap.Canvas();
    canvas.Brush() = platform::TBrush{paper, platform::bsSolid};
    canvas.Font() = DiagramFont(1, 10);
    canvas.TextOut(CentredLeft(canvas, title_, plotLeft_, plotWidth_),
                   plotTop_ - 2 * canvas.TextHeight(title_), title_);
}

void TPD2cDig::DrawCCaption(platform::TBitmap& bitmap, platform::TColor paper) {
    platform::TCanvas& canvas = bitmap.Canvas();
    canvas.Brush() = platform::TBrush{paper, platform::bsSolid};
    canvas.Font() = DiagramFont(1, 8);
    compCaption_ = CompositionCaption(cUnits_, substanceB_.Name());
    canvas.TextOut(CentredLeft(canvas, compCaption_, plotLeft_, plotWidth_),
                   plotTop_ + plotHeight_ + 2 * canvas.TextHeight(compCaption_), compCaption_);
}

}  // namespace pd2c
