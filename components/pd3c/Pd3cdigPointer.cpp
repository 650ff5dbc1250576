// Pointer tracking of the ternary control. The area under the pointer is found on the field map
// the last paint kept (the triangle, the boundaries and the fill, nothing drawn over them), by
// the colour of the pixel there; its temperature comes from the area's measured points by the
// method chosen. Nothing on the screen (grid, texts, isotherms, marks, guides, tables) can
// change a reading. The ternary control does not work out the coexisting phases: over a
// two-phase area the coexisting-phases table only names the area.
//
// The guide lines, the zoom selection and the label are drawn straight on the screen between
// paints; the guides and the selection with an inverting pen, so that drawing them again erases
// them.

#include <cmath>

#include "diagram/Areas.h"
#include "diagram/Drawing.h"
#include "diagram/Overlay.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Canvas.h"
#include "platform/Rounding.h"

namespace pd3c {

namespace {

// Pixels from the sloping sides and above the base within which the area under the pointer is
// not taken over: the triangle's outline is two pixels wide.
constexpr int SideMargin = 3;
constexpr int BaseMargin = 2;
// How far inside the triangle a right press must be to label the area under it.
constexpr int LabelMargin = 2;
// How far a boundary pixel looks for the fields beside it: past the widest boundary line, and
// out of the corners of the triangle, where its two-pixel outline meets at 60 degrees.
constexpr int BoundaryReach = 4;

}  // namespace

void TPD3cDig::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    if (!painted_) {
        return;
    }
    Control::MouseDown(button, shift, x, y);
    press_.Press({x, y});
    pressButton_ = button;
    if (button == platform::mbLeft) {
        const double bottom = mapping_.Tri.Bottom();
        const bool inside =
            y >= mapping_.Tri.Top && y <= bottom && LeftEdgeX(y) <= x && x <= RightEdgeX(y);
        if (allowZoom_ && inside) {
            StartDrag(x, y);
        }
        // Tested after the selection's start, so a click while zoomed in only zooms out.
        if (allowZoom_ && zoom_) {
            ZoomOut();
        }
    } else if (button == platform::mbRight) {
        ShowLabel(x, y);
    }
}

void TPD3cDig::MouseMove(platform::TShiftState shift, int x, int y) {
    if (!painted_) {
        return;
    }
    // The host hears of the movement before the readouts change.
    Control::MouseMove(shift, x, y);
    const bool held = press_.Pressed();
    if (held) {
        press_.Move({x, y}, DragDistance());
    }
    // A hand's jitter with the right button held keeps the label, and with it the mark its
    // release takes.
    const bool jitter = held && pressButton_ == platform::mbRight && press_.Click();
    if (!jitter && label_.Dismiss()) {
        Invalidate();
    }
    if (const std::optional<TComposition> at = mapping_.PointerComposition(x, y, cScale_)) {
        TrackInsideTriangle(x, y, *at);
    } else {
        LeaveTriangle();
    }
}

void TPD3cDig::MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    if (!painted_) {
        return;
    }
    Control::MouseUp(button, shift, x, y);
    const bool dragged = press_.Dragging();
    press_.End();
    if (button == platform::mbLeft) {
        if (allowZoom_ && bandActive_) {
            if (dragged && EndDrag()) {
                return;  // zooming in keeps the mark
            }
            // A click, never a zoom, however the hand shook.
            DropBand();
        }
        if (MarkShown() && !bandActive_) {
            markedPoint_.Visible = false;
            Repaint();
        }
    } else if (button == platform::mbRight && label_.Shown()) {
        TakeMark();
    }
}

std::optional<double> TPD3cDig::TemperatureAt(int m, const TComposition& at) {
    if (m < 0 || m >= Areas()) {
        return std::nullopt;
    }
    // The temperature models take percent.
    const double toPercent = cScale_ == 100 ? 1 : 100;
    temperatures_.Update(m, AreaList()[static_cast<std::size_t>(m)]);
    return temperatures_.Temperature(tCalcMethod_, m, at.A * toPercent, at.B * toPercent);
}

