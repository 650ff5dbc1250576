// The main window's care for unsaved edits: the question before closing and the offer to restore
// an edit that a crash cut short.

#include <QCloseEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QStackedWidget>
#include <variant>

#include "app/BinaryView.h"
#include "app/MainForm.h"
#include "app/editor/Autosave.h"
#include "app/editor/DiagramEditor.h"

namespace app {

void TMainForm::closeEvent(QCloseEvent* event) {
    // Stopping asks about unsaved changes, and a cancel keeps the window.
    if (!StopEditing()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool TMainForm::OfferLeftOver() {
    const std::optional<TAutosave::TLeftOver> leftOver = TAutosave::FindLeftOver();
    if (!leftOver) {
        return false;
    }
    const QString name = leftOver->Path.isEmpty()
                             ? QStringLiteral("новой диаграммы")
                             : QStringLiteral("«%1»").arg(QFileInfo(leftOver->Path).fileName());
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Восстановление диаграммы"),
        QStringLiteral("Редактирование %1 было прервано, изменения не сохранены. Восстановить их?")
            .arg(name),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) {
        TAutosave::DiscardLeftOver(*leftOver);
        return false;
    }
    RestoreEditing(*leftOver);
    return true;
}

void TMainForm::RestoreEditing(const TAutosave::TLeftOver& leftOver) {
    if (!StopEditing()) {
        return;
    }
    // Underneath lies the file as it was last saved, so that giving the changes up goes back to
    // it; a new diagram, or a file gone since, has only the copy.
    const bool saved = !leftOver.Path.isEmpty() && QFileInfo::exists(leftOver.Path) &&
                       OpenDiagramFile(leftOver.Path);
    if (!saved) {
        ShowRecords(leftOver.Diagram(), leftOver.Path);
    }
    StartEditing();
    if (!editor_) {
        return;
    }
    std::visit(
        [&](const auto& records) { editor_->Start(records, leftOver.Path, leftOver.Folder); },
        leftOver.Diagram());
    editor_->MarkModified();
    // The copy moves into this window's own keeping before the crashed one goes.
    autosave_->WriteNow();
    if (!autosave_->Folder().isEmpty()) {
        TAutosave::DiscardLeftOver(leftOver);
    }
    ShowEditState();
}

}  // namespace app
