// The binary check works in the pixels of the region grid (TRegionMap): regions, seeds and tiny
// fields are read off its labels, and the geometry of boundary ends and crossings is measured
// on the boundary segments as the curves layer evaluates them (pd2c::BoundarySegments), taken
// into grid pixels unrounded. Ternary diagrams are checked the same way on TTernaryRegionMap's
// grid and the ternary curves layer's segments. An end "on" a line lies within OnLinePixels of it:
// ends that the editor snapped onto a vertex or the frame lie exactly on it, and the margin only
// absorbs the float rounding of the records.

#include "edit/DiagramFindings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <system_error>

#include "data/DiagramCheck.h"
#include "edit/BoundaryGeometry.h"
#include "edit/Regions.h"
#include "edit/TernaryRegions.h"
#include "pd3c/Pd3cMapping.h"

namespace pdedit {

namespace {

// Closer than this (grid pixels) an end counts as lying on the line it meets.
constexpr double OnLinePixels = 0.01;
// How far back along its line an end is looked at for a line it ran across.
constexpr double OvershootReachPixels = 3 * ShortEndPixels;
// A dangling end this far or farther from every line is the likelier gap of a leak: nearer
// ends touch the line's pixels and close the region all the same.
constexpr double LeakingGapPixels = 1.0;

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

template <class Diagram>
std::string FieldSubject(const Diagram& diagram, int area) {
    return "field " + Quoted(diagram.Areas[static_cast<std::size_t>(area)].Name);
}

std::string BoundarySubject(int boundary) {
    return "boundary " + std::to_string(boundary + 1);
}

// A number with `decimals` digits after the point at most, trailing zeros dropped; the point is
// always '.', whatever the locale.
std::string Number(double value, int decimals) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        return std::to_string(value);
    }
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text == "-0" ? "0" : text;
}

// The decimals that tell two grid pixels apart: a last digit worth at most two pixels.
int DecimalsFor(double perPixel) {
    if (!(perPixel > 0) || !std::isfinite(perPixel)) {
        return 0;
    }
    return std::clamp(static_cast<int>(std::ceil(-std::log10(2 * perPixel))), 0, 6);
}

std::string TemperatureSymbol(pd::TTUnits unit) {
    switch (unit) {
        case pd::tuK:
            return "K";
        case pd::tuF:
            return "°F";
        case pd::tuC:
            break;
    }
    return "°C";
}

// What the region check needs to know of a kind of diagram and its region grid.

TDataPoint SeedOf(const pd2c::TPhaseArea& area) {
    return {area.SeedX, area.SeedY};
}

TDataPoint SeedOf(const pd3c::TTernaryArea& area) {
    return {area.SeedA, area.SeedB};
}

platform::TPoint GridPixel(const TRegionMap& map, TDataPoint p) {
    return {map.PixelX(p.C), map.PixelY(p.T)};
}

platform::TPoint GridPixel(const TTernaryRegionMap& /*map*/, TDataPoint p) {
    return TTernaryRegionMap::PixelOf(p);
}

// The fill's own strict test: a seed on a limit or a side is not filled from.
bool SeedInside(const pddata::TBinaryDiagram& d, TDataPoint seed) {
    return d.LowCLimit < seed.C && seed.C < d.HighCLimit && d.LowTLimit < seed.T &&
           seed.T < d.HighTLimit;
}

bool SeedInside(const pddata::TTernaryDiagram& /*d*/, TDataPoint seed) {
    return seed.C > 0 && seed.T > 0 && seed.C + seed.T < 100;
}

std::string OutsideText(const pddata::TBinaryDiagram& /*d*/) {
    return "seed lies outside the limits";
}

std::string OutsideText(const pddata::TTernaryDiagram& /*d*/) {
    return "seed lies outside the triangle";
}

// Whether a seed in no region lies on the frame rather than on a boundary line.
bool OnFrame(const TRegionMap& map, TDataPoint seed) {
    const int x = map.PixelX(seed.C);
    const int y = map.PixelY(seed.T);
    return x <= 0 || y <= 0 || x >= RegionGridWidth - 1 || y >= RegionGridHeight - 1;
}

bool OnFrame(const TTernaryRegionMap& map, TDataPoint seed) {
    // A content of a component is the distance from the side without it, in percent of the
    // triangle's height; the outline is two pixels wide.
    const double nearest = std::min({seed.C, seed.T, 100 - seed.C - seed.T});
    return nearest * pd3c::Sin60 / map.PercentPerPixel() < 2;
}

std::string FrameName(const TRegionMap& /*map*/) {
    return "the frame";
}

std::string FrameName(const TTernaryRegionMap& /*map*/) {
    return "the triangle's side";
}

std::string PlaceText(const pddata::TBinaryDiagram& d, const TRegionMap& map, TDataPoint p) {
    return "C " + Number(p.C, DecimalsFor(map.CPerPixel())) + " %, T " +
           Number(p.T, DecimalsFor(map.TPerPixel())) + " " + TemperatureSymbol(d.TUnits);
}

