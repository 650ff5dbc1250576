#pragma once

#include <cstddef>
#include <vector>

// The curves layers take a polyline's coordinates as two columns of doubles, as the controls
// hold them converted from the records' floats. Internal to pd_edit.

namespace pdedit::detail {

struct TCurveColumns {
    std::vector<double> First;
    std::vector<double> Second;
};

// The columns of `points` by two of their members (X and Y, or A and B).
template <class Point, class Value>
TCurveColumns CurveColumns(const std::vector<Point>& points, Value Point::*first,
                           Value Point::*second) {
    TCurveColumns columns{std::vector<double>(points.size()), std::vector<double>(points.size())};
    for (std::size_t i = 0; i < points.size(); ++i) {
        columns.First[i] = points[i].*first;
        columns.Second[i] = points[i].*second;
    }
    return columns;
}

}  // namespace pdedit::detail
