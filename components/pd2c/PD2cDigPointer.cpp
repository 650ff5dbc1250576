// Pointer tracking of the binary control. The readouts come from the diagram, never from the
// screen: the field under the pointer from a map of the fields alone (TFieldMap, drawn by the
// paint for the screen's mapping), the composition and temperature from the pointer's pixel
// through the mapping, and the coexisting phases from where the temperature line crosses the
// boundary curves in diagram values. Whatever else lies on the screen (grid, labels, legend,
// guides, tables) cannot change a readout.
//
// The guide lines, the zoom rectangle and the label are drawn straight on the screen between
// paints; the guides and the rectangle with an inverting pen, so that drawing them again erases
// them.

#include <utility>

#include "diagram/Areas.h"
#include "diagram/Overlay.h"
#include "pd2c/PD2cDig.h"
#include "platform/Canvas.h"

namespace pd2c {

void TPD2cDig::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    if (!painted_) {
        return;
    }
    Control::MouseDown(button, shift, x, y);
    // A press off the plot says the pointer left it, whether or not a movement told.
    if (!mapping_.Plot.Contains(x, y) && pointer_) {
        LeavePlot();
    }
    if (button == platform::mbLeft) {
        leftPress_.Press({x, y});
        if (allowZoom_ && mapping_.Plot.Contains(x, y)) {
            StartDrag(x, y);
        }
        // Tested after the drag's start, so a click while zoomed in only zooms out.
        if (allowZoom_ && Zoomed()) {
            ZoomOut();
        }
    } else if (button == platform::mbRight) {
        rightPress_.Press({x, y});
        ShowLabel(x, y);
    }
}

void TPD2cDig::MouseMove(platform::TShiftState shift, int x, int y) {
    if (!painted_) {
        return;
    }
    // The host hears of the movement before the readouts change.
    Control::MouseMove(shift, x, y);
    leftPress_.Move({x, y}, DragDistance());
    // A hand holding the right button still trembles: the label, and the mark it promises, stay
    // until the pointer has moved the drag distance.
    const bool holdsLabel = rightPress_.Pressed() && !rightPress_.Move({x, y}, DragDistance());
    if (!holdsLabel && label_.Dismiss()) {
        Invalidate();
    }
    if (mapping_.Plot.Contains(x, y)) {
        TrackInsidePlot(x, y);
    } else {
        LeavePlot();
    }
}

void TPD2cDig::MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    if (!painted_) {
        return;
    }
    Control::MouseUp(button, shift, x, y);
    if (button == platform::mbLeft) {
        // A press cancelled (Escape) ends with nothing.
        const bool pressed = leftPress_.Pressed();
        const bool wasActive = bandActive_;
        const bool zoomedIn = wasActive && allowZoom_ && EndDrag();
        leftPress_.End();
        if (!pressed || zoomedIn) {
            return;  // zooming in keeps the mark
        }
        if (MarkShown() && !bandActive_) {
            RemoveMark();
        }
    } else if (button == platform::mbRight) {
        rightPress_.End();
        if (label_.Shown() && !bandActive_) {
            TakeMark();
        }
    }
}

void TPD2cDig::KeyDown(platform::TKey key, platform::TShiftState shift) {
    Control::KeyDown(key, shift);
    if (key != platform::vkEscape || !painted_) {
        return;
    }
    CancelDrag();
    leftPress_.End();
    if (allowZoom_ && Zoomed()) {
        ZoomOut();
    }
}

void TPD2cDig::TrackInsidePlot(int x, int y) {
    const TPlotRect& plot = mapping_.Plot;
    cursorOnArea_ = true;
    pointer_ = platform::TPoint{x, y};
    SetCursor(mouseGrid_ ? platform::crArrow : platform::crCross);

    if (allowZoom_ && bandActive_ && leftPress_.Dragging() && plot.Left < x && x < plot.Right()) {
        FollowDrag(x, y);
    }
    // Also when the guides were switched off since they were drawn: none stay behind.
    guides_.Erase(Canvas());
    TakeReadout(x, y);
    if (mouseGrid_) {
        const pd::TGuideLine lines[] = {{{plot.Left, y}, {plot.Right(), y}},
                                        {{x, plot.Top}, {x, plot.Bottom()}}};
        guides_.Show(Canvas(), lines);
    }
    if (valuesTable_) {
        DrawValuesTableOnScreen();
    }
    if (coPhasesTable_ && !bandActive_) {
        DrawCoPhasesTableOnScreen();
    }
}

void TPD2cDig::TakeReadout(int x, int y) {
    TReading reading = Read(mapping_.CompositionAt(x), mapping_.TemperatureAt(y), x, y);
    pd::CopyReadout(reading.Point, currentPoint_);
    areaUnderCursor_ = reading.Area;
    divisionPoint_ = reading.Division;
    divisionText_ = reading.Division ? pd::DivisionPointText : "";
}

