#pragma once

#include <QPointer>
#include <QSettings>
#include <QSize>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/PictureOutput.h"
#include "app/RecentFiles.h"
#include "app/editor/Autosave.h"
#include "app/editor/EditOverlay.h"
#include "data/DiagramFile.h"
#include "data/WpdPackage.h"
#include "edit/DiagramFindings.h"
#include "edit/PointsTable.h"
#include "edit/WpdImport.h"
#include "pd2c/PD2cDig.h"

class QAction;
class QActionGroup;
class QDialog;
class QSlider;
class QToolBar;
class QUndoGroup;
class QKeySequence;
class QMenu;
class QMenuBar;
class QPrinter;
class QPushButton;
class QStackedWidget;
class QStatusBar;

namespace app {

class TAutosave;
class TBinaryView;
class TDiagramEditor;
class TDiagramView;
class TEditOverlay;
class TPointsOverlay;
class TSplashForm;
class TTernaryView;

// The main window: a page stack of diagram views under a menu bar, starting on the binary view
// (TBinaryView: the option panel on the left, hidden while the window is smaller than at its
// creation, and the SiO2-Al2O3 diagram filling the rest). The window keeps the menus, the pages
// and the files, and reaches the shown diagram only through its view (TDiagramView). Its menu
// commands carry names of their own ("OptionPanelAction", ...).
//
// Every change of the window's size shows or hides the option panel by the size rule; between
// two changes the View menu's entry (F9) shows or hides it by hand, and that choice stays until
// the size changes again.
//
// The window starts on the built-in diagram. A diagram file (opened from the File menu, a recent
// file, the command line or dropped on the window) replaces it: a binary diagram takes the
// binary control's place with the same option panel, a ternary one shows the ternary control
// with its own panel. The title names the open file; while it is edited, a "*" before the name
// marks unsaved changes, and closing the window asks about them first.
//
// Every diagram shown (the built-in one too) is checked (pdedit::CheckDiagramFile); its findings
// never stop it from being shown. While there are any, a status bar under the diagram counts
// them, and a click on it or View > the diagram's warnings opens their list (subject, text and
// place of each) beside the window, which stays usable; without findings there is no status bar,
// so the diagram keeps its room.
//
// Commands: File > open (Ctrl+O), recent files, save the diagram as a file, save the picture
// as PNG, SVG or PDF (Ctrl+S), print (Ctrl+P), quit (Ctrl+Q); Edit > copy the readout (Ctrl+C),
// copy the picture (Ctrl+Shift+C); View > the option panel (F9), the diagram's warnings. Printing
// and saving are also on the diagram's context menu, which opens from the keyboard or with the
// right button outside the plot (on the plot the right button marks a point).
class TMainForm : public QWidget {
    Q_OBJECT

  public:
    // Reads its caption from the splash window, which must exist at this moment.
    explicit TMainForm(const TSplashForm& splash, QWidget* parent = nullptr);
    ~TMainForm() override;

    pd2c::TPD2cDig& PD2cDig1();
    // The window's outer size when it was created, before it was first shown.
    QSize CreationSize() const { return creationSize_; }
    // The box that a click on the "О программе" panel shows modally; not owned.
    void SetAboutBox(QDialog* aboutBox);

    // Reads the diagram file at `path` and shows it. A file that cannot be read or that is
    // refused is reported in a message box naming the file and the place of the fault, and
    // everything on the screen stays as it was. Answers whether the diagram is shown.
    bool OpenDiagramFile(const QString& path);
    // Shows diagram records that were read from `path`: EDataFile when the shown control
    // refuses them (a zoomed-in binary diagram), and then nothing changed.
    void ShowDiagram(const pddata::TDiagramFile& records, const QString& path);
    // Writes the shown diagram's records to `path` in the data-file format; a failure is shown
    // in a message box and leaves whatever was at `path`. Answers whether the file was written.
    bool SaveDiagramTo(const QString& path);
    // The file the shown diagram came from; empty for the built-in diagram.
    const QString& DiagramPath() const { return diagramPath_; }
    // The ternary diagram's view while a ternary diagram is shown, else nullptr.
    TTernaryView* TernaryView() const;
    const TRecentFiles& RecentFiles() const { return recentFiles_; }
    // What the check of the shown diagram found.
    const std::vector<pdedit::TFinding>& DiagramWarnings() const { return warnings_; }
    // Opens (or brings forward) the list of the shown diagram's warnings, without blocking.
    void ShowDiagramWarnings();

