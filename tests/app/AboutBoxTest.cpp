/*
 * Tests the About box (its texts copied from the splash form, its memory and kernel lines, its
 * cycling icon, its hidden credits and its guide link) and the helpers that read the kernel
 * release, the physical memory and the guide's path. The fixture builds one splash form and one
 * box with fixed facts, finds the credits panel and icon by object name in SetUp, and shows the
 * box only when a test asks. Most checks find child widgets by object name and read their text or
 * state. Tests that change the shared number format restore it through a guard, and the link test
 * sends file URLs to a receiver instead of the desktop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <string>
#include <vector>

#include "app/AboutBox.h"
#include "app/AnimatedImage.h"
#include "app/CreditsPanel.h"
#include "app/SplashForm.h"
#include "app/SystemInfo.h"
#include "app/UserGuide.h"
#include "platform/Format.h"

namespace {

// Restores the number format the test changed.
class FormatSettingsGuard {
  public:
    // FormatSettings() returns the shared settings by reference; the constructor copies them and
    // the destructor writes the copy back, even when an assertion ends the scope early.
    FormatSettingsGuard() : saved_(platform::FormatSettings()) {}
    ~FormatSettingsGuard() { platform::FormatSettings() = saved_; }
    FormatSettingsGuard(const FormatSettingsGuard&) = delete;
    FormatSettingsGuard& operator=(const FormatSettingsGuard&) = delete;

  private:
    platform::TFormatSettings saved_;
};

// findChild searches all descendants, not only direct children.
template <typename Widget>
Widget* Find(const QWidget& parent, const char* name) {
    return parent.findChild<Widget*>(QLatin1String(name));
}

QString LabelText(const QWidget& parent, const char* name) {
    const auto* label = Find<QLabel>(parent, name);
    // A missing label yields placeholder text that names it, so the comparison fails with a
    // readable message instead of dereferencing null.
    return label != nullptr ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

// QDesktopServices hands the URLs of a scheme to this instead of the desktop.
class UrlReceiver : public QObject {
    Q_OBJECT

  public:
    std::vector<QUrl> Opened;

  public slots:
    // The slot's name must match the "Open" passed to setUrlHandler.
    void Open(const QUrl& url) { Opened.push_back(url); }
};

// The pointer moves over the widget without a button held.
void MovePointerOver(QWidget& widget) {
    const QPoint at = widget.rect().center();
    // A move with no button held is a hover, which is what starts the credits.
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

class AboutBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An ASSERT here stops the test before any body can dereference a null widget.
        credits_ = Find<app::TCreditsPanel>(box, "SecretPanel1");
        icon_ = Find<app::TAnimatedImage>(box, "AnimatedImage1");
        ASSERT_NE(credits_, nullptr);
        ASSERT_NE(icon_, nullptr);
    }

    app::TCreditsPanel& Credits() { return *credits_; }
    app::TAnimatedImage& Icon() { return *icon_; }

    void ShowBox() {
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }

    app::TSplashForm splash;
    // The box is built with kernel 5.1 and 524288 KiB of memory.
    app::TAboutBox box{splash, app::TSystemFacts{{5, 1}, 524288}};

  private:
    app::TCreditsPanel* credits_ = nullptr;
    app::TAnimatedImage* icon_ = nullptr;
};

TEST_F(AboutBoxTest, RepeatsTheSplashWindowsTexts) {
    struct Row {
        const char* Label;
        QString Expected;
    };
    const std::vector<Row> rows = {
        {"ProductName", splash.ProductNameText()}, {"ProductVersion", splash.ProductVersionText()},
        {"ProjectName", splash.ProjectNameText()}, {"ProjectVersion", splash.ProjectVersionText()},
        {"LegalNotice", splash.LegalNoticeText()},
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(row.Expected.isEmpty()) << row.Label;
        EXPECT_EQ(LabelText(box, row.Label), row.Expected) << row.Label;
    }
    EXPECT_EQ(LabelText(box, "ProjectName"),
              QStringLiteral("Модуль отображения двухкомпонентной фазовой диаграммы"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("О программе"));
    EXPECT_EQ(box.size(), QSize(512, 254));
}

TEST(AboutBox, ShowsThePhysicalMemoryWithTheUsersSeparators) {
    struct Row {
        const char* Name;
        std::string Thousands;
        char Decimal;
        double KiB;
        const char* Figure;
    };
    // The rows cover a multi-byte separator (U+00A0 in UTF-8), a point used for thousands, no
    // separator, a fractional value with two decimals and zero.
    const std::vector<Row> rows = {
        {"comma", ",", '.', 524288, "524,288"},
        {"no-break space", "\u00A0", ',', 524288, "524\u00A0288"},
        {"point", ".", ',', 524288, "524.288"},
        {"no separator", "", '.', 524288, "524288"},
        {"fraction of a KiB", ",", '.', 1536.25, "1,536.25"},
        {"millions", " ", ',', 16384000, "16 384 000"},
        {"nothing known", ",", '.', 0, "0"},
    };
    const app::TSplashForm splash;
    for (const Row& row : rows) {
        // The guard restores the format after each row, so no row inherits the separators of the
        // one before.
        const FormatSettingsGuard guard;
        platform::FormatSettings().ThousandSeparator = row.Thousands;
        platform::FormatSettings().DecimalSeparator = row.Decimal;
        const app::TAboutBox box(splash, app::TSystemFacts{{6, 1}, row.KiB});
        EXPECT_EQ(
            LabelText(box, "FreeMem"),
            QStringLiteral("Доступная физическая память: %1K").arg(QString::fromUtf8(row.Figure)))
            << row.Name;
    }
}

TEST(AboutBox, TheMemoryLineFitsItsLabelUpToATebibyte) {
    const app::TSplashForm splash;
    // 524288 KiB is 512 MiB, 67108864 KiB is 64 GiB and 1073741824 KiB is 1 TiB.
    for (const double kib : {524288.0, 67108864.0, 1073741824.0}) {
        const app::TAboutBox box(splash, app::TSystemFacts{{6, 1}, kib});
        const auto* label = Find<QLabel>(box, "FreeMem");
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
        // Qt's right() is left + width - 1, so this allows the label to end just before the OK
        // button's left edge.
        EXPECT_LE(label->geometry().right(), box.findChild<QWidget*>("OKButton")->x());
    }
}

TEST(AboutBox, NamesTheKernelVersionInTheVersionLine) {
    const app::TSplashForm splash;
    struct Row {
        app::TKernelVersion Kernel;
        QString Expected;
    };
    // The expected text keeps two spaces after the colon and three at the end.
    const std::vector<Row> rows = {
        {{5, 1}, QStringLiteral("Версия Linux:  5.1   ")},
        {{6, 12}, QStringLiteral("Версия Linux:  6.12   ")},
        {{0, 0}, QStringLiteral("Версия Linux:  0.0   ")},
    };
    for (const Row& row : rows) {
        const app::TAboutBox box(splash, app::TSystemFacts{row.Kernel, 1024});
        EXPECT_EQ(LabelText(box, "WinVer"), row.Expected);
    }
}

TEST(SystemInfo, ReadsMajorAndMinorFromTheKernelRelease) {
    struct Row {
        const char* Release;
        app::TKernelVersion Expected;
    };
    // The rows show that parsing stops at the first non-digit, that a missing minor number gives
    // 0, that a missing major number gives 0 and that text without digits gives 0.0.
    const std::vector<Row> rows = {
        {"6.1.0-18-amd64", {6, 1}},
        {"5.15.0", {5, 15}},
        {"4.19", {4, 19}},
        {"6.8-rc1", {6, 8}},
        {"3", {3, 0}},
        {"3.", {3, 0}},
        {"", {0, 0}},
        {"linux", {0, 0}},
        {".5", {0, 5}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(app::ParseKernelRelease(row.Release), row.Expected) << '"' << row.Release << '"';
    }
}

// The figure comes from sysinfo(); /proc/meminfo states the same total by another road.
TEST(SystemInfo, ReportsThePhysicalMemoryThatProcMeminfoStates) {
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        GTEST_SKIP() << "no /proc/meminfo";
    }
    // -1 marks the MemTotal line as not found, so the ASSERT below fails without it.
    double totalKiB = -1;
    QTextStream lines(&meminfo);
    for (QString line = lines.readLine(); !line.isNull(); line = lines.readLine()) {
        if (line.startsWith(QStringLiteral("MemTotal:"))) {
            // Skipping empty fields takes "MemTotal:   16384000 kB" to "16384000 kB", and the
            // second section keeps the number alone.
            totalKiB = line.section(QLatin1Char(' '), 1, -1, QString::SectionSkipEmpty)
                           .section(QLatin1Char(' '), 0, 0)
                           .toDouble();
        }
    }
    ASSERT_GT(totalKiB, 0);
    const app::TSystemFacts facts = app::ReadSystemFacts();
    // Exact equality: both readings must give the same whole number of KiB.
    EXPECT_EQ(facts.PhysicalMemoryKiB, totalKiB);
    EXPECT_GT(facts.Kernel.Major, 0);
}

TEST_F(AboutBoxTest, IconStartsAtItsFifthFrameAndCyclesWhileShown) {
    app::TAnimatedImage& icon = Icon();
    EXPECT_EQ(icon.FrameCount(), 5);
    EXPECT_EQ(icon.GlyphNum(), 4);
    EXPECT_EQ(icon.Interval(), 300);
    EXPECT_TRUE(icon.Active());

    ShowBox();
    // After the last frame comes the first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return icon.GlyphNum() == 0; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return icon.GlyphNum() == 1; }, 5000));
}

TEST_F(AboutBoxTest, CreditsPlayWhileThePointerHasBeenOverTheIconUntilClicked) {
    ShowBox();
    app::TCreditsPanel& credits = Credits();
    EXPECT_FALSE(credits.isVisible());
    EXPECT_FALSE(credits.Active());
    // The credits panel covers the area of the middle labels; ProjectName is hidden while it
    // plays.
    EXPECT_EQ(credits.geometry(), QRect(6, 64, 500, 150));

    QWidget& projectName = *box.findChild<QWidget*>(QStringLiteral("ProjectName"));
    EXPECT_TRUE(projectName.isVisible());
    MovePointerOver(Icon());
    EXPECT_TRUE(credits.Active());
    EXPECT_TRUE(credits.isVisible());
    EXPECT_FALSE(projectName.isVisible()) << "its letters would peek out over the credits";
    const int start = credits.Offset();
    // A falling Offset is evidence that the credits are scrolling.
    EXPECT_TRUE(QTest::qWaitFor([&] { return credits.Offset() < start - 2; }, 5000));

    QTest::mouseClick(&credits, Qt::LeftButton);
    EXPECT_FALSE(credits.Active());
    EXPECT_FALSE(credits.isVisible());
    EXPECT_TRUE(projectName.isVisible());
    EXPECT_TRUE(box.isVisible()) << "a click on the credits does not close the box";
}

TEST_F(AboutBoxTest, OkStopsTheCreditsAndTheNextShowingStartsWithoutThem) {
    // The second pass checks that a box closed while its credits were playing shows again without
    // them.
    for (const char* showing : {"first", "second"}) {
        ShowBox();
        EXPECT_FALSE(Credits().isVisible()) << showing << " showing";
        MovePointerOver(Icon());
        ASSERT_TRUE(Credits().Active()) << showing << " showing";

        auto* ok = Find<QPushButton>(box, "OKButton");
        ASSERT_NE(ok, nullptr);
        ok->click();
        EXPECT_FALSE(Credits().Active()) << showing << " showing";
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(box.result(), QDialog::Accepted);
    }
}

TEST_F(AboutBoxTest, ClosingTheBoxAnotherWayStopsTheCreditsToo) {
    ShowBox();
    MovePointerOver(Icon());
    ASSERT_TRUE(Credits().Active());
    // Escape closes the dialog by rejecting it rather than through the OK button.
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(Credits().Active());
    ShowBox();
    EXPECT_FALSE(Credits().isVisible());
}

TEST_F(AboutBoxTest, TheLinkOpensTheUserGuideInstalledOrBesideTheSources) {
    const QUrl guide = box.UserGuideUrl();
    ASSERT_TRUE(guide.isLocalFile()) << guide.toString().toStdString();
    EXPECT_TRUE(QFileInfo(guide.toLocalFile()).isFile()) << guide.toString().toStdString();

    UrlReceiver receiver;
    // The handler is removed right after the click, so later code reaches the desktop again.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &receiver, "Open");
    ShowBox();
    auto* link = Find<QLabel>(box, "URLPanel");
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(receiver.Opened.size(), 1u);
    EXPECT_EQ(receiver.Opened.front(), guide);
}

TEST(UserGuide, PrefersTheInstalledGuideToTheSourceTreesOne) {
    const QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));

    // Without an installed guide, the program run from a build tree finds the sources' one.
    const QString fromSources = app::UserGuidePath(root.filePath(QStringLiteral("bin")));
    ASSERT_FALSE(fromSources.isEmpty());
    EXPECT_EQ(QFileInfo(fromSources).fileName(), QStringLiteral("user-guide.html"));
    EXPECT_EQ(QFileInfo(fromSources).dir().dirName(), QStringLiteral("docs"));

    ASSERT_TRUE(root.mkpath(QStringLiteral("share/doc/pdview")));
    QFile installed(root.filePath(QStringLiteral("share/doc/pdview/user-guide.html")));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.close();
    // Once the installed copy exists it wins, and its path comes back in canonical form.
    EXPECT_EQ(app::UserGuidePath(root.filePath(QStringLiteral("bin"))),
              QFileInfo(installed).canonicalFilePath());
}

}  // namespace

#include "AboutBoxTest.moc"
