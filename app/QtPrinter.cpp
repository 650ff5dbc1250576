/*
 * Adapts the platform's printer interface to Qt printing. TQtPrinter lets a control draw a page on
 * an in-memory bitmap at 96 DPI and records its text calls separately; EndDoc then scales the
 * bitmap to the printer's printable area and draws the recorded texts with real fonts at scaled
 * positions. TDefaultPrinter creates a QPrinter and a TQtPrinter for the system's default printer
 * at each BeginDoc and forwards its calls to them. PrintPage takes a different route: it paints a
 * picture source straight onto the printer, fitted above a footer line.
 */
#include "app/QtPrinter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <algorithm>
#include <cstdlib>

#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Canvas.h"

namespace app {

namespace {

// The resolution the platform's fonts and the control's print layout are made for.
constexpr int PageDotsPerInch = 96;
// PrintPage applies this margin on all four sides.
constexpr qreal PageMarginMm = 10;
constexpr int FooterPoints = 9;

// The page as an opaque Qt image. The bitmap's unused top byte is 0, which a printing engine
// would take for full transparency, so the pixels are copied rather than wrapped.
QImage OpaqueImage(const platform::TBitmap& page) {
    QImage image(page.Width(), page.Height(), QImage::Format_RGB32);
    for (int y = 0; y < page.Height(); ++y) {
        const std::uint32_t* from = page.ScanLine(y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < page.Width(); ++x) {
            // Each 32-bit pixel is read as a platform colour and split into red, green and blue;
            // qRgb sets alpha to 255.
            const auto color = static_cast<platform::TColor>(from[x]);
            to[x] = qRgb(platform::GetRValue(color), platform::GetGValue(color),
                         platform::GetBValue(color));
        }
    }
    return image;
}

std::string PrinterName(const QPrinter& printer) {
    return printer.printerName().isEmpty()
               ? std::string("the printer")
               : "the printer \"" + printer.printerName().toStdString() + "\"";
}

// The default printer, whose QPrinter is made when a document starts, so that a printer set up
// while the application runs is found and no printing service is asked before one is needed.
class TDefaultPrinter final : public platform::TPrinter {
  public:
    void BeginDoc() override {
        // Fails before anything is created when the system has no default printer; a QPrinter
        // built without a printer name targets that default.
        if (QPrinterInfo::defaultPrinter().isNull()) {
            throw platform::EPrinter("There is no default printer currently selected");
        }
        // A new QPrinter and TQtPrinter replace any left from an earlier document. The TQtPrinter
        // refers to qtPrinter_, which is declared first and is therefore destroyed after it.
        qtPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        qtPrinter_->setDocName(QString::fromStdString(Title));
        printer_ = std::make_unique<TQtPrinter>(*qtPrinter_);
        printer_->BeginDoc();
    }
    // EndDoc and Canvas throw when no document has been started, while the size queries return 0
    // instead.
    void EndDoc() override { Current().EndDoc(); }
    void Abort() override {
        if (printer_) {
            printer_->Abort();
        }
    }
    bool Printing() const override { return printer_ && printer_->Printing(); }
    int PageWidth() const override { return printer_ ? printer_->PageWidth() : 0; }
    int PageHeight() const override { return printer_ ? printer_->PageHeight() : 0; }
    platform::TCanvas& Canvas() override { return Current().Canvas(); }

  private:
    TQtPrinter& Current() {
        if (!printer_) {
            throw platform::EPrinter("No document was started");
        }
        return *printer_;
    }

