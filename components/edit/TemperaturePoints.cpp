// A field's points are put in order by their angle about the field's seed, counter-clockwise as
// the triangle stands on the screen (B upwards, C to the right), the way the shipped diagrams
// list them. Naming a field seeds it at its region's most interior point; a seed placed by hand
// stays the centre its author listed the points about. A field is rarely convex where its
// points lie on its boundaries (a corner, a line's end between two inner points), and about
// another centre inside it two such points may swap and the polygon of points cross itself. The
// first point of a field keeps its place at the head of the list, so that ordering points already
// in order changes nothing; points at the same angle keep their order.

#include "edit/TemperaturePoints.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "data/DiagramValidate.h"
#include "edit/ScreenMetric.h"
#include "edit/TernaryRegions.h"

namespace pdedit {

namespace {

void CheckTemperature(int temperatureC) {
    if (temperatureC < pddata::rules::TernaryTLow || temperatureC > pddata::rules::TernaryTHigh) {
        throw EEdit(std::string("a temperature point's temperature must be ") +
                    std::to_string(pddata::rules::TernaryTLow) + " to " +
                    std::to_string(pddata::rules::TernaryTHigh) + " °C, not " +
                    std::to_string(temperatureC));
    }
}

pd3c::TTernaryArea& AreaOf(TTernaryEditDocument& document, std::size_t area) {
    if (area >= document.Diagram.Areas.size()) {
        throw EEdit(std::string("there is no field ") + std::to_string(area + 1));
    }
    return document.Diagram.Areas[area];
}

pd3c::TTernaryTPoint& PointOf(TTernaryEditDocument& document, TTPointRef point) {
    pd3c::TTernaryArea& area = AreaOf(document, point.Area);
    if (point.Index >= area.TPointCount) {
        throw EEdit("field \"" + area.Name + "\" has no temperature point " +
                    std::to_string(point.Index + 1));
    }
    return area.TPoints[point.Index];
}

// The region of a field: the one its seed lies in; -1 when the seed is on a line or outside.
int RegionOfField(const TTernaryRegionMap& map, std::size_t area) {
    const std::vector<TRegion>& regions = map.Regions();
    for (std::size_t r = 0; r < regions.size(); ++r) {
        const std::vector<int>& areas = regions[r].Areas;
        if (std::find(areas.begin(), areas.end(), static_cast<int>(area)) != areas.end()) {
            return static_cast<int>(r);
        }
    }
    return -1;
}

// Puts the field's points in order about `centre`, and answers where point `follow` went.
std::size_t OrderAbout(pd3c::TTernaryArea& area, TDataPoint centre, std::size_t follow) {
    const std::size_t n = area.TPointCount;
    if (n < 2) {
        return follow;
    }
    const detail::TMetric screen = detail::TernaryMetric({});
    std::vector<double> angles(n);
    for (std::size_t i = 0; i < n; ++i) {
        const TDataPoint p{area.TPoints[i].A, area.TPoints[i].B};
        angles[i] = std::atan2(screen.Y(centre, p), screen.X(centre, p));
    }
    // Angles measured from the first point's, so that it stays first.
    const double first = angles[0];
    constexpr double Turn = 2 * 3.14159265358979323846;
    for (double& angle : angles) {
        angle = angle - first;
        if (angle < 0) {
            angle += Turn;
        }
    }
    angles[0] = 0;
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return angles[a] < angles[b]; });
    const auto before = area.TPoints;
    std::size_t followed = follow;
    for (std::size_t i = 0; i < n; ++i) {
        area.TPoints[i] = before[order[i]];
        if (order[i] == follow) {
            followed = i;
        }
    }
    return followed;
}

// The field's region, or EEdit naming what is wrong with `at` for a point of that field.
int RegionForPoint(const TTernaryRegionMap& map, TDataPoint at) {
    if (!std::isfinite(at.C) || !std::isfinite(at.T) || at.C < 0 || at.T < 0 || at.C + at.T > 100) {
        throw EEdit("a temperature point must lie inside the triangle");
    }
    const int r = map.RegionAt(at);
    if (r < 0) {
        throw EEdit("a temperature point must lie inside a field, not on a line");
    }
    return r;
}

