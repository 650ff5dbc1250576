#include "app/PictureExport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <functional>

#include "app/PictureOutput.h"
#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace app {

namespace {

// Pixels are 0x00BBGGRR: the bytes R, G, B, 0 in memory, which RGBX8888 reads in place.
QImage ImageOf(const platform::TBitmap& picture) {
    return QImage(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                  static_cast<qsizetype>(picture.Width()) * 4, QImage::Format_RGBX8888)
        .convertToFormat(QImage::Format_RGB32);
}

// Either control draws its picture for a mapping laid out at the asked size; the control on the
// screen keeps its own size and readouts.
template <class Dig>
QImage RenderAtSize(Dig& dig, QSize size) {
    if (size.isEmpty()) {
        return {};
    }
    platform::TBitmap picture(size.width(), size.height());
    dig.Render(picture.Canvas(), dig.MappingForSize(size.width(), size.height()),
               dig.PictureScene());
    return ImageOf(picture);
}

constexpr qreal PdfMarginMm = 10;
constexpr int PdfResolution = 300;

// The page the picture goes on: A4 inside the margins, landscape when the picture across the
// page's width fits its height that way, else portrait.
QPageLayout PageFor(const QImage& picture) {
    const QSizeF landscape = QPageSize(QPageSize::A4).size(QPageSize::Millimeter).transposed() -
                             QSizeF(2 * PdfMarginMm, 2 * PdfMarginMm);
    const bool fitsAcross =
        picture.height() * landscape.width() <= landscape.height() * picture.width();
    return QPageLayout(
        QPageSize(QPageSize::A4), fitsAcross ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(PdfMarginMm, PdfMarginMm, PdfMarginMm, PdfMarginMm), QPageLayout::Millimeter);
}

// The PDF document of the picture, or the reason it could not be made. The picture goes across
// the page's width; one too tall even for a portrait page is fitted to the height and centred.
QString EncodePdf(const QImage& picture, QIODevice& out) {
    QPdfWriter pdf(&out);
    pdf.setCreator(QStringLiteral("pdview"));
    pdf.setResolution(PdfResolution);
    pdf.setPageLayout(PageFor(picture));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        return QStringLiteral("не удалось начать документ PDF");
    }
    // Device units of the page's printable area.
    const QSizeF page(pdf.width(), pdf.height());
    const qreal scale = std::min(page.width() / picture.width(), page.height() / picture.height());
    const QSizeF drawn(picture.width() * scale, picture.height() * scale);
    painter.drawImage(QRectF(QPointF((page.width() - drawn.width()) / 2, 0), drawn), picture);
    painter.end();
    return {};
}

QString EncodePng(const QImage& picture, QIODevice& out) {
    QImageWriter writer(&out, "png");
    return writer.write(picture) ? QString() : writer.errorString();
}

}  // namespace

QImage RenderPicture(const pd2c::TPD2cDig& dig, QSize size) {
    return RenderAtSize(dig, size);
}

// A computation under way finishes from the picture it started on, as it would on the screen.
QImage RenderPicture(pd3c::TPD3cDig& dig, QSize size) {
    dig.FinishIsotherms();
    return RenderAtSize(dig, size);
}

// The encoders ignore a write that stops short, so they write into memory and WriteAll takes
// the bytes to the disk.
QString WritePicture(const QImage& picture, const QString& path) {
    if (picture.isNull()) {
        return QStringLiteral("нет рисунка");
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool pdf =
        QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0;
    if (const QString failure = pdf ? EncodePdf(picture, buffer) : EncodePng(picture, buffer);
        !failure.isEmpty()) {
        return failure;
    }
    buffer.close();

    return WriteWholeFile(bytes, path);
}

}  // namespace app
