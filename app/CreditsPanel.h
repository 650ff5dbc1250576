#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace app {

// Lines of text that scroll upwards through the panel like film credits, each centred, in raised
// letters (a light copy up and left, a dark copy down and right, the text on top). While active
// the lines enter at the bottom, leave at the top and enter again. StartPlay and StopPlay report
// the changes of Active; Clicked reports a click on the panel.
class TCreditsPanel : public QWidget {
    Q_OBJECT

  public:
    explicit TCreditsPanel(QStringList lines, QWidget* parent = nullptr);

    const QStringList& Lines() const { return lines_; }
    bool Active() const { return timer_.isActive(); }
    void SetActive(bool active);
    // Where the first line's top is, in pixels from the panel's top.
    int Offset() const { return offset_; }

  signals:
    void StartPlay();
    void StopPlay();
    void Clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void Scroll();
    int TextHeight() const;

    QStringList lines_;
    int offset_ = 0;
    bool pressed_ = false;
    QTimer timer_;
};

}  // namespace app