std::optional<platform::TColor> TPD3cDig::FieldMapPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= fieldMap_.Width() || y >= fieldMap_.Height()) {
        return std::nullopt;
    }
    return static_cast<platform::TColor>(fieldMap_.ScanLine(y)[x]);
}

int TPD3cDig::FieldAt(int x, int y) {
    if (const std::optional<platform::TColor> pixel = FieldMapPixel(x, y)) {
        return AreaOn(fieldMap_, x, y, *pixel);
    }
    divisionPoint_ = false;
    divisionText_.clear();
    return -1;
}

std::vector<int> TPD3cDig::FieldsAround(int x, int y) const {
    const pd::TAreaColorKey key =
        pd::MakeAreaColorKey(Areas(), isotherms_.Color(), hotIsothermColor_);
    static constexpr int Directions[8][2] = {{-1, 1}, {1, 1},  {-1, -1}, {1, -1},
                                             {0, 1},  {0, -1}, {-1, 0},  {1, 0}};
    std::array<bool, pd::MaxAreas> met{};
    std::vector<int> fields;
    for (const auto& direction : Directions) {
        for (int k = 1; k <= BoundaryReach; ++k) {
            const std::optional<platform::TColor> c =
                FieldMapPixel(x + direction[0] * k, y + direction[1] * k);
            if (!c) {
                break;
            }
            if (*c != platform::clBlack) {
                const int area = pd::AreaOfColor(key, *c);
                if (area >= 0 && !met[static_cast<std::size_t>(area)]) {
                    met[static_cast<std::size_t>(area)] = true;
                    fields.push_back(area);
                }
                break;
            }
        }
    }
    return fields;
}

