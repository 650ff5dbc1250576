/*
 * Temperatures convert through Celsius. Composition units are sorted by scale (percent or
 * fraction) and basis (mass or mole) for the conversions done elsewhere.
 */
#include "diagram/Units.h"

#include <cmath>

namespace pd {

double ConvertTemperature(double t, TTUnits from, TTUnits to) {
    constexpr double kelvinOffset = 273.15;
    double celsius = t;
    if (from == tuF) {
        celsius = (t - 32) / 1.8;
    } else if (from == tuK) {
        celsius = t - kelvinOffset;
    }
    switch (to) {
        case tuF:
            // A same-unit conversion returns t untouched, so 212 °F never takes the rounded path
            // through 100 °C.
            return from == tuF ? t : celsius * 1.8 + 32;
        case tuK:
            return from == tuK ? t : celsius + kelvinOffset;
        case tuC:
            break;
    }
    return celsius;
}

bool IsPercentUnit(TCUnits unit) {
    return unit == cuMolPercents || unit == cuMassPercents;
}

bool IsMassUnit(TCUnits unit) {
    return unit == cuMassPercents || unit == cuMassParts;
}

double CScaleOf(TCUnits unit) {
    return IsPercentUnit(unit) ? 100 : 1;
}

TBasisChange BasisChange(TCUnits from, TCUnits to) {
    // Mole percent to mole fraction keeps the basis and gives bcNone; only the scale changes.
    if (IsMassUnit(from) == IsMassUnit(to)) {
        return bcNone;
    }
    return IsMassUnit(from) ? bcMassToMole : bcMoleToMass;
}

long double BasisWeight(long double share, long double molMass, TBasisChange change) {
    switch (change) {
        case bcMassToMole:
            return share / molMass;
        case bcMoleToMass:
            return share * molMass;
        case bcNone:
            break;
    }
    return share;
}

bool ConvertibleMolMass(float molMass) {
    // isnormal rejects zero, subnormals, infinities and NaN; the sign test rejects negatives.
    return std::isnormal(molMass) && molMass > 0;
}

}  // namespace pd
