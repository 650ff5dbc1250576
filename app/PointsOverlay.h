#pragma once

#include <QWidget>

#include "edit/PointReadouts.h"
#include "edit/PointsTable.h"
#include "pd3c/Pd3cTypes.h"

class QPainter;

namespace pd2c {
class TPD2cDig;
}

namespace pd3c {
class TPD3cDig;
}

namespace app {

// The basis the binary control shows its values on: its composition and temperature units, its
// components' molar masses and its temperature limits.
pdedit::TPointsBasis BinaryBasis(const pd2c::TPD2cDig& dig);
// The control's readouts for the points' export; valid while the control lives.
pdedit::TReadoutSource ReadoutSourceOf(const pd2c::TPD2cDig& dig);

// The same for the ternary control, its corners in their present order; a ternary diagram has
// no temperature limits.
pdedit::TPointsBasis TernaryBasis(const pd3c::TPD3cDig& dig);
pdedit::TTernaryReadoutSource ReadoutSourceOf(pd3c::TPD3cDig& dig);

// The user's own points over a diagram control: on the binary one a cross at each point that has
// a temperature, on the ternary one a cross at each point inside the triangle, each with its
// label beside it. It holds the table and the column choice rather than the points, so that the
// points follow the control's units and components whatever they change to, and on the ternary
// control its order of the corners: the columns stay with the substances that stood at the
// corners when the table was chosen. The mouse passes through it to the control.
class TPointsOverlay : public QWidget {
    Q_OBJECT

  public:
    TPointsOverlay(const pd2c::TPD2cDig& dig, QWidget& host);
    TPointsOverlay(const pd3c::TPD3cDig& dig, QWidget& host);

    void SetSource(pdedit::TTextTable table, const pdedit::TColumnChoice& choice);
    // The points on the control's present basis (on the ternary control, A and B of its present
    // corners); throws pdedit::EPointsTable as ReadUserPoints.
    pdedit::TUserPoints Points() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    explicit TPointsOverlay(QWidget& host);
    void PaintBinary(QPainter& painter, const pdedit::TUserPoints& points) const;
    void PaintTernary(QPainter& painter, const pdedit::TUserPoints& points) const;

    const pd2c::TPD2cDig* binary_ = nullptr;
    const pd3c::TPD3cDig* ternary_ = nullptr;
    pdedit::TTextTable table_;
    pdedit::TColumnChoice choice_;
    // The ternary control's order of the corners when the table was chosen.
    pd3c::TDataOrientation order_ = pd3c::doDirect;
};

}  // namespace app
