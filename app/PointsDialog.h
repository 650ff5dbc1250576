#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "edit/PointsTable.h"

class QComboBox;

namespace app {

// Which columns of a table of the user's points hold what, and in which units, chosen over a
// preview of the table's first rows. It starts from a guess: the first number column as the
// composition, the next as the temperature, the first text column as the label, and the
// diagram's own units. On a ternary diagram, named by its components corner by corner, it asks for
// the contents of A and B (the first two number columns), C being the rest, and the temperature
// from the third.
class TPointsDialog : public QDialog {
    Q_OBJECT

  public:
    TPointsDialog(const pdedit::TTextTable& table, pd::TCUnits cUnits, pd::TTUnits tUnits,
                  QWidget* parent = nullptr);
    TPointsDialog(const pdedit::TTextTable& table, pd::TCUnits cUnits, pd::TTUnits tUnits,
                  const std::array<std::string, 3>& ternaryComponents, QWidget* parent = nullptr);

    pdedit::TColumnChoice Choice() const;

  private:
    void Build(const pdedit::TTextTable& table, pd::TCUnits cUnits, pd::TTUnits tUnits,
               const std::array<std::string, 3>* ternaryComponents);

    QComboBox* compositionA_ = nullptr;  // ternary diagrams only
    QComboBox* composition_ = nullptr;
    QComboBox* cUnits_ = nullptr;
    QComboBox* temperature_ = nullptr;
    QComboBox* tUnits_ = nullptr;
    QComboBox* label_ = nullptr;
};

}  // namespace app
