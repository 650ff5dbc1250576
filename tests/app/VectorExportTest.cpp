#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/PictureExport.h"
#include "app/VectorExport.h"
#include "app/diagram/SiO2Al2O3.h"
#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"
#include "support/TernarySample.h"

namespace {

// The pictures' logical size, and the document's size that puts one logical pixel on one pixel
// of a rendering at 96 dots per inch.
constexpr QSize PictureSize(640, 480);
constexpr double DotsPerInch = 96;
const QSizeF Millimetres(PictureSize.width() * 25.4 / DotsPerInch,
                         PictureSize.height() * 25.4 / DotsPerInch);

// How a vector rendering agrees with the raster picture. Lines and letters are anti-aliased in
// the rendering and placed to a fraction of a pixel, so the two differ along every colour edge;
// the measure counts only the pixels that differ by more than ColourLevels in some channel and
// lie farther than EdgeReach pixels (in rows or columns) from any colour edge of the raster
// picture. A fault (a field left unfilled, a fill leaking past its boundary, a text at the
// wrong place, a missing line) shows in those.
// Measured at 640 x 480 (pdftoppm at 96 dots per inch, rsvg-convert and QSvgRenderer at 640 x 480):
// away from edges, 0.0014 % (binary) and 0.0016 % (ternary with isotherms) of the PDF's pixels
// differ, none of the SVG's; of all pixels 1.5 to 2 % differ, all along edges. The bound allows
// a little more for other renderer versions; a field left unfilled differs over its whole
// inside, and the smallest field of these pictures covers about 0.2 % of them.
constexpr int ColourLevels = 48;
constexpr int EdgeReach = 2;
constexpr double FarPercentBound = 0.1;

struct Agreement {
    double FarPercent = 100;  // of the pixels away from the edges, those that differ
    double AnyPercent = 100;  // of all pixels, those that differ at all by more than ColourLevels
};

std::ostream& operator<<(std::ostream& out, const Agreement& a) {
    return out << a.FarPercent << " % of the pixels away from edges differ (" << a.AnyPercent
               << " % of all)";
}

Agreement Compare(const QImage& rasterImage, const QImage& vectorImage) {
    const QImage raster = rasterImage.convertToFormat(QImage::Format_RGB32);
    QImage vector(raster.size(), QImage::Format_RGB32);
    vector.fill(Qt::white);  // a transparent rendering shows on white paper
    {
        QPainter painter(&vector);
        painter.drawImage(0, 0, vectorImage);
    }
    if (vectorImage.size() != raster.size()) {
        return {};
    }
    const int w = raster.width();
    const int h = raster.height();
    std::vector<char> nearEdge(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = raster.pixel(x, y);
            const bool edge = (x + 1 < w && raster.pixel(x + 1, y) != p) ||
                              (y + 1 < h && raster.pixel(x, y + 1) != p);
            if (!edge) {
                continue;
            }
            for (int dy = -EdgeReach; dy <= EdgeReach + 1; ++dy) {
                for (int dx = -EdgeReach; dx <= EdgeReach + 1; ++dx) {
                    if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h) {
                        nearEdge[static_cast<std::size_t>(y + dy) * w + x + dx] = 1;
                    }
                }
            }
        }
    }
    long long far = 0;
    long long farDiffer = 0;
    long long differ = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb a = raster.pixel(x, y);
            const QRgb b = vector.pixel(x, y);
            const bool differs = std::abs(qRed(a) - qRed(b)) > ColourLevels ||
                                 std::abs(qGreen(a) - qGreen(b)) > ColourLevels ||
                                 std::abs(qBlue(a) - qBlue(b)) > ColourLevels;
            differ += differs ? 1 : 0;
            if (nearEdge[static_cast<std::size_t>(y) * w + x] == 0) {
                ++far;
                farDiffer += differs ? 1 : 0;
            }
        }
    }
    return {far == 0 ? 0.0 : 100.0 * static_cast<double>(farDiffer) / static_cast<double>(far),
            100.0 * static_cast<double>(differ) / (static_cast<double>(w) * h)};
}

// Every text the picture draws, with its white space left out.
QStringList TextsOf(const platform::TRecording& recording) {
    QStringList texts;
    for (const platform::TRecordedOp& op : recording.Ops()) {
        if (const auto* text = std::get_if<platform::TTextOp>(&op)) {
            texts.append(QString::fromStdString(text->Text).remove(QRegularExpression("\\s")));
        }
    }
    return texts;
}

// The texts that `found` (white space left out) lacks.
QStringList Missing(const QStringList& texts, QString found) {
    found.remove(QRegularExpression("\\s"));
    QStringList missing;
    for (const QString& text : texts) {
        if (!found.contains(text)) {
            missing.append(text);
        }
    }
    return missing;
}

class VectorExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        app::SetUpBuiltinDiagram(binary);
        binary.SetTitle("SiO2 - Al2O3");
        binary.SetSize(566, 530);
        pd3c_test::LoadTernarySample(ternary);
        ternary.SetTitle("A - B - C");
        ternary.Isotherms().SetGraphType(pd3c::itPolyline);
        ternary.Isotherms().SetMethodStep(2.0F);
        ternary.SetDrawIsotherms(true);
        ternary.SetSize(566, 530);
    }

    QString PathOf(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Runs a tool of the system; nullopt when it is not installed.
    std::optional<QByteArray> Run(const QString& program, const QStringList& arguments) {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty()) {
            return std::nullopt;
        }
        QProcess process;
        process.start(path, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0)
            << program.toStdString() << ": " << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }

    template <class Dig>
    QString Save(Dig& dig, app::TVectorFormat format, bool transparent, const QString& name) {
        QFile file(PathOf(name));
        if (!file.open(QIODevice::WriteOnly)) {
            return file.errorString();
        }
        return app::WriteVectorPicture(dig, PictureSize, Millimetres, format, transparent, file);
    }

    template <class Dig>
    void ChecksPdf(Dig& dig, double farPercentBound) {
        ASSERT_EQ(Save(dig, app::TVectorFormat::Pdf, false, "picture.pdf"), QString());
        const QStringList texts = TextsOf(app::RecordPicture(dig, PictureSize));
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts.contains(QString::fromStdString(dig.Title()).remove(' ')));

        const auto info = Run("pdfinfo", {PathOf("picture.pdf")});
        const auto text = Run("pdftotext", {PathOf("picture.pdf"), "-"});
        const auto images = Run("pdfimages", {"-list", PathOf("picture.pdf")});
        const auto page = Run("pdftoppm", {"-r", QString::number(DotsPerInch), "-png",
                                           "-singlefile", PathOf("picture.pdf"), PathOf("page")});
        if (!info || !text || !images || !page) {
            GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext, pdfimages, pdftoppm) is not "
                            "installed";
        }
        const QString about = QString::fromUtf8(*info);
        EXPECT_TRUE(about.contains(QRegularExpression(
            "Title: +" + QRegularExpression::escape(QString::fromStdString(dig.Title())) + "\n")))
            << info->toStdString();
        // 640 x 480 pixels at 96 per inch: 480 x 360 points.
        EXPECT_TRUE(about.contains(QRegularExpression("Page size: +480 x 360 pts")))
            << info->toStdString();
        EXPECT_EQ(Missing(texts, QString::fromUtf8(*text)), QStringList()) << text->toStdString();
        // The list's two heading lines and no image.
        EXPECT_EQ(images->trimmed().count('\n'), 1) << images->toStdString();

        const QImage rendered(PathOf("page.png"));
        ASSERT_EQ(rendered.size(), PictureSize);
        const Agreement agreement = Compare(app::RenderPicture(dig, PictureSize), rendered);
        EXPECT_LT(agreement.FarPercent, farPercentBound) << agreement;
    }

    template <class Dig>
    void ChecksSvg(Dig& dig, double farPercentBound) {
        ASSERT_EQ(Save(dig, app::TVectorFormat::Svg, false, "picture.svg"), QString());
        QFile file(PathOf("picture.svg"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(svg.contains("<title>" + QString::fromStdString(dig.Title()) + "</title>"));
        QString shown;
        const QRegularExpression text("<text[^>]*>([^<]*)</text>");
        for (auto match = text.globalMatch(svg); match.hasNext();) {
            shown += match.next().captured(1) + "\n";
        }
        const QStringList texts = TextsOf(app::RecordPicture(dig, PictureSize));
        EXPECT_EQ(Missing(texts, shown), QStringList()) << shown.toStdString();

        const QImage raster = app::RenderPicture(dig, PictureSize);
        QSvgRenderer renderer(PathOf("picture.svg"));
        ASSERT_TRUE(renderer.isValid());
        QImage qtRendered(PictureSize, QImage::Format_ARGB32);
        qtRendered.fill(Qt::transparent);
        {
            QPainter painter(&qtRendered);
            renderer.render(&painter);
        }
        const Agreement qt = Compare(raster, qtRendered);
        EXPECT_LT(qt.FarPercent, farPercentBound) << "Qt SVG: " << qt;

        const auto converted =
            Run("rsvg-convert", {"-w", QString::number(PictureSize.width()), "-h",
                                 QString::number(PictureSize.height()), "-o", PathOf("svg.png"),
                                 PathOf("picture.svg")});
        if (!converted) {
            GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
        }
        const Agreement rsvg = Compare(raster, QImage(PathOf("svg.png")));
        EXPECT_LT(rsvg.FarPercent, farPercentBound) << "rsvg: " << rsvg;
    }

    pd2c::TPD2cDig binary;
    pd3c::TPD3cDig ternary;
    QTemporaryDir folder;
};

TEST_F(VectorExportTest, BinaryPdfHasRealTextAndLinesThatAgreeWithThePicture) {
    ChecksPdf(binary, FarPercentBound);
}

TEST_F(VectorExportTest, TernaryPdfHasRealTextAndLinesThatAgreeWithThePicture) {
    ChecksPdf(ternary, FarPercentBound);
}

TEST_F(VectorExportTest, BinarySvgRendersLikeThePicture) {
    ChecksSvg(binary, FarPercentBound);
}

TEST_F(VectorExportTest, TernarySvgRendersLikeThePicture) {
    ChecksSvg(ternary, FarPercentBound);
}

}  // namespace

