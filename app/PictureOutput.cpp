/*
 * Turns a picture's size description into files and clipboard data. The Output… functions work out
 * a TPictureOutput: the logical layout size, the scale to device pixels and the size on paper.
 * PictureSourceOf wraps either diagram control in three callbacks. SavePicture picks the format by
 * suffix, Encode renders into memory, and only a finished encoding reaches WriteWholeFile, which
 * writes through a QSaveFile. PictureMimeData builds clipboard data from the same source.
 */
#include "app/PictureOutput.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QMimeData>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

#include "app/PictureExport.h"
#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"

namespace app {

namespace {

constexpr double MillimetresPerInch = 25.4;

int Rounded(double value) {
    return static_cast<int>(std::lround(value));
}

QSizeF MillimetresAt(QSizeF pixels, double dpi) {
    return pixels * (MillimetresPerInch / dpi);
}

template <class Dig>
TPictureSource SourceOver(Dig& dig) {
    // The lambdas hold `dig` by reference, so the source must not outlive the control; the type of
    // Dig selects the matching RenderPicture and vector overloads.
    return {
        [&dig](QSize logical, double scale, bool transparent) {
            return RenderPicture(dig, logical, scale, transparent);
        },
        [&dig](QPainter& painter, const QRectF& target, QSize logical, bool transparent) {
            PaintVectorPicture(dig, painter, target, logical, transparent);
        },
        [&dig](QSize logical, QSizeF millimetres, TVectorFormat format, bool transparent,
               QIODevice& out) {
            return WriteVectorPicture(dig, logical, millimetres, format, transparent, out);
        },
    };
}

QString EncodePng(const QImage& picture, int dpi, QIODevice& out) {
    QImage stated = picture;
    // At 300 dpi this is 300 * 1000 / 25.4 = 11811.02, stored as 11811 dots per metre.
    const int dotsPerMetre = Rounded(dpi * 1000 / MillimetresPerInch);
    stated.setDotsPerMeterX(dotsPerMetre);
    stated.setDotsPerMeterY(dotsPerMetre);
    QImageWriter writer(&out, "png");
    return writer.write(stated) ? QString() : writer.errorString();
}

// The encoders ignore a write that stops short, so they write into memory and WriteWholeFile
// takes the bytes to the disk.
QString Encode(const TPictureSource& source, const TPictureOutput& output, TPictureFormat format,
               QIODevice& out) {
    // Checked before any format, so SVG and PDF refuse an empty layout too.
    if (output.Logical.isEmpty()) {
        return QStringLiteral("нет рисунка");
    }
    // SVG and PDF are drawn to the paper size in Millimetres; the pixel limit below applies only
    // to PNG.
    if (format != TPictureFormat::Png) {
        return source.Document(
            output.Logical, output.Millimetres,
            format == TPictureFormat::Svg ? TVectorFormat::Svg : TVectorFormat::Pdf,
            output.Transparent, out);
    }
    const QSize pixels = output.Pixels();
    // Checked before rendering, so an oversized image is never allocated: 20000 × 100 is refused
    // for its width.
    if (std::max(pixels.width(), pixels.height()) > MaxPictureSide) {
        return QStringLiteral("рисунок %1 × %2 точек слишком велик (не более %3 точек по стороне)")
            .arg(pixels.width())
            .arg(pixels.height())
            .arg(MaxPictureSide);
    }
    const QImage picture = source.Raster(output.Logical, output.Scale, output.Transparent);
    // Raster can still come back null, and encoding a null image would fail with a less telling
    // reason.
    if (picture.isNull()) {
        return QStringLiteral("нет рисунка");
    }
    return EncodePng(picture, output.Dpi, out);
}

// Writes all of `bytes`. A write that stops short (the disk filled up) is tried again for the
// rest, which then fails with the system's reason.
QString WriteAll(QFileDevice& file, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        // A zero or negative count means nothing more can be written, and the device's error
        // string gives the reason.
        if (count <= 0) {
            return file.errorString();
        }
        written += static_cast<qsizetype>(count);
    }
    // The data counts as written only once buffered bytes are flushed.
    return file.flush() ? QString() : file.errorString();
}

}  // namespace

std::optional<TPictureFormat> PictureFormatOf(const QString& path) {
    // QFileInfo takes the text after the last dot, so "a.tar.PNG" gives "png", and a name without
    // a dot gives an empty suffix and nullopt.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) {
        return TPictureFormat::Png;
    }
    if (suffix == QLatin1String("svg")) {
        return TPictureFormat::Svg;
    }
    if (suffix == QLatin1String("pdf")) {
        return TPictureFormat::Pdf;
    }
    return std::nullopt;
}

