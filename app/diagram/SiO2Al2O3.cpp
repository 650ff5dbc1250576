/*
 * Sets up the built-in SiO2-Al2O3 diagram control in two steps. The design properties come first:
 * limits, units, grid and the two substances. The data follow: area rows, boundary splines and
 * drawing flags. It also gives the boundary table either in the control's separator form or as
 * separate polylines.
 */
#include "app/diagram/SiO2Al2O3.h"

namespace app {

void ApplyDesignProperties(pd2c::TPD2cDig& dig) {
    dig.SetBorder(false);
    dig.SetPaperColor(platform::clBtnFace);
    // Provisional: `LoadBuiltinData` sets the count again from the table.
    dig.SetAreas(8);
    dig.SetHighTLimit(2100);
    dig.SetLowTLimit(1400);
    dig.SetCAxisStep(5);
    // Units are set here, before `LoadBuiltinData` hands over data, so the data are read as mass
    // percent.
    dig.SetCUnits(pd::cuMassPercents);
    dig.SetGridType(pd2c::gtOverAllScale);
    dig.SetHighCLimit(100);
    dig.SetMarkMode(true);
    dig.SetMouseGrid(false);
    pd::TSubstance& silica = dig.SubstanceA();
    silica.SetName("SiO2");
    silica.SetElement("Si");
    silica.SetElementAtoms(1);
    silica.SetMolMass(60.0843f);
    pd::TSubstance& alumina = dig.SubstanceB();
    alumina.SetName("Al2O3");
    alumina.SetElement("Al");
    alumina.SetElementAtoms(2);
    alumina.SetMolMass(101.9613f);
    dig.SetTAxisStep(100);
    dig.SetTitle("Система SiO2-Al2O3");
}

void LoadBuiltinData(pd2c::TPD2cDig& dig) {
    for (std::size_t i = 0; i < BuiltinAreas.size(); ++i) {
        const TBuiltinArea& row = BuiltinAreas[i];
        // Rows are written by index, so `BuiltinAreas` must fit in the control's area list. Names
        // are cut to what the control keeps.
        dig.AreaList()[i] = {pd::CutAreaName(row.Name), row.TwoPhase, row.SeedX, row.SeedY};
    }
    dig.SetSplinesData(BuiltinSplinesData());
    // The area count is set after the rows are in place.
    dig.SetAreas(static_cast<std::uint8_t>(BuiltinAreas.size()));
    dig.SetDrawSplines(true);
    dig.SetDrawAreas(true);
}

void SetUpBuiltinDiagram(pd2c::TPD2cDig& dig) {
    ApplyDesignProperties(dig);
    LoadBuiltinData(dig);
}

pd2c::TSplinesData BuiltinSplinesData() {
    pd2c::TSplinesData data;
    data.Points.reserve(BuiltinBoundaries.size());
    for (const TBuiltinPoint& point : BuiltinBoundaries) {
        data.Points.push_back({point.X, point.Y});
    }
    // The index of the last entry: a table of 40 points gives 39.
    data.LastIndex = static_cast<std::uint16_t>(BuiltinBoundaries.size() - 1);
    return data;
}

std::vector<std::vector<pd2c::TSplinePoint>> BuiltinPolylines() {
    std::vector<std::vector<pd2c::TSplinePoint>> polylines;
    for (const TBuiltinPoint& point : BuiltinBoundaries) {
        // A separator starts a new polyline, so the table must begin with a separator for `back()`
        // to have a polyline.
        if (point.X == pd2c::SeparatorX) {
            polylines.emplace_back();
        } else {
            polylines.back().push_back({point.X, point.Y});
        }
    }
    return polylines;
}

}  // namespace app
