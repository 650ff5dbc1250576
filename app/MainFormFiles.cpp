// The main window's diagram files: opening (menu, recent files, dropped files), showing the
// records of either kind, and saving them again.

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QUrl>
#include <filesystem>
#include <variant>

#include "app/BinaryView.h"
#include "app/MainForm.h"
#include "app/ShippedDiagrams.h"
#include "app/TernaryView.h"
#include "app/editor/DiagramEditor.h"
#include "data/DiagramApply.h"

namespace app {

namespace {

const QString FileFilter = QStringLiteral("Фазовые диаграммы (*.json);;Все файлы (*)");

std::filesystem::path FileSystemPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The one local file a drag carries, or an empty string.
QString DraggedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return {};
    }
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

QString StartFolder(const QString& current) {
    return current.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                             : QFileInfo(current).absolutePath();
}

}  // namespace

TTernaryView* TMainForm::TernaryView() const {
    return pages_->currentWidget() == binaryView_ ? nullptr : ternaryView_.data();
}

bool TMainForm::OpenDiagramFile(const QString& path) {
    if (!StopEditing()) {
        return false;
    }
    try {
        ShowDiagram(pddata::ReadDiagramFile(FileSystemPath(path)), path);
        return true;
    } catch (const pddata::EDataFile& refusal) {
        if (!QFileInfo::exists(path)) {
            recentFiles_.Remove(path);
        }
        QMessageBox::warning(this, QStringLiteral("Открытие диаграммы"),
                             QStringLiteral("Не удалось открыть диаграмму.\n\n") +
                                 QString::fromStdString(refusal.what()));
        return false;
    }
}

void TMainForm::ShowDiagram(const pddata::TDiagramFile& records, const QString& path) {
    ShowRecords(records, QFileInfo(path).absoluteFilePath());
    recentFiles_.Add(diagramPath_);
    ShowEditState();
}

void TMainForm::ShowRecords(const pddata::TDiagramFile& records, const QString& path) {
    if (const auto* binary = std::get_if<pddata::TBinaryDiagram>(&records)) {
        binaryView_->Load(*binary);
        pages_->setCurrentWidget(binaryView_);
        RetireTernaryView();
    } else {
        // A fresh view for every ternary file: nothing of the last one (zoom, isotherms, mark)
        // carries over, and a refusal leaves the shown one untouched.
        auto view = std::make_unique<TTernaryView>();
        view->Load(std::get<pddata::TTernaryDiagram>(records));
        view->SetOptionPanelVisible(optionPanelAction_->isChecked());
        view->DrawIsothermsWhenShown();
        RetireTernaryView();
        ternaryView_ = view.release();
        pages_->addWidget(ternaryView_);
        pages_->setCurrentWidget(ternaryView_);
    }
    records_ = records;
    diagramPath_ = path;
    ShowTitle();
    CheckShownDiagram();
}

void TMainForm::RetireTernaryView() {
    if (ternaryView_) {
        pages_->removeWidget(ternaryView_);
        ternaryView_->hide();
        // Deferred only because the caller may be one of Qt's event deliveries passing through
        // the view; its control's isotherm computation, if any, goes with it.
        ternaryView_->deleteLater();
        ternaryView_ = nullptr;
    }
}

bool TMainForm::SaveDiagramTo(const QString& path) {
    try {
        pddata::WriteDiagramFile(records_, FileSystemPath(path));
        return true;
    } catch (const pddata::EDataFile& failure) {
        QMessageBox::warning(this, QStringLiteral("Сохранение диаграммы"),
                             QStringLiteral("Не удалось сохранить диаграмму.\n\n") +
                                 QString::fromStdString(failure.what()));
        return false;
    }
}

void TMainForm::OpenCommand() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Открыть диаграмму"),
                                                      StartFolder(diagramPath_), FileFilter);
    if (!path.isEmpty()) {
        OpenDiagramFile(path);
    }
}

void TMainForm::SaveDiagramCommand() {
    const QString name = diagramPath_.isEmpty() ? QStringLiteral("SiO2-Al2O3.json")
                                                : QFileInfo(diagramPath_).fileName();
    QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить диаграмму"),
                                     QDir(StartFolder(diagramPath_)).filePath(name), FileFilter);
    if (path.isEmpty()) {
        return;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".json");
    }
    SaveDiagramTo(path);
}

void TMainForm::FillRecentMenu() {
    recentMenu_->clear();
    const QStringList& files = recentFiles_.Files();
    if (files.isEmpty()) {
        recentMenu_->addAction(QStringLiteral("(нет)"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        // The number is the entry's accelerator; a name's own ampersands stay literal.
        const QString shown =
            QDir::toNativeSeparators(path).replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry =
            recentMenu_->addAction(QStringLiteral("&%1 %2").arg(QString::number(i + 1), shown));
        connect(entry, &QAction::triggered, this, [this, path] { OpenDiagramFile(path); });
    }
}

void TMainForm::ShowTitle() {
    // Qt adds the application's name (the caption) to a title that differs from it.
    const QString title = diagramPath_.isEmpty() ? caption_ : QFileInfo(diagramPath_).fileName();
    // While editing, "*" before the name marks unsaved changes.
    setWindowTitle(editor_ ? QStringLiteral("[*]") + title : title);
    setWindowModified(editor_ && editor_->Modified());
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (!DraggedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // While editing, a dropped picture is the background to trace.
    if (editor_ && !QImageReader::imageFormat(path).isEmpty()) {
        LoadBackgroundPicture(path);
        return;
    }
    OpenDiagramFile(path);
}

}  // namespace app
