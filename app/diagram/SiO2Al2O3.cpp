#include "app/diagram/SiO2Al2O3.h"

#include <variant>

#include "data/DiagramApply.h"

namespace app {

pddata::TBinaryDiagram BuiltinDiagramRecords() {
    return std::get<pddata::TBinaryDiagram>(
        pddata::ParseDiagram(BuiltinDiagramText(), "the built-in diagram"));
}

void ApplyDesignProperties(pd2c::TPD2cDig& dig) {
    dig.SetPaperColor(platform::clBtnFace);
}

void LoadBuiltinData(pd2c::TPD2cDig& dig) {
    pddata::Apply(BuiltinDiagramRecords(), dig);
}

void SetUpBuiltinDiagram(pd2c::TPD2cDig& dig) {
    ApplyDesignProperties(dig);
    LoadBuiltinData(dig);
}

pd2c::TSplinesData BuiltinSplinesData() {
    return pddata::BinarySplinesData(BuiltinPolylines());
}

std::vector<std::vector<pd2c::TSplinePoint>> BuiltinPolylines() {
    return BuiltinDiagramRecords().Boundaries;
}

}  // namespace app
