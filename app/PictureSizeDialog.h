#pragma once

#include <QDialog>
#include <QSize>
#include <QSizeF>

#include "app/PictureOutput.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace app {

// Asks how a picture is saved: its size in pixels (width × height) or in centimetres at a DPI
// (300 and 600 offered, any whole number from 72 to 2400 taken), and a white or transparent
// background. Both sizes start at the diagram's size in the window (centimetres at 96 pixels
// per inch) and keep the window's proportions while "keep proportions" is checked, as it is at
// first; the pixels are chosen at first, at 300 DPI, on white. Output() makes the answer by the
// rules of TPictureOutput. The widgets carry object names ("PixelsButton", "WidthPixels",
// "DpiBox", ...) for tests.
class TPictureSizeDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TPictureSizeDialog(QSize window, QWidget* parent = nullptr);

    TPictureOutput Output() const;
    // The DPI as typed, brought into 72..2400; 300 for text that is not a number.
    int Dpi() const;

  private:
    // The other side of a size that keeps the window's proportions.
    int ProportionalHeight(int width) const;
    int ProportionalWidth(int height) const;
    void PixelWidthChanged(int width);
    void PixelHeightChanged(int height);
    void CentimetreWidthChanged(double width);
    void CentimetreHeightChanged(double height);
    void ShowPixelsNote();

    QSize window_;
    QRadioButton* pixelsButton_;
    QSpinBox* widthPixels_;
    QSpinBox* heightPixels_;
    QRadioButton* centimetresButton_;
    QDoubleSpinBox* widthCentimetres_;
    QDoubleSpinBox* heightCentimetres_;
    QCheckBox* keepProportions_;
    QComboBox* dpiBox_;
    QLabel* pixelsNote_;
    QRadioButton* transparentButton_;
};

}  // namespace app
