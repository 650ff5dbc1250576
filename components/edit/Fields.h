#pragma once

#include <string>

#include "edit/EditDocument.h"
#include "edit/Edits.h"

// Naming the fields that the boundaries form (TRegionMap). A named field is an area record whose
// seed lies in its region; naming a region that holds no seed adds an area seeded at the
// region's most interior point, naming one that holds a seed renames that area.

namespace pdedit {

struct TFieldName {
    std::string Name;
    bool TwoPhase = false;
    std::string Phase1{};  // optional, two-phase fields only
    std::string Phase2{};
};

// Names the field at `at`; EEdit when `at` is on a line or outside every region, when the name
// is too long, or when the diagram already holds the most areas the control takes.
void NameField(TEditDocument& document, TDataPoint at, const TFieldName& name);
// Removes the area record; its region is unnamed again.
void RemoveField(TEditDocument& document, std::size_t area);
// Moves every area's seed to the most interior point of the region it lies in (boundaries moved
// under it may have left it near a line); a seed in no region stays.
void ReseedFields(TEditDocument& document);

// The same for a ternary diagram's fields (TTernaryRegionMap); a field's temperature points go
// with its area record.
void NameField(TTernaryEditDocument& document, TDataPoint at, const TFieldName& name);
void RemoveField(TTernaryEditDocument& document, std::size_t area);
void ReseedFields(TTernaryEditDocument& document);

}  // namespace pdedit
