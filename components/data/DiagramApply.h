#pragma once

#include "data/DiagramFile.h"
#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"

// Loading a diagram's records into a control. The records are read and checked in full first
// (ReadDiagramFile), so a refused file never reaches a control.

namespace pddata {

// Sets the control up as the records describe: substances, units, limits and axis steps,
// areas, boundaries and the display settings the records carry, then switches the curves and
// the area fill on. The control shows compositions in percent of the records' basis, in the
// substances' own order. A control that is zoomed in is refused with EDataFile and left as it
// is: it ignores a change of units there, so the diagram would be taken in the wrong ones.
void Apply(const TBinaryDiagram& diagram, pd2c::TPD2cDig& dig);
void Apply(const TTernaryDiagram& diagram, pd3c::TPD3cDig& dig);

}  // namespace pddata
