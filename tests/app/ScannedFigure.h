#pragma once

// The shipped binary diagram as a figure of a paper that the user scanned: the tests of tracing
// from a background picture work on it.

#include <QImage>
#include <QTransform>
#include <utility>
#include <variant>

#include "app/PictureExport.h"
#include "data/DiagramApply.h"
#include "data/DiagramFile.h"
#include "pd2c/PD2cDig.h"

namespace app_test {

// The shipped diagram's picture that stands for a printed figure, and how it is scanned.
constexpr QSize FigureSize(900, 700);
constexpr double ScanAngle = 1.5;
constexpr double ScanScale = 1.25;

inline pddata::TBinaryDiagram ShippedDiagram() {
    return std::get<pddata::TBinaryDiagram>(
        pddata::ReadDiagramFile(PD_DATA_DIR "/SiO2-Al2O3.json"));
}

// A control showing `diagram`, painted at `size`, for pictures and readouts.
class TShownDiagram {
  public:
    TShownDiagram(const pddata::TBinaryDiagram& diagram, QSize size) {
        pddata::Apply(diagram, dig_);
        dig_.SetSize(size.width(), size.height());
        dig_.Update();
    }
    pd2c::TPD2cDig& Dig() { return dig_; }

  private:
    pd2c::TPD2cDig dig_;
};

// The figure as a scanner would give it, and where a diagram value lies on it.
struct TScan {
    QImage Picture;
    pd2c::TPlotMapping FigureMapping;
    QTransform FigureToScan;

    QPointF At(double c, double t) const {
        // The control draws a value on the pixel whose square holds FullX, FullY; its centre
        // is half a pixel further on.
        return FigureToScan.map(
            QPointF(FigureMapping.FullX(c) + 0.5, FigureMapping.FullY(t) + 0.5));
    }
};

// A figure turned by ScanAngle and enlarged by `scale` as a scanner gives it, and the map from the
// figure's pixels to the scan's.
struct TTurnedFigure {
    QImage Picture;
    QTransform FigureToScan;
};

inline TTurnedFigure TurnedFigure(const QImage& figure, double scale) {
    QTransform turn;
    turn.rotate(ScanAngle);
    turn.scale(scale, scale);
    // What the turn uncovers is the paper's.
    return {.Picture = figure.convertToFormat(QImage::Format_RGB32)
                           .transformed(turn, Qt::SmoothTransformation),
            .FigureToScan = QImage::trueMatrix(turn, figure.width(), figure.height())};
}

inline TScan ScanOf(const pddata::TBinaryDiagram& diagram) {
    TShownDiagram shown(diagram, FigureSize);
    // The figure without the legend beside it, as one would scan a figure of a paper.
    const pd2c::TPlotMapping mapping =
        shown.Dig().MappingForSize(FigureSize.width(), FigureSize.height());
    const QImage figure = app::RenderPicture(shown.Dig(), FigureSize)
                              .copy(0, 0, mapping.Plot.Right() + 25, FigureSize.height());
    TTurnedFigure turned = TurnedFigure(figure, ScanScale);
    TScan scan;
    scan.FigureMapping = mapping;
    scan.FigureToScan = turned.FigureToScan;
    scan.Picture = std::move(turned.Picture);
    return scan;
}

}  // namespace app_test
