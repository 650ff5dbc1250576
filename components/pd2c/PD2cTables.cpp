// Rectangles here exclude their right and bottom edges. With R the plot's right edge, B its
// bottom edge, Tp its top, wH and hH the width and height of "H" in the table font and Wt the
// box width, both boxes start at X0 = R + 3wH and write their text at R + 4wH; the shadow is
// two black strips offset by about half a letter to the right and down.

#include <algorithm>
#include <string>

#include "pd2c/PD2cLayers.h"
#include "pd2c/PD2cTables.h"
#include "platform/Format.h"
#include "platform/Rounding.h"

namespace pd2c {

namespace {

// The table font and the measures every box is built from.
struct TTableMetrics {
    int R = 0;
    int B = 0;
    int Tp = 0;
    int wH = 0;
    int hH = 0;
    int X0 = 0;
    int BoxWidth = 0;  // Wt
};

int Trunc(double v) {
    return platform::Trunc(v);
}

TTableMetrics SetUpTable(platform::TCanvas& canvas, const TPlotMapping& mapping,
                         const TReadoutTables& tables) {
    canvas.Font() = pd::DiagramFont(mapping.Plot.Width, 2, 8);
    canvas.Pen() = platform::TPen{platform::clBlack, 1, platform::pmCopy};
    canvas.Brush() = platform::TBrush{platform::clWhite, platform::bsSolid};

    TTableMetrics m;
    m.R = mapping.Plot.Right();
    m.B = mapping.Plot.Bottom();
    m.Tp = mapping.Plot.Top;
    m.wH = canvas.TextWidth("H");
    m.hH = canvas.TextHeight("H");
    m.X0 = m.R + 3 * m.wH;
    // The first record's name counts even when no area is in use.
    const auto measured = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::max(tables.Areas, 1)), 0, tables.AreaList.size());
    m.BoxWidth = pd::WidestName(canvas, tables.AreaList.first(measured)) + 5 * m.wH;
    return m;
}

const char* UnitText(pd::TTUnits units) {
    switch (units) {
        case pd::tuK:
            return "K";
        case pd::tuF:
            return "F";
        case pd::tuC:
            break;
    }
    return "°C";
}

// Which row of text lines the coexisting-phases table starts at, counted from two rows above
// the plot's top.
int CoPhasesRow(const TReadoutTables& tables) {
    return tables.Legend ? tables.Areas : -2;
}

}  // namespace

void DrawValuesTable(platform::TCanvas& canvas, const TPlotMapping& mapping,
                     const TReadoutTables& tables, const pd::TFullDataPoint& point) {
    const TTableMetrics m = SetUpTable(canvas, mapping, tables);
    const int shadowLeft = m.R + Trunc(3.5 * m.wH);
    const int boxBottom = m.B + 2 * m.hH;
    const int shadowBottom = boxBottom + Trunc(0.5 * m.hH);
    const int textTop = boxBottom - Trunc(1.5 * m.hH);
    pd::DrawBox(canvas, {m.X0, m.B, m.X0 + m.BoxWidth, boxBottom},
                {m.X0 + m.BoxWidth, textTop, shadowLeft + m.BoxWidth, shadowBottom},
                {shadowLeft, boxBottom, shadowLeft + m.BoxWidth, shadowBottom});

    constexpr std::size_t kMaxCompositionText = 18;
    const std::string composition =
        platform::Format(tables.CScale == 100 ? "%.1f" : "%.3f", point.A)
            .substr(0, kMaxCompositionText);
    const std::string text = std::string(tables.NameOfB) + ": " + composition +
                             "; T: " + platform::Format("%.2f", point.T) + " " +
                             UnitText(tables.TUnits);
    canvas.TextOut(m.R + 4 * m.wH, textTop, text);
}

void DrawCoPhasesTable(platform::TCanvas& canvas, const TPlotMapping& mapping,
                       const TReadoutTables& tables, const pd::TFullDataPoint& point) {
    const TTableMetrics m = SetUpTable(canvas, mapping, tables);
    const std::string phase1 = point.Phase1Name.empty() ? "Фаза 1" : point.Phase1Name;
    const std::string phase2 = point.Phase2Name.empty() ? "Фаза 2" : point.Phase2Name;
    const std::string heading = "Химический состав:";
    const std::string compositions = phase1 + ": " + platform::Format("%.2f", point.Phase1Value) +
                                     "; " + phase2 + ": " +
                                     platform::Format("%.2f ", point.Phase2Value);
    const std::string shares = phase1 + ": " + platform::Format("%.2f", point.Phase1Ratio) + "; " +
                               phase2 + ": " + platform::Format("%.2f", point.Phase2Ratio);
    // Wide enough for the phases' names.
    const int width =
        std::max({m.BoxWidth, canvas.TextWidth(heading) + 2 * m.wH,
                  canvas.TextWidth(compositions) + 2 * m.wH, canvas.TextWidth(shares) + 2 * m.wH});
    const int r = CoPhasesRow(tables);
    // Row k of the table's text lines, with its top at Tp - 2hH + trunc(hH (r + k)).
    const auto row = [&](double k) { return m.Tp - 2 * m.hH + Trunc(m.hH * (r + k)); };
    const int boxTop = m.Tp + r * m.hH;
    const int boxBottom = boxTop + 5 * m.hH;
    const int shadowLeft = m.R + Trunc(3.5 * m.wH);
    pd::DrawBox(canvas, {m.X0, boxTop, m.X0 + width, boxBottom},
                {m.X0 + width, row(2.5), shadowLeft + width, row(7.5)},
                {shadowLeft, boxBottom, shadowLeft + width, row(7.5)});

    const int x = m.R + 4 * m.wH;
    canvas.TextOut(x, row(2.5), heading);
    canvas.TextOut(x, row(3.5), compositions);
    canvas.TextOut(x, row(4.5), "Соотношение фаз:");
    canvas.TextOut(x, row(5.5), shares);
}

void EraseCoPhasesTable(platform::TCanvas& canvas, const TPlotMapping& mapping,
                        const TReadoutTables& tables, platform::TColor paper, int controlWidth) {
    const TTableMetrics m = SetUpTable(canvas, mapping, tables);
    const int r = CoPhasesRow(tables);
    canvas.Brush() = platform::TBrush{paper, platform::bsSolid};
    canvas.FillRect({m.X0, m.Tp + r * m.hH, controlWidth - 1, m.Tp - 2 * m.hH + (r + 8) * m.hH});
}

}  // namespace pd2c
