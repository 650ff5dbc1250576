#include "app/VectorExport.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "app/VectorPainter.h"
#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace app {

namespace {

// The PDF's device units per inch: fine enough that rounding the page to them loses nothing a
// reader sees.
constexpr int PdfResolution = 1200;
// The SVG is laid out in hundredths of a millimetre, which its width and height name in mm.
constexpr int SvgUnitsPerMm = 100;
constexpr double MmPerInch = 25.4;

// On paper, the traced outline of a field stays within this of the fill's true edge.
constexpr double FillErrorMm = 0.1;

// The device scale at which a picture `logical` pixels wide, printed `widthMm` wide, is traced:
// a device pixel no wider than FillErrorMm, since a traced outline runs along the edges of the
// filled device pixels.
double TraceScale(QSize logical, double widthMm) {
    if (logical.isEmpty() || !(widthMm > 0)) {
        return 1.0;
    }
    const double mmPerPixel = widthMm / logical.width();
    return std::clamp(std::ceil(mmPerPixel / FillErrorMm), 1.0, platform::MaxDeviceScale);
}

// How wide the target will be on paper: the painter's device tells its dots per inch.
double TargetWidthMm(const QPainter& painter, const QRectF& target) {
    const QPaintDevice* device = painter.device();
    if (device == nullptr || device->logicalDpiX() <= 0) {
        return 0;
    }
    return target.width() * painter.worldTransform().m11() / device->logicalDpiX() * MmPerInch;
}

// The controls draw on a raster canvas whose pixels their drawing reads back (the fills), so
// the picture is rasterized while it is recorded, at the scale the fills are traced at.
template <class Dig>
platform::TRecording Record(Dig& dig, QSize logical, double traceScale) {
    platform::TRecording recording;
    if (logical.isEmpty()) {
        return recording;
    }
    platform::TBitmap picture;
    picture.SetLogicalSize(logical.width(), logical.height(), traceScale);
    picture.Canvas().SetRecording(&recording);
    // Paper is white in a document; a copy without paper leaves it out altogether.
    auto scene = dig.PictureScene();
    scene.Paper = platform::clWhite;
    dig.Render(picture.Canvas(), dig.MappingForSize(logical.width(), logical.height()), scene);
    picture.Canvas().SetRecording(nullptr);
    return recording;
}

// The recording scaled evenly into `target` and centred in it.
void PaintInto(const platform::TRecording& recording, QPainter& painter, const QRectF& target,
               QSize logical, bool transparent) {
    if (logical.isEmpty() || target.isEmpty()) {
        return;
    }
    const double scale =
        std::min(target.width() / logical.width(), target.height() / logical.height());
    painter.save();
    painter.translate(target.center().x() - scale * logical.width() / 2,
                      target.center().y() - scale * logical.height() / 2);
    painter.scale(scale, scale);
    PaintRecording(recording, painter, !transparent);
    painter.restore();
}

QString WriteSvg(const platform::TRecording& recording, QSize logical, QSizeF millimetres,
                 const QString& title, bool transparent, QIODevice& out) {
    const QSize units(static_cast<int>(std::lround(millimetres.width() * SvgUnitsPerMm)),
                      static_cast<int>(std::lround(millimetres.height() * SvgUnitsPerMm)));
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setTitle(title);
    svg.setDescription(QStringLiteral("pdview"));
    svg.setSize(units);
    svg.setResolution(static_cast<int>(std::lround(SvgUnitsPerMm * MmPerInch)));
    svg.setViewBox(QRect(QPoint(0, 0), units));
    QPainter painter;
    if (!painter.begin(&svg)) {
        return QStringLiteral("не удалось начать документ SVG");
    }
    PaintInto(recording, painter, QRectF(QPointF(0, 0), QSizeF(units)), logical, transparent);
    return painter.end() ? QString() : QStringLiteral("не удалось записать документ SVG");
}

QString WritePdf(const platform::TRecording& recording, QSize logical, QSizeF millimetres,
                 const QString& title, bool transparent, QIODevice& out) {
    QPdfWriter pdf(&out);
    pdf.setCreator(QStringLiteral("pdview"));
    pdf.setTitle(title);
    pdf.setResolution(PdfResolution);
    // A page size is named portrait; a wider page is that size turned.
    const bool landscape = millimetres.width() > millimetres.height();
    const QPageSize page(landscape ? millimetres.transposed() : millimetres, QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    if (!pdf.setPageLayout(QPageLayout(page,
                                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter))) {
        return QStringLiteral("страница PDF такого размера невозможна");
    }
    QPainter painter;
    if (!painter.begin(&pdf)) {
        return QStringLiteral("не удалось начать документ PDF");
    }
    const double unitsPerMm = PdfResolution / MmPerInch;
    PaintInto(recording, painter,
              QRectF(0, 0, millimetres.width() * unitsPerMm, millimetres.height() * unitsPerMm),
              logical, transparent);
    return painter.end() ? QString() : QStringLiteral("не удалось записать документ PDF");
}

template <class Dig>
QString Write(Dig& dig, QSize logical, QSizeF millimetres, TVectorFormat format, bool transparent,
              QIODevice& out) {
    if (logical.isEmpty() || millimetres.isEmpty()) {
        return QStringLiteral("нет рисунка");
    }
    const platform::TRecording recording =
        RecordPicture(dig, logical, TraceScale(logical, millimetres.width()));
    const QString title = QString::fromStdString(dig.Title());
    return format == TVectorFormat::Svg
               ? WriteSvg(recording, logical, millimetres, title, transparent, out)
               : WritePdf(recording, logical, millimetres, title, transparent, out);
}

}  // namespace

platform::TRecording RecordPicture(const pd2c::TPD2cDig& dig, QSize logical, double traceScale) {
    return Record(dig, logical, traceScale);
}

// A computation under way finishes from the picture it started on, as it would on the screen.
platform::TRecording RecordPicture(pd3c::TPD3cDig& dig, QSize logical, double traceScale) {
    dig.FinishIsotherms();
    return Record(dig, logical, traceScale);
}

void PaintVectorPicture(const pd2c::TPD2cDig& dig, QPainter& painter, const QRectF& target,
                        QSize logical, bool transparent) {
    PaintInto(RecordPicture(dig, logical, TraceScale(logical, TargetWidthMm(painter, target))),
              painter, target, logical, transparent);
}

void PaintVectorPicture(pd3c::TPD3cDig& dig, QPainter& painter, const QRectF& target, QSize logical,
                        bool transparent) {
    PaintInto(RecordPicture(dig, logical, TraceScale(logical, TargetWidthMm(painter, target))),
              painter, target, logical, transparent);
}

QString WriteVectorPicture(const pd2c::TPD2cDig& dig, QSize logical, QSizeF millimetres,
                           TVectorFormat format, bool transparent, QIODevice& out) {
    return Write(dig, logical, millimetres, format, transparent, out);
}

QString WriteVectorPicture(pd3c::TPD3cDig& dig, QSize logical, QSizeF millimetres,
                           TVectorFormat format, bool transparent, QIODevice& out) {
    return Write(dig, logical, millimetres, format, transparent, out);
}

}  // namespace app
