#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "edit/Edits.h"

namespace app {

class TControlHostWidget;
class TDiagramEditor;

// The editor's layer over the binary control while a diagram is edited: it draws the background
// picture warped into the diagram's values (by the calibration, at every zoom) under a veil of
// the diagram, the polylines' vertices, the line being traced, the snapping cue, unnamed regions
// hatched, the findings' markers and a magnifier beside the pointer; and it takes the mouse and
// the keys for the current tool. Pointer moves still reach the control, so its readouts stay live.
//
// Trace: a click adds a vertex to the line being traced (snapped), a double click or Enter ends
// it, Escape drops it; dragging a vertex moves it, Delete removes the selected vertex, a click on
// a segment with Ctrl inserts a vertex there. Calibrate: a click on the picture asks for the
// values of that point. Name field: a click in a region asks for its name.
class TEditOverlay : public QWidget {
    Q_OBJECT

  public:
    enum class TTool { Trace, Calibrate, NameField };

    TEditOverlay(TDiagramEditor& editor, TControlHostWidget& host);

    TTool Tool() const { return tool_; }
    void SetTool(TTool tool);
    // The line being traced; empty when none.
    const std::vector<pdedit::TDataPoint>& PendingLine() const { return pending_; }
    std::optional<pdedit::TVertexRef> SelectedVertex() const { return selected_; }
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

  private:
    TDiagramEditor& editor_;
    TControlHostWidget& host_;
    TTool tool_ = TTool::Trace;
    std::vector<pdedit::TDataPoint> pending_;
    std::optional<pdedit::TVertexRef> selected_;
    bool traceSmooth_ = true;
};

}  // namespace app
