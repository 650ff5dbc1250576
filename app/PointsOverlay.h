#pragma once

#include <QWidget>

#include "edit/PointsTable.h"

namespace pd2c {
class TPD2cDig;
}

namespace app {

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
