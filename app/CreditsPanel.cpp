/*
 * A timer moves the credits up one pixel each tick and repaints. paintEvent draws only the lines
 * that fall inside the panel, each three times for the raised look. A left press followed by a
 * left release inside the panel emits Clicked.
 */
#include "app/CreditsPanel.h"

#include <QMouseEvent>
#include <QPainter>

namespace app {

namespace {

// One pixel every 30 ms: slow enough to read, quick enough to look like motion.
constexpr int ScrollIntervalMs = 30;

}  // namespace

TCreditsPanel::TCreditsPanel(QStringList lines, QWidget* parent)
    : QWidget(parent), lines_(std::move(lines)) {
    setAutoFillBackground(true);
    timer_.setInterval(ScrollIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &TCreditsPanel::Scroll);
}

void TCreditsPanel::SetActive(bool active) {
    if (active == Active()) {
        return;
    }
    if (active) {
        // Starting puts the first line's top at the panel's bottom edge, so the text scrolls in
        // from below rather than appearing mid-panel.
        offset_ = height();
        timer_.start();
        emit StartPlay();
    } else {
        timer_.stop();
        emit StopPlay();
    }
    update();
}

int TCreditsPanel::TextHeight() const {
    // The height of all lines together: 10 lines with a font height of 16 give 160 pixels.
    return fontMetrics().height() * static_cast<int>(lines_.size());
}

void TCreditsPanel::Scroll() {
    --offset_;
    // Wraps only once the last line's bottom has passed the top. With 160 pixels of text, the
    // lines restart from the bottom when offset_ drops below -160.
    if (offset_ + TextHeight() < 0) {
        offset_ = height();
    }
    update();
}

void TCreditsPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const int lineHeight = fontMetrics().height();
    QRect line(0, offset_, width(), lineHeight);
    for (const QString& text : lines_) {
        // Skips lines wholly outside the panel, but the translate below still runs for them, so
        // the later lines keep their places.
        if (line.bottom() >= 0 && line.top() < height()) {
            painter.setPen(palette().color(QPalette::Light));
            painter.drawText(line.translated(-1, -1), Qt::AlignHCenter | Qt::AlignTop, text);
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawText(line.translated(1, 1), Qt::AlignHCenter | Qt::AlignTop, text);
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, text);
        }
        line.translate(0, lineHeight);
    }
}

void TCreditsPanel::mousePressEvent(QMouseEvent* event) {
    // Any other button clears the flag, so a right press followed by a left release is no click.
    pressed_ = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

// A click is a left press and release on the panel, as a button counts one.
void TCreditsPanel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        emit Clicked();
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace app
