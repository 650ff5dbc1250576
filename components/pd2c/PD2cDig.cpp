#include "pd2c/PD2cDig.h"

#include "platform/Messages.h"

namespace pd2c {

namespace {

constexpr int InitialWidth = 469;
constexpr int InitialHeight = 322;

void CopySubstance(const pd::TSubstance& from, pd::TSubstance& to) {
    to.SetName(from.Name());
    to.SetElement(from.Element());
    to.SetElementAtoms(from.ElementAtoms());
    to.SetMolMass(from.MolMass());
}

}  // namespace

TPD2cDig::TPD2cDig() : sideWidth_(pd::SideAreaWidth(InitialWidth)) {
    substanceA_.SetOwner(this);
    substanceA_.SetName("SubA");
    substanceB_.SetOwner(this);
    substanceB_.SetName("SubB");
    currentPoint_.Owner = this;
    markedPoint_.Owner = this;
    SetSize(InitialWidth, InitialHeight);
}

TPD2cDig::~TPD2cDig() {
    // No notification may reach the host while the control is being torn down.
    OnMarkPoint = nullptr;
    OnZoomIn = nullptr;
    OnZoomOut = nullptr;
}

void TPD2cDig::SetAllowZoom(bool value) {
    if (value == allowZoom_) {
        return;
    }
    if (Zoomed()) {
        platform::ShowMessage("That property can not be changed while zooming.");
        return;
    }
    allowZoom_ = value;
    // A drag under way zooms nowhere now; left behind, it would keep a click from removing the
    // mark.
    if (!allowZoom_) {
        CancelDrag();
    }
}

void TPD2cDig::SetCoPhasesTable(bool value) {
    StoreAndRepaint(coPhasesTable_, value);
}

void TPD2cDig::SetGridType(TGridType value) {
    if (value <= gtOutsideScale) {
        StoreAndRepaint(gridType_, value);
    }
}

void TPD2cDig::SetLegend(bool value) {
    StoreAndRepaint(legend_, value);
}

void TPD2cDig::SetMarkMode(bool value) {
    if (value == markMode_) {
        return;
    }
    markMode_ = value;
    if (!markMode_) {
        markedPoint_.Visible = false;
    }
    Invalidate();
}

void TPD2cDig::SetMouseGrid(bool value) {
    // The guide lines appear with the next pointer movement; nothing to repaint. Shown ones go at
    // once.
    mouseGrid_ = value;
    if (!mouseGrid_) {
        guides_.Erase(Canvas());
    }
}

void TPD2cDig::SetSubstanceA(const pd::TSubstance& value) {
    CopySubstance(value, substanceA_);
    Invalidate();
}

void TPD2cDig::SetSubstanceB(const pd::TSubstance& value) {
    CopySubstance(value, substanceB_);
    Invalidate();
}

void TPD2cDig::SetTitle(const std::string& value) {
    StoreAndRepaint(title_, value);
}

void TPD2cDig::SetValuesTable(bool value) {
    StoreAndRepaint(valuesTable_, value);
}

void TPD2cDig::DoMarkPoint() {
    if (OnMarkPoint) {
        OnMarkPoint(*this);
    }
}

void TPD2cDig::DoZoomIn() {
    if (OnZoomIn) {
        OnZoomIn(*this);
    }
}

void TPD2cDig::DoZoomOut() {
    if (OnZoomOut) {
        OnZoomOut(*this);
    }
}

}  // namespace pd2c
