#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/VectorExport.h"

class QMimeData;

namespace pd2c {
class TPD2cDig;
}
namespace pd3c {
class TPD3cDig;
}

namespace app {

enum class TPictureFormat { Png, Svg, Pdf };

// The format a file's name asks for by its suffix, in any case; nullopt for any other.
std::optional<TPictureFormat> PictureFormatOf(const QString& path);

constexpr int ScreenDpi = 96;
constexpr int MinDpi = 72;
constexpr int MaxDpi = 2400;
// A PNG longer than this on a side is refused rather than risking the memory it takes.
constexpr int MaxPictureSide = 16384;

// How a saved picture is made: laid out as a control of `Logical` size, drawn at `Scale`
// pixels per logical pixel in a PNG (whose header states `Dpi`), and `Millimetres` wide and high
// as SVG or PDF.
//
// A size asked in pixels keeps the layout of the diagram in the window, so that text keeps the
// proportion to the picture that it has on the screen: scale = asked width / window width,
// logical = asked size / scale (the window's width, and the height in the asked proportions);
// the PNG is round(logical * scale) pixels, exactly the asked size when the window's
// proportions are kept; as a document the pixels are taken at the DPI.
//
// A size asked on paper (centimetres or millimetres), or a logical size at a DPI, lays the
// picture out at 96 logical pixels per inch and draws it at scale = DPI / 96: a 10-point label
// is 10 points on paper at any DPI, and the DPI only sets how finely a PNG resolves it.
struct TPictureOutput {
    QSize Logical;
    double Scale = 1;
    QSizeF Millimetres;
    int Dpi = ScreenDpi;
    bool Transparent = false;

    // The PNG's size: round(Logical * Scale).
    QSize Pixels() const;
    bool operator==(const TPictureOutput&) const = default;
};

TPictureOutput OutputInPixels(QSize window, QSize pixels, int dpi, bool transparent);
TPictureOutput OutputAtDpi(QSize logical, int dpi, bool transparent);
TPictureOutput OutputInMillimetres(QSizeF millimetres, int dpi, bool transparent);

// What the picture output needs of a diagram of either kind: RenderPicture,
// PaintVectorPicture and WriteVectorPicture over the one control, which must outlive it.
struct TPictureSource {
    std::function<QImage(QSize logical, double scale, bool transparent)> Raster;
    std::function<void(QPainter& painter, const QRectF& target, QSize logical, bool transparent)>
        Paint;
    std::function<QString(QSize logical, QSizeF millimetres, TVectorFormat format, bool transparent,
                          QIODevice& out)>
        Document;
};

TPictureSource PictureSourceOf(const pd2c::TPD2cDig& dig);
TPictureSource PictureSourceOf(pd3c::TPD3cDig& dig);

// Writes the picture into `path` as PNG, SVG or PDF by its suffix, whole or not at all
// (WriteWholeFile). Returns the reason of a failure, empty on success.
QString SavePicture(const TPictureSource& source, const TPictureOutput& output,
                    const QString& path);

// The picture as the clipboard takes it: an image (PNG) and an SVG document
// ("image/svg+xml"), both laid out at `window` as the diagram is on the screen, on white paper.
std::unique_ptr<QMimeData> PictureMimeData(const TPictureSource& source, QSize window);

// Writes `bytes` to a temporary file in the folder of `path` and renames it over `path` at the
// end, so that a failure leaves whatever was there before. Returns the reason of a failure,
// empty on success.
QString WriteWholeFile(const QByteArray& bytes, const QString& path);

}  // namespace app
