#pragma once

#include <QIODevice>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include "platform/Recording.h"

namespace pd2c {
class TPD2cDig;
}
namespace pd3c {
class TPD3cDig;
}

namespace app {

enum class TVectorFormat { Svg, Pdf };

// Paints the diagram's picture, laid out at `logical` size, as vector drawing into `target`
// (any QPainter: SVG generator, PDF writer, printer) filling `target` at the logical picture's
// proportions. Transparent leaves out the paper.
void PaintVectorPicture(const pd2c::TPD2cDig& dig, QPainter& painter, const QRectF& target,
                        QSize logical, bool transparent);
void PaintVectorPicture(pd3c::TPD3cDig& dig, QPainter& painter, const QRectF& target, QSize logical,
                        bool transparent);
// An SVG or PDF document of the picture, `millimetres` wide and high (the page of a PDF is that
// size), into `out`. Returns the reason of a failure, empty on success.
QString WriteVectorPicture(const pd2c::TPD2cDig& dig, QSize logical, QSizeF millimetres,
                           TVectorFormat format, bool transparent, QIODevice& out);
QString WriteVectorPicture(pd3c::TPD3cDig& dig, QSize logical, QSizeF millimetres,
                           TVectorFormat format, bool transparent, QIODevice& out);

// The drawing of the picture that the functions above paint: the control's render at `logical`
// size, recorded (the picture RenderPicture rasterizes for the same size). Empty for an empty
// size. The ternary diagram's isotherms are finished first, as for RenderPicture. The fills are
// traced on device pixels of `traceScale` per logical pixel (the functions above choose it so
// that a traced edge stays within 0.1 mm of the fill's on paper).
platform::TRecording RecordPicture(const pd2c::TPD2cDig& dig, QSize logical,
                                   double traceScale = 1.0);
platform::TRecording RecordPicture(pd3c::TPD3cDig& dig, QSize logical, double traceScale = 1.0);

}  // namespace app
