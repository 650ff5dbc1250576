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
    to.A = from.A;
    to.B = from.B;
    to.C = from.C;
    to.T = from.T;
    to.CoPhases = from.CoPhases;
    to.PhaseName = from.PhaseName;
    to.Phase1Name = from.Phase1Name;
    to.Phase1Value = from.Phase1Value;
    to.Phase1Ratio = from.Phase1Ratio;
    to.Phase2Name = from.Phase2Name;
    to.Phase2Value = from.Phase2Value;
    to.Phase2Ratio = from.Phase2Ratio;
}

}  // namespace pd
