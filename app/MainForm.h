#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <memory>

#include "pd2c/PD2cDig.h"

class QAction;
class QDialog;
class QFrame;
class QKeySequence;
class QLabel;
class QMenu;
class QMenuBar;
class QPrinter;

namespace app {

class TControlHostWidget;
class TPageControl;
class TRadioGroup;
class TSplashForm;

// The main window: the option panel on the left (Panel1, hidden while the window is smaller
// than at its creation) and the SiO2-Al2O3 diagram filling the rest (Panel2), under a menu bar.
// Every option calls one property setter of the diagram control. The window's controls carry
// their form names as object names ("Panel1", "RadioGroup1", "CheckBox5", ...), its menu
// commands names of their own ("OptionPanelAction", ...).
//
// Every change of the window's size shows or hides the option panel by the size rule; between
// two changes the View menu's entry (F9) shows or hides it by hand, and that choice stays until
// the size changes again.
//
// Commands: File > save the picture (Ctrl+S), print (Ctrl+P), quit (Ctrl+Q); Edit > copy the
// readout (Ctrl+C); View > the option panel (F9). Printing and saving are also on the diagram's
// context menu, which opens from the keyboard or with the right button outside the plot (on the
// plot the right button marks a point).
class TMainForm : public QWidget {
    Q_OBJECT

  public:
    // Reads its caption from the splash window, which must exist at this moment.
    explicit TMainForm(const TSplashForm& splash, QWidget* parent = nullptr);
    ~TMainForm() override;

    pd2c::TPD2cDig& PD2cDig1() { return pd2cDig1_; }
    // The window's outer size when it was created, before it was first shown.
    QSize CreationSize() const { return creationSize_; }
    // The box that a click on the "О программе" panel shows modally; not owned.
    void SetAboutBox(QDialog* aboutBox);

    // Saves the diagram's picture at `size` into `path` (PNG, or PDF for a ".pdf" name) with a
    // progress dialog when it takes more than a moment; a failure is shown in a message box and
    // leaves no file behind. Answers whether the picture was saved.
    bool SavePictureTo(const QString& path, QSize size);
    // Puts the readout's text on the clipboard, or tells the user that there is none.
    void CopyReadout();
    // Prints on `printer`; a failure of the printing service is shown in a message box.
    void PrintTo(QPrinter& printer);

  protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QMenuBar* BuildMenus();
    QAction* AddCommand(QMenu* menu, const char* name, const QString& text,
                        const QKeySequence& shortcut);
    void SavePictureCommand();
    void PrintCommand();
    void ShowDiagramMenu(const QPoint& globalPosition);
    QFrame* BuildOptionPanel();
    QWidget* BuildDiagramPage();
    QWidget* BuildPresentationPage();
    QFrame* BuildDiagramPanel();
    void ApplyDesignProperties();
    void FormCreate(const TSplashForm& splash);
    void SetUnitChoicesEnabled(bool enabled);
    void SetOptionPanelVisible(bool visible);

    pd2c::TPD2cDig pd2cDig1_;
    QSize creationSize_;

    QAction* savePictureAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* optionPanelAction_ = nullptr;
    QFrame* panel1_ = nullptr;
    TPageControl* pageControl_ = nullptr;
    QWidget* diagramPage_ = nullptr;
    QLabel* panel3_ = nullptr;
    TRadioGroup* radioGroup1_ = nullptr;
    TRadioGroup* radioGroup4_ = nullptr;
    TRadioGroup* radioGroup5_ = nullptr;
    QPointer<QDialog> aboutBox_;
    // Declared after the control, so that it is destroyed before the control it hosts.
    std::unique_ptr<TControlHostWidget> host_;
};

}  // namespace app
