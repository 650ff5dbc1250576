// The main window's edit mode: the commands that start and stop the editor, its tools, the
// background picture (opened, pasted or dropped), the picture's opacity and the check's findings.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoGroup>
#include <array>
#include <cmath>
#include <variant>

#include "app/BinaryView.h"
#include "app/ControlHostWidget.h"
#include "app/MainForm.h"
#include "app/TernaryView.h"
#include "app/editor/Autosave.h"
#include "app/editor/DiagramEditor.h"
#include "app/editor/EditDialogs.h"
#include "app/editor/EditOverlay.h"
#include "edit/EditDocument.h"

namespace app {

namespace {

const QString PictureFilter = QStringLiteral("Рисунки (*.png *.jpg *.jpeg);;Все файлы (*)");
const QString DiagramFilter = QStringLiteral("Фазовые диаграммы (*.json);;Все файлы (*)");

struct TToolCommand {
    const char* Name;
    const char* Text;
    TEditOverlay::TTool Tool;
};

}  // namespace

TEditOverlay* TMainForm::EditOverlay() const {
    return overlay_.data();
}

void TMainForm::BuildEditMenu(QMenu* file, QMenu* edit) {
    // value(0) is null when the file menu is still empty, and insertAction with a null anchor
    // appends, so the new-diagram commands then go at the end instead of the front.
    QAction* firstFileCommand = file->actions().value(0);
    QAction* newDiagram = AddCommand(file, "NewDiagramAction", QStringLiteral("Новая диаграмма…"),
                                     QKeySequence(Qt::CTRL | Qt::Key_N));
    file->insertAction(firstFileCommand, newDiagram);
    connect(newDiagram, &QAction::triggered, this, &TMainForm::NewDiagramCommand);
    QAction* newTernary = AddCommand(file, "NewTernaryDiagramAction",
                                     QStringLiteral("Новая тройная диаграмма…"), QKeySequence());
    file->insertAction(firstFileCommand, newTernary);
    connect(newTernary, &QAction::triggered, this, &TMainForm::NewTernaryDiagramCommand);

    // Looked up by object name, so the menu that makes SaveDiagramAction must already exist. A
    // null result makes the insert below append.
    QAction* saveAs = findChild<QAction*>(QStringLiteral("SaveDiagramAction"));
    saveEditedAction_ = AddCommand(file, "SaveEditedDiagramAction",
                                   QStringLiteral("Сохранить диаграмму"), QKeySequence());
    file->insertAction(saveAs, saveEditedAction_);
    connect(saveEditedAction_, &QAction::triggered, this, &TMainForm::SaveEditedDiagram);

    edit->addSeparator();
    editAction_ = AddCommand(edit, "EditDiagramAction", QStringLiteral("Редактировать диаграмму"),
                             QKeySequence(Qt::CTRL | Qt::Key_E));
    editAction_->setCheckable(true);
    connect(editAction_, &QAction::triggered, this, &TMainForm::SetEditing);

    // The group forwards undo and redo to whichever stack is active. BeginEditing adds and
    // activates the editor's stack, so between edits the two actions have nothing to act on.
    undoGroup_ = new QUndoGroup(this);
    QAction* undo = undoGroup_->createUndoAction(this, QStringLiteral("Отменить"));
    undo->setObjectName(QStringLiteral("UndoAction"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = undoGroup_->createRedoAction(this, QStringLiteral("Повторить"));
    redo->setObjectName(QStringLiteral("RedoAction"));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    for (QAction* action : {undo, redo}) {
        edit->addAction(action);
        // The actions are also added to the window, so their shortcuts work anywhere in it and not
        // only through the open menu.
        addAction(action);
    }

    edit->addSeparator();
    // Makes an edit-menu action and connects it to slot, which is either a member or a lambda. It
    // also records the action in editCommands_, so ShowEditState enables it only while editing. It
    // returns the action for further setup.
    const auto command = [&](const char* name, const QString& text, const QKeySequence& key,
                             auto slot) {
        QAction* action = AddCommand(edit, name, text, key);
        connect(action, &QAction::triggered, this, slot);
        editCommands_.push_back(action);
        return action;
    };
    command("BackgroundPictureAction", QStringLiteral("Фоновый рисунок…"), QKeySequence(),
            &TMainForm::BackgroundPictureCommand);
    command("PastePictureAction", QStringLiteral("Вставить рисунок"),
            QKeySequence(Qt::CTRL | Qt::Key_V), &TMainForm::PastePicture);

    edit->addSeparator();
    tools_ = new QActionGroup(this);
    tools_->setExclusive(true);
    // The table's order is the order of the tools in the menu and, through tools_, on the edit
    // bar. Trace starts checked, and BeginEditing checks it again at each start.
    static constexpr std::array<TToolCommand, 4> Tools = {{
        {"TraceToolAction", "Границы", TEditOverlay::TTool::Trace},
        {"CalibrateToolAction", "Калибровка", TEditOverlay::TTool::Calibrate},
        {"NameFieldToolAction", "Поля", TEditOverlay::TTool::NameField},
        {"TPointsToolAction", "Температурные точки", TEditOverlay::TTool::TPoints},
    }};
    for (const TToolCommand& tool : Tools) {
        QAction* action = AddCommand(edit, tool.Name, QString::fromUtf8(tool.Text), QKeySequence());
        action->setCheckable(true);
        action->setChecked(tool.Tool == TEditOverlay::TTool::Trace);
        tools_->addAction(action);
        editCommands_.push_back(action);
        // The tool is captured by value. Without an overlay a click only moves the exclusive check
        // mark.
        connect(action, &QAction::triggered, this, [this, tool = tool.Tool] {
            if (overlay_) {
                overlay_->SetTool(tool);
            }
        });
    }

    edit->addSeparator();
    // onOverlay turns a no-argument overlay member into a slot that does nothing while no overlay
    // exists. The connections outlive each edit, and the overlay is made anew in every
    // BeginEditing.
    const auto onOverlay = [this](void (TEditOverlay::*slot)()) {
        return [this, slot] {
            if (overlay_) {
                (overlay_.data()->*slot)();
            }
        };
    };
    command("EndLineAction", QStringLiteral("Закончить линию"), QKeySequence(Qt::Key_Return),
            onOverlay(&TEditOverlay::EndLine));
    command("CancelLineAction", QStringLiteral("Отменить линию"), QKeySequence(),
            onOverlay(&TEditOverlay::CancelLine));
    command("DeleteVertexAction", QStringLiteral("Удалить вершину"), QKeySequence(Qt::Key_Delete),
            onOverlay(&TEditOverlay::DeleteSelected));
    // This is written out because the call takes an argument, which onOverlay cannot pass.
    command("NextVertexAction", QStringLiteral("Следующая вершина"), QKeySequence(), [this] {
        if (overlay_) {
            overlay_->SelectNextVertex(true);
        }
    });
    smoothAction_ = command("SmoothAction", QStringLiteral("Гладкая/ломаная"), QKeySequence(),
                            onOverlay(&TEditOverlay::ToggleSmooth));
    // The initial check is only a default. ShowEditState later sets it from the selected vertex's
    // line, or from the overlay's tracing setting.
    smoothAction_->setCheckable(true);
    smoothAction_->setChecked(true);
}

// Must run after BuildEditMenu, because it takes tools_ and three of that menu's actions by object
// name. The bar stays hidden until ShowEditState shows it for an edit.
QToolBar* TMainForm::BuildEditBar() {
    editBar_ = new QToolBar(this);
    editBar_->setObjectName(QStringLiteral("EditToolBar"));
    editBar_->addActions(tools_->actions());
    editBar_->addSeparator();
    for (const char* name : {"EndLineAction", "DeleteVertexAction", "SmoothAction"}) {
        editBar_->addAction(findChild<QAction*>(QLatin1String(name)));
    }
    editBar_->addSeparator();
    editBar_->addWidget(new QLabel(QStringLiteral(" Рисунок: "), editBar_));
    opacitySlider_ = new QSlider(Qt::Horizontal, editBar_);
    opacitySlider_->setObjectName(QStringLiteral("OpacitySlider"));
    // The slider counts in percent. For example, a value of 35 gives an opacity of 35 / 100.0 =
    // 0.35 in apply.
    opacitySlider_->setRange(0, 100);
    opacitySlider_->setMaximumWidth(160);
    opacitySlider_->setToolTip(QStringLiteral("Непрозрачность фонового рисунка"));
    editBar_->addWidget(opacitySlider_);
    // One undoable step per setting: at the release of a drag, or at once from the keys.
    const auto apply = [this] {
        // With no background picture there is nothing to change, so no undo step is made.
        if (!editor_ || !editor_->Background()) {
            return;
        }
        const double opacity = opacitySlider_->value() / 100.0;
        editor_->EditBackground(QStringLiteral("Непрозрачность рисунка"),
                                [opacity](auto& background) { background->Opacity = opacity; });
    };
    connect(opacitySlider_, &QSlider::sliderReleased, this, apply);
    // During a drag, valueChanged fires for every step, but isSliderDown holds it back and the
    // release applies once. Keys and the wheel change the value with the slider up, so each change
    // applies at once.
    connect(opacitySlider_, &QSlider::valueChanged, this, [this, apply] {
        if (!opacitySlider_->isSliderDown()) {
            apply();
        }
    });
    editBar_->hide();
    return editBar_;
}

// This is the edit action's slot. ShowEditState afterwards puts the check mark back in line when
// stopping was refused or no editor could start.
void TMainForm::SetEditing(bool editing) {
    if (editing) {
        StartEditing();
    } else {
        StopEditing();
    }
    ShowEditState();
}

void TMainForm::StartEditing() {
    BeginEditing({});
}

// Returns false when the user keeps the current edit, the records cannot be shown, or BeginEditing
// made no editor. An empty path stays empty, meaning there is no file yet; any other path becomes
// absolute.
bool TMainForm::StartEditing(const pddata::TDiagramFile& records, const QString& path,
                             const QString& pictureFolder) {
    if (!StopEditing()) {
        return false;
    }
    try {
        ShowRecords(records, path.isEmpty() ? path : QFileInfo(path).absoluteFilePath());
    } catch (const pddata::EDataFile& refusal) {
        QMessageBox::warning(this, QStringLiteral("Редактирование диаграммы"),
                             QStringLiteral("Диаграмму не удалось показать.\n\n") +
                                 QString::fromStdString(refusal.what()));
        ShowEditState();
        return false;
    }
    // BeginEditing reads records_ and diagramPath_, which ShowRecords has just set.
    BeginEditing(pictureFolder);
    return editor_ != nullptr;
}

// Does nothing while an editor already exists. Otherwise it edits records_ in whichever view is
// shown.
void TMainForm::BeginEditing(const QString& pictureFolder) {
    if (editor_) {
        return;
    }
    const auto* binary = std::get_if<pddata::TBinaryDiagram>(&records_);
    const auto* ternary = std::get_if<pddata::TTernaryDiagram>(&records_);
    TTernaryView* ternaryView = TernaryView();
    // Editing goes on only when the records and the shown view match. For example, binary records
    // with no ternary view give (false || false) && (true || …), which is false, so the editor is
    // made. Binary records with a ternary view shown give true, so the method returns.
    if ((binary == nullptr || ternaryView != nullptr) &&
        (ternary == nullptr || ternaryView == nullptr)) {
        ShowEditState();
        return;
    }
    // The layer maps the control's values as the records' own.
    if (ternaryView != nullptr) {
        editor_ = std::make_unique<TDiagramEditor>(*ternaryView);
        ternaryView->SetUnitsLocked(true);
        editor_->Start(*ternary, diagramPath_, pictureFolder);
    } else {
        editor_ = std::make_unique<TDiagramEditor>(*binaryView_);
        binaryView_->SetUnitsLocked(true);
        editor_->Start(*binary, diagramPath_, pictureFolder);
    }
    // A dynamic_cast to a reference throws std::bad_cast if the host is of any other type.
    auto& host = dynamic_cast<TControlHostWidget&>(ShownView().DiagramHost());
    undoGroup_->addStack(&editor_->UndoStack());
    undoGroup_->setActiveStack(&editor_->UndoStack());
    overlay_ = new TEditOverlay(*editor_, host);
    // The autosave depends on the editor. StopEditing discards and resets it before resetting the
    // editor.
    autosave_ = std::make_unique<TAutosave>(*editor_);
    connect(editor_.get(), &TDiagramEditor::Changed, this, [this] {
        // The check follows the edit: the status bar and the list show the edited diagram's.
        warnings_ = editor_->Findings();
        ShowCheckResult();
        ShowEditState();
    });
    connect(overlay_, &TEditOverlay::SelectionChanged, this, &TMainForm::ShowEditState);
    // Refusals and notes show for a while in the status bar, over the check's count.
    constexpr int NoteMs = 6000;
    const auto note = [this](const QString& message) { statusBar_->showMessage(message, NoteMs); };
    connect(editor_.get(), &TDiagramEditor::StatusChanged, this, note);
    connect(overlay_, &TEditOverlay::Note, this, note);
    // Reaching or leaving the clean state redraws the title's modified mark.
    connect(&editor_->UndoStack(), &QUndoStack::cleanChanged, this, &TMainForm::ShowTitle);
    for (QAction* tool : tools_->actions()) {
        tool->setChecked(tool->objectName() == QLatin1String("TraceToolAction"));
    }
    warnings_ = editor_->Findings();
    ShowCheckResult();
    overlay_->setFocus();
    ShowEditState();
}

bool TMainForm::StopEditing() {
    if (!editor_) {
        return true;
    }
    // With Save, SaveEditedDiagram copies the saved records into records_. With Discard, Modified
    // stays true, so the copy below is skipped and records_ keeps its earlier state.
    if (editor_->Modified()) {
        const auto answer = QMessageBox::question(
            this, QStringLiteral("Редактирование диаграммы"),
            QStringLiteral("Диаграмма изменена. Сохранить изменения?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        if (answer == QMessageBox::Cancel ||
            (answer == QMessageBox::Save && !SaveEditedDiagram())) {
            ShowEditState();
            return false;
        }
    }
    // Given up changes leave the diagram as it was last saved or opened.
    if (!editor_->Modified()) {
        records_ = editor_->Records();
    }
    // The layer goes when control returns to the event loop (the caller may be one of its own
    // handlers); hidden, it draws and takes nothing of the editor meanwhile.
    overlay_->hide();
    overlay_->deleteLater();
    // The pointer is cleared at once, so every guard of the form "if (overlay_)" treats the editor
    // as gone, even before the deferred delete.
    overlay_ = nullptr;
    autosave_->Discard();
    autosave_.reset();
    editor_.reset();
    if (TTernaryView* ternaryView = TernaryView()) {
        ternaryView->SetUnitsLocked(false);
        // The zoom is undone before the records are loaded back into the ternary view.
        if (ternaryView->Dig().Zoom()) {
            ternaryView->Dig().ZoomOut();
        }
        ternaryView->Load(std::get<pddata::TTernaryDiagram>(records_));
    } else {
        binaryView_->SetUnitsLocked(false);
        binaryView_->Load(std::get<pddata::TBinaryDiagram>(records_));
    }
    // The check runs again on the diagram now shown, not on the editor's findings.
    CheckShownDiagram();
    ShowEditState();
    return true;
}

// Brings every edit-mode control in line with whether an editor exists. It is called after each
// change of state, selection or edit. The edit action itself stays enabled in both modes.
void TMainForm::ShowEditState() {
    ShowTitle();
    const bool editing = editor_ != nullptr;
    editAction_->setChecked(editing);
    editAction_->setEnabled(true);
    saveEditedAction_->setEnabled(editing);
    for (QAction* action : editCommands_) {
        action->setEnabled(editing);
    }
    // editBar_ is null until BuildEditBar has run.
    if (editBar_ != nullptr) {
        editBar_->setVisible(editing);
    }
    if (!editing) {
        return;
    }
    const auto& background = editor_->Background();
    opacitySlider_->setEnabled(background.has_value());
    if (background && !opacitySlider_->isSliderDown()) {
        // The blocker keeps setValue from emitting valueChanged, which would apply the same
        // opacity again as a new undo step. For example, an opacity of 0.354 shows as lround(35.4)
        // = 35.
        const QSignalBlocker quiet(opacitySlider_);
        opacitySlider_->setValue(static_cast<int>(std::lround(background->Opacity * 100)));
    }
    // The temperature-point tool is enabled only for a ternary diagram.
    if (QAction* tPoints = findChild<QAction*>(QStringLiteral("TPointsToolAction"))) {
        tPoints->setEnabled(editor_->Ternary());
    }
    if (overlay_) {
        const auto selected = overlay_->SelectedVertex();
        const auto& lines = editor_->Lines();
        smoothAction_->setChecked(selected && selected->Line < lines.size()
                                      ? lines[selected->Line].Smooth
                                      : overlay_->TraceSmooth());
    }
}

// The edit is stopped first, so a refused stop changes nothing. If the dialog is then cancelled,
// the old diagram stays shown but is no longer being edited. The new records have no path, and
// StartEditing() opens them with no picture folder.
void TMainForm::NewDiagramCommand() {
    if (!StopEditing()) {
        return;
    }
    const std::optional<pddata::TBinaryDiagram> diagram = AskNewDiagram(this);
    if (!diagram) {
        return;
    }
    ShowRecords(*diagram, {});
    StartEditing();
}

void TMainForm::NewTernaryDiagramCommand() {
    if (!StopEditing()) {
        return;
    }
    const std::optional<pddata::TTernaryDiagram> diagram = AskNewTernaryDiagram(this);
    if (!diagram) {
        return;
    }
    // No file yet: saving asks for one.
    StartEditing(*diagram, QString());
}

// Returns false when not editing, when the dialog is cancelled, or when the editor's Save fails.
// For a first save, the dialog offers the components' name plus ".json" in the documents folder.
bool TMainForm::SaveEditedDiagram() {
    if (!editor_) {
        return false;
    }
    QString path = editor_->Path();
    if (path.isEmpty()) {
        const QString start =
            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                .filePath(QString::fromStdString(ShownView().Components()) +
                          QStringLiteral(".json"));
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить диаграмму"), start,
                                            DiagramFilter);
        if (path.isEmpty()) {
            return false;
        }
        // A name with no suffix gets ".json", so "diagram" becomes "diagram.json". A name such as
        // "diagram.txt" is kept as typed.
        if (QFileInfo(path).suffix().isEmpty()) {
            path += QStringLiteral(".json");
        }
    }
    if (!editor_->Save(path)) {
        return false;
    }
    // records_ and diagramPath_ now follow the saved file. A later StopEditing and the
    // recent-files list therefore use it.
    records_ = editor_->Records();
    diagramPath_ = QFileInfo(path).absoluteFilePath();
    recentFiles_.Add(diagramPath_);
    ShowTitle();
    return true;
}

bool TMainForm::LoadBackgroundPicture(const QString& path) {
    if (!editor_) {
        return false;
    }
    QImageReader reader(path);
    // Auto-transform applies the image's stored orientation, so a rotated photo is traced upright.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        QMessageBox::warning(this, QStringLiteral("Фоновый рисунок"),
                             QStringLiteral("Не удалось прочитать рисунок %1:\n%2")
                                 .arg(QDir::toNativeSeparators(path), reader.errorString()));
        return false;
    }
    // Only the file name goes to the editor, along with the decoded image.
    return editor_->SetPicture(picture, QFileInfo(path).fileName());
}

// Needs no editor check of its own, since LoadBackgroundPicture refuses when not editing.
void TMainForm::BackgroundPictureCommand() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Фоновый рисунок"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), PictureFilter);
    if (!path.isEmpty()) {
        LoadBackgroundPicture(path);
    }
}

void TMainForm::PastePicture() {
    const QImage picture = QGuiApplication::clipboard()->image();
    if (!editor_ || picture.isNull()) {
        return;
    }
    // A pasted image has no file, so it is given the fixed name background.png.
    editor_->SetPicture(picture, QStringLiteral("background.png"));
}

}  // namespace app
