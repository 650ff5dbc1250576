#include "app/PictureSizeDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace app {

namespace {

constexpr int WideWidth = 3000;

QString SizeText(QSize size) {
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

}  // namespace

std::array<QSize, 3> PictureSizeChoices(QSize window) {
    QSize wide;
    if (window.width() > 0 && window.width() < WideWidth) {
        const double height =
            std::round(static_cast<double>(WideWidth) * window.height() / window.width());
        wide = QSize(WideWidth, static_cast<int>(height));
    }
    return {window, window * 2, wide};
}

TPictureSizeDialog::TPictureSizeDialog(QSize window, QWidget* parent)
    : QDialog(parent), choices_(PictureSizeChoices(window)), buttons_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("PictureSizeDialog"));
    setWindowTitle(QStringLiteral("Размер рисунка"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Сохранить рисунок размером (точек):"), this));
    const std::array<QString, 3> names = {
        QStringLiteral("как в окне: %1"),
        QStringLiteral("вдвое больше: %1"),
        QStringLiteral("шириной 3000 точек: %1"),
    };
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        if (choices_[i].isEmpty()) {
            continue;
        }
        auto* button = new QRadioButton(names[i].arg(SizeText(choices_[i])), this);
        buttons_->addButton(button, static_cast<int>(i));
        column->addWidget(button);
    }
    Choose(0);
    auto* answers = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Qt's own button texts are English unless its translations are loaded.
    answers->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(answers, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(answers, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(answers);
}

QSize TPictureSizeDialog::ChosenSize() const {
    const int chosen = buttons_->checkedId();
    return chosen < 0 ? QSize() : choices_[static_cast<std::size_t>(chosen)];
}

void TPictureSizeDialog::Choose(int index) {
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
    }
}

}  // namespace app
