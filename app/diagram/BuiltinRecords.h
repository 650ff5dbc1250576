#pragma once

#include "data/DiagramFile.h"

namespace app {

// The built-in SiO2-Al2O3 diagram as data-file records, so that "save diagram as" can write it
// before any file was opened. They are read off a control set up as the main window sets up its
// own, so they cannot drift from what the window shows.
pddata::TBinaryDiagram BuiltinDiagramRecords();

}  // namespace app