std::string PlaceText(const pddata::TTernaryDiagram& /*d*/, const TTernaryRegionMap& map,
                      TDataPoint p) {
    const int decimals = DecimalsFor(map.PercentPerPixel());
    return "A " + Number(p.C, decimals) + " %, B " + Number(p.T, decimals) + " %";
}

// The findings of the regions and boundaries, the same for both kinds of diagram.
template <class Diagram, class Map>
class TRegionCheck {
  public:
    explicit TRegionCheck(const Diagram& diagram)
        : diagram_(diagram), regions_(diagram), geometry_(diagram) {}

    std::vector<TFinding> Run() {
        CheckRegions();
        CheckSeeds();
        CheckEnds();
        CheckCrossings();
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const TFinding& a, const TFinding& b) { return a.Kind < b.Kind; });
        return std::move(findings_);
    }

  private:
    void Add(TFindingKind kind, std::string subject, std::string text, TDataPoint place,
             int area = -1, int boundary = -1, std::optional<TDataPoint> other = std::nullopt) {
        TFinding finding;
        finding.Kind = kind;
        finding.Subject = std::move(subject);
        finding.Text = std::move(text);
        finding.Place = place;
        finding.Other = other;
        finding.Area = area;
        finding.Boundary = boundary;
        finding.Where = PlaceText(diagram_, regions_, place);
        findings_.push_back(std::move(finding));
    }

    void CheckRegions() {
        const std::vector<TRegion>& regions = regions_.Regions();
        for (std::size_t r = 0; r < regions.size(); ++r) {
            const TRegion& region = regions[r];
            if (region.Pixels < TinyFieldPixels) {
                const int area = region.Areas.empty() ? -1 : region.Areas.front();
                Add(fkTinyField, area < 0 ? "region" : FieldSubject(diagram_, area),
                    "field of " + std::to_string(region.Pixels) +
                        (region.Pixels == 1 ? " pixel" : " pixels"),
                    region.Interior, area);
            } else if (region.Areas.empty()) {
                Add(fkRegionWithoutSeed, "region", "no seed: the region stays unfilled",
                    region.Interior);
            }
            if (region.Areas.size() >= 2) {
                AddLeak(static_cast<int>(r), region);
            }
        }
    }

    void AddLeak(int r, const TRegion& region) {
        std::string others;
        for (std::size_t k = 1; k < region.Areas.size(); ++k) {
            others += (k > 1 ? ", " : "") + FieldSubject(diagram_, region.Areas[k]);
        }
        const std::string text =
            (region.Areas.size() == 2 ? std::string("two seeds")
                                      : std::to_string(region.Areas.size()) + " seeds") +
            " in one region: the fill leaks through a gap into " + others;
        const int area = region.Areas.front();
        if (const auto gap = GapOf(r)) {
            Add(fkLeak, FieldSubject(diagram_, area), text, gap->End, area, gap->Boundary,
                gap->Nearest);
            return;
        }
        Add(fkLeak, FieldSubject(diagram_, area), text,
            SeedOf(diagram_.Areas[static_cast<std::size_t>(region.Areas[1])]), area);
    }

    struct TGap {
        TDataPoint End;
        TDataPoint Nearest;
        int Boundary = -1;
    };

    // The dangling end in region r that most likely lets the fill through, and the nearest
    // point of a line or the frame it misses.
    std::optional<TGap> GapOf(int r) const {
        std::optional<TGap> best;
        double bestDistance = 0;
        const auto better = [](double d, double than) {
            // Ends that leave a gap wide enough to leak first, the narrowest of them.
            const bool leaks = d >= LeakingGapPixels;
            const bool thanLeaks = than >= LeakingGapPixels;
            return leaks != thanLeaks ? leaks : d < than;
        };
        for (const TLineEnd& end : geometry_.Ends()) {
            if (!InRegion(end.Pixel, r)) {
                continue;
            }
            const auto near = geometry_.NearestOther(end);
            if (!near || near->Distance <= OnLinePixels) {
                continue;
            }
            if (!best || better(near->Distance, bestDistance)) {
                best =
                    TGap{geometry_.ToData(end.Pixel), geometry_.ToData(near->Point), end.Boundary};
                bestDistance = near->Distance;
            }
        }
        return best;
    }

    // Whether a pixel next to the point belongs to region r.
    bool InRegion(TGridPoint p, int r) const {
        if (!geometry_.InsidePlot(p)) {
            return false;
        }
        const platform::TPoint pixel = GridPixel(regions_, geometry_.ToData(p));
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (regions_.RegionOfPixel(pixel.X + dx, pixel.Y + dy) == r) {
                    return true;
                }
            }
        }
        return false;
    }

    void CheckSeeds() {
        for (std::size_t a = 0; a < diagram_.Areas.size(); ++a) {
            const TDataPoint seed = SeedOf(diagram_.Areas[a]);
            const int index = static_cast<int>(a);
            if (!SeedInside(diagram_, seed)) {
                Add(fkSeedOutside, FieldSubject(diagram_, index), OutsideText(diagram_), seed,
                    index);
                continue;
            }
            const platform::TPoint pixel = GridPixel(regions_, seed);
            if (regions_.RegionOfPixel(pixel.X, pixel.Y) < 0) {
                Add(fkSeedOnLine, FieldSubject(diagram_, index),
                    OnFrame(regions_, seed) ? "seed lies on " + FrameName(regions_)
                                            : std::string("seed lies on a line"),
                    seed, index);
            }
        }
    }

    void CheckEnds() {
        for (const TLineEnd& end : geometry_.Ends()) {
            if (!geometry_.InsidePlot(end.Pixel)) {
                continue;
            }
            const auto near = geometry_.NearestOther(end);
            if (!near || near->Distance <= OnLinePixels || near->Distance > ShortEndPixels) {
                continue;
            }
            const std::string target =
                near->Boundary < 0 ? FrameName(regions_) : BoundarySubject(near->Boundary);
            // Running a little past a line leaves a stub as surely as stopping short leaves a
            // gap; either way the end missed the junction it was meant for.
            const bool past = geometry_.ReachesAcross(end, near->Boundary, OvershootReachPixels);
            Add(fkShortEnd, BoundarySubject(end.Boundary),
                "ends " + Number(near->Distance, 1) + " pixels " + (past ? "past " : "short of ") +
                    target,
                geometry_.ToData(end.Pixel), -1, end.Boundary, geometry_.ToData(near->Point));
        }
    }

    void CheckCrossings() {
        for (std::size_t b = 0; b < diagram_.Boundaries.size(); ++b) {
            const int boundary = static_cast<int>(b);
            if (const auto crossing = geometry_.SelfCrossing(boundary)) {
                Add(fkSelfCrossing, BoundarySubject(boundary), "crosses itself",
                    geometry_.ToData(*crossing), -1, boundary);
            }
        }
    }

    const Diagram& diagram_;
    Map regions_;
    TBoundaryGeometry geometry_;
    std::vector<TFinding> findings_;
};