    // Saves the diagram's picture as `output` asks into `path` (PNG, SVG or PDF by the name's
    // suffix) with a progress dialog when it takes more than a moment; a failure is shown in a
    // message box and leaves no file behind. Answers whether the picture was saved.
    bool SavePictureTo(const QString& path, const TPictureOutput& output);
    // The same at `size` pixels at 96 DPI on white (OutputInPixels beside the window's size).
    bool SavePictureTo(const QString& path, QSize size);
    // Puts the readout's text on the clipboard, or tells the user that there is none.
    void CopyReadout();
    // Puts the picture, as the diagram is in the window, on the clipboard (PictureMimeData).
    void CopyPicture();
    // Prints the application's page (PrintPage) on `printer`, its footer naming the diagram's
    // title (or its components) and today's date; a failure of the printing service is shown in
    // a message box.
    void PrintTo(QPrinter& printer);
    // The shown diagram's title as its file gives it, else its components' names.
    QString DiagramTitle() const;

    // Edit mode: the shown diagram's records go into an editor whose layer lies over the
    // control. Stopping asks about unsaved changes first and answers false when the user keeps
    // editing. Both nullptr while not editing.
    void StartEditing();
    // Shows `records` and edits them: read from `path` (empty for a new diagram, which is then
    // saved to a file the user names), their background picture read from `pictureFolder` when
    // given, else from beside `path`. An edit in progress is stopped first (asking about its
    // changes). Answers whether editing started.
    bool StartEditing(const pddata::TDiagramFile& records, const QString& path,
                      const QString& pictureFolder = {});
    bool StopEditing();
    TDiagramEditor* Editor() const { return editor_.get(); }
    TEditOverlay* EditOverlay() const;
    // Takes the picture in `path` (PNG or JPEG) as the edited diagram's background; a picture
    // that cannot be read is reported. Answers whether it was taken.
    bool LoadBackgroundPicture(const QString& path);
    // Saves the edited diagram through the editor, to its file or, for a new one, to a file the
    // user names. Answers whether it was saved.
    bool SaveEditedDiagram();
    // Offers to restore the edit that a crash cut short (TAutosave::FindLeftOver), else removes
    // its copy. Answers whether it was restored.
    bool OfferLeftOver();
    // Shows the left-over records and edits them with the copy's picture, marked as changed; the
    // file they came from, where it still exists, is what giving the changes up goes back to.
    void RestoreEditing(const TAutosave::TLeftOver& leftOver);

    // The user's own points (either kind): reads the table in `path` (CSV or tab-separated
    // text) and shows its points by `choice` over the diagram. A file that cannot be read or a
    // fault in the table is reported in a message box naming its line and column, and the points
    // shown stay as they were; points outside the diagram are listed in a message by their lines.
    // Answers whether the points are shown.
    bool ImportPoints(const QString& path, const pdedit::TColumnChoice& choice);
    // Writes the shown points' readouts (pdedit::PointReadoutsCsv) to `path`; a failure is
    // reported. Answers whether the file was written.
    bool ExportPointReadouts(const QString& path);
    TPointsOverlay* PointsOverlay() const;

    // A digitizer's project (an archive or its JSON, pddata::ReadWpdPackage) made into a diagram
    // as `options` say (pdedit::ImportWpdProject) opens in the editor, unsaved, with the
    // project's picture as its background. A refusal is shown in a message box with the
    // importer's message. Answers whether the diagram opened.
    bool ImportWpdProject(const QString& path, const pdedit::TWpdImportOptions& options);

