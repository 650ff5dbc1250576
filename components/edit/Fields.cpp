/*
 * Names, removes and reseeds the area records of binary and ternary documents against a region map
 * built from the boundaries. Each public function builds a fresh region map from the document and
 * passes it, with the area list, to a template. Overloads of SetName and SetSeed fit the two area
 * record types. Name checks run before any area changes, and a rename goes through a copy, so a
 * refused name leaves the areas as they were.
 */
#include "edit/Fields.h"

#include "diagram/Areas.h"
#include "edit/Regions.h"
#include "edit/TernaryRegions.h"
#include "platform/Utf8.h"

namespace pdedit {

namespace {

// The reader's limits, so that a named field is always saved and read back.
void CheckName(const std::string& text, const std::string& what) {
    // Length is counted in UTF-8 characters, not bytes, and the same limit serves the field name
    // and both phase names.
    if (platform::Utf8Length(text) > pd::MaxAreaNameLength) {
        throw EEdit(what + " is longer than " + std::to_string(pd::MaxAreaNameLength) +
                    " characters");
    }
}

void CheckFieldName(const TFieldName& name) {
    if (name.Name.empty()) {
        throw EEdit("a field needs a name");
    }
    CheckName(name.Name, "the name");
    // Phase names given for a single-phase field are refused; empty phase names pass the length
    // checks below.
    if (!name.TwoPhase && (!name.Phase1.empty() || !name.Phase2.empty())) {
        throw EEdit("only a two-phase field names its phases");
    }
    CheckName(name.Phase1, "the first phase's name");
    CheckName(name.Phase2, "the second phase's name");
}

void SetName(pd2c::TPhaseArea& area, const TFieldName& name) {
    area.Name = name.Name;
    area.TwoPhase = name.TwoPhase;
    area.Phase1Name = name.Phase1;
    area.Phase2Name = name.Phase2;
}

void SetName(pd3c::TTernaryArea& area, const TFieldName& name) {
    // A ternary area's record holds no phase names.
    if (!name.Phase1.empty() || !name.Phase2.empty()) {
        throw EEdit("a ternary diagram's field does not name its phases");
    }
    area.Name = name.Name;
    area.TwoPhase = name.TwoPhase;
}

void SetSeed(pd2c::TPhaseArea& area, TDataPoint seed) {
    // The seed is cast to float without the limit holding that boundary points get.
    area.SeedX = static_cast<float>(seed.C);
    area.SeedY = static_cast<float>(seed.T);
}

void SetSeed(pd3c::TTernaryArea& area, TDataPoint seed) {
    area.SeedA = static_cast<float>(seed.C);
    area.SeedB = static_cast<float>(seed.T);
}

// The edits of fields, the same over either kind of diagram and its region map.
template <class Map, class Area>
void NameFieldIn(const Map& map, std::vector<Area>& areas, TDataPoint at, const TFieldName& name) {
    CheckFieldName(name);
    const int r = map.RegionAt(at);
    // A negative index means the place lies in no region: it is on a line or outside.
    if (r < 0) {
        throw EEdit("there is no field here: the place is on a line or outside the limits");
    }
    const TRegion& region = map.Regions()[static_cast<std::size_t>(r)];
    // Only the first area whose seed lies in the region is renamed; any other areas there keep
    // their names.
    if (!region.Areas.empty()) {
        Area named = areas[static_cast<std::size_t>(region.Areas.front())];
        SetName(named, name);
        areas[static_cast<std::size_t>(region.Areas.front())] = std::move(named);
        return;
    }
    // The count check applies only to a new area, so renaming still works when the diagram holds
    // the most areas.
    if (areas.size() >= pd::MaxAreas) {
        throw EEdit("the diagram already has " + std::to_string(pd::MaxAreas) +
                    " fields, the most it can show");
    }
    Area area;
    SetName(area, name);
    // A new area is seeded at the region's most interior point, so the seed lies well inside the
    // region that was named.
    SetSeed(area, region.Interior);
    areas.push_back(std::move(area));
}

template <class Area>
void RemoveFieldIn(std::vector<Area>& areas, std::size_t area) {
    if (area >= areas.size()) {
        throw EEdit("there is no field " + std::to_string(area + 1));
    }
    // Later areas move down one place, so their indices change after the removal.
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(area));
}

template <class Map, class Area>
void ReseedFieldsIn(const Map& map, std::vector<Area>& areas) {
    for (const TRegion& region : map.Regions()) {
        // region.Areas holds indices into the area list; an area listed in no region is not
        // visited, so its seed stays where it was.
        for (const int a : region.Areas) {
            SetSeed(areas[static_cast<std::size_t>(a)], region.Interior);
        }
    }
}

}  // namespace

void NameField(TEditDocument& document, TDataPoint at, const TFieldName& name) {
    NameFieldIn(TRegionMap(document), document.Diagram.Areas, at, name);
}

void RemoveField(TEditDocument& document, std::size_t area) {
    RemoveFieldIn(document.Diagram.Areas, area);
}

void ReseedFields(TEditDocument& document) {
    ReseedFieldsIn(TRegionMap(document), document.Diagram.Areas);
}

void NameField(TTernaryEditDocument& document, TDataPoint at, const TFieldName& name) {
    NameFieldIn(TTernaryRegionMap(document), document.Diagram.Areas, at, name);
}

void RemoveField(TTernaryEditDocument& document, std::size_t area) {
    RemoveFieldIn(document.Diagram.Areas, area);
}

void ReseedFields(TTernaryEditDocument& document) {
    ReseedFieldsIn(TTernaryRegionMap(document), document.Diagram.Areas);
}

}  // namespace pdedit
