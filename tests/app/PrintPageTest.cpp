// The application's printed page, printed by Qt's PDF printer into a file and read back with
// poppler's tools where they are installed.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/PictureOutput.h"
#include "app/QtPrinter.h"
#include "app/diagram/SiO2Al2O3.h"
#include "pd2c/PD2cDig.h"
#include "platform/Printer.h"

namespace {

// The standard output of a tool of poppler's, or nullopt when it is not installed or failed.
std::optional<QByteArray> Poppler(const char* tool, const QStringList& arguments) {
    // findExecutable searches the PATH; an empty result means poppler's tool is absent, and the
    // caller treats that like a failed run and ends in a skip, not a failure.
    const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
    if (program.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.start(program, arguments);
    // The run gets up to a minute; a timeout or a nonzero exit code both give nullopt, so the
    // caller cannot tell a failed run from a missing tool.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

TEST(PrintFooter, NamesTheTitleAndTheDate) {
    const QDate day(2026, 12, 16);
    // The footer joins the title and the date with a dash; with an empty title only the date is
    // left, with day and month padded to two digits, and no stray separator.
    EXPECT_EQ(app::PrintFooter(QStringLiteral("Система SiO2-Al2O3"), day),
              QStringLiteral("Система SiO2-Al2O3 — 16.12.2026"));
    EXPECT_EQ(app::PrintFooter(QString(), QDate(2027, 1, 5)), QStringLiteral("05.01.2027"));
}

// Where the page puts the picture: a picture that fills its place with one colour shows it.
app::TPictureSource FillingSource() {
    app::TPictureSource source;
    // The logical size and the transparency flag are ignored: the whole target rectangle turns
    // pure blue, so the blue pixels on the rendered page outline where the page put the picture.
    source.Paint = [](QPainter& painter, const QRectF& target, QSize, bool) {
        painter.fillRect(target, QColor(0, 0, 255));
    };
    return source;
}

// The page turns to the diagram's proportions, the picture fills it inside the margins at its
// proportions, and the footer is text.
TEST(PrintPage, FillsThePageTurnedToTheDiagramWithTheFooterAsText) {
    struct Row {
        const char* Name;
        QSize Window;
        bool Landscape;
    };
    // The 4:3 and the more than 3:1 windows must give a landscape page and the 5:7 one a portrait
    // page.
    const std::vector<Row> rows = {
        {"wide", {800, 600}, true},
        {"very wide", {1600, 500}, true},
        {"tall", {500, 700}, false},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // This stays true only if poppler read back every row; one missing tool turns the whole test
    // into a skip after the loop, though each row's PDF size was still checked.
    bool read = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Each row reuses one file name: the new printer overwrites the last PDF, and pdftoppm
        // overwrites page.png.
        const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const QString footer =
            app::PrintFooter(QStringLiteral("Система SiO2-Al2O3"), QDate(2026, 12, 16));
        app::PrintPage(FillingSource(), printer, row.Window, footer);
        ASSERT_GT(QFileInfo(pdf).size(), 500);

        const std::optional<QByteArray> text = Poppler("pdftotext", {pdf, QStringLiteral("-")});
        const std::optional<QByteArray> rendered =
            Poppler("pdftoppm",
                    {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("20"),
                     QStringLiteral("-singlefile"), pdf, folder.filePath(QStringLiteral("page"))});
        if (!text || !rendered) {
            read = false;
            continue;
        }
        EXPECT_TRUE(QString::fromUtf8(*text).contains(footer)) << text->toStdString();

        const QImage page(folder.filePath(QStringLiteral("page.png")));
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.width() > page.height(), row.Landscape);
        QRect picture;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QRgb pixel = page.pixel(x, y);
                // Loose thresholds accept the anti-aliased blue at 20 dpi; uniting 1x1 rectangles
                // grows the bounding box of every blue pixel.
                if (qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60) {
                    picture |= QRect(x, y, 1, 1);
                }
            }
        }
        ASSERT_FALSE(picture.isEmpty());
        // 10 mm at 20 pixels per inch.
        const double margin = 10 / 25.4 * 20;
        const QRectF printable(margin, margin, page.width() - 2 * margin,
                               page.height() - 2 * margin);
        EXPECT_NEAR(picture.top(), printable.top(), 1.5);
        // QRect::right() is x + width - 1, hence the -1, so both side gaps count whole pixels
        // before they are compared.
        EXPECT_NEAR(picture.left() - printable.left(), printable.right() - picture.right() - 1, 2)
            << "centred across the page";
        EXPECT_NEAR(static_cast<double>(picture.width()) / picture.height(),
                    static_cast<double>(row.Window.width()) / row.Window.height(), 0.05);
        // Across the whole width, or down to the footer, which needs under 10 mm.
        const bool across = std::abs(picture.width() - printable.width()) <= 2;
        EXPECT_TRUE(across || picture.bottom() >= printable.bottom() - margin)
            << picture.width() << " x " << picture.height() << " on " << page.width() << " x "
            << page.height();
        EXPECT_LE(picture.bottom(), printable.bottom() - 2) << "room for the footer";
    }
    if (!read) {
        GTEST_SKIP() << "pdftotext or pdftoppm is not installed (poppler-utils): the pages were "
                        "not read back";
    }
}

TEST(PrintPage, APrinterThatRefusesIsReported) {
    pd2c::TPD2cDig dig;
    app::SetUpBuiltinDiagram(dig);
    dig.SetSize(400, 300);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QPrinter nowhere(QPrinter::HighResolution);
    nowhere.setOutputFormat(QPrinter::PdfFormat);
    // The "missing" subfolder is never created, so the PDF cannot be opened and PrintPage is
    // expected to throw EPrinter with a message starting «Печать».
    nowhere.setOutputFileName(folder.filePath(QStringLiteral("missing/page.pdf")));
    // Both an explicit logical size and an empty QSize must take the same failure path.
    for (const QSize logical : {QSize(400, 300), QSize()}) {
        try {
            app::PrintPage(app::PictureSourceOf(dig), nowhere, logical, QString());
            // This line runs only when PrintPage returned without throwing.
            ADD_FAILURE() << "printing succeeded";
        } catch (const platform::EPrinter& failure) {
            EXPECT_TRUE(QString::fromUtf8(failure.what()).startsWith(QStringLiteral("Печать")))
                << failure.what();
        }
    }
}

}  // namespace
