#include "data/DiagramApply.h"

#include "pd2c/PD2cLimits.h"

namespace pddata {

namespace {

pd::TCUnits PercentUnit(TBasis basis) {
    return basis == bsMass ? pd::cuMassPercents : pd::cuMolPercents;
}

void ApplySubstance(const TSubstanceRecord& record, pd::TSubstance& substance) {
    substance.SetName(record.Name);
    substance.SetElement(record.Element);
    substance.SetElementAtoms(record.Atoms);
    substance.SetMolMass(record.MolMass);
}

template <class TDig>
void ApplyCommonDisplay(const TDisplaySettings& display, TDig& dig) {
    if (display.MarkMode)
        dig.SetMarkMode(*display.MarkMode);
    if (display.MouseGrid)
        dig.SetMouseGrid(*display.MouseGrid);
    if (display.Legend)
        dig.SetLegend(*display.Legend);
    if (display.ValuesTable)
        dig.SetValuesTable(*display.ValuesTable);
    if (display.CoPhasesTable)
        dig.SetCoPhasesTable(*display.CoPhasesTable);
    if (display.AllowZoom)
        dig.SetAllowZoom(*display.AllowZoom);
}

// Each limit setter checks the new value against the other limit as it stands, so the pair is
// set in the order in which neither step is refused, wherever the old range lies.
void ApplyTemperatureLimits(double low, double high, pd2c::TPD2cDig& dig) {
    if (high >= dig.LowTLimit() + pd2c::MinTLimitSpan) {
        dig.SetHighTLimit(high);
        dig.SetLowTLimit(low);
    } else {
        dig.SetLowTLimit(low);
        dig.SetHighTLimit(high);
    }
}

void ApplyCompositionLimits(double low, double high, pd2c::TPD2cDig& dig) {
    if (high > dig.LowCLimit()) {
        dig.SetHighCLimit(high);
        dig.SetLowCLimit(low);
    } else {
        dig.SetLowCLimit(low);
        dig.SetHighCLimit(high);
    }
}

void RefuseZoomedIn(bool zoomed, const std::string& title) {
    if (zoomed) {
        throw EDataFile("\"" + title +
                        "\": the diagram control is zoomed in; zoom out before loading a diagram");
    }
}

}  // namespace

// The order follows the main window's own set-up of its built-in diagram: the units come before
// any data, since the control takes data in the units it has at that moment.
void Apply(const TBinaryDiagram& diagram, pd2c::TPD2cDig& dig) {
    RefuseZoomedIn(dig.Zoomed(), diagram.Title);
    dig.SetDataOrientation(pd2c::doDirect);
    if (diagram.Display.Border)
        dig.SetBorder(*diagram.Display.Border);
    dig.SetTUnits(diagram.TUnits);
    ApplyTemperatureLimits(diagram.LowTLimit, diagram.HighTLimit, dig);
    dig.SetCAxisStep(diagram.CAxisStep);
    dig.SetCUnits(PercentUnit(diagram.Basis));
    if (diagram.Display.GridType)
        dig.SetGridType(*diagram.Display.GridType);
    ApplyCompositionLimits(diagram.LowCLimit, diagram.HighCLimit, dig);
    ApplyCommonDisplay(diagram.Display, dig);
    ApplySubstance(diagram.Substances[0], dig.SubstanceA());
    ApplySubstance(diagram.Substances[1], dig.SubstanceB());
    dig.SetTAxisStep(diagram.TAxisStep);
    dig.SetTitle(diagram.Title);
    dig.MarkedPoint().Visible = false;  // a mark of the diagram shown before means nothing here
    for (std::size_t i = 0; i < diagram.Areas.size(); ++i) {
        dig.AreaList()[i] = diagram.Areas[i];
    }
    dig.SetSplinesData(BinarySplinesData(diagram.Boundaries));
    dig.SetAreas(static_cast<std::uint8_t>(diagram.Areas.size()));
    dig.SetDrawSplines(true);
    dig.SetDrawAreas(true);
}

void Apply(const TTernaryDiagram& diagram, pd3c::TPD3cDig& dig) {
    RefuseZoomedIn(dig.Zoom(), diagram.Title);
    dig.SetDataOrientation(pd3c::doDirect);
    ApplySubstance(diagram.Substances[0], dig.SubstanceA());
    ApplySubstance(diagram.Substances[1], dig.SubstanceB());
    ApplySubstance(diagram.Substances[2], dig.SubstanceC());
    dig.SetCUnits(PercentUnit(diagram.Basis));
    const TTernaryDisplay& display = diagram.Display;
    if (display.Border)
        dig.SetBorder(*display.Border);
    if (display.GridType)
        dig.SetGridType(*display.GridType);
    if (display.GridSteps)
        dig.SetGridSteps(*display.GridSteps);
    if (display.TUnits)
        dig.SetTUnits(*display.TUnits);
    if (display.TCalcMethod)
        dig.SetTCalcMethod(*display.TCalcMethod);
    ApplyCommonDisplay(display, dig);
    dig.SetTitle(diagram.Title);
    dig.MarkedPoint().Visible = false;
    for (std::size_t i = 0; i < diagram.Areas.size(); ++i) {
        dig.AreaList()[i] = diagram.Areas[i];
    }
    dig.SetSplinesData(TernarySplinesData(diagram.Boundaries));
    dig.SetAreas(static_cast<std::uint8_t>(diagram.Areas.size()));
    // The area records were written in place, which the isotherms cannot notice themselves.
    dig.Isotherms().SetCalculated(false);
    dig.SetDrawSplines(true);
    dig.SetDrawAreas(true);
    if (display.DrawTPoints)
        dig.SetDrawTPoints(*display.DrawTPoints);
}

}  // namespace pddata
