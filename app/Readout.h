#pragma once

#include <string>

namespace pd2c {
class TPD2cDig;
}

namespace app {

// The diagram's current readout as text, line by line as the control's tables write it: the
// values line ("Al2O3: 40.0; T: 1700.00 °C") and, for a point in a two-phase field, the four
// lines of the coexisting-phases table. The point is the mark while one is shown, else the point
// under the pointer; the co-phases lines follow the table's rule (not while zoomed in, not on a
// boundary between fields). Whether the tables are switched on does not matter. Empty when
// there is no point to read.
std::string ReadoutText(const pd2c::TPD2cDig& dig);

}  // namespace app
