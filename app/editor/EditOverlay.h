#pragma once

#include <QImage>
#include <QPointF>
#include <QTransform>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "edit/Edits.h"
#include "edit/TemperaturePoints.h"

namespace platform {
class Control;
}

namespace app {

class TControlHostWidget;
class TDiagramEditor;
class TEditMapping;

// The editor's layer over the diagram control (binary or ternary, through TEditMapping) while a
// diagram is edited: it draws the background
// picture warped into the diagram's values (by the calibration, at every zoom) under a veil of
// the diagram, the polylines' vertices, the line being traced, the snapping cue, unnamed regions
// hatched, the findings' markers and a magnifier beside the pointer; and it takes the mouse and
// the keys for the current tool. Pointer moves still reach the control, so its readouts stay live.
//
// Trace: a click adds a vertex to the line being traced (snapped), a double click or Enter ends
// it, Escape drops it; dragging a vertex moves it, Delete removes the selected vertex, a click on
// a segment with Ctrl inserts a vertex there; Alt+click on a line of the background picture
// follows it and proposes it, in a colour of its own, as the line being traced: Enter takes it,
// Escape drops it, and clicks go on from its end as from any vertex placed. Calibrate: a click on
// the picture asks for the values of that point (of a ternary picture: which corner, or the
// contents of A and B). Name field: a click in a region asks for its name. Temperature points
// (ternary diagrams): a click in a named field asks for a temperature and adds a point there, a
// press on a point selects it and dragging moves it, a double click asks for its temperature
// again, Delete removes it; the control draws the points.
//
// The keys reach everything: Tab walks the vertices, the arrows move the selected vertex by a
// pixel (ten with Shift) or, with no vertex selected, the layer's pointer, and Space clicks there.
class TEditOverlay : public QWidget {
    Q_OBJECT

  public:
    enum class TTool { Trace, Calibrate, NameField, TPoints };

    TEditOverlay(TDiagramEditor& editor, TControlHostWidget& host);
    ~TEditOverlay() override;

    TTool Tool() const { return tool_; }
    void SetTool(TTool tool);
    // The line being traced; empty when none.
    const std::vector<pdedit::TDataPoint>& PendingLine() const { return pending_; }
    // The line being traced is one followed on the picture, untouched since.
    bool LineProposed() const { return proposed_; }
    std::optional<pdedit::TVertexRef> SelectedVertex() const { return selected_; }
    // The temperature point selected with the temperature points' tool.
    std::optional<pdedit::TTPointRef> SelectedTPoint() const { return selectedTPoint_; }
    // New lines are traced smooth or straight.
    void SetTraceSmooth(bool smooth);
    bool TraceSmooth() const { return traceSmooth_; }

  public slots:
    void EndLine();
    void CancelLine();
    void DeleteSelected();
    // Switches the selected vertex's polyline between smooth and straight.
    void ToggleSmooth();
    // Shows the place of a finding (centres nothing: marks it and selects what it names).
    void ShowFinding(int finding);
    // Selects the next vertex (of all polylines in order, wrapping round), or the previous one.
    void SelectNextVertex(bool forward = true);
    // Moves the selected vertex by whole screen pixels.
    void NudgeSelected(int dx, int dy);

  public:
    // Where the background picture lies on the widget: picture pixels to widget pixels, through
    // the calibration and the control's mapping once it is calibrated, else fitted into the plot.
    // Nullopt without a picture.
    std::optional<QTransform> PictureToWidget() const;
    // The control's current mapping between diagram values and widget pixels, unrounded.
    QPointF WidgetPoint(pdedit::TDataPoint p) const;
    pdedit::TDataPoint DataPoint(QPointF widget) const;
    pdedit::TPixelScale PixelScale() const;
    // What a click at `widget` would snap to while tracing.
    pdedit::TSnap SnapAt(QPointF widget) const;
    // The finding marked by ShowFinding, or -1.
    int ShownFinding() const { return shownFinding_; }

  signals:
    // The selected vertex or the line being traced changed.
    void SelectionChanged();
    // A click that did nothing, and why, for the status bar.
    void Note(const QString& message);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void DocumentChanged();
    // Everything but the magnifier, so that the magnifier can show it enlarged.
    void PaintLayers(QPainter& painter) const;
    // What the backdrop (picture and hatching) was drawn for.
    struct TBackdropKey {
        std::optional<QTransform> Picture;
        qint64 PictureCache = 0;
        double Opacity = 0;
        QRectF Grid;
        QSize Size;
        double Ratio = 1;
        int Version = 0;
        friend bool operator==(const TBackdropKey&, const TBackdropKey&) = default;
    };
    TBackdropKey BackdropKey() const;
    void PaintBackdrop(QPainter& painter) const;
    void PaintPicture(QPainter& painter) const;
    void PaintCalibration(QPainter& painter) const;
    void PaintUnnamedRegions(QPainter& painter) const;
    void PaintLines(QPainter& painter) const;
    void PaintFindings(QPainter& painter) const;
    void PaintMagnifier(QPainter& painter) const;
    void Click(QPointF at, Qt::KeyboardModifiers modifiers);
    void AddTracePoint(QPointF at);
    // Follows the picture's line under `at` and proposes it as the line being traced.
    void FollowAt(QPointF at);
    void Arrow(int dx, int dy, Qt::KeyboardModifiers modifiers);
    // A click of the current tool where the layer's pointer is (the keys move it).
    void KeyClick(Qt::KeyboardModifiers modifiers);
    void AddCalibrationPoint(QPointF at);
    void NameFieldAt(QPointF at);
    // The temperature points' tool: a press selects a point or adds one where none is.
    void TPointClick(QPointF at);
    void ReleaseTPoint();
    void EditTPointTemperature(pdedit::TTPointRef point);
    std::optional<pdedit::TDataPoint> TPointAt(pdedit::TTPointRef point) const;
    void SelectTPoint(std::optional<pdedit::TTPointRef> point);
    void PaintTPoints(QPainter& painter) const;
    // Passes a pointer event on to the control as its host would, so its readouts stay live.
    void PassToControl(QMouseEvent* event, bool withButtons);
    void Select(std::optional<pdedit::TVertexRef> vertex);
    // The picture of the unnamed regions at the region grid's size, rebuilt on every change.
    void BuildUnnamedMask() const;

    TDiagramEditor& editor_;
    TControlHostWidget& host_;
    const platform::Control& control_;
    std::unique_ptr<TEditMapping> mapping_;
    TTool tool_ = TTool::Trace;
    std::vector<pdedit::TDataPoint> pending_;
    std::optional<pdedit::TVertexRef> selected_;
    bool traceSmooth_ = true;
    bool proposed_ = false;
    std::optional<QPointF> pointer_;
    // A vertex being dragged: where it is now (snapped), and whether it left its place.
    std::optional<pdedit::TDataPoint> dragTo_;
    // A temperature point being dragged: where it is now.
    std::optional<pdedit::TDataPoint> tPointTo_;
    std::optional<pdedit::TTPointRef> selectedTPoint_;
    // What the temperature dialog offers for the next point: the last temperature given.
    int lastTemperature_ = 1000;
    QPointF pressAt_;
    bool dragging_ = false;
    bool passingDrag_ = false;  // a Shift+drag that zooms the control
    int shownFinding_ = -1;
    // Built when next painted after a change, as the regions are worked out on first use.
    mutable QImage unnamedMask_;
    mutable bool maskStale_ = true;
    int version_ = 0;  // counts the document's changes
    mutable QImage backdrop_;
    mutable TBackdropKey backdropKey_;
};

}  // namespace app
