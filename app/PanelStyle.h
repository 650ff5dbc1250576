#pragma once

#include <QProxyStyle>

namespace app {

// The application's style with one change: a group box's caption sits on the top line of its
// frame, near the left, and the contents start right under the caption, as classic group boxes
// are drawn. The frame is an etched line; the caption is drawn by the style.
//
// Qt does not pass a widget's style on to its children: each group box is given this style
// (TPageControl and TRadioGroup leave the choice to whoever builds the panel).
class TPanelStyle : public QProxyStyle {
    Q_OBJECT

  public:
    TPanelStyle();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
};

}  // namespace app