TDataPoint Seed(const pd3c::TTernaryArea& area) {
    return {area.SeedA, area.SeedB};
}

pd3c::TTernaryTPoint Stored(TDataPoint at, int temperatureC) {
    return {.A = static_cast<float>(at.C), .B = static_cast<float>(at.T), .T = temperatureC};
}

}  // namespace

TTPointRef AddTPoint(TTernaryEditDocument& document, TDataPoint at, int temperatureC) {
    CheckTemperature(temperatureC);
    const TTernaryRegionMap map(document);
    const TRegion& region = map.Regions()[static_cast<std::size_t>(RegionForPoint(map, at))];
    if (region.Areas.empty()) {
        throw EEdit("no field is named here: name the field before adding its points");
    }
    const auto k = static_cast<std::size_t>(region.Areas.front());
    pd3c::TTernaryArea& area = document.Diagram.Areas[k];
    if (area.TPointCount >= pd3c::MaxTPoints) {
        throw EEdit("field \"" + area.Name + "\" already has " + std::to_string(pd3c::MaxTPoints) +
                    " temperature points, the most it can hold");
    }
    const std::size_t added = area.TPointCount;
    area.TPoints[added] = Stored(at, temperatureC);
    ++area.TPointCount;
    return {.Area = k, .Index = OrderAbout(area, Seed(area), added)};
}

TTPointRef MoveTPoint(TTernaryEditDocument& document, TTPointRef point, TDataPoint to) {
    const int temperature = PointOf(document, point).T;
    const TTernaryRegionMap map(document);
    const int r = RegionForPoint(map, to);
    if (r != RegionOfField(map, point.Area)) {
        throw EEdit("a temperature point stays inside its own field");
    }
    pd3c::TTernaryArea& area = document.Diagram.Areas[point.Area];
    area.TPoints[point.Index] = Stored(to, temperature);
    return {.Area = point.Area, .Index = OrderAbout(area, Seed(area), point.Index)};
}

void DeleteTPoint(TTernaryEditDocument& document, TTPointRef point) {
    PointOf(document, point);
    pd3c::TTernaryArea& area = document.Diagram.Areas[point.Area];
    std::copy(area.TPoints.begin() + static_cast<std::ptrdiff_t>(point.Index) + 1,
              area.TPoints.begin() + area.TPointCount,
              area.TPoints.begin() + static_cast<std::ptrdiff_t>(point.Index));
    --area.TPointCount;
    area.TPoints[area.TPointCount] = {};
}

void SetTPointTemperature(TTernaryEditDocument& document, TTPointRef point, int temperatureC) {
    pd3c::TTernaryTPoint& target = PointOf(document, point);
    CheckTemperature(temperatureC);
    target.T = temperatureC;
}

void OrderTPoints(TTernaryEditDocument& document) {
    const TTernaryRegionMap map(document);
    for (std::size_t k = 0; k < document.Diagram.Areas.size(); ++k) {
        if (RegionOfField(map, k) >= 0) {
            OrderAbout(document.Diagram.Areas[k], Seed(document.Diagram.Areas[k]), 0);
        }
    }
}

std::optional<TTPointRef> TPointNear(const TTernaryEditDocument& document, TDataPoint p,
                                     TPixelScale scale, double tolerance) {
    const detail::TMetric screen = detail::TernaryMetric(scale);
    std::optional<TTPointRef> nearest;
    double distance = tolerance;
    for (std::size_t k = 0; k < document.Diagram.Areas.size(); ++k) {
        const pd3c::TTernaryArea& area = document.Diagram.Areas[k];
        for (std::size_t i = 0; i < area.TPointCount; ++i) {
            const double d = screen.Pixels(p, {area.TPoints[i].A, area.TPoints[i].B});
            if (d <= distance && (!nearest || d < distance)) {
                distance = d;
                nearest = TTPointRef{.Area = k, .Index = i};
            }
        }
    }
    return nearest;
}

}  // namespace pdedit
