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

}  // namespace pd
