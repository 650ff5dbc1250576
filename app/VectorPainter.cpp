#include "app/VectorPainter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <set>
#include <variant>

#include "platform/Recording.h"

namespace app {

namespace {

template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};

QColor ColorOf(platform::TColor color) {
    return QColor(platform::GetRValue(color), platform::GetGValue(color),
                  platform::GetBValue(color));
}

QPolygonF PolygonOf(const std::vector<platform::TPointF>& points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const platform::TPointF& p : points) {
        polygon.append(QPointF(p.X, p.Y));
    }
    return polygon;
}

// The raster's square pen leaves square ends and full corners.
QPen PenOf(platform::TColor color, double width) {
    return QPen(ColorOf(color), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void Paint(QPainter& painter, const platform::TStrokeOp& stroke) {
    painter.setPen(PenOf(stroke.Color, stroke.Width));
    painter.setBrush(Qt::NoBrush);
    const QPolygonF points = PolygonOf(stroke.Points);
    if (stroke.Closed) {
        painter.drawPolygon(points);
    } else {
        painter.drawPolyline(points);
    }
}

void Paint(QPainter& painter, const platform::TFillOp& fill) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const platform::TRing& ring : fill.Rings) {
        path.addPolygon(PolygonOf(ring));
        path.closeSubpath();
    }
    painter.fillPath(path, ColorOf(fill.Color));
}

void Paint(QPainter& painter, const platform::TEllipseOp& ellipse) {
    const QRectF box(QPointF(ellipse.TopLeft.X, ellipse.TopLeft.Y),
                     QPointF(ellipse.BottomRight.X, ellipse.BottomRight.Y));
    if (ellipse.PenWidth > 0) {
        painter.setPen(PenOf(ellipse.Color, ellipse.PenWidth));
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColorOf(ellipse.Color));
    }
    painter.drawEllipse(box);
}

// The raster advances each glyph by its hinted width in whole pixels and never kerns; the
// document's text keeps the face's own widths.
void Paint(QPainter& painter, const platform::TTextOp& text, bool cell) {
    const QString words = QString::fromStdString(text.Text);
    if (cell) {
        painter.fillRect(QRectF(text.At.X, text.At.Y, text.Advance, text.Ascent + text.Descent),
                         ColorOf(text.CellColor));
    }
    QFont font(text.Family.empty() ? QString::fromStdString(text.Font.Name)
                                   : QString::fromStdString(text.Family));
    font.setPixelSize(std::max(1, text.Em));
    font.setBold(text.Font.Bold);
    font.setItalic(text.Font.Italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    painter.setPen(ColorOf(text.Font.Color));
    painter.save();
    painter.translate(text.At.X, text.At.Y + text.Ascent);
    // The text is stretched to end where the raster's does. Letter spacing would do the same in
    // a PDF, but an SVG writer cuts spaced text into words that SVG renderers then set apart.
    const qreal natural = QFontMetricsF(font).horizontalAdvance(words);
    if (natural > 0 && text.Advance > 0) {
        painter.scale(text.Advance / natural, 1.0);
    }
    painter.drawText(QPointF(0, 0), words);
    painter.restore();
}

void Paint(QPainter& painter, const platform::TImageOp& image) {
    // Pixels are 0x00BBGGRR: the bytes R, G, B, 0 in memory, which RGBX8888 reads in place.
    const QImage pixels(reinterpret_cast<const uchar*>(image.Pixels.data()), image.Width,
                        image.Height, static_cast<qsizetype>(image.Width) * 4,
                        QImage::Format_RGBX8888);
    const QRectF box(QPointF(image.TopLeft.X, image.TopLeft.Y),
                     QPointF(image.BottomRight.X, image.BottomRight.Y));
    painter.drawImage(box, pixels.convertToFormat(QImage::Format_RGB32));
}

}  // namespace

void PaintRecording(const platform::TRecording& recording, QPainter& painter, bool paper) {
    // Labels are set on cells of the paper's colour so that they read clearly on the paper;
    // without paper those cells go with it.
    std::set<platform::TColor> paperColors;
    for (const platform::TRecordedOp& op : recording.Ops()) {
        if (const auto* fill = std::get_if<platform::TFillOp>(&op); fill && fill->Paper) {
            paperColors.insert(fill->Color);
        }
    }
    painter.save();
    // Sampled pixels stay blocks, as the raster's nearest-neighbour stretch draws them.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const platform::TRecordedOp& op : recording.Ops()) {
        std::visit(Overloaded{[&](const platform::TFillOp& fill) {
                                  if (paper || !fill.Paper) {
                                      Paint(painter, fill);
                                  }
                              },
                              [&](const platform::TTextOp& text) {
                                  Paint(painter, text,
                                        text.CellFilled &&
                                            (paper || paperColors.count(text.CellColor) == 0));
                              },
                              [&](const auto& shape) { Paint(painter, shape); }},
                   op);
    }
    painter.restore();
}

}  // namespace app
