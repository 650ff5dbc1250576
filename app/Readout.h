#pragma once

#include <string>

namespace pd2c {
class TPD2cDig;
}
namespace pd3c {
class TPD3cDig;
}

namespace app {

// The diagram's current readout as text, line by line as the control's tables write it: the
// values line ("Al2O3: 40.0; T: 1700.00 °C") and, for a point in a two-phase field, the four
// lines of the coexisting-phases table. The point is the mark while one is shown, else the point
// under the pointer; the co-phases lines follow the table's rule (not while zoomed in, not on a
// boundary between fields). Whether the tables are switched on does not matter. Empty when
// there is no point to read.
std::string ReadoutText(const pd2c::TPD2cDig& dig);

// The ternary diagram's readout as its tables write it: the values line of the three contents
// and the temperature ("A: 30.000; B: 20.000; C: 50.000; T: 1500C", five decimals for
// fractions) and, over a two-phase field, the co-phases table's line with the field's name
// ("Ph: <name>"; the table's other lines only hold places). The point is the mark while one is
// shown, else the point under the pointer; the co-phases line belongs to the pointer's field and
// follows the table's rule (not while zoomed in, not on a division point). Empty when there is
// no point to read.
std::string ReadoutText(const pd3c::TPD3cDig& dig);

}  // namespace app
