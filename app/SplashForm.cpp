/*
 * Builds the splash window by hand at fixed pixel positions: a silver, frameless window that stays
 * on top, with labels set at fixed boxes. FormCreate then fills them from the version strings.
 * paintEvent draws only the window's bevelled border, and the child labels paint over it.
 */
#include "app/SplashForm.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include "app/Bevels.h"
#include "app/ProgramIcon.h"
#include "app/RxLabel.h"
#include "app/VersionInfo.h"

namespace app {

namespace {

// Sizes are in pixels, not points, so the text fits the fixed label boxes whatever the screen's
// resolution.
QFont SansSerifFont(int pixelHeight, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// The view's explicit size is passed, so the value needs no terminating zero.
QString Version(std::string_view key) {
    const std::string_view value = VersionValue(key);
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// Label is any widget type built from (text, parent). AlignTop is always added, so text starts at
// the top of its fixed box.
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

}  // namespace

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SplashForm"));
    // Every label geometry below assumes this 515 by 228 pixel window.
    setFixedSize(515, 228);
    setFont(SansSerifFont(14, false));
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    silver.setColor(QPalette::WindowText, Qt::black);
    setPalette(silver);
    // The silver Window colour is filled as background before paintEvent draws the bevels.
    setAutoFillBackground(true);

    programIcon_ = new QLabel(this);
    programIcon_->setObjectName(QStringLiteral("ProgramIcon"));
    programIcon_->setGeometry(14, 14, 32, 32);
    programIcon_->setScaledContents(true);

    const QFont labelFont = SansSerifFont(10, false);
    const QFont boldFont = SansSerifFont(10, true);
    productName_ = AddLabel<QLabel>(this, "ProductName", QStringLiteral("Имя продукта"),
                                    {64, 11, 400, 20}, Qt::AlignLeft, boldFont);
    productVersion_ = AddLabel<QLabel>(this, "ProductVersion", QStringLiteral("Версия продукта"),
                                       {64, 30, 400, 18}, Qt::AlignLeft, boldFont);
    auto* demo = AddLabel<QLabel>(this, "Label2", QStringLiteral("Демонстрационная версия"),
                                  {64, 49, 400, 22}, Qt::AlignLeft, boldFont);
    demo->setWordWrap(true);
    // Only this label's palette turns red; the window's palette stays black on silver.
    QPalette red = demo->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    demo->setPalette(red);

    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(23);
    arial.setBold(true);
    // A TRxLabel, so the project's name gets its shadow, white and 1 pixel by default.
    projectName_ = AddLabel<TRxLabel>(this, "ProjectName", QStringLiteral("Имя проекта"),
                                      {9, 69, 500, 74}, Qt::AlignHCenter, arial);
    projectName_->setWordWrap(true);
    projectVersion_ = AddLabel<QLabel>(this, "ProjectVersion", QStringLiteral("Версия проекта"),
                                       {9, 148, 500, 21}, Qt::AlignHCenter, boldFont);
    legalNotice_ = AddLabel<QLabel>(this, "LegalNotice", QStringLiteral("© 2026"),
                                    {6, 172, 500, 21}, Qt::AlignHCenter, labelFont);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevel->setGeometry(12, 193, 490, 3);

    AddLabel<QLabel>(this, "Label1", QStringLiteral("Идет загрузка..."), {7, 202, 500, 20},
                     Qt::AlignHCenter, boldFont);

    // FormCreate dereferences every label pointer, so it must come after all of them are created.
    FormCreate();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Because the size is fixed, rect() is already final here. The window is centred on the
        // primary screen's full geometry; without a primary screen it keeps its default position.
        move(screen->geometry().center() - rect().center());
    }
}

QString TSplashForm::ProductNameText() const {
    return productName_->text();
}

QString TSplashForm::ProductVersionText() const {
    return productVersion_->text();
}

QString TSplashForm::ProjectNameText() const {
    return projectName_->text();
}

QString TSplashForm::ProjectVersionText() const {
    return projectVersion_->text();
}

QString TSplashForm::LegalNoticeText() const {
    return legalNotice_->text();
}

void TSplashForm::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Draws two bevels 2 pixels wide, lowered outside and raised inside, around the whole window.
    DrawPanelBevels(painter, rect(), palette(), TBevel::Lowered, TBevel::Raised, 2);
}

void TSplashForm::FormCreate() {
    productName_->setText(Version("ProductName"));
    productVersion_->setText(QStringLiteral("Версия продкута ") + Version("ProductVersion"));
    projectName_->setText(Version("FileDescription"));
    projectVersion_->setText(QStringLiteral("Версия проекта ") + Version("FileVersion"));
    legalNotice_->setText(legalNotice_->text() + QLatin1Char(' ') + Version("LegalCopyright"));
    // The icon is taken at 32 by 32, the size of programIcon_'s box, which also scales its
    // contents.
    programIcon_->setPixmap(QApplication::windowIcon().pixmap(32, 32));
}

}  // namespace app
