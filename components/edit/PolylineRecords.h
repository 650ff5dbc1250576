#pragma once

#include <vector>

#include "edit/EditDocument.h"

// How the editor's polylines and the records' boundary polylines turn into each other, the same
// for binary and ternary documents (a ternary vertex holds A in X and B in Y). Internal to
// pd_edit.

namespace pdedit::detail {

// Every record polyline its own editor polyline, smooth when it has three or more vertices.
std::vector<TPolyline> EditorLines(const std::vector<std::vector<pd2c::TSplinePoint>>& records);
// The record polylines; straight polylines of three or more vertices split in two-vertex ones.
std::vector<std::vector<pd2c::TSplinePoint>> RecordLines(const std::vector<TPolyline>& lines);

}  // namespace pdedit::detail
