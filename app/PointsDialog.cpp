/*
 * Builds a dialog that previews an imported text table and lets the user say which columns hold
 * the composition, the temperature and the label, and in which units. Both constructors pass into
 * Build, which differs only in whether the ternary component names are given: with them an extra
 * CompositionA box appears, with a note naming the third component as the remainder. The first
 * guesses come from the table's first row: number columns are handed out in order to the
 * composition boxes and then to the temperature, and the first text column becomes the label.
 * Choice() reads each box's item data, which is a column index or -1 for none.
 */
#include "app/PointsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace app {

namespace {

// Only this many leading rows are copied into the preview widget; a shorter table shows all of its
// rows.
constexpr int PreviewRows = 20;

// Columns are numbered from 1 for the user, so column 0 with the header "Mass" shows as "1: Mass";
// a missing or empty header falls back to the numbered generic name.
QString ColumnName(const pdedit::TTextTable& table, std::size_t column) {
    const QString number = QString::number(column + 1);
    if (column < table.Header.size() && !table.Header[column].empty()) {
        return QStringLiteral("%1: %2").arg(number, QString::fromStdString(table.Header[column]));
    }
    return QStringLiteral("Столбец %1").arg(number);
}

// A column is a number column when its first row holds a number.
bool NumberColumn(const pdedit::TTextTable& table, std::size_t column) {
    // Only the first row is tested, so a text cell in row one makes the whole column a text
    // column; an empty table has no number columns at all.
    return !table.Rows.empty() && column < table.Rows.front().Cells.size() &&
           pdedit::ParseNumber(table.Rows.front().Cells[column], table.DecimalSeparator);
}

// Each item's data is its column index, with -1 for the optional "(none)" entry placed first. If
// `chosen` matches no item, findData gives -1 and max turns it into index 0: "(none)" in an
// optional box, the first column otherwise.
QComboBox* ColumnBox(const pdedit::TTextTable& table, bool optional, int chosen) {
    auto* box = new QComboBox;
    if (optional) {
        box->addItem(QStringLiteral("(нет)"), -1);
    }
    for (std::size_t column = 0; column < table.ColumnCount(); ++column) {
        box->addItem(ColumnName(table, column), static_cast<int>(column));
    }
    box->setCurrentIndex(std::max(0, box->findData(chosen)));
    return box;
}

}  // namespace

TPointsDialog::TPointsDialog(const pdedit::TTextTable& table, pd::TCUnits cUnits,
                             pd::TTUnits tUnits, QWidget* parent)
    : QDialog(parent) {
    Build(table, cUnits, tUnits, nullptr);
}

TPointsDialog::TPointsDialog(const pdedit::TTextTable& table, pd::TCUnits cUnits,
                             pd::TTUnits tUnits,
                             const std::array<std::string, 3>& ternaryComponents, QWidget* parent)
    : QDialog(parent) {
    Build(table, cUnits, tUnits, &ternaryComponents);
}

