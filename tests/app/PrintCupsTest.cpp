// Printing through the system's real printing service: the diagram goes through Qt's print
// support to CUPS, whose PDF printer (cups-pdf) writes the page to a file, which pdftoppm and
// pdftotext read back. scripts/setup.sh installs and starts CUPS and makes a PDF printer the
// default when there is none; where no CUPS service can be reached the test skips and says why,
// unless PD_REQUIRE_PRINTER is set (scripts/test.sh sets it), when it fails instead.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

#include "app/PictureOutput.h"
#include "app/QtPrinter.h"
#include "app/diagram/SiO2Al2O3.h"
#include "diagram/Areas.h"
#include "pd2c/PD2cDig.h"

namespace {

// The standard output of a command, or nullopt when it could not run or failed.
std::optional<QString> RunCommand(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Where the PDF printer behind `printer` writes its files, or why it cannot be used here.
std::optional<QString> PdfOutputFolder(const QString& printer, QString& why) {
    const std::optional<QString> device = RunCommand("lpstat", {"-v", printer});
    if (!device || !device->contains("cups-pdf:/")) {
        why = "the default printer \"" + printer + "\" is not a cups-pdf printer";
        return std::nullopt;
    }
    // cups-pdf's "Out" setting, ${HOME}/PDF unless configured otherwise.
    QString out = QDir::homePath() + "/PDF";
    QFile config("/etc/cups/cups-pdf.conf");
    if (config.open(QIODevice::ReadOnly)) {
        const QRegularExpression outLine("^\\s*Out\\s+(\\S+)\\s*$");
        for (const QString& line : QString::fromUtf8(config.readAll()).split('\n')) {
            const QRegularExpressionMatch match = outLine.match(line);
            if (match.hasMatch()) {
                out = match.captured(1).replace("${HOME}", QDir::homePath());
            }
        }
    }
    return out;
}

// The file cups-pdf wrote for the document `title` (it names the file after the title), once
// it is there; empty when none appeared within a minute.
QString PrintedFile(const QString& folder, const QString& title) {
    QElapsedTimer waiting;
    waiting.start();
    while (waiting.elapsed() < 60000) {
        const QStringList found =
            QDir(folder).entryList({title + "*.pdf"}, QDir::Files, QDir::Time);
        if (!found.isEmpty() && QFileInfo(folder + "/" + found.first()).size() > 0) {
            QTest::qWait(500);  // let the writer finish
            return folder + "/" + found.first();
        }
        QTest::qWait(200);
    }
    return {};
}

// A unique document title, which names the printed file.
QString UniqueTitle() {
    return QString("pdview-print-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch());
}

bool PrinterRequired() {
    const char* required = std::getenv("PD_REQUIRE_PRINTER");
    return required != nullptr && *required != '\0' && std::string(required) != "0";
}

#define SKIP_OR_FAIL(why)                                                      \
    do {                                                                       \
        if (PrinterRequired()) {                                               \
            FAIL() << "printing must be tested here: " << (why).toStdString(); \
        }                                                                      \
        GTEST_SKIP() << (why).toStdString();                                   \
    } while (false)

bool Near(QRgb pixel, platform::TColor color, int tolerance) {
    return std::abs(qRed(pixel) - platform::GetRValue(color)) <= tolerance &&
           std::abs(qGreen(pixel) - platform::GetGValue(color)) <= tolerance &&
           std::abs(qBlue(pixel) - platform::GetBValue(color)) <= tolerance;
}

// The default printer, when it is CUPS's PDF printer, with the folder it writes into, and the
// built-in diagram at 800 x 600 to print under a title of its own.
class PrintingThroughCups : public testing::Test {
  protected:
    void SetUp() override {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull()) {
            SKIP_OR_FAIL(QString("no CUPS service with a default printer can be reached"));
        }
        QString why;
        const std::optional<QString> found = PdfOutputFolder(defaultPrinter.printerName(), why);
        if (!found) {
            SKIP_OR_FAIL(why);
        }
        folder = *found;
        app::SetUpBuiltinDiagram(dig);
        dig.SetSize(800, 600);
        dig.Update();
    }

    QString folder;
    pd2c::TPD2cDig dig;
    const QString title = UniqueTitle();
};

TEST_F(PrintingThroughCups, ThePageHoldsTheDiagramAcrossItsWidthAndTheFooter) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    app::PrintDiagram(dig, printer);
    const int pageWidth = printer.pageLayout().paintRectPixels(96).width();

    const QString pdf = PrintedFile(folder, title);
    ASSERT_FALSE(pdf.isEmpty()) << "no file " << title.toStdString() << "*.pdf appeared in "
                                << folder.toStdString();

    // The footer's words are text in the PDF.
    const std::optional<QString> text = RunCommand("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.has_value()) << "pdftotext could not read " << pdf.toStdString();
    EXPECT_TRUE(text->contains("Printed by the PD2cDig component")) << text->toStdString();

    // Rendered at 96 pixels per inch: the picture (600 pixels wide, its plot's frame at 60 and
    // 367) is stretched across the printable width less 20 pixels each side, so the plot's
    // edges, the only long vertical black lines outside the plot, land where that scale puts
    // them; and it holds every area's colour.
    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    ASSERT_TRUE(
        RunCommand("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, scratch.path() + "/page"})
            .has_value());
    const QImage page = QImage(scratch.path() + "/page.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    const double scale = (pageWidth - 40) / 600.0;
    const int margin = printer.pageLayout().paintRectPixels(96).left();
    std::vector<int> longLines;
    for (int x = 0; x < page.width(); ++x) {
        int run = 0;
        int longest = 0;
        for (int y = 0; y < page.height(); ++y) {
            run = qGray(page.pixel(x, y)) < 100 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest > 266 * scale * 0.9) {
            longLines.push_back(x);
        }
    }
    ASSERT_FALSE(longLines.empty()) << "no plot frame on the page";
    EXPECT_NEAR(longLines.front(), margin + 20 + 60 * scale, 3);
    EXPECT_NEAR(longLines.back(), margin + 20 + 367 * scale, 3);
    std::set<int> found;
    for (int y = 0; y < page.height(); y += 2) {
        for (int x = 0; x < page.width(); x += 2) {
            for (int area = 0; area < 8; ++area) {
                if (Near(page.pixel(x, y), platform::NearestColor(pd::AreaColors[area]), 6)) {
                    found.insert(area);
                }
            }
        }
    }
    EXPECT_EQ(found.size(), 8u);
    QFile::remove(pdf);
}

// The application's own page goes through the same service: its footer arrives as text.
TEST_F(PrintingThroughCups, TheApplicationsPageArrivesWithItsFooter) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    const QString footer = app::PrintFooter(title, QDate::currentDate());
    app::PrintPage(app::PictureSourceOf(dig), printer, QSize(800, 600), footer);

    const QString pdf = PrintedFile(folder, title);
    ASSERT_FALSE(pdf.isEmpty()) << "no file " << title.toStdString() << "*.pdf appeared in "
                                << folder.toStdString();
    const std::optional<QString> text = RunCommand("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.has_value()) << "pdftotext could not read " << pdf.toStdString();
    EXPECT_TRUE(text->contains(footer)) << text->toStdString();
    QFile::remove(pdf);
}

}  // namespace
