// The main window's commands for the user's own points: importing a table of them over the
// binary or the ternary diagram and exporting their readouts.

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/BinaryView.h"
#include "app/MainForm.h"
#include "app/PointsDialog.h"
#include "app/PointsOverlay.h"
#include "app/TernaryView.h"
#include "edit/PointReadouts.h"

namespace app {

namespace {

// The same filter serves the import and the export dialogs, and its last entry lets a file of any
// extension be chosen.
const QString TableFilter = QStringLiteral("Таблицы (*.csv *.tsv *.txt);;Все файлы (*)");

QString FaultText(const pdedit::EPointsTable& fault) {
    QString what;
    // A kind not listed here leaves `what` empty.
    switch (fault.Kind()) {
        case pdedit::EPointsTable::pkUnclosedQuote:
            what = QStringLiteral("кавычка не закрыта");
            break;
        case pdedit::EPointsTable::pkNotANumber:
            what = QStringLiteral("«%1» — не число").arg(QString::fromStdString(fault.Cell()));
            break;
        case pdedit::EPointsTable::pkMissingCell:
            what = QStringLiteral("в строке нет этого столбца");
            break;
        case pdedit::EPointsTable::pkNoComposition:
            what = QStringLiteral("не выбран столбец состава");
            break;
        case pdedit::EPointsTable::pkNoSuchColumn:
            what = QStringLiteral("такого столбца нет ни в одной строке");
            break;
        case pdedit::EPointsTable::pkNoMolMass:
            what = QStringLiteral("молярная масса не позволяет пересчитать состав");
            break;
        case pdedit::EPointsTable::pkEmpty:
            what = QStringLiteral("в файле нет точек");
            break;
    }
    QStringList place;
    if (fault.Line() > 0) {
        place << QStringLiteral("строка %1").arg(fault.Line());
    }
    if (fault.Column() > 0) {
        place << QStringLiteral("столбец %1").arg(fault.Column());
    }
    return place.isEmpty() ? what : place.join(QStringLiteral(", ")) + QStringLiteral(": ") + what;
}

// Column titles for the readout table, passed alike to the binary and the ternary export.
pdedit::TReadoutTitles RussianTitles() {
    return {.Line = "Строка",
            .Label = "Подпись",
            .Temperature = "T",
            .PointTemperature = "T точки",
            .Field = "Поле",
            .Phase1 = "Фаза 1",
            .Phase1Content = "Состав фазы 1",
            .Phase1Share = "Доля фазы 1",
            .Phase2 = "Фаза 2",
            .Phase2Content = "Состав фазы 2",
            .Phase2Share = "Доля фазы 2"};
}

const QString ImportTitle = QStringLiteral("Импорт точек");

// Reads and splits the table in `path`; a file that cannot be read or split is reported.
std::optional<pdedit::TTextTable> ReadTableFile(QWidget* parent, const QString& path) {
    // On failure this shows a warning itself and returns nullopt, so callers only return. Only
    // EPointsTable is caught; any other exception passes on to the caller.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::warning(parent, ImportTitle,
                             QStringLiteral("Не удалось прочитать файл %1.").arg(path));
        return std::nullopt;
    }
    try {
        return pdedit::ReadTextTable(file.readAll().toStdString());
    } catch (const pdedit::EPointsTable& fault) {
        QMessageBox::warning(parent, ImportTitle,
                             QStringLiteral("%1\n%2").arg(path, FaultText(fault)));
        return std::nullopt;
    }
}

}  // namespace

void TMainForm::BuildPointsCommands(QMenu* file) {
    // Export starts disabled. Its state is worked out again each time the menu opens, because the
    // shown diagram can change between openings.
    file->addSeparator();
    QAction* import =
        AddCommand(file, "ImportPointsAction", QStringLiteral("Импорт точек…"), QKeySequence());
    connect(import, &QAction::triggered, this, &TMainForm::ImportPointsCommand);
    exportReadoutsAction_ = AddCommand(file, "ExportPointReadoutsAction",
                                       QStringLiteral("Экспорт показаний точек…"), QKeySequence());
    exportReadoutsAction_->setEnabled(false);
    connect(exportReadoutsAction_, &QAction::triggered, this,
            &TMainForm::ExportPointReadoutsCommand);
    // Each diagram shown has points of its own, or none.
    connect(file, &QMenu::aboutToShow, this,
            [this] { exportReadoutsAction_->setEnabled(PointsOverlay() != nullptr); });
}

// For a ternary diagram the overlay counts only while its parent is the current view's
// DiagramHost. An empty pointer, or an overlay parented to another host, gives nullptr. The binary
// overlay is returned as it stands.
TPointsOverlay* TMainForm::PointsOverlay() const {
    if (TTernaryView* ternary = TernaryView()) {
        // The overlay went with the view of an earlier ternary diagram.
        return ternaryPointsOverlay_ &&
                       ternaryPointsOverlay_->parentWidget() == &ternary->DiagramHost()
                   ? ternaryPointsOverlay_.data()
                   : nullptr;
    }
    return pointsOverlay_;
}

