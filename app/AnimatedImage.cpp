/*
 * Shows one of its frames and steps through them on a timer. FollowActive matches the timer to the
 * active flag and the widget's visibility; SetActive, showEvent and hideEvent all call it.
 */
#include "app/AnimatedImage.h"

#include <QPainter>

namespace app {

TAnimatedImage::TAnimatedImage(std::vector<QPixmap> frames, QWidget* parent)
    : QWidget(parent), frames_(std::move(frames)) {
    setMouseTracking(true);
    connect(&timer_, &QTimer::timeout, this, &TAnimatedImage::NextFrame);
}

void TAnimatedImage::SetGlyphNum(int frame) {
    // Out-of-range frames and the current frame are ignored, so a repaint happens only when the
    // frame really changes.
    if (frame >= 0 && frame < FrameCount() && frame != glyphNum_) {
        glyphNum_ = frame;
        update();
    }
}

void TAnimatedImage::SetInterval(int milliseconds) {
    timer_.setInterval(milliseconds);
}

void TAnimatedImage::SetActive(bool active) {
    active_ = active;
    FollowActive();
}

void TAnimatedImage::NextFrame() {
    if (!frames_.empty()) {
        SetGlyphNum((glyphNum_ + 1) % FrameCount());
    }
}

void TAnimatedImage::FollowActive() {
    // With a single frame there is nothing to step through, so the timer stays stopped.
    if (active_ && isVisible() && FrameCount() > 1) {
        timer_.start();
    } else {
        timer_.stop();
    }
}

void TAnimatedImage::paintEvent(QPaintEvent* /*event*/) {
    // This guards an empty strip: glyphNum_ starts at 0, which is not below a count of 0.
    if (glyphNum_ < FrameCount()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), frames_[static_cast<std::size_t>(glyphNum_)]);
    }
}

void TAnimatedImage::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMoved();
    QWidget::mouseMoveEvent(event);
}

void TAnimatedImage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FollowActive();
}

void TAnimatedImage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    FollowActive();
}

}  // namespace app
