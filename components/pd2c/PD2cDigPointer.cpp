// Pointer tracking of the binary control. The phase field and the coexisting phases are found on
// the picture on the screen, not by geometry: the area under the pointer is the one whose fill
// colour the pixel there has, and the coexisting phases are the first differently coloured
// areas met walking the pixel row to the left and to the right. That relies on the picture's
// colours: boundaries, grid and frame black, the plot's background white, each area its own
// colour of pd::AreaColors.
//
// The guide lines, the zoom rectangle and the label are drawn straight on the screen between
// paints; the guides and the rectangle with an inverting pen, so that drawing them again erases
// them. The guides are erased before any pixel is read and drawn again afterwards.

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
    if (button == platform::mbLeft) {
        if (allowZoom_ && mapping_.Plot.Contains(x, y)) {
            StartDrag(x, y);
        }
        // Tested after the drag's start, so a click while zoomed in only zooms out.
        if (allowZoom_ && Zoomed()) {
            ZoomOut();
        }
    } else if (button == platform::mbRight) {
        ShowLabel(x, y);
    }
}

void TPD2cDig::MouseMove(platform::TShiftState shift, int x, int y) {
    if (!painted_) {
        return;
    }
    // The host hears of the movement before the readouts change.
    Control::MouseMove(shift, x, y);
    if (label_.Dismiss()) {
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
        if (bandActive_ && allowZoom_ && EndDrag()) {
            return;  // zooming in keeps the mark
        }
        if (MarkShown() && !bandActive_) {
            RemoveMark();
        }
    } else if (button == platform::mbRight && label_.Shown() && !bandActive_) {
        TakeMark();
    }
}

double TPD2cDig::DisplayedCompositionAt(int x) const {
    const double c = mapping_.CompositionAt(x);
    return cScale_ == 1 ? c * 0.01 : c;
}

