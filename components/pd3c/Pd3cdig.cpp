/*
 * Implements the isotherm settings' writers and the ternary control's simple property writers.
 * Each TIsotherm writer normalises its value and hands it to Apply, which stores it. Apply then
 * makes the grid or only the chains stale, and asks the owning control to repaint. Clearing
 * Calculated through SetCalculated bumps the control's isothermGeneration_, which gives up a
 * running computation. MarkChainsStale clears the flag directly, so the count stays put and the
 * kept grid survives. The control's writers either store and repaint, or also mark the isotherms
 * stale.
 */
#include "pd3c/Pd3cdig.h"

#include <cmath>

#include "pd3c/Pd3cIsothermJob.h"
#include "pd3c/Pd3cLayers.h"
#include "platform/Messages.h"

namespace pd3c {

namespace {

// The control's starting size in pixels; the constructor derives sideWidth_ from the triangle
// layout at this size.
constexpr int InitialWidth = 469;
constexpr int InitialHeight = 322;

}  // namespace

// ---- TIsotherm -------------------------------------------------------------------------------

void TIsotherm::SetLevels(std::int32_t low, std::int32_t high, std::int32_t count) {
    lowLevel_ = low;
    highLevel_ = high;
    levelCount_ = count;
}

void TIsotherm::SetCalculated(bool value) {
    calculated_ = value;
    // Only a clear moves the generation, so a computation started at the old count is dropped;
    // setting true never cancels anything.
    if (!value && diagram_ != nullptr) {
        ++diagram_->isothermGeneration_;
    }
}

template <class T>
void TIsotherm::Apply(T& field, T normalised, TStale stale) {
    field = normalised;
    if (stale == stGrid) {
        SetCalculated(false);
    } else if (stale == stChains) {
        // The control clears the flag without bumping the generation, so the grid stays and only
        // the chains are remade; a detached instance just clears its flag.
        if (diagram_ != nullptr) {
            diagram_->MarkChainsStale();
        } else {
            calculated_ = false;
        }
    }
    if (diagram_ != nullptr) {
        diagram_->Invalidate();
    }
}

void TIsotherm::SetColor(platform::TColor value) {
    if (value != color_) {
        Apply(color_, value, stNothing);
    }
}

void TIsotherm::SetError(std::uint8_t value) {
    if (value != error_) {
        // The raw value is compared, then limited to 1..10: 0 gives 1, 25 gives 10.
        Apply(error_, static_cast<std::uint8_t>(value == 0 ? 1 : std::min<int>(value, 10)),
              stChains);
    }
}

void TIsotherm::SetGraphType(TIsothermType value) {
    // Values beyond itSpline are not names of the enumeration and are ignored.
    if (value != graphType_ && value <= itSpline) {
        // Dots and lines are made differently of the grid; polylines and curves alike.
        const bool otherKind = (value == itPoints) != (graphType_ == itPoints);
        Apply(graphType_, value, otherKind ? stChains : stNothing);
    }
}

void TIsotherm::SetMethod(TIsothermMethod value) {
    if (value != method_ && value <= imCenterRadial) {
        Apply(method_, value, stGrid);
    }
}

void TIsotherm::SetMethodStep(float value) {
    // A NaN step has no grid; the setting keeps the step it has.
    if (value == methodStep_ || std::isnan(value)) {
        return;
    }
    // Normalised in long double so the 0.25 multiples come out exactly before the cast back to
    // float.
    long double step = value;
    if (step < 0.25L) {
        step = 0.25L;
    } else if (step > 3.0L) {
        step = 3.0L;
    } else {
        // Rounds down to a multiple of 0.25: 1.3 gives trunc(5.2) = 5, so 1.25; 2.99 gives 11 *
        // 0.25 = 2.75.
        step = std::trunc(step / 0.25L) * 0.25L;
    }
    Apply(methodStep_, static_cast<float>(step), stGrid);
}

void TIsotherm::SetSigned(bool value) {
    if (value != signed_) {
        Apply(signed_, value, stNothing);
    }
}

void TIsotherm::SetSignStep(std::uint8_t value) {
    if (value == signStep_) {
        return;
    }
    // Clamps to 5..50, rounding down to a multiple of 5 between: 4 gives 5, 23 gives 20, 51 gives
    // 50.
    const int normalised = value < 5 ? 5 : value > 50 ? 50 : value / 5 * 5;
    Apply(signStep_, static_cast<std::uint8_t>(normalised), stNothing);
}

void TIsotherm::SetSimplified(bool value) {
    if (value != simplified_) {
        Apply(simplified_, value, stChains);
    }
}

void TIsotherm::SetSimplifiedTimes(std::uint8_t value) {
    if (value != simplifiedTimes_) {
        Apply(simplifiedTimes_, static_cast<std::uint8_t>(value == 0 ? 1 : std::min<int>(value, 3)),
              stChains);
    }
}

void TIsotherm::SetSmoothed(bool value) {
    if (value != smoothed_) {
        Apply(smoothed_, value, stChains);
    }
}

void TIsotherm::SetSmoothedTimes(std::uint8_t value) {
    if (value != smoothedTimes_) {
        Apply(smoothedTimes_, static_cast<std::uint8_t>(value == 0 ? 1 : std::min<int>(value, 5)),
              stChains);
    }
}

void TIsotherm::SetStep(std::int32_t value) {
    if (value == step_) {
        return;
    }
    // Same pattern for 50..250 in 50s: 170 gives 150, any negative gives 50.
    const std::int32_t normalised = value < 50 ? 50 : value > 250 ? 250 : value / 50 * 50;
    Apply(step_, normalised, stNothing);
}

void TIsotherm::SetWidth(std::uint8_t value) {
    if (value != width_) {
        Apply(width_, value, stNothing);
    }
}

// ---- TPD3cDig --------------------------------------------------------------------------------

TPD3cDig::TPD3cDig() : isothermPicture_(std::make_unique<TIsothermPictureCache>()) {
    // Each of the three substances gets this control as owner and a default corner name.
    for (auto [substance, name] :
         {std::pair{&substanceA_, "SubA"}, {&substanceB_, "SubB"}, {&substanceC_, "SubC"}}) {
        substance->SetOwner(this);
        substance->SetName(name);
    }
    // Lets every isotherm writer reach this control for staleness and repaint.
    isotherms_.SetDiagram(this);
    currentPoint_.Owner = this;
    markedPoint_.Owner = this;
    cScale_ = 100;
    SetSize(InitialWidth, InitialHeight);
    sideWidth_ = ComputeTriangleLayout(InitialWidth, InitialHeight, true).SideWidth;
}

TPD3cDig::~TPD3cDig() {
    // No notification may reach the host while the control is being torn down.
    OnIsothermCalcStep = nullptr;
    OnMarkPoint = nullptr;
    OnZoomIn = nullptr;
    OnZoomOut = nullptr;
    // The events are cleared first, so dropping the job cannot notify the host.
    DropIsothermJob();
}

void TPD3cDig::MarkIsothermsStale() {
    isotherms_.SetCalculated(false);
}

void TPD3cDig::MarkChainsStale() {
    // Writes the field instead of calling SetCalculated, so isothermGeneration_ stays and a
    // computation in progress is not given up.
    isotherms_.calculated_ = false;
}

void TPD3cDig::SetAllowZoom(bool value) {
    if (value == allowZoom_) {
        return;
    }
    // Checked after the equality test, so setting the current value while zoomed gives no message.
    if (zoom_) {
        platform::ShowMessage("That property can not be changed while zooming.");
        return;
    }
    allowZoom_ = value;
    if (!allowZoom_) {
        // A selection left behind would keep the left button from removing the mark.
        DropBand();
    }
}

void TPD3cDig::SetTCalcMethod(TTCalcMethod value) {
    // Any change of method invalidates the grid, not just the chains.
    if (value != tCalcMethod_ && value <= tcTriangulation) {
        tCalcMethod_ = value;
        MarkIsothermsStale();
        Invalidate();
    }
}

void TPD3cDig::SetCoPhasesTable(bool value) {
    StoreAndRepaint(coPhasesTable_, value);
}

void TPD3cDig::SetDrawIsotherms(bool value) {
    StoreAndRepaint(drawIsotherms_, value);
}

void TPD3cDig::SetIsotherms(const TIsotherm& value) {
    // Only the settings are taken over. Calculated and the levels describe this control's own
    // point lists: another instance's would pass off lists computed elsewhere, or for other
    // settings, as current here.
    const TIsotherm& own = isotherms_;
    const bool sameGrid = own.Method() == value.Method() && own.MethodStep() == value.MethodStep();
    const bool sameChains = own.Error() == value.Error() && own.Smoothed() == value.Smoothed() &&
                            own.SmoothedTimes() == value.SmoothedTimes() &&
                            own.Simplified() == value.Simplified() &&
                            own.SimplifiedTimes() == value.SimplifiedTimes() &&
                            (own.GraphType() == itPoints) == (value.GraphType() == itPoints);
    // The computed grid is kept only if it was current and the sampling method and step match. A
    // different MethodStep, say 1.0 against 2.0, makes it stale.
    const bool calculated = own.Calculated() && sameGrid;
    const std::int32_t low = own.LowLevel();
    const std::int32_t high = own.HighLevel();
    const std::int32_t count = own.LevelCount();
    // The assignment also copies the other instance's diagram_, calculated_ and levels; the next
    // three lines put this control's back.
    isotherms_ = value;
    isotherms_.SetDiagram(this);
    // False goes through SetCalculated and bumps the generation; true leaves the generation alone.
    isotherms_.SetCalculated(calculated);
    isotherms_.SetLevels(low, high, count);
    // The kept grid serves other settings of how the isotherms are made of it.
    if (calculated && !sameChains) {
        MarkChainsStale();
    }
}

void TPD3cDig::SetGridSteps(std::uint8_t value) {
    // Compared before limiting: 12 while 10 is stored stores 10 again and repaints.
    if (value == gridSteps_) {
        return;
    }
    // 1 gives 2 and 200 gives 10.
    gridSteps_ = std::clamp<std::uint8_t>(value, 2, 10);
    Invalidate();
}

void TPD3cDig::SetGridType(TGridType value) {
    if (value <= gtAllScales) {
        StoreAndRepaint(gridType_, value);
    }
}

void TPD3cDig::SetHotIsotherm(std::int32_t value) {
    if (value != hotIsotherm_) {
        // For example, 27 gives 20 and -15 gives -10.
        hotIsotherm_ = value / 10 * 10;  // integer division truncates toward zero
        // Only the hot level's chain changes, so the kept grid still serves.
        MarkChainsStale();
        Invalidate();
    }
}

void TPD3cDig::SetHotIsothermColor(platform::TColor value) {
    StoreAndRepaint(hotIsothermColor_, value);
}

void TPD3cDig::SetLegend(bool value) {
    StoreAndRepaint(legend_, value);
}

void TPD3cDig::SetMarkMode(bool value) {
    if (value == markMode_) {
        return;
    }
    markMode_ = value;
    if (!markMode_) {
        // The mark is hidden, but its values stay in markedPoint_.
        markedPoint_.Visible = false;
    }
    Invalidate();
}

void TPD3cDig::SetMouseGrid(bool value) {
    // No repaint here.
    mouseGrid_ = value;
}

void TPD3cDig::SetSubstanceA(const pd::TSubstance& value) {
    substanceA_ = value;
    // Ownership is set again after copying, so the control stays this substance's owner whatever
    // the assignment took from value.
    substanceA_.SetOwner(this);
    Invalidate();
}

void TPD3cDig::SetSubstanceB(const pd::TSubstance& value) {
    substanceB_ = value;
    substanceB_.SetOwner(this);
    Invalidate();
}

void TPD3cDig::SetSubstanceC(const pd::TSubstance& value) {
    substanceC_ = value;
    substanceC_.SetOwner(this);
    Invalidate();
}

void TPD3cDig::SetTitle(const std::string& value) {
    StoreAndRepaint(title_, value);
}

void TPD3cDig::SetTUnits(pd::TTUnits value) {
    if (value != tUnits_ && value <= pd::tuF) {
        // Grid temperatures are in the shown unit, so a unit change recomputes them.
        MarkIsothermsStale();
        // Read before the unit changes, so PublishMark converts from the stored percent and
        // Celsius rather than from values already shown in the old unit.
        const TMarkOrigin mark = MarkOrigin();
        tUnits_ = value;
        if (MarkShown()) {
            PublishMark(mark);
        }
        if (cursorOnArea_) {
            // Re-shows the pointer's kept Celsius reading in the new unit without reading the
            // screen again.
            PublishCurrentT(currentCelsius_);
        }
        Invalidate();
    }
}

void TPD3cDig::SetValuesTable(bool value) {
    StoreAndRepaint(valuesTable_, value);
}

void TPD3cDig::DoIsothermCalcStep() {
    // Each Do* method fires its event only when the host has assigned a handler; an empty handler
    // is skipped.
    if (OnIsothermCalcStep) {
        OnIsothermCalcStep(*this);
    }
}

void TPD3cDig::DoMarkPoint() {
    if (OnMarkPoint) {
        OnMarkPoint(*this);
    }
}

void TPD3cDig::DoZoomIn() {
    if (OnZoomIn) {
        OnZoomIn(*this);
    }
}

void TPD3cDig::DoZoomOut() {
    if (OnZoomOut) {
        OnZoomOut(*this);
    }
}

}  // namespace pd3c
