#pragma once

#include <QWidget>

#include "edit/PointReadouts.h"
#include "edit/PointsTable.h"

namespace pd2c {
class TPD2cDig;
}

namespace app {

// The basis the binary control shows its values on: its composition and temperature units, its
// components' molar masses and its temperature limits.
pdedit::TPointsBasis BinaryBasis(const pd2c::TPD2cDig& dig);
// The control's readouts for the points' export; valid while the control lives.
pdedit::TReadoutSource ReadoutSourceOf(const pd2c::TPD2cDig& dig);

// The user's own points over the binary control: a cross at each point that has a temperature,
// with its label beside it. It holds the table and the column choice rather than the points, so
// that the points follow the control's units and components whatever they change to. The mouse
// passes through it to the control.
class TPointsOverlay : public QWidget {
    Q_OBJECT

  public:
    TPointsOverlay(const pd2c::TPD2cDig& dig, QWidget& host);

    void SetSource(pdedit::TTextTable table, const pdedit::TColumnChoice& choice);
    // The points on the control's present basis; throws pdedit::EPointsTable as ReadUserPoints.
    pdedit::TUserPoints Points() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    const pd2c::TPD2cDig& dig_;
    pdedit::TTextTable table_;
    pdedit::TColumnChoice choice_;
};

}  // namespace app