// Without paper the picture's background shows through; what is drawn on it stays.
TEST_F(VectorExportTest, TransparentLeavesOutOnlyThePaper) {
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "transparent" : "on paper");
        QBuffer svg;
        svg.open(QIODevice::WriteOnly);
        ASSERT_EQ(app::WriteVectorPicture(binary, PictureSize, Millimetres, app::TVectorFormat::Svg,
                                          transparent, svg),
                  QString());
        QSvgRenderer renderer(svg.data());
        ASSERT_TRUE(renderer.isValid());
        QImage image(PictureSize, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            renderer.render(&painter);
        }
        EXPECT_EQ(qAlpha(image.pixel(2, 2)), transparent ? 0 : 255) << "the paper's corner";
        // The title is set on a cell of the paper's colour, whose top-left corner no glyph
        // reaches.
        const platform::TRecording recording = app::RecordPicture(binary, PictureSize);
        for (const platform::TRecordedOp& op : recording.Ops()) {
            if (const auto* text = std::get_if<platform::TTextOp>(&op);
                text && text->Text == binary.Title()) {
                ASSERT_TRUE(text->CellFilled);
                EXPECT_EQ(qAlpha(image.pixel(static_cast<int>(text->At.X) + 1,
                                             static_cast<int>(text->At.Y) + 1)),
                          transparent ? 0 : 255)
                    << "the title's cell";
            }
        }
        const pd2c::TPlotMapping mapping =
            binary.MappingForSize(PictureSize.width(), PictureSize.height());
        EXPECT_EQ(qAlpha(image.pixel(mapping.X(50), mapping.Y(1500))), 255) << "a field";
    }
}

TEST_F(VectorExportTest, RefusesAnEmptyPicture) {
    for (const app::TVectorFormat format : {app::TVectorFormat::Svg, app::TVectorFormat::Pdf}) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EXPECT_FALSE(
            app::WriteVectorPicture(binary, QSize(), Millimetres, format, false, out).isEmpty());
        EXPECT_FALSE(
            app::WriteVectorPicture(ternary, PictureSize, QSizeF(0, 10), format, false, out)
                .isEmpty());
        EXPECT_TRUE(out.data().isEmpty());
    }
}

// Any painter takes the picture: here an image twice as wide as the picture's proportions want,
// which it fills to the full height, centred, leaving the sides alone.
TEST_F(VectorExportTest, PaintsOnAnyPainterAtThePicturesProportions) {
    QImage image(2 * PictureSize.width(), PictureSize.height(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        app::PaintVectorPicture(ternary, painter, QRectF(QPointF(0, 0), QSizeF(image.size())),
                                PictureSize, false);
    }
    const int left = PictureSize.width() / 2;
    const int right = left + PictureSize.width();
    for (const int y : {0, PictureSize.height() / 2, PictureSize.height() - 1}) {
        EXPECT_EQ(qAlpha(image.pixel(left - 2, y)), 0) << y;
        EXPECT_EQ(qAlpha(image.pixel(left + 2, y)), 255) << y;
        EXPECT_EQ(qAlpha(image.pixel(right - 3, y)), 255) << y;
        EXPECT_EQ(qAlpha(image.pixel(right + 1, y)), 0) << y;
    }
    const Agreement agreement = Compare(app::RenderPicture(ternary, PictureSize),
                                        image.copy(QRect(QPoint(left, 0), PictureSize)));
    EXPECT_LT(agreement.FarPercent, FarPercentBound) << agreement;
}
