#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <memory>

#include "pd2c/PD2cDig.h"

class QDialog;
class QFrame;
class QLabel;

namespace app {

class TControlHostWidget;
class TPageControl;
class TRadioGroup;
class TSplashForm;

// The main window: the option panel on the left (Panel1, hidden while the window is smaller
// than at its creation) and the SiO2-Al2O3 diagram filling the rest (Panel2). Every option
// calls one property setter of the diagram control. The window's controls carry their form
// names as object names ("Panel1", "RadioGroup1", "CheckBox5", ...).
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
    QFrame* BuildOptionPanel();
    QWidget* BuildDiagramPage();
    QWidget* BuildPresentationPage();
    QFrame* BuildDiagramPanel();
    void ApplyDesignProperties();
    void FormCreate(const TSplashForm& splash);
    void SetUnitChoicesEnabled(bool enabled);

    pd2c::TPD2cDig pd2cDig1_;
    QSize creationSize_;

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
