#pragma once

#include <cstddef>
#include <optional>

#include "edit/Edits.h"
#include "edit/TernaryEditDocument.h"

// The temperature points of a ternary diagram's fields: a place inside a field where the
// temperature is known (whole degrees Celsius). The temperature methods take a field's points as
// a polygon in their listed order, so every edit here keeps the points of a field in order around
// the field (by angle about the field's seed, which naming the field puts at its most interior
// point), and a point stays inside its own field. Each edit is all or nothing, as the other
// edits (EEdit).

namespace pdedit {

struct TTPointRef {
    std::size_t Area = 0;   // the field, 0-based in the records' areas
    std::size_t Index = 0;  // the point in the field's list
    friend bool operator==(const TTPointRef&, const TTPointRef&) = default;
};

// Adds a point at `at` (contents of A and B) to the named field whose region holds it, and
// answers where it went in the field's ordered list. EEdit when `at` is on a line, outside the
// triangle, in a region no field is named in, when the field holds pd3c::MaxTPoints already, or
// when the temperature is outside the range the file takes.
TTPointRef AddTPoint(TTernaryEditDocument& document, TDataPoint at, int temperatureC);
// Moves a point within its field (EEdit when `to` is in another region or on a line) and answers
// where it is in the list after the field's points are put in order again.
TTPointRef MoveTPoint(TTernaryEditDocument& document, TTPointRef point, TDataPoint to);
void DeleteTPoint(TTernaryEditDocument& document, TTPointRef point);
void SetTPointTemperature(TTernaryEditDocument& document, TTPointRef point, int temperatureC);
// Puts every field's points in order around it (after boundaries moved, or for a file whose
// points were listed in another order).
void OrderTPoints(TTernaryEditDocument& document);

// The point within `tolerance` screen pixels of `p`, the nearest.
std::optional<TTPointRef> TPointNear(const TTernaryEditDocument& document, TDataPoint p,
                                     TPixelScale scale, double tolerance);

}  // namespace pdedit
