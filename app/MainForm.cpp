/*
 * Builds the main window's menus, edit bar, page stack and status bar, starts on the built-in
 * binary diagram, and carries out the picture, printing, clipboard and context-menu commands.
 * Every command reaches the diagram through ShownView, which picks the ternary view while one
 * exists, else the binary one. The constructor lays out all widgets before FormCreate loads data
 * and checks the diagram, so the views exist by then. Both resizing and the F9 action go through
 * SetOptionPanelVisible, which keeps the action's check mark in step.
 */
#include "app/MainForm.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <variant>

#include "app/BinaryView.h"
#include "app/PictureOutput.h"
#include "app/PictureSizeDialog.h"
#include "app/QtPrinter.h"
#include "app/SplashForm.h"
#include "app/TernaryView.h"
#include "app/diagram/SiO2Al2O3.h"
#include "app/editor/Autosave.h"
#include "app/editor/DiagramEditor.h"
#include "app/editor/EditOverlay.h"
#include "platform/Messages.h"
#include "platform/Printer.h"

namespace app {

namespace {

// The window's starting size, which FormCreate then records, frame included, as creationSize_.
constexpr QSize DesignSize(798, 610);
// Saving that takes longer than this shows a progress dialog.
constexpr int ProgressDelayMs = 400;

}  // namespace

TMainForm::TMainForm(const TSplashForm& splash, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("MainForm "));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    setFont(arial);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window may become smaller than the option panel needs: the panel then hides.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setMenuBar(BuildMenus());
    layout->addWidget(BuildEditBar());
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);
    layout->addWidget(BuildStatusBar());

    binaryView_ = new TBinaryView(pages_);
    connect(binaryView_, &TBinaryView::DiagramMenuRequested, this, &TMainForm::ShowDiagramMenu);
    connect(binaryView_, &TBinaryView::AboutRequested, this, &TMainForm::ShowAboutBox);
    pages_->addWidget(binaryView_);
    setAcceptDrops(true);

    resize(DesignSize);
    // Centres the window on the primary screen's available area; without a primary screen the
    // position is left to Qt.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    // Comes last because it loads data into the binary view and shows the title, both of which
    // need the widgets built above.
    FormCreate(splash);
}

TMainForm::~TMainForm() = default;

pd2c::TPD2cDig& TMainForm::PD2cDig1() {
    return binaryView_->Dig();
}

void TMainForm::SetAboutBox(QDialog* aboutBox) {
    aboutBox_ = aboutBox;
}

void TMainForm::ShowAboutBox() {
    if (aboutBox_) {
        aboutBox_->exec();
    }
}

QAction* TMainForm::AddCommand(QMenu* menu, const char* name, const QString& text,
                               const QKeySequence& shortcut) {
    QAction* action = menu->addAction(text);
    // The object name lets the command be found by name later.
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // Also on the window itself, so that the shortcut works wherever the focus is.
    addAction(action);
    // Callers connect the returned action themselves; shortcuts may be empty, as for the
    // diagram-saving command.
    return action;
}