void TPD2cDig::LeavePlot() {
    SetCursor(platform::crArrow);
    if (cursorOnArea_) {
        cursorOnArea_ = false;
        // The repaint takes the readout tables away; a shown mark keeps them.
        if (!MarkShown()) {
            Invalidate();
        }
    }
    pointer_.reset();
    pd::ClearReadout(currentPoint_);
    areaUnderCursor_ = -1;
    // Cleared too, so that a right click outside the plot neither labels nor marks a point.
    divisionPoint_ = false;
    divisionText_.clear();
    guides_.Erase(Canvas());
    if (bandActive_) {
        bandActive_ = false;
        Invalidate();  // the rectangle goes with the repaint
    }
}

void TPD2cDig::ForgetPointer() {
    // The readout was taken in the old units or order, and the tables would show it in the new
    // ones; the paint that follows takes it afresh where the pointer stands.
    cursorOnArea_ = false;
    pd::ClearReadout(currentPoint_);
    areaUnderCursor_ = -1;
    divisionPoint_ = false;
    divisionText_.clear();
    // The mark's values follow the change, but its phases were found in the old ones.
    markStale_ = true;
}

void TPD2cDig::RereadMark() {
    const double c = cScale_ == 100 ? markedPoint_.A : markedPoint_.A * 100;
    TReading reading = Read(c, markedPoint_.T, mapping_.X(c), mapping_.Y(markedPoint_.T));
    // Its values stay as converted, to the last digit.
    reading.Point.A = markedPoint_.A;
    pd::CopyReadout(reading.Point, markedPoint_);
}

pd::TAreaColorKey TPD2cDig::AreaColorKey() const {
    // Only black lines lie over the binary diagram's areas.
    return pd::MakeAreaColorKey(Areas());
}

pd::TFullDataPoint TPD2cDig::ReadoutAt(double c, double t) const {
    return Read(c, t, mapping_.X(c), mapping_.Y(t)).Point;
}

TPD2cDig::TReading TPD2cDig::Read(double c, double t, int x, int y) const {
    TReading reading;
    pd::TFullDataPoint& point = reading.Point;
    const double scale = cScale_ / 100;  // displayed units per percent
    point.A = c * scale;
    point.T = t;
    if (!fieldMap_.Drawn()) {
        return reading;
    }
    const TFieldAt field = fieldMap_.At(x, y);
    const auto nameOf = [&](int area) -> const std::string& {
        return AreaList()[static_cast<std::size_t>(area)].Name;
    };
    if (field.Boundary) {
        reading.Division = true;
        for (const int area : field.Between) {
            point.PhaseName += (point.PhaseName.empty() ? "" : " | ") + nameOf(area);
        }
        return reading;
    }
    reading.Area = field.Area;
    if (field.Area < 0) {
        return reading;
    }
    point.PhaseName = nameOf(field.Area);
    if (!AreaList()[static_cast<std::size_t>(field.Area)].TwoPhase) {
        return reading;
    }
    const TRowCrossings crossings = NearestCrossings(boundaries_, c, t);
    // Without a boundary on a side the field reaches the pure component.
    const double left = crossings.Left.value_or(0);
    const double right = crossings.Right.value_or(100);
    point.CoPhases = 2;
    point.Phase1Value = left * scale;
    point.Phase2Value = right * scale;
    point.Phase1Name = SidePhaseName(field.Area, -1, crossings.Left, t);
    point.Phase2Name = SidePhaseName(field.Area, 1, crossings.Right, t);
    if (const double span = right - left; span > 0) {
        point.Phase1Ratio = (right - c) / span * cScale_;
        point.Phase2Ratio = (c - left) / span * cScale_;
    }
    return reading;
}

std::string TPD2cDig::SidePhaseName(int area, int side, std::optional<double> crossing,
                                    double t) const {
    const TPhaseArea& own = AreaList()[static_cast<std::size_t>(area)];
    const std::string& named = side < 0 ? own.Phase1Name : own.Phase2Name;
    if (!named.empty()) {
        return named;
    }
    if (!crossing) {
        return side < 0 ? substanceA_.Name() : substanceB_.Name();
    }
    // The boundary may lie outside the zoom window; the full view shows every field.
    const TFieldMap& map = Zoomed() && fullFieldMap_.Drawn() ? fullFieldMap_ : fieldMap_;
    const TPlotMapping& m = map.Mapping();
    const int across = map.FieldBeyond(m.X(*crossing), m.Y(t), side, area);
    if (across >= 0 && !AreaList()[static_cast<std::size_t>(across)].TwoPhase) {
        return AreaList()[static_cast<std::size_t>(across)].Name;
    }
    return "";
}

void TPD2cDig::UpdateFieldMaps() {
    const std::size_t count = CurvePointCount();
    const TCurveData curves{{curveX_.data(), count}, {curveY_.data(), count}};
    const std::span<const TPhaseArea> areas(AreaList().data(), Areas());
    fieldMap_.Update(mapping_, curves, areas, zoomBands_);
    if (mapping_.Zoom) {
        TPlotMapping fullView = mapping_;
        fullView.Zoom.reset();
        fullView.C = fullView.FullC;
        fullView.T = fullView.FullT;
        fullFieldMap_.Update(fullView, curves, areas, {});
    } else {
        fullFieldMap_.Clear();
    }
    boundaries_ = BoundarySegments(curves);
}

}  // namespace pd2c
