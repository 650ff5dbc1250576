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
    if (!std::isfinite(value)) {
        return Saturate(value);
    }
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double whole = fraction < 0.5 ? floor : floor + 1.0;
    if (fraction == 0.5 && std::fmod(floor, 2.0) == 0.0) {
        whole = floor;
    }
    return Saturate(whole);
}

int Trunc(double value) {
    return Saturate(std::trunc(value));
}

}  // namespace platform
