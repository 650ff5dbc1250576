#include "app/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace app {

// Drawn on a 32-unit grid and scaled, so every size shows the same picture.
QPixmap ProgramPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);

    const QRectF plot(3, 3, 26, 26);
    painter.fillRect(plot, QColor(224, 255, 255));  // the liquid field

    // The lower field, under a liquidus curve that falls to a eutectic and rises again.
    QPainterPath liquidus;
    liquidus.moveTo(3, 9);
    liquidus.quadTo(9, 15, 13, 21);
    liquidus.quadTo(20, 12, 29, 6);
    QPainterPath solid = liquidus;
    solid.lineTo(29, 29);
    solid.lineTo(3, 29);
    solid.closeSubpath();
    painter.fillPath(solid, QColor(224, 224, 255));

    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawPath(liquidus);
    painter.drawLine(QPointF(3, 21), QPointF(29, 21));
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    return pixmap;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        icon.addPixmap(ProgramPicture(size));
    }
    return icon;
}

}  // namespace app
