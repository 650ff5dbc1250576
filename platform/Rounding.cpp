#include "platform/Rounding.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

// value must already be a whole number (or NaN/infinite).
int Saturate(double whole) {
    if (std::isnan(whole)) {
        return 0;
    }
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(whole);
}

}  // namespace

int RoundEven(double value) {
    // nearbyint rounds in the floating-point environment's mode, which this program never moves
    // from the default round-to-nearest-even: halves go to the even neighbour.
    return Saturate(std::nearbyint(value));
}

int Trunc(double value) {
    return Saturate(std::trunc(value));
}

}  // namespace platform
