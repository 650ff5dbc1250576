// The title above the plot and the caption under the composition axis. Both are centred on the
// plot, not clipped, and grow with the plot's width, as every text of the diagram does.

#include <algorithm>
#include <cmath>
#include <string>

#include "pd2c/PD2cLayers.h"
#include "platform/Canvas.h"
#include "platform/Rounding.h"

namespace pd2c {

namespace {

int CentredLeft(const platform::TCanvas& canvas, const std::string& text, int plotLeft,
                int plotWidth) {
    // Centres the text on the plot: half the spare width, rounded, then shifted by plotLeft. With
    // plot width 260, text width 60 and plotLeft 40, that gives 100 + 40 = 140. A text wider than
    // the plot gets a negative offset and starts left of the plot.
    return platform::RoundEven((plotWidth - canvas.TextWidth(text)) / 2.0) + plotLeft;
}

}  // namespace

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
    // Reached only for a units value outside the four cases above; it falls back to the
    // mole-percent wording.
    return "Мольная доля " + name + ", %";
}

void DrawTitle(platform::TCanvas& canvas, const TPlotMapping& mapping, const std::string& title,
               platform::TColor paper) {
    const TPlotRect& plot = mapping.Plot;
    // The solid paper brush paints the text's background in the paper colour.
    canvas.Brush() = platform::TBrush{paper, platform::bsSolid};
    canvas.Font() = pd::DiagramFont(plot.Width, 1, 10);
    // The title's top sits two title heights above the plot's top edge.
    canvas.TextOut(CentredLeft(canvas, title, plot.Left, plot.Width),
                   plot.Top - 2 * canvas.TextHeight(title), title);
}

void DrawCCaption(platform::TCanvas& canvas, const TPlotMapping& mapping, pd::TCUnits units,
                  const std::string& nameOfB, platform::TColor paper) {
    const TPlotRect& plot = mapping.Plot;
    canvas.Brush() = platform::TBrush{paper, platform::bsSolid};
    canvas.Font() = pd::DiagramFont(plot.Width, 1, 8);
    const std::string caption = CompositionCaption(units, nameOfB);
    // The caption goes two caption heights below the plot's bottom edge.
    canvas.TextOut(CentredLeft(canvas, caption, plot.Left, plot.Width),
                   plot.Bottom() + 2 * canvas.TextHeight(caption), caption);
}

}  // namespace pd2c
