// Marks: the right button shows a label with the name of the area under the pointer (of the
// fields a boundary there separates); its release copies everything known about the point into
// MarkedPoint, which the axes then cross and the readout tables show instead of the point under
// the pointer, zoomed in or not: the mark holds diagram values. A left click removes it.

#include "diagram/Overlay.h"
#include "diagram/Substance.h"
#include "pd2c/PD2cDig.h"
#include "platform/Canvas.h"

namespace pd2c {

void TPD2cDig::ShowLabel(int x, int y) {
    const TPlotRect& plot = mapping_.Plot;
    const bool onArea = areaUnderCursor_ >= 0 && plot.Contains(x, y);
    if (!onArea && !(areaUnderCursor_ == -1 && divisionPoint_)) {
        return;
    }
    // On a boundary, the fields it separates.
    const std::string& text = divisionPoint_
                                  ? currentPoint_.PhaseName
                                  : AreaList()[static_cast<std::size_t>(areaUnderCursor_)].Name;

    // In the right half of the plot the label extends to the left of the pointer.
    label_.Show(Canvas(), x, y, text, x > plot.Left + plot.Width / 2);
}

void TPD2cDig::TakeMark() {
    // Only in mark mode: a mark taken otherwise would show up later, in the units of its time.
    if (markMode_) {
        pd::CopyReadout(currentPoint_, markedPoint_);
        markedPoint_.Visible = true;
        DoMarkPoint();
    }
    Invalidate();  // the label goes, the cross comes
    if (valuesTable_) {
        DrawValuesTableOnScreen();
    }
    if (coPhasesTable_ && !bandActive_) {
        DrawCoPhasesTableOnScreen();
    }
    label_.Dismiss();
}

void TPD2cDig::RemoveMark() {
    markedPoint_.Visible = false;
    Repaint();
}

}  // namespace pd2c
