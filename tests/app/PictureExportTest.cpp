/*
 * Checks that app::RenderPicture draws the built-in binary diagram into an image of any requested
 * size without touching the on-screen control, and that app::WritePicture saves that image as PNG
 * or PDF. A fixture gives the control the window size and a fresh temporary folder.
 * MissingAreaColors proves that all eight area fills reach a picture, and RecordingHost records
 * what the control reports while a picture is drawn. PDF pages are rasterized with pdftoppm, when
 * it is installed, to check their orientation and width. Two scoped guards make a save fail: one
 * switches the effective user, the other caps file size.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/PictureExport.h"
#include "app/diagram/SiO2Al2O3.h"
#include "diagram/Areas.h"
#include "pd2c/PD2cDig.h"
#include "platform/Control.h"

namespace {

// The reference size: the fixture gives the control this size, and the larger outputs are
// multiples of it.
constexpr QSize WindowSize(566, 530);

// The area colours (0x00BBGGRR) of the built-in diagram's eight fields that `image` lacks.
std::vector<int> MissingAreaColors(const QImage& image) {
    std::set<QRgb> present;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is masked off so that only the colour decides a match.
            present.insert(image.pixel(x, y) & 0xFFFFFFu);
        }
    }
    std::vector<int> missing;
    for (int area = 0; area < 8; ++area) {
        // AreaColors keeps red in the low byte, while QRgb keeps it in bits 16–23, so the bytes
        // are taken apart and rebuilt; for example 0x00336699 gives red 0x99, green 0x66 and blue
        // 0x33, which is 0x996633 after the mask.
        const auto color =
            static_cast<std::uint32_t>(pd::AreaColors[static_cast<std::size_t>(area)]);
        const QRgb rgb = qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                              static_cast<int>((color >> 16) & 0xFF)) &
                         0xFFFFFFu;
        if (present.count(rgb) == 0) {
            // Indices rather than colours are returned, so a failing expectation names the missing
            // fields.
            missing.push_back(area);
        }
    }
    return missing;
}

// Copies Width × Height × 4 bytes from Bits(), four bytes per pixel with rows packed, so that two
// snapshots of the screen can be compared with ==.
QByteArray ScreenBytes(const pd2c::TPD2cDig& dig) {
    const platform::TBitmap& screen = dig.Screen();
    return QByteArray(reinterpret_cast<const char*>(screen.Bits()),
                      static_cast<qsizetype>(screen.Width()) * screen.Height() * 4);
}

// What the control tells its host.
class RecordingHost : public platform::IControlHost {
  public:
    // Each counter only grows; a test clears Changes itself between rounds.
    void ControlInvalidated() override { ++Invalidations; }
    void ScreenChanged(const platform::TRect& rect) override { Changes.push_back(rect); }
    void CursorChanged(platform::TCursor) override {}

    int Invalidations = 0;
    std::vector<platform::TRect> Changes;
};

class PictureExportTest : public ::testing::Test {
  protected:
    // The ASSERT ends the test before any case runs if the temporary folder could not be made.
    void SetUp() override {
        app::SetUpBuiltinDiagram(dig);
        dig.SetSize(WindowSize.width(), WindowSize.height());
        dig.Update();
        ASSERT_TRUE(folder.isValid());
    }

    QString PathOf(const char* name) const {
        return QDir(folder.path()).filePath(QLatin1String(name));
    }

    // A pointer movement over the plot at (c, t) of the current view.
    void PointAt(double c, double t) {
        // The mapping turns composition and temperature into the control's pixel coordinates.
        const pd2c::TPlotMapping& m = dig.Mapping();
        dig.MouseMove(platform::TShiftState{}, m.X(c), m.Y(t));
    }

    pd2c::TPD2cDig dig;
    QTemporaryDir folder;
};

TEST_F(PictureExportTest, DrawsThePictureAtAnySizeAndLeavesTheScreenAsItWas) {
    RecordingHost host;
    // The host is attached before drawing so that any report made while rendering would be
    // recorded.
    dig.SetHost(&host);
    const QByteArray screenBefore = ScreenBytes(dig);
    // 3000 × 2809 keeps the window's proportions: 3000 × 530 / 566 is 2809.2.
    for (const QSize size : {WindowSize, WindowSize * 2, QSize(3000, 2809)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        host.Changes.clear();
        const QImage picture = app::RenderPicture(dig, size);
        EXPECT_EQ(picture.size(), size);
        EXPECT_EQ(MissingAreaColors(picture), std::vector<int>{});

        EXPECT_EQ(dig.Width(), WindowSize.width());
        EXPECT_EQ(dig.Height(), WindowSize.height());
        // Rendering must not leave a repaint queued for the screen.
        EXPECT_FALSE(dig.PaintPending());
        EXPECT_EQ(ScreenBytes(dig), screenBefore);
        // The picture is drawn apart from the screen: the host hears of nothing.
        EXPECT_EQ(host.Changes.size(), 0u);
        EXPECT_EQ(host.Invalidations, 0);
    }
    // The host is a local that dies before the fixture's control, so the control is detached from
    // it first.
    dig.SetHost(nullptr);
    // An empty size yields a null image, not a picture.
    EXPECT_TRUE(app::RenderPicture(dig, QSize()).isNull());
}

// The picture shows a shown mark's readout, as printing does, but never the pointer's.
TEST_F(PictureExportTest, ShowsTheMarksReadoutButNotThePointers) {
    // The reference picture has neither a pointer readout nor a mark.
    const QImage plain = app::RenderPicture(dig, WindowSize);

    // CursorOnArea confirms the pointer is over a field, so a readout would be shown on screen.
    PointAt(40, 1700);
    ASSERT_TRUE(dig.CursorOnArea());
    EXPECT_EQ(app::RenderPicture(dig, WindowSize), plain) << "with the pointer over the plot";
    // The screen keeps the pointer's readout.
    EXPECT_TRUE(dig.CursorOnArea());

    // The click is preceded by a move to the same point, as a real click would be.
    PointAt(40, 1700);
    const pd2c::TPlotMapping& m = dig.Mapping();
    // A right press and release at one point sets the mark.
    dig.MouseDown(platform::mbRight, platform::ssRight, m.X(40), m.Y(1700));
    dig.MouseUp(platform::mbRight, {}, m.X(40), m.Y(1700));
    ASSERT_TRUE(dig.MarkedPoint().Visible);
    EXPECT_NE(app::RenderPicture(dig, WindowSize), plain) << "with a mark";
}

TEST_F(PictureExportTest, SavesPngsAtTheChosenSizes) {
    for (const QSize size : {WindowSize, WindowSize * 2}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        // Both rounds use one path, so the second save replaces the first.
        const QString path = PathOf("picture.png");
        ASSERT_EQ(app::WritePicture(app::RenderPicture(dig, size), path), QString());
        const QImage saved(path);
        ASSERT_FALSE(saved.isNull());
        EXPECT_EQ(saved.size(), size);
        EXPECT_EQ(MissingAreaColors(saved), std::vector<int>{});
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("picture.png")})
        << "no temporary file stays behind";
}

// The picture goes across an A4 page's width: on a landscape page when it fits so, else on a
// portrait one.
TEST_F(PictureExportTest, SavesAPdfThatOpens) {
    // findExecutable returns an empty string when the program is not on PATH; the rows then check
    // only the PDF header.
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    struct Row {
        const char* Name;
        QSize Size;
        bool Landscape;
    };
    // Twice the window is 1132 × 1060, close to square, so it goes on a portrait page; 1600 × 800
    // is twice as wide as high and fits a landscape page.
    const std::vector<Row> rows = {
        {"twice the window, nearly square", WindowSize * 2, false},
        {"wide", QSize(1600, 800), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString path = PathOf("picture.pdf");
        ASSERT_EQ(app::WritePicture(app::RenderPicture(dig, row.Size), path), QString());
        QFile pdf(path);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_EQ(pdf.read(5), QByteArray("%PDF-"));
        if (renderer.isEmpty()) {
            continue;
        }
        QProcess render;
        // At 40 DPI the page image stays small; -singlefile writes page.png with no page-number
        // suffix.
        render.start(renderer, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                QStringLiteral("-singlefile"), path, PathOf("page")});
        ASSERT_TRUE(render.waitForFinished(60000));
        ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
        const QImage page(PathOf("page.png"));
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.width() > page.height(), row.Landscape);
        // The picture's columns: everything that is not the white page.
        int left = page.width();
        int right = -1;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if ((page.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        EXPECT_GE(right - left + 1, page.width() * 85 / 100) << "across the page's width";
    }
    // The skip comes after the loop so that every row's header check still ran.
    if (renderer.isEmpty()) {
        GTEST_SKIP() << "pdftoppm is not installed (poppler-utils): the pages were not rendered";
    }
}

// Root may write into any folder; a test of a folder without write permission runs as nobody
// while it saves.
class AsUnprivilegedUser {
  public:
    AsUnprivilegedUser() {
        // 65534 is used as both the user and the group id.
        constexpr uid_t Nobody = 65534;
        // Only root is switched. For other users the folder's permissions alone already block the
        // write.
        if (geteuid() == 0) {
            // The group is changed first, since after leaving uid 0 the process could no longer
            // change it; switched_ is set only when both calls succeed.
            switched_ = setegid(Nobody) == 0 && seteuid(Nobody) == 0;
        }
    }
    ~AsUnprivilegedUser() {
        if (switched_) {
            // The user is restored first, because only root may set the group back.
            EXPECT_EQ(seteuid(0), 0);
            EXPECT_EQ(setegid(0), 0);
        }
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

  private:
    bool switched_ = false;
};

// Files may grow to `bytes` only; a write beyond fails (EFBIG) as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process when the limit is passed; ignored, the write fails
        // with EFBIG instead.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &savedAction_);
        // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise
        // it back.
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        sigaction(SIGXFSZ, &savedAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    struct sigaction savedAction_ {};
};

TEST_F(PictureExportTest, AFailedSaveLeavesNoFileAndKeepsWhatWasThere) {
    // Every row writes this same picture; the 4096-byte rows rely on its file being larger than
    // that.
    const QImage picture = app::RenderPicture(dig, WindowSize * 2);
    struct Row {
        const char* Name;
        const char* File;
        bool ReadOnlyFolder;
        std::optional<rlim_t> SizeLimit;
        const char* OldContent;  // nullptr: no file there before
    };
    const std::vector<Row> rows = {
        {"read-only folder, PNG", "picture.png", true, std::nullopt, nullptr},
        {"read-only folder, PDF", "picture.pdf", true, std::nullopt, nullptr},
        {"read-only folder, file there", "picture.png", true, std::nullopt, "old picture"},
        {"disk full, PNG", "picture.png", false, 4096, nullptr},
        {"disk full, PDF", "picture.pdf", false, 4096, nullptr},
        {"disk full, file there", "picture.png", false, 4096, "old picture"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        QTemporaryDir place;
        ASSERT_TRUE(place.isValid());
        const QString path = QDir(place.path()).filePath(QLatin1String(row.File));
        // The old file is written before the folder loses its write permission.
        if (row.OldContent != nullptr) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(row.OldContent);
        }
        if (row.ReadOnlyFolder) {
            // Owner and others may list and enter the folder but may not create, rename or delete
            // files in it.
            ASSERT_TRUE(QFile::setPermissions(place.path(),
                                              QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther));
        }
        QString failure;
        {
            // Each guard exists only for the rows that need it. Both end with this block, in
            // reverse order, before the permissions are restored and the checks run.
            std::optional<AsUnprivilegedUser> user;
            if (row.ReadOnlyFolder) {
                user.emplace();
            }
            std::optional<FileSizeLimit> limit;
            if (row.SizeLimit) {
                limit.emplace(*row.SizeLimit);
            }
            failure = app::WritePicture(picture, path);
        }
        // Write permission is given back so that QTemporaryDir can remove the folder.
        QFile::setPermissions(
            place.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(failure.isEmpty());
        // Hidden is included so that a dot-named temporary file left behind would also be seen.
        const QStringList left = QDir(place.path()).entryList(QDir::Files | QDir::Hidden);
        if (row.OldContent == nullptr) {
            EXPECT_EQ(left, QStringList{});
        } else {
            EXPECT_EQ(left, QStringList{QLatin1String(row.File)});
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), QByteArray(row.OldContent));
        }
    }
}

}  // namespace
