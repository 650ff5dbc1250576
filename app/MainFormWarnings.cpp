// The main window's part in the diagram check: a status bar that counts the shown diagram's
// findings, and their list in a window of its own that leaves the main window usable.

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <string>

#include "app/MainForm.h"
#include "app/editor/EditOverlay.h"

namespace app {

QStatusBar* TMainForm::BuildStatusBar() {
    // The bar starts hidden, and ShowCheckResult decides when it shows. Its one button opens the
    // list of findings.
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    statusBar_->setSizeGripEnabled(false);
    warningsButton_ = new QPushButton(statusBar_);
    warningsButton_->setObjectName(QStringLiteral("DiagramWarningsButton"));
    warningsButton_->setFlat(true);
    warningsButton_->setCursor(Qt::PointingHandCursor);
    warningsButton_->setToolTip(QStringLiteral("Показать список предупреждений"));
    connect(warningsButton_, &QPushButton::clicked, this, &TMainForm::ShowDiagramWarnings);
    statusBar_->addWidget(warningsButton_);
    statusBar_->hide();
    return statusBar_;
}

void TMainForm::CheckShownDiagram() {
    // Runs the check again on the shown records and updates the bar, the menu action and any open
    // list.
    warnings_ = pdedit::CheckDiagramFile(records_);
    ShowCheckResult();
}

void TMainForm::ShowCheckResult() {
    const bool any = !warnings_.empty();
    // The text gives the count and the first finding's text, with a suffix added when there are
    // more; three findings give 3, the first text, then the suffix. With no findings and no editor
    // the old text stays, but the bar is hidden.
    if (any) {
        QString text = QStringLiteral("Предупреждения: %1 — %2")
                           .arg(warnings_.size())
                           .arg(QString::fromStdString(warnings_.front().Text));
        if (warnings_.size() > 1) {
            text += QStringLiteral(" и др.");
        }
        warningsButton_->setText(text);
    } else if (editor_) {
        warningsButton_->setText(QStringLiteral("Предупреждений нет"));
    }
    // While editing the bar stays, so that the diagram keeps its size as findings come and go.
    statusBar_->setVisible(any || editor_ != nullptr);
    // The action is enabled only while there are findings. An open list is refilled so it never
    // shows an older check.
    warningsAction_->setEnabled(any);
    if (warningsDialog_) {
        FillWarningsList();
    }
}

void TMainForm::FillWarningsList() {
    // The list is found by the object name given in ShowDiagramWarnings, so the dialog must exist
    // already. Each finding adds one row, in the order of `warnings_`, with any details on a
    // second line.
    auto* list = warningsDialog_->findChild<QListWidget*>(QStringLiteral("DiagramWarningsList"));
    list->clear();
    for (const pdedit::TFinding& finding : warnings_) {
        std::string entry = pdedit::FindingText(finding);
        if (!finding.Details.empty()) {
            entry += "\n" + finding.Details;
        }
        list->addItem(QString::fromStdString(entry));
    }
    if (warnings_.empty()) {
        list->addItem(QStringLiteral("Предупреждений нет."));
    }
}

void TMainForm::ShowDiagramWarnings() {
    // The dialog is made once, modeless and owned by the main window. Closing only hides it, and
    // later calls refill it and bring it to the front.
    if (!warningsDialog_) {
        auto* dialog = new QDialog(this);
        dialog->setObjectName(QStringLiteral("DiagramWarningsDialog"));
        dialog->setWindowTitle(QStringLiteral("Предупреждения диаграммы"));
        dialog->setModal(false);
        auto* layout = new QVBoxLayout(dialog);
        auto* list = new QListWidget(dialog);
        list->setObjectName(QStringLiteral("DiagramWarningsList"));
        list->setWordWrap(true);
        list->setAlternatingRowColors(true);
        // While editing, a finding's entry shows its place on the diagram.
        connect(list, &QListWidget::itemActivated, this, [this, list](QListWidgetItem* item) {
            if (overlay_) {
                overlay_->ShowFinding(list->row(item));
            }
        });
        layout->addWidget(list);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
        connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
        layout->addWidget(buttons);
        dialog->resize(560, 300);
        warningsDialog_ = dialog;
    }
    FillWarningsList();
    warningsDialog_->show();
    warningsDialog_->raise();
    warningsDialog_->activateWindow();
}

}  // namespace app
