/*
 * Draws the user's imported points as labelled crosses on a transparent child widget laid over a
 * binary or ternary diagram control, and supplies the point bases and readout sources built from
 * such a control. The overlay keeps the raw table and the column choice; each paint reads the
 * points again through Points(), so the crosses follow the control's present units, mapping and
 * zoom. Exactly one of binary_ and ternary_ is set, by whichever public constructor is used, and
 * both delegate to the private one, which sizes the widget to the host and watches the host for
 * resizes.
 */
#include "app/PointsOverlay.h"

#include <QEvent>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"

namespace app {

namespace {

// Each diagonal of a marker runs from -4 to +4 pixels around the point, both horizontally and
// vertically.
constexpr int CrossArm = 4;

void DrawMarker(QPainter& painter, QPointF at, const std::string& label) {
    painter.drawLine(at + QPointF(-CrossArm, -CrossArm), at + QPointF(CrossArm, CrossArm));
    painter.drawLine(at + QPointF(-CrossArm, CrossArm), at + QPointF(CrossArm, -CrossArm));
    if (!label.empty()) {
        // The label's baseline starts 3 pixels right of the cross and 1 pixel above it, which puts
        // it at (+7, -5) from the point.
        painter.drawText(at + QPointF(CrossArm + 3, -CrossArm - 1), QString::fromStdString(label));
    }
}

// For each corner of the order `to`, the corner of the order `from` where its substance stands.
std::array<std::size_t, 3> CornersFrom(pd3c::TDataOrientation from, pd3c::TDataOrientation to) {
    // CornerSubstances gives the substance at each corner for an orientation. For each corner k of
    // `to`, the search finds the index in `from` that holds the same substance, so equal
    // orientations give {0, 1, 2}.
    const auto& before = pd3c::CornerSubstances[from];
    const auto& after = pd3c::CornerSubstances[to];
    std::array<std::size_t, 3> source{};
    for (std::size_t k = 0; k < 3; ++k) {
        source[k] = static_cast<std::size_t>(std::find(before.begin(), before.end(), after[k]) -
                                             before.begin());
    }
    return source;
}

// Where (a, b) percent lies on the screen, unrounded, as the editor's layer maps its vertices;
// none outside the zoom window.
std::optional<QPointF> TernaryScreenPoint(const pd3c::TTriangleMapping& m, double a, double b) {
    // Without a zoom window, the mapping's FullPoint gives the position directly.
    if (!m.Window) {
        const pd::TPixelPoint p = m.FullPoint(a, b);
        return QPointF(p.X, p.Y);
    }
    const pd3c::TZoomCorners& w = *m.Window;
    const double c = 100 - a - b;
    // A point is hidden when any of A, B or the derived C lies outside the window's bounds.
    if (a < w.AminAtRight() || a > w.Amax() || b < w.Bmin() || b > w.Bmax() || c < w.Cmin() ||
        c > w.Cmax()) {
        return std::nullopt;
    }
    // B sets the height: b = Bmax lies at the triangle's top and b = Bmin at its bottom, so with
    // bounds 0..50 and b = 25 the point sits halfway down. C then sets the distance from the left
    // edge at that height, scaled over the triangle's full width.
    const double y = (w.Bmax() - b) / (w.Bmax() - w.Bmin()) * m.Tri.Height + m.Tri.Top;
    return QPointF(m.LeftEdgeX(y) + (c - w.Cmin()) / (w.Cmax() - w.Cmin()) * m.Tri.Width, y);
}

}  // namespace

pdedit::TPointsBasis BinaryBasis(const pd2c::TPD2cDig& dig) {
    // A binary basis fills the third molar-mass slot with 1 and carries the control's temperature
    // limits.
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

pdedit::TPointsBasis TernaryBasis(const pd3c::TPD3cDig& dig) {
    return {.Ternary = true,
            .CUnits = dig.CUnits(),
            .MolMasses = {dig.SubstanceA().MolMass(), dig.SubstanceB().MolMass(),
                          dig.SubstanceC().MolMass()},
            .TUnits = dig.TUnits()};
}

pdedit::TTernaryReadoutSource ReadoutSourceOf(pd3c::TPD3cDig& dig) {
    // Base names: zoomed in, the corners are named after the window's compositions.
    return {.ReadoutAt = [&dig](double a, double b) { return dig.ReadoutAt(a, b); },
            .CScale = dig.CScale(),
            .Components = {dig.SubstanceA().BaseName(), dig.SubstanceB().BaseName(),
                           dig.SubstanceC().BaseName()}};
}

// The overlay is a child of the host, so it is drawn above the host. Mouse events pass through it,
// it takes the host's rectangle now and follows later resizes through the event filter, and
// raise() puts it above siblings created before it.
TPointsOverlay::TPointsOverlay(QWidget& host) : QWidget(&host) {
    setObjectName(QStringLiteral("PointsOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(host.rect());
    host.installEventFilter(this);
    show();
    raise();
}

TPointsOverlay::TPointsOverlay(const pd2c::TPD2cDig& dig, QWidget& host) : TPointsOverlay(host) {
    binary_ = &dig;
}

TPointsOverlay::TPointsOverlay(const pd3c::TPD3cDig& dig, QWidget& host) : TPointsOverlay(host) {
    ternary_ = &dig;
}

// Records the ternary control's corner order at the moment the table is chosen, which Points()
// later compares with the order in force then; update() schedules a repaint with the new table.
void TPointsOverlay::SetSource(pdedit::TTextTable table, const pdedit::TColumnChoice& choice) {
    table_ = std::move(table);
    choice_ = choice;
    if (ternary_ != nullptr) {
        order_ = ternary_->DataOrientation();
    }
    update();
}

pdedit::TUserPoints TPointsOverlay::Points() const {
    if (binary_ != nullptr) {
        return pdedit::ReadUserPoints(table_, choice_, BinaryBasis(*binary_));
    }
    // Read on the corners of the order the table was chosen in, then moved to the present ones.
    pdedit::TPointsBasis basis = TernaryBasis(*ternary_);
    const pd3c::TDataOrientation now = ternary_->DataOrientation();
    const std::array<std::size_t, 3> chosenFromNow = CornersFrom(now, order_);
    const std::array<float, 3> masses = basis.MolMasses;
    for (std::size_t k = 0; k < 3; ++k) {
        basis.MolMasses[k] = masses[chosenFromNow[k]];
    }
    pdedit::TUserPoints points = pdedit::ReadUserPoints(table_, choice_, basis);
    // The values read are then moved back to the present corners, with C recovered as 100 - A - B.
    // If A and B have swapped corners since the table was chosen, nowFromChosen is {1, 0, 2}, and
    // a point read as A = 20, B = 30 becomes A = 30, B = 20.
    const std::array<std::size_t, 3> nowFromChosen = CornersFrom(order_, now);
    for (auto* list : {&points.Inside, &points.Outside}) {
        for (pdedit::TUserPoint& point : *list) {
            const std::array<double, 3> chosen{point.A, point.B, 100 - point.A - point.B};
            point.A = chosen[nowFromChosen[0]];
            point.B = chosen[nowFromChosen[1]];
        }
    }
    return points;
}

bool TPointsOverlay::eventFilter(QObject* watched, QEvent* event) {
    // Only the host's resize is handled, to keep the overlay covering it; the event is still
    // passed on, so nothing is consumed.
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void TPointsOverlay::paintEvent(QPaintEvent* /*event*/) {
    // Nothing is drawn until the control itself reports that it has painted, or while the table
    // has no rows.
    const bool painted = binary_ != nullptr ? binary_->Painted() : ternary_->Painted();
    if (!painted || table_.Rows.empty()) {
        return;
    }
    pdedit::TUserPoints points;
    try {
        points = Points();
    } catch (const pdedit::EPointsTable&) {
        return;  // a change of components left a molar mass that cannot convert
    }
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 2));
    if (binary_ != nullptr) {
        PaintBinary(painter, points);
    } else {
        PaintTernary(painter, points);
    }
}

void TPointsOverlay::PaintBinary(QPainter& painter, const pdedit::TUserPoints& points) const {
    const pd2c::TPlotMapping& m = binary_->Mapping();
    // The clip covers the plot area, and the +1 takes in its right and bottom border pixels;
    // crosses and labels that run past it are cut off.
    painter.setClipRect(QRect(m.Plot.Left, m.Plot.Top, m.Plot.Width + 1, m.Plot.Height + 1));
    for (const pdedit::TUserPoint& point : points.Inside) {
        // A point without a temperature has no vertical position and is skipped.
        if (!point.T) {
            continue;
        }
        // Unrounded, as the editor's layer maps its vertices.
        const QPointF at(m.Plot.Right() - (m.C.High - point.C) / m.C.Span() * m.Plot.Width,
                         m.Plot.Bottom() - (*point.T - m.T.Low) / m.T.Span() * m.Plot.Height);
        // Composition is measured leftward from the right edge: C = High sits at Plot.Right() and
        // C = Low at Right - Width, while temperature rises from Bottom(). With a C range of
        // 0..100 and a width of 400, C = 25 lands at Right - 300.
        DrawMarker(painter, at, point.Label);
    }
}

void TPointsOverlay::PaintTernary(QPainter& painter, const pdedit::TUserPoints& points) const {
    // Only points inside the triangle, and inside the zoom window, are drawn; their labels may run
    // over the paper.
    const pd3c::TTriangleMapping& m = ternary_->Mapping();
    for (const pdedit::TUserPoint& point : points.Inside) {
        if (const std::optional<QPointF> at = TernaryScreenPoint(m, point.A, point.B)) {
            DrawMarker(painter, *at, point.Label);
        }
    }
}

}  // namespace app
