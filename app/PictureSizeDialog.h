#pragma once

#include <QDialog>
#include <QSize>
#include <array>

class QButtonGroup;

namespace app {

// The sizes a picture can be saved at: the diagram's size in the window, twice that, and 3000
// pixels wide at the window's proportions. The last is offered only when it is larger than the
// window's size (an empty size otherwise).
std::array<QSize, 3> PictureSizeChoices(QSize window);

// Asks for the size of a saved picture among PictureSizeChoices; the window's size is chosen
// at first.
class TPictureSizeDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TPictureSizeDialog(QSize window, QWidget* parent = nullptr);

    QSize ChosenSize() const;
    // Chooses the choice of that index; an index that is not offered is ignored.
    void Choose(int index);

  private:
    std::array<QSize, 3> choices_;
    QButtonGroup* buttons_;
};

}  // namespace app
