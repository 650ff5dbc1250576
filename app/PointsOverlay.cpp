#include "app/PointsOverlay.h"

#include <QEvent>
#include <QPainter>
#include <utility>

#include "pd2c/PD2cDig.h"

namespace app {

namespace {

constexpr int CrossArm = 4;

}  // namespace

pdedit::TPointsBasis BinaryBasis(const pd2c::TPD2cDig& dig) {
    return {.CUnits = dig.CUnits(),
            .MolMasses = {dig.SubstanceA().MolMass(), dig.SubstanceB().MolMass(), 1},
            .TUnits = dig.TUnits(),
            .LowT = dig.LowTLimit(),
            .HighT = dig.HighTLimit()};
}

pdedit::TReadoutSource ReadoutSourceOf(const pd2c::TPD2cDig& dig) {
    return {.ReadoutAt = [&dig](double c, double t) { return dig.ReadoutAt(c, t); },
            .CScale = dig.CScale(),
            .ComponentB = dig.SubstanceB().Name(),
            .C = dig.Mapping().C,
            .T = dig.Mapping().T};
}

TPointsOverlay::TPointsOverlay(const pd2c::TPD2cDig& dig, QWidget& host)
    : QWidget(&host), dig_(dig) {
    setObjectName(QStringLiteral("PointsOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(host.rect());
    host.installEventFilter(this);
    show();
    raise();
}

void TPointsOverlay::SetSource(pdedit::TTextTable table, const pdedit::TColumnChoice& choice) {
    table_ = std::move(table);
    choice_ = choice;
    update();
}

pdedit::TUserPoints TPointsOverlay::Points() const {
    return pdedit::ReadUserPoints(table_, choice_, BinaryBasis(dig_));
}

bool TPointsOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void TPointsOverlay::paintEvent(QPaintEvent* /*event*/) {
    if (!dig_.Painted() || table_.Rows.empty()) {
        return;
    }
    pdedit::TUserPoints points;
    try {
        points = Points();
    } catch (const pdedit::EPointsTable&) {
        return;  // a change of components left a molar mass that cannot convert
    }
    const pd2c::TPlotMapping& m = dig_.Mapping();
    QPainter painter(this);
    painter.setClipRect(QRect(m.Plot.Left, m.Plot.Top, m.Plot.Width + 1, m.Plot.Height + 1));
    painter.setPen(QPen(Qt::black, 2));
    for (const pdedit::TUserPoint& point : points.Inside) {
        if (!point.T) {
            continue;
        }
        // Unrounded, as the editor's layer maps its vertices.
        const QPointF at(m.Plot.Right() - (m.C.High - point.C) / m.C.Span() * m.Plot.Width,
                         m.Plot.Bottom() - (*point.T - m.T.Low) / m.T.Span() * m.Plot.Height);
        painter.drawLine(at + QPointF(-CrossArm, -CrossArm), at + QPointF(CrossArm, CrossArm));
        painter.drawLine(at + QPointF(-CrossArm, CrossArm), at + QPointF(CrossArm, -CrossArm));
        if (!point.Label.empty()) {
            painter.drawText(at + QPointF(CrossArm + 3, -CrossArm - 1),
                             QString::fromStdString(point.Label));
        }
    }
}

}  // namespace app
