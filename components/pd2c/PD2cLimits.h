#pragma once

#include <cstdint>

#include "diagram/Units.h"

// The values the binary control accepts for its temperature limits and axis steps, for code
// that has to agree with the control before it hands a value over (a data file's reader).

namespace pd2c {

// The range a temperature limit may take in one unit: 0 to 3000 degrees Celsius, in that unit.
struct TTemperatureLimitRange {
    double Lowest;
    double Highest;
};

constexpr TTemperatureLimitRange TemperatureLimitRange(pd::TTUnits unit) {
    switch (unit) {
        case pd::tuF:
            return {32, 5432};
        case pd::tuK:
            return {273.15, 3273.15};
        case pd::tuC:
            break;
    }
    return {0, 3000};
}

// The high temperature limit must lie at least this far above the low one when either is set.
inline constexpr double MinTLimitSpan = 100;

// The composition axis steps the control draws: 2, 5 or 10; any other value snaps to one.
inline constexpr std::int32_t MinCAxisStep = 2;
inline constexpr std::int32_t MaxCAxisStep = 10;

constexpr std::int32_t SnappedCAxisStep(std::int32_t value) {
    if (value <= MinCAxisStep) {
        return MinCAxisStep;
    }
    return value < MaxCAxisStep ? 5 : MaxCAxisStep;
}

constexpr bool IsCAxisStep(std::int32_t value) {
    return SnappedCAxisStep(value) == value;
}

// The smallest temperature axis step; a smaller one is raised to it.
inline constexpr std::int32_t MinTAxisStep = 10;

}  // namespace pd2c
