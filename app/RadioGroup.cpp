/*
 * Builds the radio group from a list of captions. Each button joins a QButtonGroup with its item
 * index as its id, so selecting, looking up and reporting all use ids equal to positions in
 * `items`.
 */
#include "app/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <algorithm>

namespace app {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns,
                         int itemIndex, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    const int count = static_cast<int>(items.size());
    // Columns below 1 count as 1, and no items still gives one row. For example, 5 items in 2
    // columns give (5 + 1) / 2 = 3 rows; item 3 then sits at row 3 % 3 = 0, column 3 / 3 = 1.
    const int rows = std::max(1, (count + std::max(1, columns) - 1) / std::max(1, columns));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 0, 4, 0);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(items[i], this);
        // The rows share the group's height, as tall or short as it makes them: a style's
        // padding round the circle would not fit the designed heights.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        // An itemIndex outside 0..count-1 leaves no button checked. These checks come before the
        // connect below, so building the group emits no Clicked.
        button->setChecked(i == itemIndex);
        buttons_->addButton(button, i);
        grid->addWidget(button, i % rows, i / rows);
    }
    // idToggled fires for both the button losing the check and the one gaining it, so Clicked is
    // emitted only for the one gaining it, once per change.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) {
            emit Clicked(id);
        }
    });
}

int TRadioGroup::ItemIndex() const {
    return buttons_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
    }
}

int TRadioGroup::Count() const {
    return static_cast<int>(buttons_->buttons().size());
}

QRadioButton* TRadioGroup::Button(int index) const {
    return qobject_cast<QRadioButton*>(buttons_->button(index));
}

}  // namespace app
