#include "app/PageControl.h"

#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolButton>
#include <algorithm>

namespace app {

namespace {

// Between the frame round the pages and the pages.
constexpr int PageInset = 4;

QStyleOptionTab::TabPosition PlaceInLine(std::size_t index, std::size_t count) {
    if (count == 1) {
        return QStyleOptionTab::OnlyOneTab;
    }
    if (index == 0) {
        return QStyleOptionTab::Beginning;
    }
    return index + 1 == count ? QStyleOptionTab::End : QStyleOptionTab::Middle;
}

}  // namespace

// A checkable button drawn as a tab of a tab bar above its page: the checked one is the selected
// tab. Where it stands in its line of tabs decides the shape of its ends.
class TPageControl::TTabButton : public QToolButton {
  public:
    explicit TTabButton(QWidget* parent) : QToolButton(parent) {
        setCheckable(true);
        setAttribute(Qt::WA_Hover);
    }

    void SetPlace(QStyleOptionTab::TabPosition position) {
        position_ = position;
        update();
    }

    QSize sizeHint() const override {
        const QStyleOptionTab option = Option();
        const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
        const QSize contents(
            caption.width() + style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this),
            caption.height() + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this));
        return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QStylePainter painter(this);
        painter.drawControl(QStyle::CE_TabBarTab, Option());
    }

  private:
    QStyleOptionTab Option() const {
        QStyleOptionTab option;
        option.initFrom(this);
        option.shape = QTabBar::RoundedNorth;
        option.text = text();
        option.position = position_;
        if (isChecked()) {
            option.state |= QStyle::State_Selected;
        }
        if (hasFocus()) {
            option.state |= QStyle::State_HasFocus;
        }
        return option;
    }

    QStyleOptionTab::TabPosition position_ = QStyleOptionTab::OnlyOneTab;
};

TPageControl::TPageControl(QWidget* parent) : QWidget(parent), pages_(new QStackedWidget(this)) {}

void TPageControl::AddPage(QWidget* page, const QString& caption) {
    auto* tab = new TTabButton(this);
    tab->setText(caption);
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
    ArrangeTabs();
}

QToolButton* TPageControl::TabButton(const QWidget* page) const {
    const int index = pages_->indexOf(const_cast<QWidget*>(page));
    return index < 0 ? nullptr : tabs_[static_cast<std::size_t>(index)];
}

// The frame overlaps the tabs' lower edge as a tab widget's does, so that the selected tab of
// the last line opens onto its page.
QRect TPageControl::FrameRect() const {
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    const int top = std::max(0, stripHeight_ - overlap);
    return QRect(0, top, width(), std::max(0, height() - top));
}

void TPageControl::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = FrameRect();
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

void TPageControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ArrangeTabs();
}

// Tabs fill a line from the left; a tab that does not fit starts the next line. A tab wider
// than the whole control gets a line of its own. When the tabs take more than one line, each
// line's tabs are widened alike to fill it, so the lines stack as one block.
void TPageControl::ArrangeTabs() {
    std::vector<std::vector<TTabButton*>> lines(1);
    int x = 0;
    for (TTabButton* tab : tabs_) {
        const int wanted = tab->sizeHint().width();
        if (x > 0 && x + wanted > width()) {
            lines.emplace_back();
            x = 0;
        }
        lines.back().push_back(tab);
        x += wanted;
    }

    // The selected tab's line goes next to the pages, so that the selected tab opens onto its
    // page; the other lines keep their order above it.
    const auto selected = std::find_if(lines.begin(), lines.end(), [](const auto& line) {
        return std::any_of(line.begin(), line.end(),
                           [](const QToolButton* tab) { return tab->isChecked(); });
    });
    if (selected != lines.end()) {
        std::rotate(selected, selected + 1, lines.end());
    }

    const bool wrapped = lines.size() > 1;
    int y = 0;
    for (const std::vector<TTabButton*>& line : lines) {
        int natural = 0;
        int lineHeight = 0;
        for (const QToolButton* tab : line) {
            natural += tab->sizeHint().width();
            lineHeight = std::max(lineHeight, tab->sizeHint().height());
        }
        const int spare = wrapped ? std::max(0, width() - natural) : 0;
        int left = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            TTabButton* tab = line[i];
            // The spare width shared out in whole pixels, the remainder to the first tabs.
            const auto count = static_cast<int>(line.size());
            const int extra = spare / count + (static_cast<int>(i) < spare % count ? 1 : 0);
            const int tabWidth = tab->sizeHint().width() + extra;
            tab->setGeometry(left, y, tabWidth, lineHeight);
            tab->SetPlace(PlaceInLine(i, line.size()));
            left += tabWidth;
        }
        y += lineHeight;
    }
    stripHeight_ = tabs_.empty() ? 0 : y;
    const QRect frame = FrameRect();
    const int top = tabs_.empty() ? frame.top() + PageInset : stripHeight_ + PageInset;
    pages_->setGeometry(
        QRect(QPoint(PageInset, top), QPoint(width() - 1 - PageInset, height() - 1 - PageInset)));
    update();
}

}  // namespace app