  protected:
    void changeEvent(QEvent* event) override;
    // Asks about unsaved changes first (StopEditing); a cancel keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QMenuBar* BuildMenus();
    QStatusBar* BuildStatusBar();
    QAction* AddCommand(QMenu* menu, const char* name, const QString& text,
                        const QKeySequence& shortcut);
    void OpenCommand();
    void SaveDiagramCommand();
    void FillRecentMenu();
    // Takes the ternary view off the window and deletes it, with any isotherm computation of its
    // control.
    void RetireTernaryView();
    void ShowTitle();
    // The view of the diagram that the window shows, binary or ternary.
    TDiagramView& ShownView() const;
    void SavePictureCommand();
    void PrintCommand();
    void ShowDiagramMenu(const QPoint& globalPosition);
    void ShowAboutBox();
    void FormCreate(const TSplashForm& splash);
    void SetOptionPanelVisible(bool visible);
    // Checks the records just shown and tells of what the check found.
    void CheckShownDiagram();
    // Tells of warnings_ in the status bar and the list.
    void ShowCheckResult();
    void FillWarningsList();
    // Edit mode's commands (MainFormEdit.cpp).
    void BuildEditMenu(QMenu* file, QMenu* edit);
    QToolBar* BuildEditBar();
    // The user's points' commands (MainFormPoints.cpp).
    void BuildPointsCommands(QMenu* file);
    void ImportPointsCommand();
    // The digitizer import's command (MainFormImport.cpp).
    void BuildWpdImportCommand(QMenu* file);
    void ImportWpdCommand();
    bool OpenWpdImport(const pddata::TWpdPackage& package, const QString& path,
                       pdedit::TWpdImportOptions options);
    void ExportPointReadoutsCommand();
    void NewDiagramCommand();
    // A new ternary diagram (AskNewTernaryDiagram), started in the editor.
    void NewTernaryDiagramCommand();
    void BackgroundPictureCommand();
    void PastePicture();
    void SetEditing(bool editing);
    // Starts the editor on the shown records, their picture from `pictureFolder` when given.
    void BeginEditing(const QString& pictureFolder);
    // Shows records on the view of their kind and checks them, with no file added to the recent
    // ones (a new or restored diagram).
    void ShowRecords(const pddata::TDiagramFile& records, const QString& path);
    void ShowEditState();

    QSize creationSize_;
    QString caption_;
    // The records of the shown diagram, as read (or built in), for saving them again.
    pddata::TDiagramFile records_;
    QString diagramPath_;
    QSettings settings_{QSettings::IniFormat, QSettings::UserScope, QStringLiteral("pdview"),
                        QStringLiteral("pdview")};
    TRecentFiles recentFiles_{settings_};

    QMenu* recentMenu_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    TBinaryView* binaryView_ = nullptr;
    QPointer<TTernaryView> ternaryView_;
    QAction* savePictureAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* optionPanelAction_ = nullptr;
    std::vector<pdedit::TFinding> warnings_;
    QStatusBar* statusBar_ = nullptr;
    QPushButton* warningsButton_ = nullptr;
    QAction* warningsAction_ = nullptr;
    QPointer<QDialog> warningsDialog_;
    QPointer<QDialog> aboutBox_;
    std::unique_ptr<TDiagramEditor> editor_;
    QPointer<TEditOverlay> overlay_;
    std::unique_ptr<TAutosave> autosave_;
    QUndoGroup* undoGroup_ = nullptr;
    QAction* editAction_ = nullptr;
    QAction* saveEditedAction_ = nullptr;
    QActionGroup* tools_ = nullptr;
    std::vector<QAction*> editCommands_;
    QAction* smoothAction_ = nullptr;
    QToolBar* editBar_ = nullptr;
    QSlider* opacitySlider_ = nullptr;
    QPointer<TPointsOverlay> pointsOverlay_;
    // Over the ternary view that was shown when it was made; it goes with that view.
    QPointer<TPointsOverlay> ternaryPointsOverlay_;
    QAction* exportReadoutsAction_ = nullptr;
};

}  // namespace app