QMenuBar* TMainForm::BuildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));

    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    QAction* open = AddCommand(file, "OpenAction", QStringLiteral("Открыть…"),
                               QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, &TMainForm::OpenCommand);
    recentMenu_ = file->addMenu(QStringLiteral("Последние файлы"));
    recentMenu_->setObjectName(QStringLiteral("RecentMenu"));
    // The recent list is rebuilt each time the menu is about to open, so it reflects the stored
    // settings at that moment.
    connect(recentMenu_, &QMenu::aboutToShow, this, &TMainForm::FillRecentMenu);
    QAction* saveDiagram = AddCommand(file, "SaveDiagramAction",
                                      QStringLiteral("Сохранить диаграмму как…"), QKeySequence());
    connect(saveDiagram, &QAction::triggered, this, &TMainForm::SaveDiagramCommand);
    file->addSeparator();
    savePictureAction_ = AddCommand(file, "SavePictureAction", QStringLiteral("Сохранить рисунок…"),
                                    QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(savePictureAction_, &QAction::triggered, this, &TMainForm::SavePictureCommand);
    printAction_ = AddCommand(file, "PrintAction", QStringLiteral("Печать…"),
                              QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(printAction_, &QAction::triggered, this, &TMainForm::PrintCommand);
    BuildPointsCommands(file);
    BuildWpdImportCommand(file);
    file->addSeparator();
    QAction* exit =
        AddCommand(file, "ExitAction", QStringLiteral("Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = bar->addMenu(QStringLiteral("&Правка"));
    QAction* copy = AddCommand(edit, "CopyReadoutAction", QStringLiteral("Копировать показания"),
                               QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copy, &QAction::triggered, this, &TMainForm::CopyReadout);
    QAction* copyPicture =
        AddCommand(edit, "CopyPictureAction", QStringLiteral("Копировать рисунок"),
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(copyPicture, &QAction::triggered, this, &TMainForm::CopyPicture);

    QMenu* view = bar->addMenu(QStringLiteral("&Вид"));
    optionPanelAction_ = AddCommand(view, "OptionPanelAction", QStringLiteral("Панель параметров"),
                                    QKeySequence(Qt::Key_F9));
    optionPanelAction_->setCheckable(true);
    // Checked from the start because both views show their option panels at creation.
    optionPanelAction_->setChecked(true);
    connect(optionPanelAction_, &QAction::triggered, this, &TMainForm::SetOptionPanelVisible);
    warningsAction_ = AddCommand(view, "DiagramWarningsAction",
                                 QStringLiteral("Предупреждения диаграммы…"), QKeySequence());
    // Starts disabled, before any diagram has been checked.
    warningsAction_->setEnabled(false);
    connect(warningsAction_, &QAction::triggered, this, &TMainForm::ShowDiagramWarnings);

    // The edit commands go into the File and Edit menus built above, so this must come after them.
    BuildEditMenu(file, edit);
    return bar;
}

void TMainForm::FormCreate(const TSplashForm& splash) {
    caption_ = splash.ProjectNameText() + QLatin1Char(' ') + splash.ProjectVersionText();
    QGuiApplication::setApplicationDisplayName(caption_);
    ShowTitle();

    // Taken before the window is first shown; resizeEvent compares every later frame size with it.
    creationSize_ = frameGeometry().size();

    // The built-in data is loaded before CheckShownDiagram runs, so the check sees the diagram
    // that is actually shown.
    LoadBuiltinData(binaryView_->Dig());
    records_ = BuiltinDiagramRecords();
    CheckShownDiagram();
    ShowEditState();
}

TDiagramView& TMainForm::ShownView() const {
    if (TTernaryView* ternary = TernaryView()) {
        return *ternary;
    }
    return *binaryView_;
}

void TMainForm::SavePictureCommand() {
    const QString name = QString::fromStdString(ShownView().Components());
    QString filter;
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить рисунок"),
        QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
            .filePath(name + QStringLiteral(".png")),
        QStringLiteral("Рисунок PNG (*.png);;Рисунок SVG (*.svg);;Документ PDF (*.pdf)"), &filter);
    if (path.isEmpty()) {
        return;
    }
    // The suffix decides; a name without one takes the chosen filter's.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += filter.contains(QStringLiteral("pdf"))   ? QStringLiteral(".pdf")
                : filter.contains(QStringLiteral("svg")) ? QStringLiteral(".svg")
                                                         : QStringLiteral(".png");
    } else if (!PictureFormatOf(path)) {
        // A suffix that PictureFormatOf does not recognise is refused before the size dialog
        // opens, so nothing is written.
        QMessageBox::warning(
            this, QStringLiteral("Сохранение рисунка"),
            QStringLiteral("Рисунок сохраняется в формате PNG, SVG или PDF: "
                           "укажите имя файла с расширением .png, .svg или .pdf."));
        return;
    }
    // The dialog starts from the control's size on the screen; cancelling it saves nothing.
    TPictureSizeDialog sizes(ShownView().DiagramSize(), this);
    if (sizes.exec() == QDialog::Accepted) {
        SavePictureTo(path, sizes.Output());
    }
}

bool TMainForm::SavePictureTo(const QString& path, QSize size) {
    // Turns a plain pixel size into an output description at ScreenDpi, measured against the
    // control's size on the screen.
    return SavePictureTo(path, OutputInPixels(ShownView().DiagramSize(), size, ScreenDpi, false));
}

bool TMainForm::SavePictureTo(const QString& path, const TPictureOutput& output) {
    QString failure;
    {
        // The inner block closes the progress dialog and restores the cursor before any message
        // box appears, so the failure box is not shown under a busy cursor.
        QProgressDialog progress(QStringLiteral("Сохранение рисунка…"), QString(), 0, 1, this);
        progress.setWindowTitle(QStringLiteral("Сохранение рисунка"));
        progress.setWindowModality(Qt::WindowModal);
        // The dialog appears only if saving outlasts ProgressDelayMs; with the range 0 to 1 it
        // marks only start and finish.
        progress.setMinimumDuration(ProgressDelayMs);
        progress.setValue(0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor on every exit from the block, an exception included.
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

        failure = SavePicture(ShownView().PictureSource(), output, path);
        progress.setValue(1);
    }
    // An empty failure text means the picture was written.
    if (!failure.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Сохранение рисунка"),
                             QStringLiteral("Не удалось сохранить рисунок в файл %1:\n%2")
                                 .arg(QDir::toNativeSeparators(path), failure));
        return false;
    }
    return true;
}

void TMainForm::CopyReadout() {
    const std::string text = ShownView().Readout();
    // An empty readout puts nothing on the clipboard, so whatever it held stays.
    if (text.empty()) {
        platform::ShowMessage(
            "Нет показаний для копирования: наведите указатель на диаграмму и нажмите Ctrl+C "
            "или отметьте точку правой кнопкой мыши.");
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TMainForm::CopyPicture() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // release hands the MIME data to the clipboard, which owns it from then on.
    QGuiApplication::clipboard()->setMimeData(
        PictureMimeData(ShownView().PictureSource(), ShownView().DiagramSize()).release());
}

void TMainForm::PrintCommand() {
    // High resolution so that the page is drawn at the printer's own resolution.
    QPrinter printer(QPrinter::HighResolution);
    // The document name is what print queues show for the job.
    printer.setDocName(DiagramTitle());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        PrintTo(printer);
    }
}

void TMainForm::PrintTo(QPrinter& printer) {
    // Only EPrinter is caught here; any other exception passes on to the caller.
    try {
        PrintPage(ShownView().PictureSource(), printer, ShownView().DiagramSize(),
                  PrintFooter(DiagramTitle(), QDate::currentDate()));
    } catch (const platform::EPrinter& failure) {
        QMessageBox::warning(this, QStringLiteral("Печать"), QString::fromUtf8(failure.what()));
    }
}

QString TMainForm::DiagramTitle() const {
    // records_ holds either kind of diagram record, and a single generic lambda reads Title from
    // whichever it holds.
    const std::string title =
        std::visit([](const auto& diagram) { return diagram.Title; }, records_);
    // An empty title falls back to the components' names, as used for the default picture file
    // name.
    return QString::fromStdString(title.empty() ? ShownView().Components() : title);
}

void TMainForm::ShowDiagramMenu(const QPoint& globalPosition) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("DiagramMenu"));
    // The menu reuses the File menu's actions, so their shortcuts and enabled states are shared.
    menu.addAction(printAction_);
    menu.addAction(savePictureAction_);
    menu.exec(globalPosition);
}

