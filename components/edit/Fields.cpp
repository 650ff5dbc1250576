#include "edit/Fields.h"

#include "diagram/Areas.h"
#include "edit/Regions.h"
#include "platform/Utf8.h"

namespace pdedit {

namespace {

// The reader's limits, so that a named field is always saved and read back.
void CheckName(const std::string& text, const std::string& what) {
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

}  // namespace

void NameField(TEditDocument& document, TDataPoint at, const TFieldName& name) {
    CheckFieldName(name);
    const TRegionMap map(document);
    const int r = map.RegionAt(at);
    if (r < 0) {
        throw EEdit("there is no field here: the place is on a line or outside the limits");
    }
    std::vector<pd2c::TPhaseArea>& areas = document.Diagram.Areas;
    const TRegion& region = map.Regions()[static_cast<std::size_t>(r)];
    if (!region.Areas.empty()) {
        SetName(areas[static_cast<std::size_t>(region.Areas.front())], name);
        return;
    }
    if (areas.size() >= pd::MaxAreas) {
        throw EEdit("the diagram already has " + std::to_string(pd::MaxAreas) +
                    " fields, the most it can show");
    }
    pd2c::TPhaseArea area;
    SetName(area, name);
    area.SeedX = static_cast<float>(region.Interior.C);
    area.SeedY = static_cast<float>(region.Interior.T);
    areas.push_back(area);
}

void RemoveField(TEditDocument& document, std::size_t area) {
    std::vector<pd2c::TPhaseArea>& areas = document.Diagram.Areas;
    if (area >= areas.size()) {
        throw EEdit("there is no field " + std::to_string(area + 1));
    }
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(area));
}

void ReseedFields(TEditDocument& document) {
    const TRegionMap map(document);
    for (const TRegion& region : map.Regions()) {
        for (const int a : region.Areas) {
            pd2c::TPhaseArea& area = document.Diagram.Areas[static_cast<std::size_t>(a)];
            area.SeedX = static_cast<float>(region.Interior.C);
            area.SeedY = static_cast<float>(region.Interior.T);
        }
    }
}

}  // namespace pdedit
