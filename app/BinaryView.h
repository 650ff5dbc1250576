#pragma once

#include <memory>

#include "app/DiagramView.h"
#include "pd2c/PD2cDig.h"

class QCheckBox;
class QFrame;
class QLabel;

namespace pddata {
struct TBinaryDiagram;
}

namespace app {

class TControlHostWidget;
class TPageControl;
class TRadioGroup;

// The binary diagram with its option panel: the panel on the left ("Panel1", with the
// "О программе" panel at its foot) and the diagram filling the rest ("Panel2"). Every option
// calls one setter of the control; the widgets carry their form names as object names
// ("RadioGroup1", "CheckBox5", ...) for tests.
//
// While the control is zoomed in it ignores changes of units and order, so those choices are
// disabled then. The right button outside the plot asks for the diagram's menu; on the plot it
// belongs to the control, which names the field and marks the point.
class TBinaryView : public TDiagramView {
    Q_OBJECT

  public:
    explicit TBinaryView(QWidget* parent = nullptr);
    ~TBinaryView() override;
    TBinaryView(const TBinaryView&) = delete;
    TBinaryView& operator=(const TBinaryView&) = delete;

    pd2c::TPD2cDig& Dig() { return dig_; }

    // Sets the control up from the records and makes the panel show what the control now holds.
    // Throws pddata::EDataFile when the control refuses them (while zoomed in).
    void Load(const pddata::TBinaryDiagram& diagram);

    // While a diagram is edited its values are its records' own: the units and the order stay as
    // loaded, whether zoomed in or not.
    void SetUnitsLocked(bool locked);

    TPictureSource PictureSource() override;
    std::string Readout() const override;
    std::string Components() const override;
    QSize DiagramSize() const override;
    void RepaintDiagram() override;
    QWidget& DiagramHost() override;
    void SetOptionPanelVisible(bool visible) override;

  signals:
    // The right button outside the plot, at `globalPosition`.
    void DiagramMenuRequested(const QPoint& globalPosition);
    // A click on the "О программе" panel.
    void AboutRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QFrame* BuildOptionPanel();
    QWidget* BuildDiagramPage();
    QWidget* BuildPresentationPage();
    QFrame* BuildDiagramPanel();
    // Every panel widget takes the control's setting, without calling any setter back.
    void ShowControlState();
    void SetUnitChoicesEnabled(bool enabled);

    pd2c::TPD2cDig dig_;

    QFrame* panel_ = nullptr;
    TPageControl* pageControl_ = nullptr;
    QWidget* diagramPage_ = nullptr;
    QLabel* aboutPanel_ = nullptr;
    TRadioGroup* orderGroup_ = nullptr;
    TRadioGroup* cUnitsGroup_ = nullptr;
    TRadioGroup* tUnitsGroup_ = nullptr;
    TRadioGroup* tStepGroup_ = nullptr;
    TRadioGroup* cStepGroup_ = nullptr;
    QCheckBox* legendBox_ = nullptr;
    QCheckBox* valuesTableBox_ = nullptr;
    QCheckBox* coPhasesTableBox_ = nullptr;
    QCheckBox* mouseGridBox_ = nullptr;
    QCheckBox* gridBox_ = nullptr;
    QCheckBox* markModeBox_ = nullptr;
    bool unitsLocked_ = false;
    // Declared after the control, so that it is destroyed before the control it hosts.
    std::unique_ptr<TControlHostWidget> host_;
};

}  // namespace app
