#pragma once

#include <cstdint>

// The units both diagram controls show compositions and temperatures in, and what changing
// between them means for the stored values.

namespace pd {

// Composition unit: mole percent, mole fraction, mass percent, mass fraction.
enum TCUnits : std::uint8_t { cuMolPercents, cuMolParts, cuMassPercents, cuMassParts };
// Temperature unit: degrees Celsius, Kelvin, degrees Fahrenheit.
enum TTUnits : std::uint8_t { tuC, tuK, tuF };

// One temperature converted between units, unrounded.
double ConvertTemperature(double t, TTUnits from, TTUnits to);

// Percent units show compositions out of 100, fraction units out of 1.
bool IsPercentUnit(TCUnits unit);
// Mass units hold compositions on the mass basis, the others on the mole basis.
bool IsMassUnit(TCUnits unit);
// The full scale of shown compositions: 100 in a percent unit, 1 in a fraction unit.
double CScaleOf(TCUnits unit);

// A change of composition unit that changes the basis the stored compositions are held in.
enum TBasisChange : std::uint8_t { bcNone, bcMassToMole, bcMoleToMass };
TBasisChange BasisChange(TCUnits from, TCUnits to);

// One component's share weighted by its molar mass for a change of basis: divided by it from
// mass to mole, multiplied by it from mole to mass. The weighted shares of all components stand
// in the proportion of the shares on the new basis. Extended precision, so that converting there
// and back returns a value within the rounding of the field it is stored in.
long double BasisWeight(long double share, long double molMass, TBasisChange change);

// A molar mass that a change of basis can divide and multiply by: finite, positive and normal.
bool ConvertibleMolMass(float molMass);

}  // namespace pd
