#pragma once

// Compositions planted everywhere the ternary control stores them, for the tests of what
// rewrites them (units, component order): boundary entries, seeds, temperature points and a
// shown mark.

#include <cstdint>
#include <vector>

#include "pd3c/Pd3cdig.h"

namespace pd3c_test {

struct AB {
    double A = 0;
    double B = 0;
};

// A mark shown at (a, b, c) percent and t degrees.
inline pd::TFullDataPoint ShownMark(double a, double b, double c, double t) {
    pd::TFullDataPoint mark;
    mark.Visible = true;
    mark.A = a;
    mark.B = b;
    mark.C = c;
    mark.T = t;
    return mark;
}

// Composition i is boundary entry i, the seed of area i and the single temperature point of area
// i (at 1000 + i degrees).
inline void LoadEverywhere(pd3c::TPD3cDig& dig, const std::vector<AB>& compositions) {
    pd3c::TSplinesData data;
    for (std::size_t i = 0; i < compositions.size(); ++i) {
        const auto a = static_cast<float>(compositions[i].A);
        const auto b = static_cast<float>(compositions[i].B);
        data.Points.push_back({a, b});
        pd3c::TTernaryArea& area = dig.AreaList().at(i);
        area.SeedA = a;
        area.SeedB = b;
        area.TPointCount = 1;
        area.TPoints[0] = {a, b, 1000 + static_cast<std::int32_t>(i)};
    }
    data.LastIndex = static_cast<std::uint16_t>(compositions.size() - 1);
    dig.SetSplinesData(data);
    dig.SetAreas(static_cast<std::uint8_t>(compositions.size()));
}

}  // namespace pd3c_test
