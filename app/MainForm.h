#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <memory>

#include "pd2c/PD2cDig.h"

class QAction;
class QDialog;
class QFrame;
class QLabel;
class QMenuBar;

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

  protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QMenuBar* BuildMenus();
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
