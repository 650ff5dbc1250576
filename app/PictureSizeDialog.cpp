/*
 * A dialog asking what size to save the diagram's picture at: in pixels or centimetres, at which
 * DPI and on which background. The window's size, held in window_, is the reference for keeping
 * proportions and for the starting values. Each edit of a size updates its partner when
 * proportions are kept and refreshes a note of what the output comes to. Output turns the current
 * controls into a TPictureOutput through OutputInPixels or OutputInMillimetres, so the note and
 * the saved picture come from the same computation.
 */
#include "app/PictureSizeDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Used both as the first listed choice and when the DPI text is not a number.
constexpr int DefaultDpi = 300;
constexpr double CentimetresPerInch = 2.54;
constexpr double MaxCentimetres = 500;

template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QSpinBox* PixelBox(const char* name, int value, QWidget* parent) {
    auto* box = Named(new QSpinBox(parent), name);
    // The range keeps an asked side within the PNG limit; setValue clamps a larger start.
    box->setRange(1, MaxPictureSide);
    box->setValue(value);
    return box;
}

QDoubleSpinBox* CentimetreBox(const char* name, int pixels, QWidget* parent) {
    auto* box = Named(new QDoubleSpinBox(parent), name);
    box->setDecimals(2);
    box->setRange(0.1, MaxCentimetres);
    // The window's pixels at screen resolution: 800 pixels give 800 × 2.54 / 96 = 21.17 cm.
    box->setValue(pixels * CentimetresPerInch / ScreenDpi);
    return box;
}

}  // namespace

TPictureSizeDialog::TPictureSizeDialog(QSize window, QWidget* parent)
    : QDialog(parent), window_(window.isEmpty() ? QSize(1, 1) : window) {
    setObjectName(QStringLiteral("PictureSizeDialog"));
    setWindowTitle(QStringLiteral("Размер рисунка"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Сохранить рисунок размером:"), this));

    auto* sizes = new QGridLayout;
    column->addLayout(sizes);
    pixelsButton_ = Named(new QRadioButton(QStringLiteral("в точках:"), this), "PixelsButton");
    widthPixels_ = PixelBox("WidthPixels", window_.width(), this);
    heightPixels_ = PixelBox("HeightPixels", window_.height(), this);
    centimetresButton_ =
        Named(new QRadioButton(QStringLiteral("в сантиметрах:"), this), "CentimetresButton");
    widthCentimetres_ = CentimetreBox("WidthCentimetres", window_.width(), this);
    heightCentimetres_ = CentimetreBox("HeightCentimetres", window_.height(), this);
    sizes->addWidget(pixelsButton_, 0, 0);
    sizes->addWidget(widthPixels_, 0, 1);
    sizes->addWidget(new QLabel(QStringLiteral("×"), this), 0, 2);
    sizes->addWidget(heightPixels_, 0, 3);
    sizes->addWidget(centimetresButton_, 1, 0);
    sizes->addWidget(widthCentimetres_, 1, 1);
    sizes->addWidget(new QLabel(QStringLiteral("×"), this), 1, 2);
    sizes->addWidget(heightCentimetres_, 1, 3);
    auto* units = new QButtonGroup(this);
    units->addButton(pixelsButton_);
    units->addButton(centimetresButton_);

    keepProportions_ =
        Named(new QCheckBox(QStringLiteral("Сохранять пропорции окна"), this), "KeepProportions");
    keepProportions_->setChecked(true);
    column->addWidget(keepProportions_);

    auto* dpiRow = new QHBoxLayout;
    column->addLayout(dpiRow);
    dpiRow->addWidget(new QLabel(QStringLiteral("Разрешение (точек на дюйм):"), this));
    dpiBox_ = Named(new QComboBox(this), "DpiBox");
    dpiBox_->setEditable(true);
    dpiBox_->addItems({QString::number(DefaultDpi), QStringLiteral("600")});
    // The validator lets through partly typed text such as "7", so Dpi clamps as well.
    dpiBox_->setValidator(new QIntValidator(MinDpi, MaxDpi, dpiBox_));
    dpiRow->addWidget(dpiBox_);
    dpiRow->addStretch();
    pixelsNote_ = Named(new QLabel(this), "PixelsNote");
    column->addWidget(pixelsNote_);

    auto* backgroundRow = new QHBoxLayout;
    column->addLayout(backgroundRow);
    backgroundRow->addWidget(new QLabel(QStringLiteral("Фон:"), this));
    auto* white = Named(new QRadioButton(QStringLiteral("белый"), this), "WhiteButton");
    transparentButton_ =
        Named(new QRadioButton(QStringLiteral("прозрачный"), this), "TransparentButton");
    backgroundRow->addWidget(white);
    backgroundRow->addWidget(transparentButton_);
    backgroundRow->addStretch();
    white->setChecked(true);

    auto* answers = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Qt's own button texts are English unless its translations are loaded.
    answers->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(answers, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(answers, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(answers);

    // The unit buttons are exclusive, so this runs in both directions: checking centimetres sends
    // toggled(false) here and enables the centimetre boxes.
    connect(pixelsButton_, &QRadioButton::toggled, this, [this](bool inPixels) {
        widthPixels_->setEnabled(inPixels);
        heightPixels_->setEnabled(inPixels);
        widthCentimetres_->setEnabled(!inPixels);
        heightCentimetres_->setEnabled(!inPixels);
        ShowPixelsNote();
    });
    // valueChanged also fires on setValue from code; the handlers block their partner box so the
    // two boxes do not keep recomputing each other.
    connect(widthPixels_, &QSpinBox::valueChanged, this, &TPictureSizeDialog::PixelWidthChanged);
    connect(heightPixels_, &QSpinBox::valueChanged, this, &TPictureSizeDialog::PixelHeightChanged);
    connect(widthCentimetres_, &QDoubleSpinBox::valueChanged, this,
            &TPictureSizeDialog::CentimetreWidthChanged);
    connect(heightCentimetres_, &QDoubleSpinBox::valueChanged, this,
            &TPictureSizeDialog::CentimetreHeightChanged);
    connect(dpiBox_, &QComboBox::editTextChanged, this, &TPictureSizeDialog::ShowPixelsNote);
    centimetresButton_->setChecked(true);
    // This emits toggled(true) after all connections exist, so the pixel boxes are enabled, the
    // centimetre boxes disabled and the note filled before the dialog is shown.
    pixelsButton_->setChecked(true);
}

TPictureOutput TPictureSizeDialog::Output() const {
    const bool transparent = transparentButton_->isChecked();
    if (pixelsButton_->isChecked()) {
        return OutputInPixels(window_, QSize(widthPixels_->value(), heightPixels_->value()), Dpi(),
                              transparent);
    }
    // Centimetres times 10 give millimetres: 21.17 cm becomes 211.7 mm.
    return OutputInMillimetres(QSizeF(widthCentimetres_->value(), heightCentimetres_->value()) * 10,
                               Dpi(), transparent);
}

int TPictureSizeDialog::Dpi() const {
    bool number = false;
    const int dpi = dpiBox_->currentText().toInt(&number);
    // Empty or non-numeric text gives 300; a number outside 72 to 2400 is clamped, so 50 gives 72.
    return number ? std::clamp(dpi, MinDpi, MaxDpi) : DefaultDpi;
}

int TPictureSizeDialog::ProportionalHeight(int width) const {
    // Window 800 × 600 and width 1000 give 750; the floor of 1 covers tiny widths, where width 1
    // gives 0.75, rounded up to 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(width) * window_.height() /
                                                    window_.width())));
}

int TPictureSizeDialog::ProportionalWidth(int height) const {
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * window_.width() /
                                                    window_.height())));
}

