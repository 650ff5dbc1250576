// Rectangles here exclude their right and bottom edges. With R the x of the triangle's
// bottom-right corner and Top the y of its apex, the values box ends at R and spans five text
// rows from Top; the coexisting-phases box starts one letter right of R, its rows counted from
// two rows above Top. Each shadow is two black strips offset by half a letter to the right and
// down.

#include "pd3c/Pd3cTables.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "pd3c/Pd3cLayers.h"
#include "platform/Format.h"
#include "platform/Rounding.h"
#include "platform/Utf8.h"

namespace pd3c {

namespace {

constexpr std::size_t MaxValueCharacters = 20;
constexpr std::size_t MaxPhaseLineCharacters = 29;

int Trunc(double v) {
    return platform::Trunc(v);
}

void SetUpTable(platform::TCanvas& canvas, const TTriangleMapping& mapping) {
    canvas.Font() = pd::DiagramFont(mapping.Tri.Width, 2, 8);
    canvas.Pen() = platform::TPen{platform::clBlack, 1, platform::pmCopy};
    canvas.Brush() = platform::TBrush{platform::clWhite, platform::bsSolid};
}

void WriteCut(platform::TCanvas& canvas, int x, int y, const std::string& text,
              std::size_t maxCharacters) {
    canvas.TextOut(x, y, platform::Utf8Prefix(text, maxCharacters));
}

// The row of text lines the coexisting-phases table starts at, counted from the apex's row.
int CoPhasesRow(const TReadoutTables& tables) {
    return tables.Legend ? tables.Areas : -2;
}

struct TCoPhasesBox {
    int R = 0;
    int Top = 0;
    int hw = 0;
    int hh = 0;
    int Row = 0;
    int X0 = 0;
    int Y0 = 0;
    int Width = 0;
};

TCoPhasesBox MeasureCoPhases(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                             const TReadoutTables& tables) {
    TCoPhasesBox b;
    b.R = mapping.Tri.Right();
    b.Top = mapping.Tri.Top;
    b.hw = canvas.TextWidth("H");
    b.hh = canvas.TextHeight("H");
    // The first record's name counts even when no area is in use.
    const auto measured = std::min<std::size_t>(static_cast<std::size_t>(std::max(tables.Areas, 1)),
                                                tables.AreaList.size());
    const int widest = pd::WidestName(canvas, tables.AreaList.first(measured));
    // Only measured: the box is at least as wide as this heading would need.
    b.Width = std::max(5 * b.hw + widest, canvas.TextWidth("Химическая структура:") + 2 * b.hw);
    b.Row = CoPhasesRow(tables);
    b.X0 = b.R + b.hw;
    b.Y0 = b.Top + b.Row * b.hh;
    return b;
}

}  // namespace

std::string TemperatureText(double t, pd::TTUnits units) {
    if (!std::isfinite(t)) {
        return "T: —";
    }
    switch (units) {
        case pd::tuK:
            return platform::Format("T: %.0fK", t);
        case pd::tuF:
            return platform::Format("T: %.0fF", t);
        case pd::tuC:
            break;
    }
    return platform::Format("T: %.0fC", t);
}

void DrawValuesTable(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                     const TReadoutTables& tables, const TValuesReading& reading) {
    SetUpTable(canvas, mapping);
    const int R = mapping.Tri.Right();
    const int top = mapping.Tri.Top;
    const int zw = canvas.TextWidth("0");
    const int zh = canvas.TextHeight("0");
    const bool percent = tables.CScale == 100;
    const int widestName = std::max({canvas.TextWidth(tables.NameA), canvas.TextWidth(tables.NameB),
                                     canvas.TextWidth(tables.NameC)});
    const int pad = (percent ? 6 : 7) * zw;
    const int w = std::max(widestName + pad, canvas.TextWidth("T: 0000C"));
    const int bw = w + 2 * zw;
    pd::DrawBox(canvas, {R - bw, top, R, top + 5 * zh}, {R, top + zh / 2, R + zw / 2, top + 5 * zh},
                {R - bw + zw / 2, top + 5 * zh, R + zw / 2, top + Trunc(5.5 * zh)});

    const int x = R - bw + zw;
    const int y = top + zh / 2;
    canvas.TextOut(x + pad, y, tables.NameA);
    canvas.TextOut(x + pad, y + zh, tables.NameB);
    canvas.TextOut(x + pad, y + 2 * zh, tables.NameC);
    const char* pattern = percent ? "%.3f" : "%.5f";
    const TComposition& c = reading.Contents;
    WriteCut(canvas, x, y, platform::Format(pattern, c.A), MaxValueCharacters);
    WriteCut(canvas, x, y + zh, platform::Format(pattern, c.B), MaxValueCharacters);
    WriteCut(canvas, x, y + 2 * zh, platform::Format(pattern, c.C), MaxValueCharacters);
    WriteCut(canvas, x, y + 3 * zh, TemperatureText(reading.T, tables.TUnits), MaxValueCharacters);
}

void DrawCoPhasesTable(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                       const TReadoutTables& tables, std::string_view areaName) {
    SetUpTable(canvas, mapping);
    const TCoPhasesBox b = MeasureCoPhases(canvas, mapping, tables);
    // Line k of the table's text, with its top at Top - 2hh + trunc(hh (r + k)).
    const auto line = [&](double k) { return b.Top - 2 * b.hh + Trunc(b.hh * (b.Row + k)); };
    const int shadowLeft = b.R + Trunc(1.5 * b.hw);
    const int boxBottom = b.Y0 + 8 * b.hh;
    pd::DrawBox(canvas, {b.X0, b.Y0, b.X0 + b.Width, boxBottom},
                {b.X0 + b.Width, line(2.5), shadowLeft + b.Width, line(10.5)},
                {shadowLeft, boxBottom, shadowLeft + b.Width, line(10.5)});

    const int x = b.R + 2 * b.hw;
    WriteCut(canvas, x, line(2.5), "Ph: " + std::string(areaName), MaxPhaseLineCharacters);
    // The ternary control does not work out the coexisting phases; their lines hold places.
    canvas.TextOut(x, line(3.5), "Chemical structure:");
    canvas.TextOut(x, line(4.5), "Ph1: ...");
    canvas.TextOut(x, line(5.5), "Ph2: ...");
    canvas.TextOut(x, line(6.5), "Phases ratio:");
    canvas.TextOut(x, line(7.5), "Ph1: ...");
    canvas.TextOut(x, line(8.5), "Ph2: ...");
}

void EraseCoPhasesTable(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                        const TReadoutTables& tables, platform::TColor paper, int controlWidth) {
    SetUpTable(canvas, mapping);
    const TCoPhasesBox b = MeasureCoPhases(canvas, mapping, tables);
    // The place becomes paper again, which a copy without paper leaves out as well.
    const int right = controlWidth - 1;
    const int bottom = b.Y0 + 9 * b.hh;
    canvas.Brush() = platform::TBrush{paper, platform::bsSolid};
    canvas.FillBackground({std::min(b.X0, right), std::min(b.Y0, bottom), std::max(b.X0, right),
                           std::max(b.Y0, bottom)});
    canvas.Pen() = platform::TPen{platform::clBlack, 1, platform::pmCopy};
    canvas.Brush().Color = platform::clWhite;
}

}  // namespace pd3c
