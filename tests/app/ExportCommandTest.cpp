// The program's picture export from the command line, run as a script runs it: the real pdview
// on Qt's offscreen platform, with no window.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <utility>
#include <vector>

#include "support/RunPdview.h"

namespace {

// The program's own lines on the standard error, apart from Qt's notes about its environment.
QByteArrayList OwnLines(const QByteArray& errors) {
    // Keeps only the lines that begin with "pdview"; anything else on standard error is taken as
    // Qt's notes about its environment, so a refused row can demand exactly one line of its own.
    QByteArrayList own;
    for (const QByteArray& line : errors.split('\n')) {
        if (line.startsWith("pdview")) {
            own.push_back(line);
        }
    }
    return own;
}

using pd_test::RunPdview;
using TRun = pd_test::TPdviewRun;

enum class TKind { None, Png, Svg, Pdf };

// Judges the written file by its first 4096 bytes, not its name: the standard PNG signature, a
// "%PDF-" header, or "<svg" anywhere in that head; an unreadable or unmatched file gives None.
TKind KindOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return TKind::None;
    }
    const QByteArray head = file.read(4096);
    if (head.startsWith("\x89PNG\r\n\x1a\n")) {
        return TKind::Png;
    }
    if (head.startsWith("%PDF-")) {
        return TKind::Pdf;
    }
    return head.contains("<svg") ? TKind::Svg : TKind::None;
}

const QString Ternary = QStringLiteral(PD_DATA_DIR "/ternary-sample.json");
const QString Binary = QStringLiteral(PD_DATA_DIR "/SiO2-Al2O3.json");

TEST(ExportCommand, WritesThePictureOrExitsWith2AndOneLine) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // One expected outcome per argument list; PngSize, Dpi and Transparent are checked only when
    // Kind is Png.
    struct Row {
        QStringList Arguments;
        int ExitCode;
        TKind Kind;     // what OUT holds afterwards
        QSize PngSize;  // of a PNG
        int Dpi;        // stated in a PNG
        bool Transparent;
    };
    const auto png = [](QStringList arguments, QSize size, int dpi, bool transparent = false) {
        return Row{std::move(arguments), 0, TKind::Png, size, dpi, transparent};
    };
    const auto document = [](QStringList arguments, TKind kind) {
        return Row{std::move(arguments), 0, kind, {}, 0, false};
    };
    // Nothing is written.
    const auto refused = [](QStringList arguments) {
        return Row{std::move(arguments), 2, TKind::None, {}, 0, false};
    };
    // Expected sizes follow the options; for example "--size 640x480 --dpi 192" expects 1280x960,
    // twice the size at twice 96 dpi, and 100 mm at 254 dpi gives 100 / 25.4 × 254 = 1000 pixels
    // wide.
    const std::vector<Row> rows = {
        png({"--export", "a.png"}, {1280, 1024}, 96),
        png({"--export", "a.png", "--size", "640x480", "--dpi", "192"}, {1280, 960}, 192),
        png({"--export", "a.png", "--width-mm", "100", "--dpi", "254", "--transparent"},
            {1000, 799}, 254, true),
        png({"--export=a.png", "--size=300x200", Binary}, {300, 200}, 96),
        png({"--export", "a.png", "--size", "500x400", Ternary}, {500, 400}, 96),
        document({"--export", "a.svg"}, TKind::Svg),
        document({"--export", "a.PDF", "--width-mm", "120"}, TKind::Pdf),
        document({"--export", "a.pdf", Ternary}, TKind::Pdf),
        refused({"--export", "a.png", "--bogus"}),
        refused({"--export", "a.png", "--size", "640"}),
        refused({"--export", "a.png", "--size", "0x480"}),
        refused({"--export", "a.png", "--dpi", "50"}),
        refused({"--export", "a.png", "--dpi", "three"}),
        refused({"--export", "a.pdf", "--width-mm", "-5"}),
        refused({"--export", "a.png", "--size", "640x480", "--width-mm", "100"}),
        refused({"--export", "a.png", "missing.json"}),
        refused({"--export", "a.bmp"}),
        refused({"--export", "missing/a.png"}),
        refused({"--export", "a.png", "--size", "10000x8000", "--dpi", "2400"}),
        refused({"--size", "640x480"}),
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Arguments.join(' ').toStdString());
        // The folder is emptied and made again before each row, so the listing below sees only
        // this run's output and a refused row must leave it empty.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        // The folder is the working directory, so relative names such as "a.png" and
        // "missing/a.png" resolve inside it.
        const TRun run = RunPdview(row.Arguments, folder.path());
        EXPECT_EQ(run.ExitCode, row.ExitCode) << run.Errors.toStdString();
        const QStringList written = QDir(folder.path()).entryList(QDir::Files);
        if (row.Kind == TKind::None) {
            EXPECT_EQ(written, QStringList{});
            const QByteArrayList own = OwnLines(run.Errors);
            EXPECT_EQ(own.size(), 1) << run.Errors.toStdString();
            EXPECT_TRUE(!own.isEmpty() && own.front().startsWith("pdview: "))
                << run.Errors.toStdString();
            continue;
        }
        // A successful export writes exactly one file and nothing of its own on standard error.
        ASSERT_EQ(written.size(), 1);
        EXPECT_EQ(OwnLines(run.Errors), QByteArrayList{}) << run.Errors.toStdString();
        const QString out = QDir(folder.path()).filePath(written.front());
        EXPECT_EQ(KindOf(out), row.Kind);
        if (row.Kind == TKind::Png) {
            const QImage picture(out);
            EXPECT_EQ(picture.size(), row.PngSize);
            // Dots per metre times 0.0254 gives dots per inch; the 0.5 allowance covers the
            // whole-number metres a PNG stores, as 96 dpi is kept as 3780 and reads back as
            // 96.012.
            EXPECT_NEAR(picture.dotsPerMeterX() * 0.0254, row.Dpi, 0.5);
            // Transparent paper: the picture's border lets the background through.
            const int mid = picture.height() / 2;
            // Two pixels two in from the left and right edges at mid-height must both be fully
            // clear for a transparent row; for any other row the whole test must come out false.
            EXPECT_EQ(picture.hasAlphaChannel() && picture.pixelColor(2, mid).alpha() == 0 &&
                          picture.pixelColor(picture.width() - 3, mid).alpha() == 0,
                      row.Transparent);
        }
    }
}

TEST(ExportCommand, HelpTellsTheExportAndItsDefaults) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Usage goes to standard output and must name every export option and the strings listed
    // below.
    const TRun run = RunPdview({QStringLiteral("--help")}, folder.path());
    EXPECT_EQ(run.ExitCode, 0);
    const QString usage = QString::fromUtf8(run.Out);
    for (const char* option :
         {"--export", "--size", "--width-mm", "--dpi", "--transparent", "1280x1024", "160"}) {
        EXPECT_TRUE(usage.contains(QLatin1String(option))) << option << "\n" << usage.toStdString();
    }
}

}  // namespace
