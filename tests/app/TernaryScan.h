#pragma once

// The shipped ternary sample as a figure of a paper that the user scanned: the tests of tracing a
// ternary diagram from a background picture work on it.

#include <QImage>
#include <QTransform>
#include <algorithm>
#include <variant>

#include "app/PictureExport.h"
#include "data/DiagramApply.h"
#include "data/DiagramFile.h"
#include "pd3c/Pd3cdig.h"

namespace app_test {

// The sample's picture that stands for a printed figure, and how it is scanned.
constexpr QSize TernaryFigureSize(760, 640);
constexpr double TernaryScanAngle = 1.5;
constexpr double TernaryScanScale = 1.3;

inline pddata::TTernaryDiagram TernarySample() {
    return std::get<pddata::TTernaryDiagram>(
        pddata::ReadDiagramFile(PD_DATA_DIR "/ternary-sample.json"));
}

// A control showing `diagram` in the diagram's own basis, painted at `size`, for pictures and
// readouts.
class TShownTernary {
  public:
    TShownTernary(const pddata::TTernaryDiagram& diagram, QSize size) {
        pddata::Apply(diagram, dig_);
        dig_.SetSize(size.width(), size.height());
        dig_.Update();
    }
    pd3c::TPD3cDig& Dig() { return dig_; }

  private:
    pd3c::TPD3cDig dig_;
};

// The figure as a scanner would give it, and where a composition lies on it.
struct TTernaryScan {
    QImage Picture;
    pd3c::TTriangleMapping FigureMapping;
    QTransform FigureToScan;

    // (a, b): the contents of A and B, percent of the sample's basis.
    QPointF At(double a, double b) const {
        // The control draws a curve's point p on the pixel round(p); the centre of that pixel is
        // half a pixel further on.
        const pd3c::TPixelPoint p = FigureMapping.FullPoint(a, b);
        return FigureToScan.map(QPointF(p.X + 0.5, p.Y + 0.5));
    }
};

// The full picture as the control draws it (fields, boundaries, the measured points, the
// triangle with its scales and the components' names) without the legend, as one would scan a
// figure of a paper; turned and enlarged.
inline TTernaryScan TernaryScanOf(pddata::TTernaryDiagram diagram) {
    diagram.Display.Legend = false;
    TShownTernary shown(diagram, TernaryFigureSize);
    const pd3c::TTriangleMapping mapping =
        shown.Dig().MappingForSize(TernaryFigureSize.width(), TernaryFigureSize.height());
    // The right corner's name stands out a little beyond the triangle.
    const int width = std::min(TernaryFigureSize.width(), mapping.Tri.Right() + 20);
    const QImage figure = app::RenderPicture(shown.Dig(), TernaryFigureSize)
                              .copy(0, 0, width, TernaryFigureSize.height());
    QTransform turn;
    turn.rotate(TernaryScanAngle);
    turn.scale(TernaryScanScale, TernaryScanScale);
    TTernaryScan scan;
    scan.FigureMapping = mapping;
    scan.FigureToScan = QImage::trueMatrix(turn, figure.width(), figure.height());
    scan.Picture =
        figure.convertToFormat(QImage::Format_RGB32).transformed(turn, Qt::SmoothTransformation);
    return scan;
}

}  // namespace app_test
