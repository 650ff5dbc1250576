#include "pd2c/PD23cDig.h"

#include "platform/Control.h"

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

}  // namespace pd