QSize TPictureOutput::Pixels() const {
    // std::lround rounds halves away from zero: 401 logical pixels at scale 1.5 give 601.5, stored
    // as 602.
    return {Rounded(Logical.width() * Scale), Rounded(Logical.height() * Scale)};
}

TPictureOutput OutputInPixels(QSize window, QSize pixels, int dpi, bool transparent) {
    // With an empty window or pixel size the asked pixels are taken as the layout at scale 1; the
    // paper size is the asked pixels at the DPI in either case.
    TPictureOutput output{pixels, 1, MillimetresAt(pixels, dpi), dpi, transparent};
    if (!window.isEmpty() && !pixels.isEmpty()) {
        // Window 800 × 600 asked at 1600 × 1000: scale 2, logical 800 × 500, and Pixels() gives
        // back 1600 × 1000. The std::max keeps a very flat request at least one logical pixel
        // high.
        output.Scale = static_cast<double>(pixels.width()) / window.width();
        output.Logical =
            QSize(window.width(), std::max(1, Rounded(pixels.height() / output.Scale)));
    }
    return output;
}

TPictureOutput OutputAtDpi(QSize logical, int dpi, bool transparent) {
    // 960 logical pixels at 300 dpi: scale 3.125, a PNG 3000 pixels wide, 254 mm on paper.
    return {logical, static_cast<double>(dpi) / ScreenDpi, MillimetresAt(logical, ScreenDpi), dpi,
            transparent};
}

TPictureOutput OutputInMillimetres(QSizeF millimetres, int dpi, bool transparent) {
    // 100 mm comes to 377.95 logical pixels, rounded to 378.
    const QSizeF logical = millimetres * (ScreenDpi / MillimetresPerInch);
    TPictureOutput output = OutputAtDpi(
        QSize(std::max(1, Rounded(logical.width())), std::max(1, Rounded(logical.height()))), dpi,
        transparent);
    // The asked millimetres are kept rather than those of the rounded layout, so documents come
    // out at exactly the asked size.
    output.Millimetres = millimetres;
    return output;
}

TPictureSource PictureSourceOf(const pd2c::TPD2cDig& dig) {
    return SourceOver(dig);
}

TPictureSource PictureSourceOf(pd3c::TPD3cDig& dig) {
    return SourceOver(dig);
}

QString SavePicture(const TPictureSource& source, const TPictureOutput& output,
                    const QString& path) {
    const std::optional<TPictureFormat> format = PictureFormatOf(path);
    // Refused before anything is encoded or any file is touched.
    if (!format) {
        return QStringLiteral("рисунок сохраняется в формате PNG, SVG или PDF");
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding returns before the disk is touched, so the existing file stays as it was.
    if (const QString failure = Encode(source, output, *format, buffer); !failure.isEmpty()) {
        return failure;
    }
    buffer.close();
    return WriteWholeFile(bytes, path);
}

std::unique_ptr<QMimeData> PictureMimeData(const TPictureSource& source, QSize window) {
    auto data = std::make_unique<QMimeData>();
    // An empty window gives data holding no format.
    if (window.isEmpty()) {
        return data;
    }
    // Drawn on white at scale 1, so the clipboard gets the picture as it appears in the window.
    const QImage picture = source.Raster(window, 1, false);
    data->setImageData(picture);
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    // The PNG and SVG forms are each added only when their encoding succeeds; one that fails is
    // left out of the data.
    if (EncodePng(picture, ScreenDpi, pngBuffer).isEmpty()) {
        data->setData(QStringLiteral("image/png"), png);
    }
    QByteArray svg;
    QBuffer svgBuffer(&svg);
    svgBuffer.open(QIODevice::WriteOnly);
    if (source
            .Document(window, MillimetresAt(window, ScreenDpi), TVectorFormat::Svg, false,
                      svgBuffer)
            .isEmpty()) {
        data->setData(QStringLiteral("image/svg+xml"), svg);
    }
    return data;
}

QString WriteWholeFile(const QByteArray& bytes, const QString& path) {
    QSaveFile file(path);
    // QSaveFile writes into a temporary file beside `path`; `path` itself is untouched until
    // commit.
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    // Without a commit the temporary file goes with `file`.
    if (const QString failure = WriteAll(file, bytes); !failure.isEmpty()) {
        return failure;
    }
    // Commit renames the temporary file over `path`; if it fails, the old file remains.
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

}  // namespace app
