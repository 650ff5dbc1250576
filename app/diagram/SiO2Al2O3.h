#pragma once

#include <string_view>
#include <vector>

#include "data/DiagramFile.h"
#include "pd2c/PD2cDig.h"

// The built-in SiO2-Al2O3 diagram: data/SiO2-Al2O3.json, carried in the program from the build
// on, so that the window, "save diagram as", the tests and the benchmarks all have the one
// diagram the file holds. Compositions are mass percent of Al2O3, temperatures degrees Celsius.
// Kept free of Qt.

namespace app {

// The bytes of data/SiO2-Al2O3.json as the program was built with it.
std::string_view BuiltinDiagramText();

// The built-in diagram's records, read from those bytes; what "save diagram as" writes before
// any file was opened.
pddata::TBinaryDiagram BuiltinDiagramRecords();

// The main window's design-time settings of its diagram control that the file does not carry.
void ApplyDesignProperties(pd2c::TPD2cDig& dig);

// What the main window's creation handler hands over: the diagram's records applied to the
// control, which sets the units before any data arrive, so the data are taken as mass percent.
void LoadBuiltinData(pd2c::TPD2cDig& dig);

// Both of the above, in order: the diagram exactly as the main window shows it.
void SetUpBuiltinDiagram(pd2c::TPD2cDig& dig);

// The boundaries as the control takes them: each polyline after a separator entry.
pd2c::TSplinesData BuiltinSplinesData();

// The polylines of the boundaries, in order, without separators.
std::vector<std::vector<pd2c::TSplinePoint>> BuiltinPolylines();

}  // namespace app