std::optional<double> TPD3cDig::TemperatureBetweenFields(int x, int y, const TComposition& at) {
    double sum = 0;
    int count = 0;
    for (const int area : FieldsAround(x, y)) {
        if (const std::optional<double> t = TemperatureAt(area, at)) {
            sum += *t;
            ++count;
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    return sum / count;
}

pd::TFullDataPoint TPD3cDig::ReadoutAt(double a, double b) {
    const double scale = cScale_ / 100;
    const TComposition at{a * scale, b * scale, (100 - a - b) * scale};
    pd::TFullDataPoint point;
    point.A = at.A;
    point.B = at.B;
    point.C = at.C;
    point.T = NoTemperature;
    const std::optional<platform::TPoint> pixel =
        mapping_.Window ? mapping_.ZoomedPixel(a, b, false)
                        : std::optional<platform::TPoint>(mapping_.FullPixel(a, b));
    const std::optional<platform::TColor> c =
        pixel ? FieldMapPixel(pixel->X, pixel->Y) : std::nullopt;
    if (!c) {
        return point;
    }
    // Recognised here rather than through AreaOn, which keeps the pointer's division point.
    const int m =
        pd::RecognizeArea(fieldMap_, pixel->X, pixel->Y, *c,
                          pd::MakeAreaColorKey(Areas(), isotherms_.Color(), hotIsothermColor_))
            .Area;
    std::optional<double> t;
    if (m >= 0) {
        const TTernaryArea& area = AreaList()[static_cast<std::size_t>(m)];
        point.PhaseName = area.Name;
        point.CoPhases = area.TwoPhase ? 2 : 0;
        t = TemperatureAt(m, at);
    } else if (*c == platform::clBlack) {
        for (const int field : FieldsAround(pixel->X, pixel->Y)) {
            if (!point.PhaseName.empty()) {
                point.PhaseName += " | ";
            }
            point.PhaseName += AreaList()[static_cast<std::size_t>(field)].Name;
        }
        t = TemperatureBetweenFields(pixel->X, pixel->Y, at);
    }
    if (t) {
        point.T = pd::ConvertTemperature(*t, pd::tuC, tUnits_);
    }
    return point;
}

void TPD3cDig::ReadPointer(int x, int y, const TComposition& at) {
    cursorOnArea_ = true;
    currentPoint_.A = at.A;
    currentPoint_.B = at.B;
    currentPoint_.C = at.C;
    const int m = FieldAt(x, y);
    std::optional<double> t = TemperatureAt(m, at);
    if (m < 0 && FieldMapPixel(x, y) == platform::clBlack) {
        t = TemperatureBetweenFields(x, y, at);
    }
    PublishCurrentT(t.value_or(NoTemperature));

    // Near the sides and the base the pixel may be the outline's; a selection being dragged
    // keeps the area it started over.
    const double bottom = mapping_.Tri.Bottom();
    if (!Selecting() && x > LeftEdgeX(y) + SideMargin && x < RightEdgeX(y) - SideMargin &&
        y < bottom - BaseMargin) {
        hotArea_ = m;
        UpdateCoPhases(m >= 0);
    } else if (hotArea_ >= 0) {
        UpdateCoPhases(false);
    }
}

void TPD3cDig::ReadPointerAgain() {
    if (!pointer_) {
        return;
    }
    if (const std::optional<TComposition> at =
            mapping_.PointerComposition(pointer_->X, pointer_->Y, cScale_)) {
        ReadPointer(pointer_->X, pointer_->Y, *at);
    } else {
        // A new size has moved the triangle away from under the pointer.
        ForgetPointer();
        pointer_.reset();
    }
}

void TPD3cDig::TrackInsideTriangle(int x, int y, const TComposition& at) {
    pointer_ = platform::TPoint{x, y};
    SetCursor(mouseGrid_ ? platform::crArrow : platform::crCross);

    EraseGuides();
    const bool selecting = Selecting();
    const bool selectionWasDrawn = selecting && bandDrawn_;
    if (selectionWasDrawn) {
        DrawBand();
        bandDrawn_ = false;
    }
    ReadPointer(x, y, at);
    if (selecting) {
        FollowDrag(x, selectionWasDrawn);
    }

    if (mouseGrid_) {
        const double left = LeftEdgeX(y);
        const double right = RightEdgeX(y);
        constexpr long double s = Sin60;
        const double d = x - left;
        guidePoints_ = {{{x, y},
                         {platform::RoundEven(right), y},
                         {platform::RoundEven(d + mapping_.Tri.Left), mapping_.Tri.Bottom()},
                         {x - platform::RoundEven(d / 2),
                          y - platform::RoundEven(static_cast<double>(d * s))}}};
        const pd::TGuideLine lines[] = {{guidePoints_[0], guidePoints_[1]},
                                        {guidePoints_[0], guidePoints_[2]},
                                        {guidePoints_[0], guidePoints_[3]}};
        guides_.Show(Canvas(), lines);
    }
    if (valuesTable_) {
        DrawValuesTableOnScreen();
    }
    if (coPhasesTable_ && !Selecting() && hotArea_ >= 0) {
        DrawCoPhasesTableOnScreen();
    }
}

void TPD3cDig::ForgetPointer() {
    // The tables would show the old reading in the new units or corners until the next paint
    // reads the pointer's position again.
    cursorOnArea_ = false;
    pd::ClearReadout(currentPoint_);
    currentCelsius_ = 0;
    hotArea_ = -1;
    coPhases_ = 0;
    divisionPoint_ = false;
    divisionText_.clear();
}

void TPD3cDig::UpdateCoPhases(bool overField) {
    if (hotArea_ < 0) {
        return;  // over white paper or a boundary the last finding stays
    }
    if (!AreaList()[static_cast<std::size_t>(hotArea_)].TwoPhase) {
        coPhases_ = 0;
    } else if (overField) {
        coPhases_ = 2;
    }
}

void TPD3cDig::LeaveTriangle() {
    SetCursor(platform::crArrow);
    if (cursorOnArea_) {
        cursorOnArea_ = false;
        // The repaint takes the values table away; a shown mark keeps it.
        if (!MarkShown()) {
            Invalidate();
        }
    }
    pd::ClearReadout(currentPoint_);
    currentCelsius_ = 0;
    pointer_.reset();
    // Cleared, so that a right click outside the triangle labels no division point.
    divisionPoint_ = false;
    divisionText_.clear();
    EraseGuides();
    if (bandActive_) {
        bandActive_ = false;
        // The selection on the screen goes with the repaint.
        bandDrawn_ = false;
        Invalidate();
    }
}

void TPD3cDig::EraseGuides() {
    // Also when MouseGrid was switched off meanwhile: the lines on the screen go with the next
    // move rather than stay behind.
    guides_.Erase(Canvas());
}

// ---- Tables --------------------------------------------------------------------------------

TReadoutTables TPD3cDig::Tables() const {
    return {substanceA_.BaseName(),
            substanceB_.BaseName(),
            substanceC_.BaseName(),
            AreaList(),
            Areas(),
            legend_,
            cScale_,
            tUnits_};
}

void TPD3cDig::DrawOverlays() {
    // The fresh picture holds no guides; drawing them once puts them back, so that the next
    // inverting draw erases them again.
    guides_.Restore(Canvas());
    if (coPhasesTable_) {
        DrawCoPhasesTableOnScreen();
    }
    if (valuesTable_) {
        DrawValuesTableOnScreen();
    }
}

void TPD3cDig::DrawValuesTableOnScreen() {
    TValuesReading reading;
    if (MarkShown()) {
        reading = {{markedPoint_.A, markedPoint_.B, markedPoint_.C}, markedPoint_.T};
    } else if (cursorOnArea_) {
        reading = {{currentPoint_.A, currentPoint_.B, currentPoint_.C}, currentPoint_.T};
    } else {
        return;
    }
    DrawValuesTable(Canvas(), mapping_, Tables(), reading);
}

void TPD3cDig::DrawCoPhasesTableOnScreen() {
    // Neither drawn nor erased while zoomed in.
    if (zoom_) {
        return;
    }
    const bool twoPhase = coPhases_ == 2 && hotArea_ >= 0;
    if (twoPhase && !divisionPoint_) {
        DrawCoPhasesTable(Canvas(), mapping_, Tables(),
                          AreaList()[static_cast<std::size_t>(hotArea_)].Name);
    } else {
        EraseCoPhasesTable(Canvas(), mapping_, Tables(), PaperColor(), Width());
    }
}

// ---- Marks ---------------------------------------------------------------------------------

void TPD3cDig::ShowLabel(int x, int y) {
    // The label names, and its release marks, the reading at the pointer; without one (the
    // pointer has left the triangle, or a new size moved the triangle from under it) the area
    // and the readout are those of somewhere else, or cleared.
    if (!cursorOnArea_) {
        return;
    }
    const TTriangleRect& tri = mapping_.Tri;
    const double left = LeftEdgeX(y);
    const double right = RightEdgeX(y);
    const bool overArea = hotArea_ != -1 && y >= tri.Top + LabelMargin &&
                          y <= tri.Bottom() - LabelMargin && x >= left + LabelMargin &&
                          x <= right - LabelMargin;
    if (!overArea && !(hotArea_ == -1 && divisionPoint_)) {
        return;
    }
    const std::string& text =
        divisionPoint_ ? divisionText_ : AreaList()[static_cast<std::size_t>(hotArea_)].Name;

    // In the right half of the triangle the label opens to the left of the pointer.
    label_.Show(Canvas(), x, y, text, x > tri.Width / 2 + tri.Left);
}

void TPD3cDig::TakeMark() {
    // Only in mark mode: a mark taken otherwise would show up later, when mark mode is switched
    // on, at a point the user never chose to mark.
    if (!zoom_ && markMode_) {
        // Through percent, so that the mark shows what a mark converted to this unit would.
        const double toPercent = cScale_ == 100 ? 1 : 100;
        pd::CopyReadout(currentPoint_, markedPoint_);
        PublishMark({{currentPoint_.A * toPercent, currentPoint_.B * toPercent,
                      currentPoint_.C * toPercent},
                     currentCelsius_});
        markedPoint_.Visible = true;
        DoMarkPoint();
    }
    Invalidate();  // the label goes, the cross comes
    if (valuesTable_) {
        DrawValuesTableOnScreen();
    }
    if (coPhasesTable_ && !Selecting()) {
        DrawCoPhasesTableOnScreen();
    }
    label_.Dismiss();
}

}  // namespace pd3c