std::vector<TFinding> TernaryFindings(const pddata::TTernaryDiagram& diagram) {
    std::vector<TFinding> findings;
    for (const pddata::TDiagramWarning& warning : pddata::CheckDiagram(diagram)) {
        const pd3c::TTernaryArea& area = diagram.Areas[static_cast<std::size_t>(warning.Area)];
        TFinding finding;
        finding.Kind = fkTernaryPoints;
        finding.Subject = FieldSubject(diagram, warning.Area);
        finding.Text = warning.Text;
        finding.Details = warning.Details;
        finding.Area = warning.Area;
        // The first point concerned; a field without points is placed at its seed.
        double a = area.SeedA;
        double b = area.SeedB;
        if (!warning.Points.empty()) {
            const pd3c::TTernaryTPoint& point =
                area.TPoints[static_cast<std::size_t>(warning.Points.front())];
            a = point.A;
            b = point.B;
        }
        finding.Place = {a, b};
        finding.Where = "A " + Number(a, 2) + " %, B " + Number(b, 2) + " %";
        findings.push_back(std::move(finding));
    }
    return findings;
}

}  // namespace

std::vector<TFinding> CheckBinary(const pddata::TBinaryDiagram& diagram) {
    return TRegionCheck<pddata::TBinaryDiagram, TRegionMap>(diagram).Run();
}

std::vector<TFinding> CheckTernary(const pddata::TTernaryDiagram& diagram) {
    std::vector<TFinding> findings =
        TRegionCheck<pddata::TTernaryDiagram, TTernaryRegionMap>(diagram).Run();
    const TTernaryRegionMap map(diagram);
    for (std::size_t k = 0; k < diagram.Areas.size(); ++k) {
        const pd3c::TTernaryArea& area = diagram.Areas[k];
        if (area.TPointCount > 0) {
            continue;
        }
        TFinding finding;
        finding.Kind = fkNoTPoints;
        finding.Subject = FieldSubject(diagram, static_cast<int>(k));
        finding.Text = "no temperature points: no temperature is known in the field";
        finding.Place = SeedOf(area);
        finding.Where = PlaceText(diagram, map, finding.Place);
        finding.Area = static_cast<int>(k);
        findings.push_back(std::move(finding));
    }
    std::vector<TFinding> points = TernaryFindings(diagram);
    std::move(points.begin(), points.end(), std::back_inserter(findings));
    return findings;
}

std::vector<TFinding> CheckDiagramFile(const pddata::TDiagramFile& diagram) {
    if (const auto* binary = std::get_if<pddata::TBinaryDiagram>(&diagram)) {
        return CheckBinary(*binary);
    }
    return CheckTernary(std::get<pddata::TTernaryDiagram>(diagram));
}

std::string FindingText(const TFinding& finding) {
    const std::string place = !finding.Where.empty() ? finding.Where
                                                     : "C " + Number(finding.Place.C, 3) + ", T " +
                                                           Number(finding.Place.T, 3);
    return finding.Subject + ": " + finding.Text + " (" + place + ")";
}

std::string FindingLine(const std::string& file, const TFinding& finding) {
    return file + ": " + FindingText(finding);
}

}  // namespace pdedit
