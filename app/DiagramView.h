#pragma once

#include <QSize>
#include <QWidget>
#include <string>

#include "app/PictureOutput.h"

namespace app {

// A page of the main window that shows one diagram control with its option panel. The window
// reaches the shown diagram only through this: its pictures, readout and names.
class TDiagramView : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;

    // The diagram's pictures for saving, copying and printing; the control on the screen stays
    // as it is. Valid while the view lives.
    virtual TPictureSource PictureSource() = 0;
    // The readout's text (ReadoutText), empty when there is none.
    virtual std::string Readout() const = 0;
    // The components' names joined by hyphens, as a picture's file is named by default.
    virtual std::string Components() const = 0;
    // The control's size on the screen.
    virtual QSize DiagramSize() const = 0;
    // Paints the control again at once.
    virtual void RepaintDiagram() = 0;
    // The widget that hosts the control.
    virtual QWidget& DiagramHost() = 0;
    virtual void SetOptionPanelVisible(bool visible) = 0;
};

}  // namespace app