    std::unique_ptr<QPrinter> qtPrinter_;
    std::unique_ptr<TQtPrinter> printer_;
};

}  // namespace

TQtPrinter::TQtPrinter(QPrinter& printer) : printer_(printer) {}

void TQtPrinter::BeginDoc() {
    if (!printer_.isValid()) {
        throw platform::EPrinter("Cannot print: " + PrinterName(printer_) + " is not available");
    }
    if (!Title.empty()) {
        printer_.setDocName(QString::fromStdString(Title));
    }
    // The bitmap is the printable area measured at 96 DPI, so a printable area 190 mm wide gives
    // 718 pixels.
    const QRect printable = printer_.pageLayout().paintRectPixels(PageDotsPerInch);
    page_.SetSize(printable.width(), printable.height());
    platform::TCanvas& canvas = page_.Canvas();
    // Each document starts on a white page with a default font, so earlier pages leave nothing
    // behind.
    canvas.Brush() = platform::TBrush{platform::clWhite, platform::bsSolid};
    canvas.FillRect({0, 0, page_.Width(), page_.Height()});
    canvas.Font() = platform::TFont{};
    texts_.clear();
    // Text drawn on the canvas is recorded in texts_, to be drawn at the printer's resolution in
    // EndDoc.
    canvas.SetTextHandler([this](int x, int y, std::string_view text, const platform::TFont& font) {
        texts_.push_back({x, y, std::string(text), font});
    });
    printing_ = true;
}

void TQtPrinter::EndDoc() {
    if (!printing_) {
        throw platform::EPrinter("No document was started");
    }
    // The flag is cleared before any step that can fail, so a failed EndDoc still ends the
    // document.
    printing_ = false;
    const QImage image = OpaqueImage(page_);
    QPainter painter;
    if (!painter.begin(&printer_)) {
        throw platform::EPrinter("Cannot print: " + PrinterName(printer_) +
                                 " did not accept the document");
    }
    // The page fills the printable area at the printer's own resolution; the diagram's exact
    // pixels are kept as blocks rather than smoothed.
    const QRect target(QPoint(0, 0),
                       printer_.pageLayout().paintRectPixels(printer_.resolution()).size());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image);
    // Bitmap coordinates are at 96 DPI; on a 1200 DPI printer the scale is 12.5, and text at (10,
    // 20) goes to (125, 250).
    const double scale = static_cast<double>(printer_.resolution()) / PageDotsPerInch;
    for (const TText& text : texts_) {
        QFont font(QString::fromStdString(text.Font.Name));
        // A negative size is taken by its magnitude, and zero becomes 1 point.
        font.setPointSize(std::max(1, std::abs(text.Font.Size)));
        font.setBold(text.Font.Bold);
        font.setItalic(text.Font.Italic);
        painter.setFont(font);
        painter.setPen(QColor(platform::GetRValue(platform::ColorToRGB(text.Font.Color)),
                              platform::GetGValue(platform::ColorToRGB(text.Font.Color)),
                              platform::GetBValue(platform::ColorToRGB(text.Font.Color))));
        const QPointF topLeft(text.X * scale, text.Y * scale);
        // Each text is laid in a rectangle that runs from its point and is as large as the page,
        // aligned left and top on a single line.
        painter.drawText(QRectF(topLeft, QSizeF(target.width(), target.height())),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromStdString(text.Text));
    }
    // Either a failed end or a printer left in its error state raises EPrinter.
    if (!painter.end() || printer_.printerState() == QPrinter::Error) {
        throw platform::EPrinter("Printing on " + PrinterName(printer_) + " failed");
    }
}

void TQtPrinter::Abort() {
    printing_ = false;
}

std::unique_ptr<platform::TPrinter> DefaultPrinter() {
    return std::make_unique<TDefaultPrinter>();
}

void PrintDiagram(pd2c::TPD2cDig& dig, QPrinter& printer) {
    // The binary control prints itself through a TQtPrinter placed on the given QPrinter.
    TQtPrinter page(printer);
    dig.PrintDiagram(page);
}

void PrintDiagram(pd3c::TPD3cDig& dig, QPrinter& printer) {
    // The ternary control goes through PrintPage, with its widget size as the logical size and a
    // footer made of the document name and today's date.
    PrintPage(PictureSourceOf(dig), printer, QSize(dig.Width(), dig.Height()),
              PrintFooter(printer.docName(), QDate::currentDate()));
}

void PrintPage(const TPictureSource& source, QPrinter& printer, QSize logical,
               const QString& footer) {
    const QString name = printer.printerName().isEmpty()
                             ? QStringLiteral("принтер")
                             : QStringLiteral("принтер «%1»").arg(printer.printerName());
    // An empty logical size has no aspect ratio to fit, so it is refused before the printer's
    // layout is changed.
    if (logical.isEmpty()) {
        throw platform::EPrinter(
            QStringLiteral("Печать невозможна: у диаграммы нет размера").toStdString());
    }
    // The orientation follows the diagram: wider than tall prints in landscape, square or taller
    // in portrait.
    printer.setPageOrientation(logical.width() > logical.height() ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(PageMarginMm, PageMarginMm, PageMarginMm, PageMarginMm),
                           QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw platform::EPrinter(
            QStringLiteral("Печать невозможна: %1 не принял документ").arg(name).toStdString());
    }
    // Device units of the printable area, whose corner is the painter's origin.
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const QFont font(QStringLiteral("Arial"), FooterPoints);
    const QFontMetricsF metrics(font, &printer);
    // The footer's line and a line's gap above it.
    const QSizeF room(page.width(), std::max(1.0, page.height() - 2 * metrics.height()));
    // The diagram keeps its proportions within that room and is centred horizontally at the top:
    // an 800x600 diagram in a 4000x5000 room becomes 4000x3000, with a left offset of 0.
    const QSizeF drawn = QSizeF(logical).scaled(room, Qt::KeepAspectRatio);
    source.Paint(painter, QRectF(QPointF((page.width() - drawn.width()) / 2, 0), drawn), logical,
                 false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, page.height() - metrics.height(), page.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, footer);
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        throw platform::EPrinter(
            QStringLiteral("Печать не удалась: %1 сообщил об ошибке").arg(name).toStdString());
    }
}

QString PrintFooter(const QString& title, QDate date) {
    // The date comes out day first, with two-digit day and month; an empty title leaves only the
    // date.
    const QString day = date.toString(QStringLiteral("dd.MM.yyyy"));
    return title.isEmpty() ? day : QStringLiteral("%1 — %2").arg(title, day);
}

}  // namespace app
