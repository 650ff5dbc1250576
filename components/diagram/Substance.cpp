#include "diagram/Substance.h"

#include "diagram/Units.h"
#include "platform/Control.h"
#include "platform/Format.h"
#include "platform/Messages.h"

namespace pd {

void TSubstance::SetName(const std::string& value) {
    if (value == name_) {
        return;
    }
    name_ = value;
    // Only the diagram controls know about zooming and repaint; any other owner just holds the
    // substance.
    if (auto* owner = dynamic_cast<TSubstanceOwner*>(owner_)) {
        if (!owner->NamesFrozen()) {
            baseName_ = value;
        }
        owner->SubstanceRenamed();
    }
}

void TSubstance::SetMolMass(float value) {
    // Mole-mass conversions divide by it; zero, negative, subnormal, infinite and NaN masses
    // would turn every composition into nonsense.
    if (!ConvertibleMolMass(value)) {
        platform::ShowMessage("Molar mass must be a positive number:" +
                              platform::FloatToStr(value));
        return;
    }
    if (value < MinMolMass || value > MaxMolMass) {
        platform::ShowMessage("Molar mass must be between 0.001 and 1000000000:" +
                              platform::FloatToStr(value));
        return;
    }
    molMass_ = value;
}

void ClearCoPhases(TFullDataPoint& point) {
    point.CoPhases = 0;
    point.Phase1Name.clear();
    point.Phase2Name.clear();
    point.Phase1Value = 0;
    point.Phase2Value = 0;
    point.Phase1Ratio = 0;
    point.Phase2Ratio = 0;
}

void ClearReadout(TFullDataPoint& point) {
    point.A = 0;
    point.B = 0;
    point.C = 0;
    point.T = 0;
    point.PhaseName.clear();
    ClearCoPhases(point);
}

void CopyReadout(const TFullDataPoint& from, TFullDataPoint& to) {
    // Whole, so that a field added to the reading is never left behind; only what the point is
    // (its owner) and whether it shows stay.
    platform::Control* const owner = to.Owner;
    const bool visible = to.Visible;
    to = from;
    to.Owner = owner;
    to.Visible = visible;
}

}  // namespace pd
