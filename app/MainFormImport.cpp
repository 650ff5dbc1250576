// The main window's import of a digitizer's project: the diagram its lines give opens in the
// editor over the picture they were digitized on, so that the tracing can be checked and
// finished there.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>
#include <variant>

#include "app/ApplicationImport.h"
#include "app/MainForm.h"
#include "app/WpdImportDialog.h"
#include "app/editor/DiagramEditor.h"

namespace app {

namespace {

const QString ImportTitle = QStringLiteral("Импорт проекта WebPlotDigitizer");
const QString ProjectFilter =
    QStringLiteral("Проекты WebPlotDigitizer (*.tar *.json);;Все файлы (*)");

}  // namespace

void TMainForm::BuildWpdImportCommand(QMenu* file) {
    QAction* action =
        AddCommand(file, "ImportWpdProjectAction",
                   QStringLiteral("Импорт проекта WebPlotDigitizer…"), QKeySequence());
    connect(action, &QAction::triggered, this, &TMainForm::ImportWpdCommand);
}

void TMainForm::ImportWpdCommand() {
    const QString path = QFileDialog::getOpenFileName(
        this, ImportTitle, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        ProjectFilter);
    if (path.isEmpty()) {
        return;
    }
    std::optional<pddata::TWpdPackage> package;
    try {
        package = pddata::ReadWpdPackage(QFile::encodeName(path).toStdString());
    } catch (const pddata::EDataFile& refusal) {
        QMessageBox::warning(this, ImportTitle, QString::fromStdString(refusal.what()));
        return;
    }
    const std::optional<pdedit::TWpdImportOptions> options =
        AskWpdImport(package->Project, QDir::toNativeSeparators(path), this);
    if (options) {
        OpenWpdImport(*package, path, *options);
    }
}

bool TMainForm::ImportWpdProject(const QString& path, const pdedit::TWpdImportOptions& options) {
    try {
        return OpenWpdImport(pddata::ReadWpdPackage(QFile::encodeName(path).toStdString()), path,
                             options);
    } catch (const pddata::EDataFile& refusal) {
        QMessageBox::warning(this, ImportTitle, QString::fromStdString(refusal.what()));
        return false;
    }
}

bool TMainForm::OpenWpdImport(const pddata::TWpdPackage& package, const QString& path,
                              pdedit::TWpdImportOptions options) {
    const QFileInfo file(path);
    options.Title = file.completeBaseName().toStdString();
    // The editor reads the background from a folder; this one of ours holds it only until the
    // editor has it, and is the only place anything from the project is written to.
    QTemporaryDir folder;
    QString note;
    QImage picture;
    if (package.Picture) {
        picture = DecodePicture(*package.Picture);
        const QString pictureName = file.completeBaseName() + QStringLiteral(".background.png");
        if (picture.isNull()) {
            note = QStringLiteral("Рисунок проекта %1 не прочитан.")
                       .arg(QString::fromStdString(package.Picture->Name));
        } else if (!folder.isValid() || !picture.save(folder.filePath(pictureName), "PNG")) {
            note = QStringLiteral("Рисунок проекта не удалось подготовить: %1")
                       .arg(folder.errorString());
            picture = QImage();
        } else {
            options.Picture = pictureName.toStdString();
        }
    }
    // Made before anything on the screen changes, so that a refusal leaves it as it was.
    std::optional<pddata::TDiagramFile> records;
    try {
        records = pdedit::ImportWpdProject(package.Project, options,
                                           QDir::toNativeSeparators(path).toStdString());
    } catch (const pddata::EDataFile& refusal) {
        QMessageBox::warning(this, ImportTitle, QString::fromStdString(refusal.what()));
        return false;
    }
    if (std::holds_alternative<pddata::TBinaryDiagram>(*records)) {
        if (!StartEditing(*records, QString(), picture.isNull() ? QString() : folder.path())) {
            return false;
        }
        // Not saved anywhere yet: ending the edit or closing the window asks first.
        editor_->MarkModified();
    } else {
        if (!StopEditing()) {
            return false;
        }
        ShowRecords(*records, QString());
        ShowEditState();
    }
    if (!note.isEmpty()) {
        QMessageBox::warning(this, ImportTitle, note);
    }
    return true;
}

}  // namespace app
