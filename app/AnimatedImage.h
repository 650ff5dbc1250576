#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace app {

// Shows one picture of a strip of frames at a time, stretched to the widget, and while active
// moves on to the next frame (after the last comes the first) every interval. The timer only
// runs while the widget is shown; a hidden image keeps its frame. MouseMoved() reports every
// movement of the pointer over the image, with or without a button held.
class TAnimatedImage : public QWidget {
    Q_OBJECT

  public:
    explicit TAnimatedImage(std::vector<QPixmap> frames, QWidget* parent = nullptr);

    int FrameCount() const { return static_cast<int>(frames_.size()); }
    // The frame shown; setting one outside the strip is ignored.
    int GlyphNum() const { return glyphNum_; }
    void SetGlyphNum(int frame);
    int Interval() const { return timer_.interval(); }
    void SetInterval(int milliseconds);
    bool Active() const { return active_; }
    void SetActive(bool active);

  signals:
    void MouseMoved();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void NextFrame();
    void FollowActive();

    std::vector<QPixmap> frames_;
    int glyphNum_ = 0;
    bool active_ = false;
    QTimer timer_;
};

}  // namespace app
