#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DiagramFile.h"
#include "data/WpdProject.h"

// A diagram made from one set of axes of a digitizer project (pddata::ReadWpdProject): every
// dataset on those axes becomes a boundary polyline, named in the diagram's description in
// boundary order, since a diagram names no single boundary.
//
// XY axes give a binary diagram: x is the composition (percent of the second substance) and y
// the temperature in degrees Celsius, or the other way round on request. The limits are the
// extent of the points and of the axes' calibration points (the figure's own axes reach further
// than the lines drawn on it) rounded outward to the axis steps, held to what the binary control
// takes (0-100 %, 0-3000 °C, at least 100 °C apart), a temperature limit a step further out where a
// line end would lie within SnapPixels of it; points outside are held to the limits. Line ends
// are snapped as the editor snaps (Snap), so that lines digitized up to the frame or another
// line's end close their regions. The regions the boundaries form are named "1", "2", ... from
// the largest down, at most pd::MaxAreas, each seeded at its most interior point (TRegionMap);
// tiny pockets of the raster (below TinyFieldPixels) are left for the check to show.
//
// Ternary axes give a ternary diagram: the three values of a point are the corners' shares in
// the order the corner order names (ABC: the first value is A), on the axes' 0-1 or 0-100
// range, held inside the triangle. Line ends are snapped and the fields named and seeded as for
// XY axes, on the triangle (TTernaryRegionMap); their temperature points are left to the editor.
//
// A dataset found by the automatic extraction comes in the order of the scan, so it is first
// put in order along the line: the chain starts at the point farthest out along the points'
// principal direction and goes on to the nearest point not yet taken each time (distances in
// units of the points' extent along each axis, so that °C do not outweigh %).

namespace pdedit {

enum TCornerOrder : std::uint8_t { coABC, coACB, coBAC, coBCA, coCAB, coCBA };

// "ABC", "acb", ...; nullopt for anything else.
std::optional<TCornerOrder> ParseCornerOrder(std::string_view text);

struct TWpdImportOptions {
    std::string Axes;  // the axes' name; may be empty when the project has one usable set
    bool SwapAxes = false;
    TCornerOrder Corners = coABC;
    std::string Title = "Imported diagram";
    // The picture the project was digitized on, named as the diagram file will name it; when
    // set, the diagram gets a background record that places it by the axes' calibration points
    // (none on log axes, which no affine map places).
    std::string Picture;
};

// `EDataFile` naming `source` when the axes are not there or not chosen, or when no dataset on
// them has 2 points (smaller datasets are passed over and named in the description).
pddata::TDiagramFile ImportWpdProject(const pddata::TWpdProject& project,
                                      const TWpdImportOptions& options, const std::string& source);

// A chain through the points starting at the extreme of their principal direction, on to the
// nearest point not yet taken each time; indices into `points`.
struct TPlanePoint {
    double X = 0;
    double Y = 0;
};
std::vector<std::size_t> ChainOrder(const std::vector<TPlanePoint>& points);

}  // namespace pdedit
