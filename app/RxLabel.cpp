/*
 * Replaces QLabel's painting with two drawText calls in contentsRect, using the label's alignment
 * and word wrap.
 */
#include "app/RxLabel.h"

#include <QPainter>

namespace app {

TRxLabel::TRxLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void TRxLabel::SetShadowColor(const QColor& color) {
    shadowColor_ = color;
    update();
}

void TRxLabel::SetShadowSize(int size) {
    shadowSize_ = size;
    update();
}

void TRxLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect area = contentsRect();
    int flags = static_cast<int>(alignment());
    if (wordWrap()) {
        flags |= Qt::TextWordWrap;
    }
    painter.setPen(shadowColor_);
    // The shadow is drawn first so that the text covers it. A size of 0 hides it under the text,
    // and a negative size moves it up and left.
    painter.drawText(area.translated(shadowSize_, shadowSize_), flags, text());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, flags, text());
}

}  // namespace app