void TPointsDialog::Build(const pdedit::TTextTable& table, pd::TCUnits cUnits, pd::TTUnits tUnits,
                          const std::array<std::string, 3>* ternaryComponents) {
    setObjectName(QStringLiteral("PointsDialog"));
    setWindowTitle(QStringLiteral("Импорт точек"));

    // The preview gets the smaller of PreviewRows and the table's row count, and ColumnCount
    // columns.
    const int columns = static_cast<int>(table.ColumnCount());
    auto* preview =
        new QTableWidget(std::min<int>(PreviewRows, static_cast<int>(table.Rows.size())), columns);
    preview->setObjectName(QStringLiteral("PointsPreview"));
    preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList titles;
    for (int column = 0; column < columns; ++column) {
        titles << ColumnName(table, static_cast<std::size_t>(column));
    }
    preview->setHorizontalHeaderLabels(titles);
    for (int row = 0; row < preview->rowCount(); ++row) {
        const pdedit::TTableRow& source = table.Rows[static_cast<std::size_t>(row)];
        // The vertical header shows each row's Line value rather than its position in the preview.
        preview->setVerticalHeaderItem(row, new QTableWidgetItem(QString::number(source.Line)));
        // The loop runs over the row's own cells, so a row with fewer cells than the column count
        // leaves its last preview cells blank.
        for (std::size_t column = 0; column < source.Cells.size(); ++column) {
            preview->setItem(row, static_cast<int>(column),
                             new QTableWidgetItem(QString::fromStdString(source.Cells[column])));
        }
    }
    preview->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // Every number column is collected in order, while only the first text column is kept; it
    // stays -1 when there is none.
    std::vector<int> numbers;
    int text = -1;
    for (int column = 0; column < columns; ++column) {
        if (NumberColumn(table, static_cast<std::size_t>(column))) {
            numbers.push_back(column);
        } else if (text < 0) {
            text = column;
        }
    }
    // The number columns in their order: the compositions first, then the temperature.
    std::size_t next = 0;
    // Hands out the number columns one at a time and returns the fallback once they run out. With
    // number columns {0, 2} on a binary diagram the composition gets 0 and the temperature 2; with
    // only {0} the temperature gets -1, which selects "(none)".
    const auto nextNumber = [&](int fallback) {
        return next < numbers.size() ? numbers[next++] : fallback;
    };
    if (ternaryComponents != nullptr) {
        // This call must come before the one for composition_, so that A takes the first number
        // column and B the second.
        compositionA_ = ColumnBox(table, false, nextNumber(0));
        compositionA_->setObjectName(QStringLiteral("CompositionAColumn"));
    }
    composition_ = ColumnBox(table, false, nextNumber(0));
    composition_->setObjectName(QStringLiteral("CompositionColumn"));
    temperature_ = ColumnBox(table, true, nextNumber(-1));
    temperature_->setObjectName(QStringLiteral("TemperatureColumn"));
    label_ = ColumnBox(table, true, text);
    label_->setObjectName(QStringLiteral("LabelColumn"));

    cUnits_ = new QComboBox;
    cUnits_->setObjectName(QStringLiteral("CompositionUnits"));
    cUnits_->addItem(QStringLiteral("мол. %"), pd::cuMolPercents);
    cUnits_->addItem(QStringLiteral("мол. доли"), pd::cuMolParts);
    cUnits_->addItem(QStringLiteral("мас. %"), pd::cuMassPercents);
    cUnits_->addItem(QStringLiteral("мас. доли"), pd::cuMassParts);
    cUnits_->setCurrentIndex(cUnits_->findData(cUnits));
    tUnits_ = new QComboBox;
    tUnits_->setObjectName(QStringLiteral("TemperatureUnits"));
    tUnits_->addItem(QStringLiteral("°C"), pd::tuC);
    tUnits_->addItem(QStringLiteral("K"), pd::tuK);
    tUnits_->addItem(QStringLiteral("°F"), pd::tuF);
    tUnits_->setCurrentIndex(tUnits_->findData(tUnits));

    auto* form = new QFormLayout;
    // On a ternary diagram the labels name components A and B from ternaryComponents, and the
    // third component gets only an informational row with no box.
    if (ternaryComponents != nullptr) {
        const auto name = [&](std::size_t k) {
            return QString::fromStdString((*ternaryComponents)[k]);
        };
        form->addRow(QStringLiteral("Содержание %1:").arg(name(0)), compositionA_);
        form->addRow(QStringLiteral("Содержание %1:").arg(name(1)), composition_);
        form->addRow(QString(),
                     new QLabel(QStringLiteral("Содержание %1 — остальное.").arg(name(2))));
    } else {
        form->addRow(QStringLiteral("Состав второго компонента:"), composition_);
    }
    form->addRow(QStringLiteral("Единицы состава:"), cUnits_);
    form->addRow(QStringLiteral("Температура:"), temperature_);
    form->addRow(QStringLiteral("Единицы температуры:"), tUnits_);
    form->addRow(QStringLiteral("Подпись:"), label_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(preview);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// compositionA_ exists only when Build received ternary names, so a binary dialog reports -1 for
// CompositionA. The optional boxes yield -1 when "(none)" is chosen, and the unit boxes' data are
// cast back to the enums they were filled with.
pdedit::TColumnChoice TPointsDialog::Choice() const {
    return {.CompositionA = compositionA_ != nullptr ? compositionA_->currentData().toInt() : -1,
            .CompositionB = composition_->currentData().toInt(),
            .CUnits = static_cast<pd::TCUnits>(cUnits_->currentData().toInt()),
            .Temperature = temperature_->currentData().toInt(),
            .TUnits = static_cast<pd::TTUnits>(tUnits_->currentData().toInt()),
            .Label = label_->currentData().toInt()};
}

}  // namespace app