void TPD2cDig::TrackInsidePlot(int x, int y) {
    const TPlotRect& plot = mapping_.Plot;
    cursorOnArea_ = true;
    SetCursor(mouseGrid_ ? platform::crArrow : platform::crCross);

    if (cScale_ == 100 || cScale_ == 1) {
        currentPoint_.A = DisplayedCompositionAt(x);
    }
    currentPoint_.T = mapping_.TemperatureAt(y);

    if (allowZoom_ && bandActive_ && plot.Left < x && x < plot.Right()) {
        FollowDrag(x, y);
    }
    if (mouseGrid_) {
        guides_.Erase(Canvas());
    }

    // Not on the frame, nor while a rectangle on the screen would disturb the reads.
    const bool read = !bandActive_ && plot.Left + 1 < x && x < plot.Right() - 1 &&
                      plot.Top + 1 < y && y < plot.Bottom() - 1;
    platform::TColor pixel = platform::clBlack;
    if (read) {
        pixel = Canvas().Pixel(x, y);
        IdentifyArea(pixel, x, y);
    }

    if (areaUnderCursor_ >= 0) {
        const TPhaseArea& area = AreaList()[static_cast<std::size_t>(areaUnderCursor_)];
        currentPoint_.PhaseName = area.Name;
        if (!area.TwoPhase) {
            pd::ClearCoPhases(currentPoint_);
        } else if (read) {
            // With the pixel's own colour: on a line it is black and the search keeps its values.
            FindCoexistingPhases(pixel, x, y);
        }
    }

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

void TPD2cDig::LeavePlot() {
    SetCursor(platform::crArrow);
    if (cursorOnArea_) {
        cursorOnArea_ = false;
        // The repaint takes the readout tables away; a shown mark keeps them.
        if (!MarkShown()) {
            Invalidate();
        }
    }
    pd::ClearReadout(currentPoint_);
    areaUnderCursor_ = -1;
    // Cleared too, so that a right click outside the plot neither labels nor marks a point.
    divisionPoint_ = false;
    divisionText_.clear();
    if (mouseGrid_) {
        guides_.Erase(Canvas());
    }
    if (bandActive_) {
        bandActive_ = false;
        Invalidate();  // the rectangle goes with the repaint
    }
}

void TPD2cDig::ForgetPointer() {
    // The readout was taken in the old units or order, and the tables would show it in the new
    // ones; the next movement takes it afresh.
    cursorOnArea_ = false;
    pd::ClearReadout(currentPoint_);
    areaUnderCursor_ = -1;
    divisionPoint_ = false;
    divisionText_.clear();
}

void TPD2cDig::IdentifyArea(platform::TColor pixel, int x, int y) {
    const pd::TAreaRecognition found = pd::RecognizeArea(Screen(), x, y, pixel, AreaColorKey());
    divisionPoint_ = found.Division;
    divisionText_ = found.Division ? pd::DivisionPointText : "";
    // On a line with an area on either side, or with none beside it, the area the pointer came
    // from stays; over the plot's white background there is none.
    if (found.Division || found.Color == platform::clBlack) {
        return;
    }
    if (found.Area >= 0) {
        areaUnderCursor_ = found.Area;
    }
    if (found.Color == platform::clWhite) {
        areaUnderCursor_ = -1;
    }
}

pd::TAreaColorKey TPD2cDig::AreaColorKey() const {
    // Only black lines lie over the binary diagram's areas.
    return pd::MakeAreaColorKey(Areas());
}

void TPD2cDig::FindCoexistingPhases(platform::TColor pixel, int x, int y) {
    if (pixel == platform::clBlack) {
        return;
    }
    const TPlotRect& plot = mapping_.Plot;
    pd::TFullDataPoint& point = currentPoint_;
    const pd::TAreaColorKey key = AreaColorKey();
    const auto nameOfArea = [&](platform::TColor color, std::string& name) {
        if (const int area = pd::AreaOfColor(key, color); area >= 0) {
            name = AreaList()[static_cast<std::size_t>(area)].Name;
        }
    };
    const auto isOtherArea = [&](platform::TColor c) {
        return c != pixel && c != platform::clBlack;
    };

    point.CoPhases = 0;
    for (int i = 1; i <= x - plot.Left && point.CoPhases == 0; ++i) {
        const platform::TColor c = Canvas().Pixel(x - i, y);
        if (isOtherArea(c)) {
            point.CoPhases = 1;
            nameOfArea(c, point.Phase1Name);
            point.Phase1Value = DisplayedCompositionAt(x - i);
        }
        if (i == x - plot.Left - 1) {
            // The plot's edge counts as the pure first component.
            point.CoPhases = 1;
            point.Phase1Name = substanceA_.Name();
            point.Phase1Value = 0;
        }
    }
    if (point.CoPhases == 0) {
        point.Phase1Value = 0;
        point.Phase1Name.clear();
        point.CoPhases = 1;
    }

    const auto shares = [&] {
        const double span = point.Phase2Value - point.Phase1Value;
        point.Phase1Ratio = (point.Phase2Value - point.A) / span * cScale_;
        point.Phase2Ratio = (point.A - point.Phase1Value) / span * cScale_;
    };
    for (int i = 1; i <= plot.Right() - x && point.CoPhases < 2; ++i) {
        const platform::TColor c = Canvas().Pixel(x + i, y);
        if (isOtherArea(c)) {
            point.CoPhases = 2;
            nameOfArea(c, point.Phase2Name);
            point.Phase2Value = DisplayedCompositionAt(x + i);
            shares();
        }
        if (i == plot.Right() - x - 1) {
            point.Phase2Name = substanceB_.Name();
        }
    }
    if (point.CoPhases == 1) {
        // The row reached the plot's right edge: the pure second component.
        point.Phase2Value = cScale_;
        shares();
        point.CoPhases = 2;
    }
}

}  // namespace pd2c
