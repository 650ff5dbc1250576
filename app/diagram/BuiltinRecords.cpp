/*
 * Builds the built-in diagram's file records by setting up a diagram control the way the main
 * window does and copying its properties, areas and boundaries into a `TBinaryDiagram`.
 */
#include "app/diagram/BuiltinRecords.h"

#include "app/diagram/SiO2Al2O3.h"

namespace app {

namespace {

// Copies name, element, atom count and molar mass in the record's field order.
pddata::TSubstanceRecord RecordOf(const pd::TSubstance& substance) {
    return {substance.Name(), substance.Element(), substance.ElementAtoms(), substance.MolMass()};
}

}  // namespace

pddata::TBinaryDiagram BuiltinDiagramRecords() {
    pd2c::TPD2cDig dig;
    SetUpBuiltinDiagram(dig);

    pddata::TBinaryDiagram records;
    records.Title = dig.Title();
    records.Description =
        "The SiO2-Al2O3 system: compositions in mass percent of Al2O3, temperatures in degrees "
        "Celsius. Area names are cut to the 25 characters the diagram control keeps.";
    records.Substances = {RecordOf(dig.SubstanceA()), RecordOf(dig.SubstanceB())};
    records.Basis = pddata::bsMass;
    records.TUnits = dig.TUnits();
    records.LowTLimit = dig.LowTLimit();
    records.HighTLimit = dig.HighTLimit();
    records.LowCLimit = dig.LowCLimit();
    records.HighCLimit = dig.HighCLimit();
    records.CAxisStep = dig.CAxisStep();
    records.TAxisStep = dig.TAxisStep();
    // Only the first `Areas()` entries of the area list are in use; the rest are not copied.
    records.Areas.assign(dig.AreaList().begin(), dig.AreaList().begin() + dig.Areas());
    // The boundaries come straight from the built-in table as separate polylines, not from the
    // control's separator-marked spline data.
    records.Boundaries = BuiltinPolylines();
    records.Display.Border = dig.Border();
    records.Display.MarkMode = dig.MarkMode();
    records.Display.MouseGrid = dig.MouseGrid();
    records.Display.GridType = dig.GridType();
    return records;
}

}  // namespace app
