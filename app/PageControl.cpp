#include "app/PageControl.h"

#include <QStackedWidget>
#include <QToolButton>
#include <algorithm>

namespace app {

TPageControl::TPageControl(QWidget* parent) : QWidget(parent), pages_(new QStackedWidget(this)) {}

void TPageControl::AddPage(QWidget* page, const QString& caption) {
    auto* tab = new QToolButton(this);
    tab->setText(caption);
    tab->setCheckable(true);
    tab->setAutoRaise(true);
    tab->setChecked(tabs_.empty());
    tabs_.push_back(tab);
    pages_->addWidget(page);
    connect(tab, &QToolButton::clicked, this, [this, page] { SetActivePage(page); });
    ArrangeTabs();
}

QWidget* TPageControl::ActivePage() const {
    return pages_->currentWidget();
}

void TPageControl::SetActivePage(QWidget* page) {
    const int index = pages_->indexOf(page);
    if (index < 0) {
        return;
    }
    pages_->setCurrentIndex(index);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        tabs_[i]->setChecked(static_cast<int>(i) == index);
    }
}

QToolButton* TPageControl::TabButton(const QWidget* page) const {
    const int index = pages_->indexOf(const_cast<QWidget*>(page));
    return index < 0 ? nullptr : tabs_[static_cast<std::size_t>(index)];
}

void TPageControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ArrangeTabs();
}

// Tabs fill a line from the left; a tab that does not fit starts the next line. A tab wider
// than the whole control gets a line of its own.
void TPageControl::ArrangeTabs() {
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (QToolButton* tab : tabs_) {
        const QSize size = tab->sizeHint();
        if (x > 0 && x + size.width() > width()) {
            x = 0;
            y += lineHeight;
            lineHeight = 0;
        }
        tab->setGeometry(x, y, size.width(), size.height());
        x += size.width();
        lineHeight = std::max(lineHeight, size.height());
    }
    const int stripHeight = y + lineHeight;
    pages_->setGeometry(0, stripHeight, width(), std::max(0, height() - stripHeight));
}

}  // namespace app
