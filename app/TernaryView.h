#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <memory>

#include "app/DiagramView.h"
#include "pd3c/Pd3cdig.h"

class QCheckBox;
class QFrame;
class QProgressBar;
class QTimer;

namespace pddata {
struct TTernaryDiagram;
}

namespace app {

class TControlHostWidget;
class TPageControl;
class TRadioGroup;

// A ternary diagram with its option panel, laid out as the main window lays out the binary one:
// the panel on the left ("TernaryPanel") and the diagram filling the rest ("TernaryDiagramPanel"),
// with a progress bar under it while the isotherms are computed. The view drives the control's
// isotherm computation a row per turn of the event loop, so the view may be deleted at any time.
// Every option calls one setter of the control; its widgets carry object names ("OrderGroup",
// "LegendBox", ...) for tests.
//
// While the control is zoomed in it ignores changes of units and order, so those choices are
// disabled then.
class TTernaryView : public TDiagramView {
    Q_OBJECT

  public:
    explicit TTernaryView(QWidget* parent = nullptr);
    ~TTernaryView() override;
    TTernaryView(const TTernaryView&) = delete;
    TTernaryView& operator=(const TTernaryView&) = delete;

    pd3c::TPD3cDig& Dig() { return dig_; }

    // Sets the control up from the records and makes the panel show what the control now holds.
    // Throws pddata::EDataFile when the control refuses them; the control and the panel then
    // stay as they were.
    void Load(const pddata::TTernaryDiagram& diagram);

    TPictureSource PictureSource() override;
    std::string Readout() const override;
    std::string Components() const override;
    QSize DiagramSize() const override;
    void RepaintDiagram() override;
    QWidget& DiagramHost() override;
    void SetOptionPanelVisible(bool visible) override;
    bool OptionPanelVisible() const;

    QProgressBar& Progress() { return *progress_; }

    // While a diagram is edited its values are its records' own: the units and the order stay as
    // loaded, whether zoomed in or not.
    void SetUnitsLocked(bool locked);

    // Switches the isotherms on, as the panel's box does, once the view has appeared: computed
    // while the window is on the screen, they show their progress there.
    void DrawIsothermsWhenShown();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QFrame* BuildOptionPanel();
    QWidget* BuildDiagramPage();
    QWidget* BuildPresentationPage();
    QWidget* BuildIsothermPage();
    QFrame* BuildDiagramPanel();
    // Every panel widget takes the control's setting, without calling any setter back.
    void ShowControlState();
    void SetUnitChoicesEnabled(bool enabled);
    void IsothermCalcStep();
    // Advances the control's isotherm computation by a row and shows what has grown now and
    // then; stops once no computation is pending.
    void AdvanceIsotherms();
    void QueueDrawIsotherms();

    pd3c::TPD3cDig dig_;

    QFrame* panel_ = nullptr;
    TPageControl* pageControl_ = nullptr;
    QWidget* diagramPage_ = nullptr;
    TRadioGroup* orderGroup_ = nullptr;
    TRadioGroup* cUnitsGroup_ = nullptr;
    TRadioGroup* tUnitsGroup_ = nullptr;
    TRadioGroup* tMethodGroup_ = nullptr;
    TRadioGroup* gridStepsGroup_ = nullptr;
    TRadioGroup* graphTypeGroup_ = nullptr;
    TRadioGroup* levelStepGroup_ = nullptr;
    TRadioGroup* methodStepGroup_ = nullptr;
    QCheckBox* legendBox_ = nullptr;
    QCheckBox* valuesTableBox_ = nullptr;
    QCheckBox* coPhasesTableBox_ = nullptr;
    QCheckBox* mouseGridBox_ = nullptr;
    QCheckBox* gridBox_ = nullptr;
    QCheckBox* markModeBox_ = nullptr;
    QCheckBox* drawIsothermsBox_ = nullptr;
    QCheckBox* signedBox_ = nullptr;
    QCheckBox* smoothedBox_ = nullptr;
    QProgressBar* progress_ = nullptr;
    // Runs while the control has an isotherm computation pending.
    QTimer* isothermDriver_ = nullptr;
    QElapsedTimer sinceIsothermRepaint_;
    bool drawIsothermsWhenShown_ = false;
    bool unitsLocked_ = false;
    // Declared after the control, so that it is destroyed before the control it hosts.
    std::unique_ptr<TControlHostWidget> host_;
};

}  // namespace app