void TPictureSizeDialog::PixelWidthChanged(int width) {
    if (keepProportions_->isChecked()) {
        // Without the blocker, the height's own handler would recompute the width from the rounded
        // height and could shift it by a pixel.
        const QSignalBlocker quiet(heightPixels_);
        heightPixels_->setValue(ProportionalHeight(width));
    }
    ShowPixelsNote();
}

void TPictureSizeDialog::PixelHeightChanged(int height) {
    if (keepProportions_->isChecked()) {
        const QSignalBlocker quiet(widthPixels_);
        widthPixels_->setValue(ProportionalWidth(height));
    }
    ShowPixelsNote();
}

void TPictureSizeDialog::CentimetreWidthChanged(double width) {
    if (keepProportions_->isChecked()) {
        const QSignalBlocker quiet(heightCentimetres_);
        // Not rounded here; the box shows the result at its two decimals.
        heightCentimetres_->setValue(width * window_.height() / window_.width());
    }
    ShowPixelsNote();
}

void TPictureSizeDialog::CentimetreHeightChanged(double height) {
    if (keepProportions_->isChecked()) {
        const QSignalBlocker quiet(widthCentimetres_);
        widthCentimetres_->setValue(height * window_.width() / window_.height());
    }
    ShowPixelsNote();
}

// What either size comes to: the PNG's pixels and the size on paper.
void TPictureSizeDialog::ShowPixelsNote() {
    // In pixel mode the centimetres shown are the asked pixels at the DPI; in centimetre mode the
    // pixels are the paper size at the DPI.
    const TPictureOutput output = Output();
    const QSize pixels = output.Pixels();
    pixelsNote_->setText(QStringLiteral("PNG: %1 × %2 точек; SVG и PDF: %3 × %4 см")
                             .arg(pixels.width())
                             .arg(pixels.height())
                             .arg(locale().toString(output.Millimetres.width() / 10, 'f', 1),
                                  locale().toString(output.Millimetres.height() / 10, 'f', 1)));
}

}  // namespace app
