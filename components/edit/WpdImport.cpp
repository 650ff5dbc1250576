#include "edit/WpdImport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <utility>

#include "data/DiagramValidate.h"
#include "diagram/Areas.h"
#include "edit/DiagramFindings.h"
#include "edit/EditDocument.h"
#include "edit/Edits.h"
#include "edit/Regions.h"
#include "edit/TernaryRegions.h"
#include "pd2c/PD2cLimits.h"

namespace pdedit {

namespace {

constexpr std::array<std::string_view, 6> CornerOrderNames = {"ABC", "ACB", "BAC",
                                                              "BCA", "CAB", "CBA"};

// A dataset's values ready for its diagram: x and y of the plane the diagram is drawn in.
struct TLine {
    std::string Name;
    std::vector<TPlanePoint> Points;
};

std::string Quoted(const std::string& text) {
    std::string quoted(1, '"');
    quoted += pddata::rules::Excerpt(text);
    quoted += '"';
    return quoted;
}

std::size_t ChooseAxes(const pddata::TWpdProject& project, const std::string& name,
                       const std::string& source) {
    std::vector<std::size_t> usable;
    for (std::size_t i = 0; i < project.Axes.size(); ++i) {
        if (project.Axes[i].Kind != pddata::akOther) {
            usable.push_back(i);
        }
    }
    std::string names;
    for (const std::size_t i : usable) {
        names += (names.empty() ? "" : ", ") + Quoted(project.Axes[i].Name);
    }
    if (name.empty()) {
        if (usable.size() == 1) {
            return usable.front();
        }
        throw pddata::EDataFile(source + ": the project holds several sets of axes (" + names +
                                "); name the one to import");
    }
    for (const std::size_t i : usable) {
        if (project.Axes[i].Name == name) {
            return i;
        }
    }
    throw pddata::EDataFile(source + ": the project holds no XY or ternary axes named " +
                            Quoted(name) + "; it holds " + names);
}

// The datasets on the axes as lines, in order along the line where the extraction found them;
// datasets of fewer than 2 points cannot be lines and are named in `skipped`.
std::vector<TLine> Lines(const pddata::TWpdProject& project, std::size_t axes,
                         const std::function<TPlanePoint(const std::vector<double>&)>& place,
                         std::vector<std::string>& skipped) {
    std::vector<TLine> lines;
    for (const pddata::TWpdDataset& dataset : project.Datasets) {
        if (dataset.Axes != axes) {
            continue;
        }
        if (dataset.Points.size() < 2) {
            skipped.push_back(dataset.Name);
            continue;
        }
        TLine line{dataset.Name, {}};
        for (const pddata::TWpdPoint& point : dataset.Points) {
            line.Points.push_back(place(point.Values));
        }
        if (dataset.Automatic) {
            std::vector<TPlanePoint> ordered;
            for (const std::size_t i : ChainOrder(line.Points)) {
                ordered.push_back(line.Points[i]);
            }
            line.Points = std::move(ordered);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string Description(const pddata::TWpdAxes& axes, const std::vector<TLine>& lines,
                        const std::vector<std::string>& skipped) {
    std::string text =
        "Imported from a digitizer project, axes " + Quoted(axes.Name) + ". Boundaries in order:";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? " " : ", ") + std::to_string(i + 1) + " " + Quoted(lines[i].Name);
    }
    text += ".";
    if (!skipped.empty()) {
        text += " Datasets of fewer than 2 points, not imported:";
        for (std::size_t i = 0; i < skipped.size(); ++i) {
            text += (i == 0 ? " " : ", ") + Quoted(skipped[i]);
        }
        text += ".";
    }
    return text;
}

// The axes' calibration points placed as the datasets' points are.
std::vector<TPlanePoint> CalibrationPlaces(
    const pddata::TWpdAxes& axes,
    const std::function<TPlanePoint(const std::vector<double>&)>& place) {
    std::vector<TPlanePoint> places;
    for (const pddata::TWpdPoint& point : axes.Calibration) {
        places.push_back(place(point.Values));
    }
    return places;
}

// The picture's record where the import names one: the axes' calibration points, at their
// pixels and with their values in the diagram's terms, so that the editor lays the picture
// exactly under the lines made of it.
std::optional<pddata::TBackgroundRecord> Background(const TWpdImportOptions& options,
                                                    const std::vector<TPlanePoint>& places,
                                                    const pddata::TWpdAxes& axes) {
    if (options.Picture.empty()) {
        return std::nullopt;
    }
    pddata::TBackgroundRecord background{.Picture = options.Picture, .Calibration = {}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        background.Calibration.push_back({.PictureX = axes.Calibration[i].PixelX,
                                          .PictureY = axes.Calibration[i].PixelY,
                                          .C = places[i].X,
                                          .T = places[i].Y});
    }
    return background;
}

// ---- Binary -----------------------------------------------------------------------------------

// The composition axis step for a span: about 5 to 25 divisions.
std::int32_t CompositionStep(double span) {
    return span >= 50 ? 10 : span >= 20 ? 5 : 2;
}

// 1, 2 or 5 times a power of ten, for about 10 divisions over the span; whole degrees and at
// least the control's smallest step.
std::int32_t TemperatureStep(double span) {
    const double raw = span / 10;
    double step = pd2c::MinTAxisStep;
    if (raw > step) {
        const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
        for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
            if (factor * magnitude >= raw) {
                step = factor * magnitude;
                break;
            }
        }
    }
    return static_cast<std::int32_t>(step);
}

// [low, high] rounded outward to multiples of `step`, within [lowest, highest] and at least
// `span` wide.
std::pair<double, double> Rounded(double low, double high, double step, double lowest,
                                  double highest, double span) {
    low = std::clamp(std::floor(low / step) * step, lowest, highest);
    high = std::clamp(std::ceil(high / step) * step, lowest, highest);
    if (high - low < span) {
        high = std::min(highest, low + span);
        low = std::max(lowest, high - span);
    }
    return {low, high};
}

// A line digitized up to an axis or another line's end stops a click short of it; left so, it
// would leave a gap through which the fields on either side run together. Its ends are snapped
// as the editor snaps a point put down within SnapPixels of a region-map pixel (`scale`), onto
// the frame or the triangle's sides alike.
template <class TDiagram>
void SnapLineEnds(TDiagram& diagram, TPixelScale scale) {
    auto document = FromRecords(diagram);
    for (std::size_t line = 0; line < document.Lines.size(); ++line) {
        auto& points = document.Lines[line].Points;
        for (const std::size_t end : {std::size_t{0}, points.size() - 1}) {
            const TSnap snap = Snap(document, {points[end].X, points[end].Y}, scale, SnapPixels,
                                    TVertexRef{line, end});
            if (snap.Kind != snNone) {
                points[end] = {static_cast<float>(snap.Point.C), static_cast<float>(snap.Point.T)};
            }
        }
        auto& boundary = diagram.Boundaries[line];
        for (std::size_t i = 0; i < points.size(); ++i) {
            boundary[i] = {points[i].X, points[i].Y};
        }
    }
}

// The regions that become fields, named "1", "2", ... in this order: the largest first, at
// most pd::MaxAreas. Tiny ones are no fields but pockets of the raster, where a line leaves the
// frame or another line at a shallow angle; the check shows them.
std::vector<const TRegion*> FieldRegions(const std::vector<TRegion>& found) {
    std::vector<const TRegion*> regions;
    for (const TRegion& region : found) {
        if (region.Pixels >= TinyFieldPixels) {
            regions.push_back(&region);
        }
    }
    std::stable_sort(regions.begin(), regions.end(),
                     [](const TRegion* a, const TRegion* b) { return a->Pixels > b->Pixels; });
    regions.resize(std::min(regions.size(), pd::MaxAreas));
    return regions;
}

pddata::TBinaryDiagram BinaryDiagram(const pddata::TWpdProject& project, std::size_t axes,
                                     const TWpdImportOptions& options, const std::string& source) {
    std::vector<std::string> skipped;
    const auto place = [&options](const std::vector<double>& v) {
        return options.SwapAxes ? TPlanePoint{v[1], v[0]} : TPlanePoint{v[0], v[1]};
    };
    const std::vector<TLine> lines = Lines(project, axes, place, skipped);
    if (lines.empty()) {
        throw pddata::EDataFile(source + ": no dataset on the axes " +
                                Quoted(project.Axes[axes].Name) + " holds 2 points or more");
    }
    pddata::TBinaryDiagram diagram;
    diagram.Title = options.Title;
    diagram.Description = Description(project.Axes[axes], lines, skipped);
    diagram.Substances[0].Name = std::string(1, 'A');
    diagram.Substances[1].Name = std::string(1, 'B');
    diagram.TUnits = pd::tuC;
    double cLow = std::numeric_limits<double>::max();
    double cHigh = std::numeric_limits<double>::lowest();
    double tLow = cLow;
    double tHigh = cHigh;
    const auto extend = [&](TPlanePoint p) {
        cLow = std::min(cLow, p.X);
        cHigh = std::max(cHigh, p.X);
        tLow = std::min(tLow, p.Y);
        tHigh = std::max(tHigh, p.Y);
    };
    for (const TLine& line : lines) {
        std::for_each(line.Points.begin(), line.Points.end(), extend);
    }
    // The axes' own range reaches the frame the figure was drawn in: a eutectic at the lowest
    // point digitized would otherwise become the frame, and the field below it would be lost.
    const std::vector<TPlanePoint> axisPoints = CalibrationPlaces(project.Axes[axes], place);
    std::for_each(axisPoints.begin(), axisPoints.end(), extend);
    using pddata::rules::CompositionHigh;
    using pddata::rules::CompositionLow;
    diagram.CAxisStep = CompositionStep(std::clamp(cHigh, CompositionLow, CompositionHigh) -
                                        std::clamp(cLow, CompositionLow, CompositionHigh));
    std::tie(diagram.LowCLimit, diagram.HighCLimit) =
        Rounded(cLow, cHigh, diagram.CAxisStep, CompositionLow, CompositionHigh, diagram.CAxisStep);
    const pd2c::TTemperatureLimitRange range = pd2c::TemperatureLimitRange(diagram.TUnits);
    diagram.TAxisStep = TemperatureStep(tHigh - tLow);
    std::tie(diagram.LowTLimit, diagram.HighTLimit) =
        Rounded(tLow, tHigh, diagram.TAxisStep, range.Lowest, range.Highest, pd2c::MinTLimitSpan);
    // A temperature limit means nothing in itself: one that a line's end would snap onto (a
    // eutectic just above it, say) moves a step away.
    const double near = SnapPixels * (diagram.HighTLimit - diagram.LowTLimit) / RegionGridHeight;
    if (tLow > diagram.LowTLimit && tLow - diagram.LowTLimit < near) {
        diagram.LowTLimit = std::max(range.Lowest, diagram.LowTLimit - diagram.TAxisStep);
    }
    if (tHigh < diagram.HighTLimit && diagram.HighTLimit - tHigh < near) {
        diagram.HighTLimit = std::min(range.Highest, diagram.HighTLimit + diagram.TAxisStep);
    }
    for (const TLine& line : lines) {
        std::vector<pd2c::TSplinePoint> boundary;
        for (const TPlanePoint& p : line.Points) {
            boundary.push_back(
                {static_cast<float>(std::clamp(p.X, diagram.LowCLimit, diagram.HighCLimit)),
                 static_cast<float>(std::clamp(p.Y, diagram.LowTLimit, diagram.HighTLimit))});
        }
        diagram.Boundaries.push_back(std::move(boundary));
    }
    SnapLineEnds(diagram, {(diagram.HighCLimit - diagram.LowCLimit) / RegionGridWidth,
                           (diagram.HighTLimit - diagram.LowTLimit) / RegionGridHeight});
    // Log axes place the picture by no affine map: the picture comes without its points then.
    const pddata::TWpdAxes& record = project.Axes[axes];
    diagram.Background = Background(
        options, record.LogX || record.LogY ? std::vector<TPlanePoint>{} : axisPoints, record);
    const TRegionMap map(diagram);
    for (const TRegion* region : FieldRegions(map.Regions())) {
        diagram.Areas.push_back({.Name = std::to_string(diagram.Areas.size() + 1),
                                 .TwoPhase = false,
                                 .SeedX = static_cast<float>(region->Interior.C),
                                 .SeedY = static_cast<float>(region->Interior.T)});
    }
    return diagram;
}

// ---- Ternary ----------------------------------------------------------------------------------

// Percent of A and B from the project's three values, inside the triangle.
TPlanePoint TernaryPlace(const std::vector<double>& values, TCornerOrder corners, bool range100) {
    const std::string_view order = CornerOrderNames[corners];
    const double scale = range100 ? 1.0 : 100.0;
    double a = std::max(0.0, values[order.find('A')] * scale);
    double b = std::max(0.0, values[order.find('B')] * scale);
    if (a + b > 100) {
        const double shrink = 100 / (a + b);
        a *= shrink;
        b *= shrink;
    }
    return {a, b};
}

// Narrowed, the shares of a point on the A-B side may add up to a hair over 100.
pd3c::TSplinePoint HeldInside(float a, float b) {
    while (static_cast<double>(a) + static_cast<double>(b) > 100 && b > 0) {
        b = std::nextafter(b, 0.0f);
    }
    return {a, b};
}

pddata::TTernaryDiagram TernaryDiagram(const pddata::TWpdProject& project, std::size_t axes,
                                       const TWpdImportOptions& options,
                                       const std::string& source) {
    const pddata::TWpdAxes& record = project.Axes[axes];
    std::vector<std::string> skipped;
    const auto place = [&options, &record](const std::vector<double>& v) {
        return TernaryPlace(v, options.Corners, record.Range100);
    };
    const std::vector<TLine> lines = Lines(project, axes, place, skipped);
    if (lines.empty()) {
        throw pddata::EDataFile(source + ": no dataset on the axes " + Quoted(record.Name) +
                                " holds 2 points or more");
    }
    pddata::TTernaryDiagram diagram;
    diagram.Title = options.Title;
    diagram.Description = Description(record, lines, skipped);
    diagram.Substances[0].Name = std::string(1, 'A');
    diagram.Substances[1].Name = std::string(1, 'B');
    diagram.Substances[2].Name = std::string(1, 'C');
    for (const TLine& line : lines) {
        std::vector<pd3c::TSplinePoint> boundary;
        for (const TPlanePoint& p : line.Points) {
            boundary.push_back(HeldInside(static_cast<float>(p.X), static_cast<float>(p.Y)));
        }
        diagram.Boundaries.push_back(std::move(boundary));
    }
    // The region map's pixels, as TTernaryRegionMap::PercentPerPixel gives them.
    constexpr double PercentPerPixel = 100.0 / TernaryGridWidth;
    SnapLineEnds(diagram, {PercentPerPixel, PercentPerPixel});
    for (auto& boundary : diagram.Boundaries) {
        for (pd3c::TSplinePoint& p : boundary) {
            p = HeldInside(p.A, p.B);
        }
    }
    const TTernaryRegionMap map(diagram);
    for (const TRegion* region : FieldRegions(map.Regions())) {
        diagram.Areas.push_back({.Name = std::to_string(diagram.Areas.size() + 1),
                                 .TwoPhase = false,
                                 .TPointCount = 0,
                                 .TPoints = {},
                                 .SeedA = static_cast<float>(region->Interior.C),
                                 .SeedB = static_cast<float>(region->Interior.T)});
    }
    diagram.Background = Background(options, CalibrationPlaces(record, place), record);
    return diagram;
}

}  // namespace

std::optional<TCornerOrder> ParseCornerOrder(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (std::size_t i = 0; i < CornerOrderNames.size(); ++i) {
        if (upper == CornerOrderNames[i]) {
            return static_cast<TCornerOrder>(i);
        }
    }
    return std::nullopt;
}

std::vector<std::size_t> ChainOrder(const std::vector<TPlanePoint>& points) {
    const std::size_t n = points.size();
    std::vector<std::size_t> order;
    if (n == 0) {
        return order;
    }
    double minX = points[0].X, maxX = minX, minY = points[0].Y, maxY = minY;
    for (const TPlanePoint& p : points) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    const double spanX = maxX > minX ? maxX - minX : 1.0;
    const double spanY = maxY > minY ? maxY - minY : 1.0;
    std::vector<TPlanePoint> unit(n);
    double meanX = 0, meanY = 0;
    for (std::size_t i = 0; i < n; ++i) {
        unit[i] = {(points[i].X - minX) / spanX, (points[i].Y - minY) / spanY};
        meanX += unit[i].X / static_cast<double>(n);
        meanY += unit[i].Y / static_cast<double>(n);
    }
    double sxx = 0, syy = 0, sxy = 0;
    for (const TPlanePoint& p : unit) {
        sxx += (p.X - meanX) * (p.X - meanX);
        syy += (p.Y - meanY) * (p.Y - meanY);
        sxy += (p.X - meanX) * (p.Y - meanY);
    }
    const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    std::size_t current = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const double along = unit[i].X * dx + unit[i].Y * dy;
        if (along < unit[current].X * dx + unit[current].Y * dy) {
            current = i;
        }
    }
    std::vector<bool> taken(n, false);
    for (std::size_t step = 0; step < n; ++step) {
        order.push_back(current);
        taken[current] = true;
        std::size_t next = n;
        double nearest = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i < n; ++i) {
            if (taken[i]) {
                continue;
            }
            const double ex = unit[i].X - unit[current].X;
            const double ey = unit[i].Y - unit[current].Y;
            if (const double d = ex * ex + ey * ey; d < nearest) {
                nearest = d;
                next = i;
            }
        }
        current = next;
    }
    return order;
}

pddata::TDiagramFile ImportWpdProject(const pddata::TWpdProject& project,
                                      const TWpdImportOptions& options, const std::string& source) {
    const std::size_t axes = ChooseAxes(project, options.Axes, source);
    pddata::TDiagramFile diagram =
        project.Axes[axes].Kind == pddata::akXY
            ? pddata::TDiagramFile(BinaryDiagram(project, axes, options, source))
            : pddata::TDiagramFile(TernaryDiagram(project, axes, options, source));
    pddata::Validate(diagram, source);
    return diagram;
}

}  // namespace pdedit