void TMainForm::ImportPointsCommand() {
    // The file is read here only to fill the dialog's column choices. ImportPoints reads it again,
    // so a cancelled dialog changes nothing.
    const QString path = QFileDialog::getOpenFileName(this, ImportTitle, QString(), TableFilter);
    if (path.isEmpty()) {
        return;
    }
    const std::optional<pdedit::TTextTable> table = ReadTableFile(this, path);
    if (!table) {
        return;
    }
    std::unique_ptr<TPointsDialog> dialog;
    if (TTernaryView* ternary = TernaryView()) {
        // A ternary diagram also hands the dialog the three substances' base names, for its
        // composition columns.
        const pd3c::TPD3cDig& dig = ternary->Dig();
        dialog = std::make_unique<TPointsDialog>(
            *table, dig.CUnits(), dig.TUnits(),
            std::array<std::string, 3>{dig.SubstanceA().BaseName(), dig.SubstanceB().BaseName(),
                                       dig.SubstanceC().BaseName()},
            this);
    } else {
        const pd2c::TPD2cDig& dig = binaryView_->Dig();
        dialog = std::make_unique<TPointsDialog>(*table, dig.CUnits(), dig.TUnits(), this);
    }
    if (dialog->exec() == QDialog::Accepted) {
        ImportPoints(path, dialog->Choice());
    }
}

bool TMainForm::ImportPoints(const QString& path, const pdedit::TColumnChoice& choice) {
    // Rereading from the path lets this run from a stored path and column choice without the
    // dialog. It returns false after a read or parse fault and true otherwise, even when some
    // points lie outside the diagram.
    std::optional<pdedit::TTextTable> table = ReadTableFile(this, path);
    if (!table) {
        return false;
    }
    TTernaryView* ternary = TernaryView();
    pdedit::TUserPoints points;
    // The points are read before any overlay is made, so a fault leaves an existing overlay and
    // its source as they were.
    try {
        points = pdedit::ReadUserPoints(
            *table, choice,
            ternary != nullptr ? TernaryBasis(ternary->Dig()) : BinaryBasis(binaryView_->Dig()));
    } catch (const pdedit::EPointsTable& fault) {
        QMessageBox::warning(this, ImportTitle,
                             QStringLiteral("%1\n%2").arg(path, FaultText(fault)));
        return false;
    }
    // One overlay per diagram: a ternary view gets one when none belongs to it, and the binary
    // view gets one when none exists yet. An existing overlay is reused, and only its source is
    // replaced.
    if (ternary != nullptr && PointsOverlay() == nullptr) {
        ternaryPointsOverlay_ = new TPointsOverlay(ternary->Dig(), ternary->DiagramHost());
    } else if (ternary == nullptr && !pointsOverlay_) {
        pointsOverlay_ = new TPointsOverlay(binaryView_->Dig(), binaryView_->DiagramHost());
    }
    // The overlay is given the table and the column choice rather than `points`. Here `points`
    // only feeds the report of points lying outside.
    PointsOverlay()->SetSource(std::move(*table), choice);
    exportReadoutsAction_->setEnabled(true);
    if (!points.Outside.empty()) {
        QStringList lines;
        for (const pdedit::TUserPoint& point : points.Outside) {
            lines << QString::number(point.Line);
        }
        QMessageBox::information(
            this, ImportTitle,
            QStringLiteral("Точки вне диаграммы (строки файла): %1.").arg(lines.join(", ")));
    }
    return true;
}

void TMainForm::ExportPointReadoutsCommand() {
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Экспорт показаний точек"),
                                                QString(), TableFilter);
    if (path.isEmpty()) {
        return;
    }
    // A name without a suffix gets ".csv", so "out" becomes "out.csv". Any other suffix is kept,
    // but the content is CSV either way.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".csv");
    }
    ExportPointReadouts(path);
}

bool TMainForm::ExportPointReadouts(const QString& path) {
    const QString title = QStringLiteral("Экспорт показаний точек");
    const TPointsOverlay* overlay = PointsOverlay();
    // With no overlay on the shown diagram this returns false without a message.
    if (overlay == nullptr) {
        return false;
    }
    std::string csv;
    try {
        // Only the points inside the diagram are exported, read against whichever diagram is shown
        // now.
        const std::vector<pdedit::TUserPoint> points = overlay->Points().Inside;
        TTernaryView* ternary = TernaryView();
        csv = ternary != nullptr ? pdedit::PointReadoutsCsv(ReadoutSourceOf(ternary->Dig()), points,
                                                            RussianTitles())
                                 : pdedit::PointReadoutsCsv(ReadoutSourceOf(binaryView_->Dig()),
                                                            points, RussianTitles());
    } catch (const pdedit::EPointsTable& fault) {
        QMessageBox::warning(this, title, FaultText(fault));
        return false;
    }
    QFile file(path);
    // Truncate drops the old content of a longer file. A short write counts as a failure just as a
    // failed open does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(csv.data(), static_cast<qint64>(csv.size())) !=
            static_cast<qint64>(csv.size())) {
        QMessageBox::warning(this, title, QStringLiteral("Не удалось записать файл %1.").arg(path));
        return false;
    }
    return true;
}

}  // namespace app
