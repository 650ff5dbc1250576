#pragma once

#include <QColor>
#include <QLabel>

namespace app {

// A label that draws its text twice: first in the shadow colour, moved by the shadow size to
// the lower right, then in the text colour on top.
class TRxLabel : public QLabel {
    Q_OBJECT

  public:
    explicit TRxLabel(const QString& text, QWidget* parent = nullptr);

    QColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(const QColor& color);
    int ShadowSize() const { return shadowSize_; }
    void SetShadowSize(int size);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor shadowColor_ = Qt::white;
    int shadowSize_ = 1;
};

}  // namespace app
