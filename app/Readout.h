#pragma once

#include <string>

namespace pd2c {
class TPD2cDig;
}
namespace pd3c {
class TPD3cDig;
}

namespace app {

// The binary diagram's current readout as text, complete: the field's name ("Поле: ..."; the
// fields a boundary separates), the composition on the shown basis and on the other one
// ("Al2O3: 42.00 мас. %, 30.04 мол. %"), the temperature with its unit and, in a two-phase
// field, a line for each phase with its name ("Фаза 1", "Фаза 2" where nothing names it), its
// composition and its share by the lever rule, each on both bases. Compositions are in percent
// whatever the shown unit; the other basis is left out where a molar mass cannot convert. The
// point is the mark while one is shown, else the point under the pointer, zoomed in or not.
// Whether the tables are switched on does not matter. Empty when there is no point to read.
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