void TMainForm::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard wherever the focus is; the mouse's requests come from the diagram.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // A keyboard request has no pointer position, so the menu opens at the centre of the
        // diagram host.
        const QWidget& host = ShownView().DiagramHost();
        ShowDiagramMenu(host.mapToGlobal(host.rect().center()));
    }
}

void TMainForm::changeEvent(QEvent* event) {
    // Repaints only when the window becomes active, not when it loses activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        ShownView().RepaintDiagram();
    }
    // Passed on to QWidget so Qt's own handling of the change still takes place.
    QWidget::changeEvent(event);
}

void TMainForm::SetOptionPanelVisible(bool visible) {
    // Both views are set, so a view shown later already matches the current choice.
    binaryView_->SetOptionPanelVisible(visible);
    if (ternaryView_) {
        ternaryView_->SetOptionPanelVisible(visible);
    }
    // Keeps the View action's check mark in step when the call comes from a resize rather than
    // from the action itself.
    optionPanelAction_->setChecked(visible);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    const QSize outer = frameGeometry().size();
    // Both dimensions must reach the creation size: at a creation size of 814 by 649, a window 814
    // wide but 648 high hides the panel.
    SetOptionPanelVisible(outer.width() >= creationSize_.width() &&
                          outer.height() >= creationSize_.height());
    QWidget::resizeEvent(event);
}

}  // namespace app
