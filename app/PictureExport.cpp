#include "app/PictureExport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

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

// Either control draws its picture for a mapping laid out at the asked size, on `paper` (the
// screen's paper when none); the control on the screen keeps its own size and readouts.
template <class Dig>
platform::TBitmap PictureOf(Dig& dig, QSize logical, double scale,
                            std::optional<platform::TColor> paper) {
    platform::TBitmap picture;
    picture.SetLogicalSize(logical.width(), logical.height(), scale);
    auto scene = dig.PictureScene();
    if (paper) {
        scene.Paper = *paper;
    }
    dig.Render(picture.Canvas(), dig.MappingForSize(logical.width(), logical.height()), scene);
    return picture;
}

// Two papers for the transparent picture: far apart in every channel, neither of them black
// (the black of boundaries and text must stay ink), nor a colour of the area palette.
constexpr platform::TColor LightPaper = platform::clWhite;
constexpr platform::TColor DarkPaper = static_cast<platform::TColor>(0x00303030);

// The picture drawn on two papers tells, pixel by pixel, how much of the paper shows through:
// a pixel drawn as a = alpha over colour f reads a * f + (1 - a) * paper on either paper, so the
// difference of the two readings is (1 - a) times the papers' difference. Anti-aliased glyph
// edges over the paper come out as ink of partial alpha, exactly as they were blended.
QImage SolveAlpha(const platform::TBitmap& onLight, const platform::TBitmap& onDark) {
    const std::uint32_t light = platform::ColorToRGB(LightPaper);
    const std::uint32_t dark = platform::ColorToRGB(DarkPaper);
    QImage image(onLight.Width(), onLight.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < onLight.Height(); ++y) {
        const std::uint32_t* a = onLight.ScanLine(y);
        const std::uint32_t* b = onDark.ScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < onLight.Width(); ++x) {
            if (a[x] == b[x]) {
                out[x] = qRgb(platform::GetRValue(static_cast<platform::TColor>(a[x])),
                              platform::GetGValue(static_cast<platform::TColor>(a[x])),
                              platform::GetBValue(static_cast<platform::TColor>(a[x])));
                continue;
            }
            double shown = 0;  // the paper's share, summed over the channels
            double span = 0;
            for (const int shift : {0, 8, 16}) {
                shown += static_cast<double>((a[x] >> shift) & 0xFF) -
                         static_cast<double>((b[x] >> shift) & 0xFF);
                span += static_cast<double>((light >> shift) & 0xFF) -
                        static_cast<double>((dark >> shift) & 0xFF);
            }
            const double alpha = std::clamp(1.0 - shown / span, 0.0, 1.0);
            const int alpha8 = static_cast<int>(std::lround(alpha * 255));
            if (alpha8 == 0) {
                out[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            // The ink, from both readings: (a + b - (1 - alpha) (light + dark)) / (2 alpha).
            int channel[3];
            for (int k = 0; k < 3; ++k) {
                const int shift = 8 * k;
                const double sum =
                    static_cast<double>(((a[x] >> shift) & 0xFF) + ((b[x] >> shift) & 0xFF)) -
                    (1 - alpha) *
                        static_cast<double>(((light >> shift) & 0xFF) + ((dark >> shift) & 0xFF));
                channel[k] = static_cast<int>(std::clamp(std::lround(sum / (2 * alpha)), 0L, 255L));
            }
            out[x] = qRgba(channel[0], channel[1], channel[2], alpha8);
        }
    }
    return image;
}

template <class Dig>
QImage RenderScaled(Dig& dig, QSize logical, double scale, bool transparent) {
    if (logical.isEmpty()) {
        return {};
    }
    if (!transparent) {
        return ImageOf(PictureOf(dig, logical, scale, LightPaper));
    }
    return SolveAlpha(PictureOf(dig, logical, scale, LightPaper),
                      PictureOf(dig, logical, scale, DarkPaper));
}

template <class Dig>
QImage RenderAtSize(Dig& dig, QSize size) {
    if (size.isEmpty()) {
        return {};
    }
    return ImageOf(PictureOf(dig, size, 1.0, std::nullopt));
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

QImage RenderPicture(const pd2c::TPD2cDig& dig, QSize logical, double scale, bool transparent) {
    return RenderScaled(dig, logical, scale, transparent);
}

QImage RenderPicture(pd3c::TPD3cDig& dig, QSize logical, double scale, bool transparent) {
    dig.FinishIsotherms();
    return RenderScaled(dig, logical, scale, transparent);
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
