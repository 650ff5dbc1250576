#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <memory>
#include <vector>

#include "edit/Edits.h"

namespace platform {
class Control;
}

namespace app {

class TDiagramEditor;

// What the editor's layer needs of the control it lies over, binary or ternary: the mapping
// between the records' values (for a ternary diagram the contents of A and B) and widget pixels
// as the control paints now, zoomed in or not, unrounded, and where the diagram lies.
class TEditMapping {
  public:
    virtual ~TEditMapping() = default;

    virtual QPointF WidgetPoint(pdedit::TDataPoint p) const = 0;
    virtual pdedit::TDataPoint DataPoint(QPointF widget) const = 0;
    virtual pdedit::TPixelScale PixelScale() const = 0;
    // `p` moved by whole screen pixels (y downwards).
    virtual pdedit::TDataPoint Nudged(pdedit::TDataPoint p, int dx, int dy) const = 0;
    // The diagram's frame in the records' values: the plot's corners or the triangle's.
    virtual std::vector<pdedit::TDataPoint> Frame() const = 0;
    // The plot as the control draws it now, in widget pixels: the picture and the hatching stay
    // inside it.
    virtual QPolygonF Plot() const = 0;
    // Where a picture not yet placed is fitted, so that its axes can be clicked on.
    virtual QRectF PictureFit() const = 0;
    // Where the editor's region grid lies on the widget (its pixels enlarged onto the diagram).
    virtual QRectF RegionGrid() const = 0;
};

// The mapping of the control that `editor` shows its document in.
std::unique_ptr<TEditMapping> MakeEditMapping(const TDiagramEditor& editor,
                                              const platform::Control& control);

}  // namespace app
