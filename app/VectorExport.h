#pragma once

#include <QIODevice>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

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

}  // namespace app
