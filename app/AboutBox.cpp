/*
 * Builds the About dialog with fixed geometry: the constructor places the animated icon, the
 * labels, a hidden credits panel, the guide link and the OK button, and then FormCreate writes the
 * system facts and the splash window's texts into those labels. The credits panel shows and hides
 * itself through its own StartPlay and StopPlay signals, and the project name is hidden or shown
 * the opposite way. The icon's pointer movement starts the credits. A click on them, OK or hiding
 * the dialog stops them. A left-button release on the link label reaches OpenUserGuide through the
 * dialog's event filter.
 */
#include "app/AboutBox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <vector>

#include "app/AnimatedImage.h"
#include "app/Bevels.h"
#include "app/CreditsPanel.h"
#include "app/ProgramIcon.h"
#include "app/RxLabel.h"
#include "app/SplashForm.h"
#include "app/UserGuide.h"
#include "platform/Format.h"

namespace app {

namespace {

// With 300 ms per frame, the five frames make one full cooling cycle every 1.5 s.
constexpr int IconFrames = 5;
// This is the last frame, with the isotherm lowest at y 25 of 32, so the first tick wraps to frame
// 0 with (4 + 1) % 5.
constexpr int FirstIconFrame = 4;
constexpr int IconIntervalMs = 300;

// Sizes are set in pixels, not points, so the text keeps its height in the fixed pixel layout
// whatever the screen's DPI.
QFont SansSerifFont(int pixelHeight, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont ArialFont(int pixelHeight, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// Labels paint their text with the WindowText role, so changing only that role recolours the text
// and leaves the background as it was.
void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// Label must be constructible from (text, parent) and have QLabel's setters; both QLabel and
// TRxLabel are used here. AlignTop is always added, so text starts at the top of its box whatever
// horizontal alignment is passed.
template <typename Label>
Label* AddLabel(QWidget* parent, const char* name, const QString& text, QRect place,
                Qt::Alignment alignment, const QFont& font) {
    auto* label = new Label(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setFont(font);
    return label;
}

// The icon cools the melt: a red isotherm steps down through the program's diagram from the
// liquid at the top to below the eutectic line, one step a frame.
std::vector<QPixmap> CoolingFrames() {
    // The drawing uses 32-unit coordinates scaled by 2 onto a 64-pixel picture; the widget later
    // shrinks it to 32 pixels.
    constexpr int Size = 64;
    std::vector<QPixmap> frames;
    for (int frame = 0; frame < IconFrames; ++frame) {
        // Each frame starts from a fresh program picture, so each frame shows a single isotherm
        // and earlier ones do not pile up.
        QPixmap picture = ProgramPicture(Size);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(Size / 32.0, Size / 32.0);
        // The frames put the isotherm at y 7, 11.5, 16, 20.5 and 25 in the 32-unit coordinates.
        const double y = 7 + 4.5 * frame;
        painter.setPen(QPen(QColor(200, 0, 0), 1.5));
        painter.drawLine(QPointF(3, y), QPointF(29, y));
        painter.setBrush(QColor(200, 0, 0));
        painter.drawEllipse(QPointF(3, y), 1.8, 1.8);
        frames.push_back(picture);
    }
    return frames;
}

// The green tick of an OK button.
QIcon OkGlyph() {
    // The pixmap is cleared to transparent first, so only the tick shows over the button's face;
    // the path is in the pixmap's own 16-pixel coordinates.
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(3, 8.5);
    tick.lineTo(6.5, 12);
    tick.lineTo(13, 4);
    painter.drawPath(tick);
    return QIcon(glyph);
}

// The module was developed as an open project; the credits name the libraries the program is
// built on. The trailing empty lines leave a pause before the credits come round again.
QStringList CreditsLines() {
    return {
        QStringLiteral("Модуль визуализации"),
        QStringLiteral("оцифрованных фазовых диаграмм"),
        QStringLiteral("двухкомпонентных систем"),
        QStringLiteral("разработан как открытый проект"),
        QStringLiteral("коллективом его авторов."),
        QString(),
        QStringLiteral("В программе использованы"),
        QStringLiteral("свободно распространяемые библиотеки"),
        QStringLiteral("Qt, FreeType и fontconfig."),
        QString(),
        QString(),
        QStringLiteral("  "),
    };
}

}  // namespace

TAboutBox::TAboutBox(const TSplashForm& splash, const TSystemFacts& facts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе"));
    // Every child below is placed at absolute pixel positions inside this 512 by 254 area, so
    // resizing it would need every geometry changed.
    setFixedSize(512, 254);
    setFont(ArialFont(14, false));
    SetTextColor(this, Qt::black);

    animatedImage_ = new TAnimatedImage(CoolingFrames(), this);
    animatedImage_->setObjectName(QStringLiteral("AnimatedImage1"));
    animatedImage_->setGeometry(13, 14, 32, 32);
    // The frame is set before the timer is activated, so the dialog first appears with the lowest
    // isotherm. The timer only runs once the dialog is shown.
    animatedImage_->SetGlyphNum(FirstIconFrame);
    animatedImage_->SetInterval(IconIntervalMs);
    animatedImage_->SetActive(true);

    // The labels must exist before the credits panel is created and before FormCreate writes into
    // them.
    BuildLabels();

    // Created after the labels, so that it covers them while it plays.
    secretPanel_ = new TCreditsPanel(CreditsLines(), this);
    secretPanel_->setObjectName(QStringLiteral("SecretPanel1"));
    // The panel spans y 64 to 214, covering everything from the project name down to the memory
    // line while it plays.
    secretPanel_->setGeometry(6, 64, 500, 150);
    secretPanel_->setFont(ArialFont(23, false));
    SetTextColor(secretPanel_, Qt::black);
    // It starts hidden; only its StartPlay signal shows it.
    secretPanel_->hide();
    // Every movement of the pointer over the icon asks the panel to play. Using the panel as
    // context object drops the connection with the panel.
    connect(animatedImage_, &TAnimatedImage::MouseMoved, secretPanel_,
            [this] { secretPanel_->SetActive(true); });
    connect(secretPanel_, &TCreditsPanel::StartPlay, secretPanel_, &QWidget::show);
    connect(secretPanel_, &TCreditsPanel::StopPlay, secretPanel_, &QWidget::hide);
    // The project name starts four pixels above the panel; its tallest letters would peek out
    // over the playing credits.
    connect(secretPanel_, &TCreditsPanel::StartPlay, projectName_, &QWidget::hide);
    connect(secretPanel_, &TCreditsPanel::StopPlay, projectName_, &QWidget::show);
    // A click on the playing credits stops them, and StopPlay then hides the panel and shows the
    // project name again.
    connect(secretPanel_, &TCreditsPanel::Clicked, secretPanel_,
            [this] { secretPanel_->SetActive(false); });

    // A plain label carries no click signal, so its clicks are caught by this dialog's event
    // filter.
    urlPanel_ = new QLabel(QStringLiteral("Руководство"), this);
    urlPanel_->setObjectName(QStringLiteral("URLPanel"));
    urlPanel_->setGeometry(10, 222, 140, 23);
    urlPanel_->setAlignment(Qt::AlignCenter);
    urlPanel_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    QFont link = SansSerifFont(12, false);
    link.setUnderline(true);
    urlPanel_->setFont(link);
    SetTextColor(urlPanel_, Qt::blue);
    urlPanel_->setCursor(Qt::PointingHandCursor);
    urlPanel_->setToolTip(QStringLiteral("Руководство пользователя, установленное с программой"));
    urlPanel_->installEventFilter(this);

    okButton_ = new QPushButton(OkGlyph(), QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    okButton_->setGeometry(420, 217, 80, 30);
    okButton_->setFont(SansSerifFont(13, true));
    SetTextColor(okButton_, Qt::black);
    // As the default button it also answers Enter.
    okButton_->setDefault(true);
    // The credits are stopped before accept(); hideEvent stops them again for the other ways the
    // dialog can close.
    connect(okButton_, &QPushButton::clicked, this, [this] {
        secretPanel_->SetActive(false);
        accept();
    });

    // The kernel version line is formatted from the label's own placeholder text, so this must
    // come after BuildLabels and run only once; a second call would format already filled text.
    FormCreate(splash, facts);

    // With no primary screen the position is left to Qt. Otherwise the centres are matched: on a
    // 1920 by 1080 screen at the origin, (959, 539) minus (255, 126) moves the dialog to (704,
    // 413).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
}

void TAboutBox::BuildLabels() {
    const QFont plain = SansSerifFont(12, false);
    const QFont bold = SansSerifFont(12, true);
    // The three header lines start at x 64, to the right of the 32-pixel icon at x 13, and are
    // stacked 18 pixels apart.
    productName_ = AddLabel<QLabel>(this, "ProductName", QStringLiteral("Название продукта"),
                                    {64, 11, 263, 20}, Qt::AlignLeft, bold);
    productVersion_ = AddLabel<QLabel>(this, "ProductVersion", QStringLiteral("Версия продукта"),
                                       {64, 29, 263, 20}, Qt::AlignLeft, bold);
    auto* comments = AddLabel<QLabel>(this, "Comments", QStringLiteral("Демонстрационная версия"),
                                      {64, 47, 263, 20}, Qt::AlignLeft, bold);
    comments->setWordWrap(true);
    SetTextColor(comments, QColor(0x38, 0x11, 0xC6));

    // It is 53 pixels tall and word-wrapped, so a long project name takes two lines of the
    // 20-pixel bold font.
    projectName_ = AddLabel<TRxLabel>(this, "ProjectName", QStringLiteral("Имя проекта"),
                                      {8, 60, 500, 53}, Qt::AlignHCenter, ArialFont(20, true));
    projectName_->setWordWrap(true);
    projectVersion_ = AddLabel<QLabel>(this, "ProjectVersion", QStringLiteral("Версия проекта"),
                                       {8, 115, 500, 16}, Qt::AlignHCenter, bold);
    legalNotice_ = AddLabel<QLabel>(this, "LegalNotice", QStringLiteral("© 2026"),
                                    {8, 130, 500, 21}, Qt::AlignHCenter, plain);
    AddLabel<QLabel>(this, "Label1",
                     QStringLiteral("Связь с разработчиками: коллектив авторов проекта"),
                     {8, 145, 500, 17}, Qt::AlignHCenter, plain);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevel->setGeometry(59, 165, 390, 2);

    // The %d.%d placeholders are filled by FormCreate with the kernel's major and minor numbers.
    winVer_ = AddLabel<QLabel>(this, "WinVer", QStringLiteral("Версия Linux:  %d.%d   "),
                               {59, 170, 263, 19}, Qt::AlignLeft, plain);
    // Wider than the 262 pixels the layout was drawn with: the fonts that stand in for
    // "MS Sans Serif" here are wider, and a figure of many gigabytes would be cut off. The
    // label reaches to the OK button's column, where nothing else stands at its height.
    freeMem_ = AddLabel<QLabel>(
        this, "FreeMem", QStringLiteral("Доступная физическая память:                  %s K   "),
        {59, 190, 356, 23}, Qt::AlignLeft, plain);
}

void TAboutBox::FormCreate(const TSplashForm& splash, const TSystemFacts& facts) {
    winVer_->setText(QString::fromStdString(
        platform::Format(winVer_->text().toStdString(), facts.Kernel.Major, facts.Kernel.Minor)));
    // The memory figure in KiB becomes a string first and is then put into the %s of the memory
    // line.
    const std::string memory = platform::FormatFloat(",0.##", facts.PhysicalMemoryKiB);
    freeMem_->setText(
        QString::fromStdString(platform::Format("Доступная физическая память: %sK", memory)));

    // The splash window is only read here, and no reference to it is kept, so it may be destroyed
    // once the dialog exists.
    productName_->setText(splash.ProductNameText());
    productVersion_->setText(splash.ProductVersionText());
    projectName_->setText(splash.ProjectNameText());
    projectVersion_->setText(splash.ProjectVersionText());
    legalNotice_->setText(splash.LegalNoticeText());

    // An empty path means no guide was found; userGuide_ then stays an empty URL, which
    // OpenUserGuide and UserGuideUrl both treat as not found.
    const QString guide = UserGuidePath(QCoreApplication::applicationDirPath());
    if (!guide.isEmpty()) {
        userGuide_ = QUrl::fromLocalFile(guide);
    }
}

// Each failure gets a warning titled like the dialog: either no guide was found, or the desktop
// could not open the guide's local path.
void TAboutBox::OpenUserGuide() {
    if (userGuide_.isEmpty()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Руководство пользователя не найдено."));
    } else if (!QDesktopServices::openUrl(userGuide_)) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Не удалось открыть руководство пользователя: %1")
                                 .arg(userGuide_.toLocalFile()));
    }
}

void TAboutBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The whole dialog area gets the two bevels, with no base painting.
    DrawPanelBevels(painter, rect(), palette(), TBevel::Lowered, TBevel::Raised, 2);
}

void TAboutBox::hideEvent(QHideEvent* event) {
    // However the box closes (OK, Escape, the window's close button), the next showing starts
    // with the credits hidden.
    secretPanel_->SetActive(false);
    QDialog::hideEvent(event);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == urlPanel_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Acting on the release, and only inside the label, lets a press that is dragged off the
        // label do nothing, as with a button.
        if (mouse->button() == Qt::LeftButton &&
            urlPanel_->rect().contains(mouse->position().toPoint())) {
            OpenUserGuide();
            // The click is consumed here; every other event goes on to the base filter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace app
