// The isotherms on the picture. Dots are the design's: each level's chain as dots with the
// level's temperature on every SignStep-th point. Lines are the contour lines of each level,
// straight between their points or as a smooth curve through them, mapped to full-view pixels
// and, while zoomed in, clipped to the zoom window and enlarged as the boundary curves are. Their
// labels go on last, over every line: upright, centred on a point of their line and spaced
// along it, each kept clear of the others, of the temperature points and of the triangle's
// edges.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pd3c/Pd3cLayers.h"

namespace pd3c {

namespace {

// Evaluated points between two points of a curve at most, and the pixels one of them spans.
constexpr int MaxPointsPerInterval = 8;
constexpr double PixelsPerCurvePoint = 3;
// Points of a line closer than this (pixels) are taken as one.
constexpr double SamePoint = 1e-6;
// Room kept between two labels, in text heights, and round a temperature point, in pixels.
constexpr double LabelGap = 0.5;
constexpr int TPointRoom = 4;
// A label needs a line this many label widths long, and two labels of one line lie at least
// this many label widths apart: a label or two per line, as a reader looks for them.
constexpr double LabelledLength = 4;
constexpr double LeastLabelSpacing = 8;

// The current view's pixel of a composition, unrounded: the full view's, or its enlargement
// while zoomed in.
TPixelPoint ViewPoint(const TTriangleMapping& mapping, double a, double b) {
    const TPixelPoint full = mapping.FullPoint(a, b);
    if (!mapping.Window) {
        return full;
    }
    const TZoomView& v = mapping.View;
    return {(full.X - v.LeftX) * v.Factor + mapping.Tri.Left,
            (full.Y - v.ApexY) * v.Factor + mapping.Tri.Top};
}

std::optional<platform::TPoint> DotPixel(const TTriangleMapping& mapping, const TIsothermPoint& p) {
    if (!mapping.Window) {
        return mapping.FullPixel(p.A, p.B);
    }
    return mapping.ZoomedPixel(p.A, p.B, true);
}

std::vector<platform::TPoint> Dots(const TTriangleMapping& mapping,
                                   std::span<const TIsothermPoint> points) {
    std::vector<platform::TPoint> dots;
    dots.reserve(points.size());
    for (const TIsothermPoint& p : points) {
        if (const auto at = DotPixel(mapping, p)) {
            dots.push_back(*at);
        }
    }
    return dots;
}

std::vector<TIsothermText> DotLabels(const platform::TCanvas& canvas,
                                     const TTriangleMapping& mapping,
                                     std::span<const TIsothermPoint> points,
                                     const std::string& text, int signStep) {
    const int width = canvas.TextWidth(text);
    const int height = canvas.TextHeight(text);
    std::vector<TIsothermText> labels;
    for (std::size_t p = static_cast<std::size_t>(signStep); p <= points.size();
         p += static_cast<std::size_t>(signStep)) {
        if (const auto at = DotPixel(mapping, points[p - 1])) {
            labels.push_back({{at->X - width / 2, at->Y - height / 2}, text});
        }
    }
    return labels;
}

// Not std::hypot: its care for overflow costs more than the rest of the drawing, and pixel
// distances are far from overflowing.
double Distance(TPixelPoint p, TPixelPoint q) {
    const double dx = p.X - q.X;
    const double dy = p.Y - q.Y;
    return std::sqrt(dx * dx + dy * dy);
}

// The line's points in full-view pixels, without repeats; a closed line ends where it began.
std::vector<TPixelPoint> FullViewPath(const TTriangleMapping& mapping, const TIsothermLine& line) {
    std::vector<TPixelPoint> path;
    path.reserve(line.Points.size() + 1);
    for (const TIsothermPoint& p : line.Points) {
        const TPixelPoint q = mapping.FullPoint(p.A, p.B);
        if (path.empty() || Distance(path.back(), q) > SamePoint) {
            path.push_back(q);
        }
    }
    if (line.Closed && path.size() > 2) {
        path.push_back(path.front());
    }
    return path;
}

// The centripetal Catmull-Rom curve through the path: it passes through every point, bends no
// further than its neighbours ask and makes no loop or cusp inside an interval. An open path's
// ends are continued straight; a closed one (its last point its first) goes round smoothly.
std::vector<TPixelPoint> SmoothPath(const std::vector<TPixelPoint>& path, bool closed) {
    const std::size_t n = path.size();
    if (n < 3) {
        return path;
    }
    const auto at = [&](std::ptrdiff_t k) -> TPixelPoint {
        const auto last = static_cast<std::ptrdiff_t>(n) - 1;
        if (closed) {
            // The first and the last point are one: wrap over the n - 1 distinct ones.
            return path[static_cast<std::size_t>(((k % last) + last) % last)];
        }
        if (k < 0) {
            return {2 * path[0].X - path[1].X, 2 * path[0].Y - path[1].Y};
        }
        if (k > last) {
            return {2 * path[n - 1].X - path[n - 2].X, 2 * path[n - 1].Y - path[n - 2].Y};
        }
        return path[static_cast<std::size_t>(k)];
    };
    const auto lerp = [](TPixelPoint p, TPixelPoint q, double u0, double u1, double u) {
        const double w = u1 - u0;
        return TPixelPoint{(p.X * (u1 - u) + q.X * (u - u0)) / w,
                           (p.Y * (u1 - u) + q.Y * (u - u0)) / w};
    };
    std::vector<TPixelPoint> curve;
    curve.reserve(n * 3);
    curve.push_back(path[0]);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const auto i = static_cast<std::ptrdiff_t>(k);
        const TPixelPoint p0 = at(i - 1);
        const TPixelPoint p1 = at(i);
        const TPixelPoint p2 = at(i + 1);
        const TPixelPoint p3 = at(i + 2);
        const double u0 = 0;
        const double u1 = u0 + std::max(std::sqrt(Distance(p0, p1)), SamePoint);
        const double u2 = u1 + std::max(std::sqrt(Distance(p1, p2)), SamePoint);
        const double u3 = u2 + std::max(std::sqrt(Distance(p2, p3)), SamePoint);
        const int steps =
            std::clamp(static_cast<int>(std::ceil(Distance(p1, p2) / PixelsPerCurvePoint)), 1,
                       MaxPointsPerInterval);
        for (int j = 1; j < steps; ++j) {
            const double u = u1 + (u2 - u1) * j / steps;
            const TPixelPoint a1 = lerp(p0, p1, u0, u1, u);
            const TPixelPoint a2 = lerp(p1, p2, u1, u2, u);
            const TPixelPoint a3 = lerp(p2, p3, u2, u3, u);
            curve.push_back(lerp(lerp(a1, a2, u0, u2, u), lerp(a2, a3, u1, u3, u), u1, u2, u));
        }
        curve.push_back(p2);
    }
    return curve;
}

struct TLabelBox {
    double Left, Top, Right, Bottom;

    bool Overlaps(const TLabelBox& o) const {
        return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom;
    }
};

// Where labels may go: inside the triangle, clear of the temperature points and of the labels
// placed so far.
class TLabelPlaces {
  public:
    TLabelPlaces(const TTriangleMapping& mapping, std::span<const TTernaryArea> tpointAreas,
                 double gap)
        : mapping_(mapping), gap_(gap) {
        for (const TTernaryArea& area : tpointAreas) {
            const std::size_t count = std::min<std::size_t>(area.TPointCount, area.TPoints.size());
            for (std::size_t t = 0; t < count; ++t) {
                const TPixelPoint p = ViewPoint(mapping, area.TPoints[t].A, area.TPoints[t].B);
                taken_.push_back(
                    {p.X - TPointRoom, p.Y - TPointRoom, p.X + TPointRoom, p.Y + TPointRoom});
            }
        }
    }

    bool Free(const TLabelBox& box) const {
        const TTriangleRect& tri = mapping_.Tri;
        for (const double y : {box.Top, box.Bottom}) {
            if (y < tri.Top || y > tri.Bottom() || box.Left < mapping_.LeftEdgeX(y) ||
                box.Right > mapping_.RightEdgeX(y)) {
                return false;
            }
        }
        const TLabelBox wide{box.Left - gap_, box.Top - gap_, box.Right + gap_, box.Bottom + gap_};
        return std::none_of(taken_.begin(), taken_.end(),
                            [&](const TLabelBox& t) { return t.Overlaps(wide); });
    }

    void Take(const TLabelBox& box) { taken_.push_back(box); }

  private:
    const TTriangleMapping& mapping_;
    double gap_;
    std::vector<TLabelBox> taken_;
};

struct TLabelledLine {
    std::string Text;
    std::vector<TPixelPoint> Path;  // current view pixels
    bool Closed = false;
};

// The point at distance d along the path.
TPixelPoint PointAlong(const std::vector<TPixelPoint>& path, const std::vector<double>& lengths,
                       double d) {
    const auto after = std::upper_bound(lengths.begin(), lengths.end(), d);
    if (after == lengths.begin()) {
        return path.front();
    }
    if (after == lengths.end()) {
        return path.back();
    }
    const auto k = static_cast<std::size_t>(after - lengths.begin());
    const double f = (d - lengths[k - 1]) / (lengths[k] - lengths[k - 1]);
    return {path[k - 1].X + f * (path[k].X - path[k - 1].X),
            path[k - 1].Y + f * (path[k].Y - path[k - 1].Y)};
}

void PlaceLabels(const platform::TCanvas& canvas, const TLabelledLine& line, double spacing,
                 TLabelPlaces& places, std::vector<TIsothermText>& labels) {
    const double width = canvas.TextWidth(line.Text);
    const double height = canvas.TextHeight(line.Text);
    std::vector<double> lengths(line.Path.size(), 0);
    for (std::size_t k = 1; k < line.Path.size(); ++k) {
        lengths[k] = lengths[k - 1] + Distance(line.Path[k - 1], line.Path[k]);
    }
    const double total = lengths.empty() ? 0 : lengths.back();
    if (total < LabelledLength * width) {
        return;
    }
    const double gap = std::max(spacing, LeastLabelSpacing * width);
    // A line too short for two labels gets one in its middle; a longer one a label every gap,
    // the first half a gap from its start. A taken place moves the label along its line by
    // half label widths, up to half a gap either way.
    const double first = total < gap ? total / 2 : gap / 2;
    const double end = line.Closed ? total : total - width / 2;
    for (double d = first; d <= end; d += gap) {
        const int tries = std::max(1, static_cast<int>(gap / width));
        for (int t = 0; t <= tries; ++t) {
            const double shift = (t % 2 == 0 ? 1 : -1) * ((t + 1) / 2) * width / 2;
            const double at = d + shift;
            if (!line.Closed && (at < width / 2 || at > total - width / 2)) {
                continue;
            }
            const TPixelPoint centre = PointAlong(line.Path, lengths, std::fmod(at + total, total));
            const TLabelBox box{centre.X - width / 2, centre.Y - height / 2, centre.X + width / 2,
                                centre.Y + height / 2};
            if (places.Free(box)) {
                places.Take(box);
                labels.push_back(
                    {{pd::ClampedPixel(box.Left), pd::ClampedPixel(box.Top)}, line.Text});
                break;
            }
        }
    }
}

}  // namespace

TIsothermPicture PlanIsotherms(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                               std::span<const TIsothermChain> chains,
                               const TIsothermLevels& levels, std::int32_t hotIsotherm,
                               const TIsothermStyle& style,
                               std::span<const TTernaryArea> tpointAreas) {
    TIsothermPicture picture;
    picture.PenWidth = style.Width;
    picture.LabelFont = pd::DiagramFont(mapping.Tri.Width, 2, 7, true);
    const bool labelled = style.Signed && style.SignStep > 0;
    std::vector<TLabelledLine> labelledLines;
    const std::size_t drawn = std::min(chains.size(), static_cast<std::size_t>(levels.Count) + 1);
    for (std::size_t j = 0; j < drawn; ++j) {
        const bool hot = j == static_cast<std::size_t>(levels.Count);
        const std::int64_t level = LevelDegrees(levels, hotIsotherm, j);
        if (!hot && (style.Step <= 0 || level % style.Step != 0)) {
            continue;
        }
        TIsothermLayer& layer = picture.Layers.emplace_back();
        layer.Color = hot ? style.HotColor : style.Color;
        const std::string text = std::to_string(level);
        if (style.Type == itPoints) {
            const std::span<const TIsothermPoint> points = chains[j].Points;
            layer.Dots = Dots(mapping, points);
            if (labelled && !points.empty()) {
                layer.DotsLabelled = true;
                canvas.Font() = picture.LabelFont;
                layer.DotLabels = DotLabels(canvas, mapping, points, text, style.SignStep);
            }
            continue;
        }
        for (const TIsothermLine& line : chains[j].Lines) {
            std::vector<TPixelPoint> path = FullViewPath(mapping, line);
            if (style.Type == itSpline) {
                path = SmoothPath(path, line.Closed);
            }
            for (std::size_t k = 1; k < path.size(); ++k) {
                if (const auto segment = ViewSegment(mapping, path[k - 1], path[k])) {
                    layer.Segments.push_back(*segment);
                }
            }
            if (labelled) {
                TLabelledLine& labelledLine = labelledLines.emplace_back();
                labelledLine.Text = text;
                labelledLine.Closed = line.Closed;
                labelledLine.Path.reserve(line.Points.size() + 1);
                for (const TIsothermPoint& p : line.Points) {
                    labelledLine.Path.push_back(ViewPoint(mapping, p.A, p.B));
                }
                if (line.Closed && !line.Points.empty()) {
                    labelledLine.Path.push_back(labelledLine.Path.front());
                }
            }
        }
    }
    if (labelledLines.empty()) {
        return picture;
    }
    picture.LinesLabelled = true;
    canvas.Font() = picture.LabelFont;
    TLabelPlaces places(mapping, tpointAreas, LabelGap * canvas.TextHeight("0"));
    const double spacing = static_cast<double>(style.SignStep) * style.MethodStep / 100 *
                           static_cast<double>(mapping.Tri.Width);
    for (const TLabelledLine& line : labelledLines) {
        PlaceLabels(canvas, line, spacing, places, picture.Labels);
    }
    return picture;
}

void DrawIsothermPicture(platform::TCanvas& canvas, const TIsothermPicture& picture) {
    const auto texts = [&canvas, &picture](std::span<const TIsothermText> labels) {
        canvas.Font() = picture.LabelFont;
        canvas.Brush() = platform::TBrush{platform::clWhite, platform::bsSolid};
        for (const TIsothermText& label : labels) {
            canvas.TextOut(label.At.X, label.At.Y, label.Text);
        }
    };
    for (const TIsothermLayer& layer : picture.Layers) {
        canvas.Pen() = platform::TPen{layer.Color, picture.PenWidth, platform::pmCopy};
        canvas.Brush() = platform::TBrush{layer.Color, platform::bsSolid};
        for (const platform::TPoint& at : layer.Dots) {
            canvas.Ellipse(at.X - 1, at.Y - 1, at.X + 1, at.Y + 1);
        }
        if (layer.DotsLabelled) {
            texts(layer.DotLabels);
        }
        for (const TViewSegment& segment : layer.Segments) {
            canvas.MoveTo(segment.From.X, segment.From.Y);
            canvas.LineTo(segment.To.X, segment.To.Y);
        }
    }
    if (picture.LinesLabelled) {
        texts(picture.Labels);
    }
}

void DrawIsotherms(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                   std::span<const TIsothermChain> chains, const TIsothermLevels& levels,
                   std::int32_t hotIsotherm, const TIsothermStyle& style,
                   std::span<const TTernaryArea> tpointAreas) {
    DrawIsothermPicture(
        canvas, PlanIsotherms(canvas, mapping, chains, levels, hotIsotherm, style, tpointAreas));
}

void TIsothermPictureCache::Draw(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                                 std::span<const TIsothermChain> chains,
                                 const TIsothermLevels& levels, std::int32_t hotIsotherm,
                                 const TIsothermStyle& style,
                                 std::span<const TTernaryArea> tpointAreas) {
    std::vector<TIsothermPoint> tpoints;
    for (const TTernaryArea& area : tpointAreas) {
        const std::size_t count = std::min<std::size_t>(area.TPointCount, area.TPoints.size());
        for (std::size_t t = 0; t < count; ++t) {
            tpoints.push_back({area.TPoints[t].A, area.TPoints[t].B});
        }
    }
    const bool same =
        key_ && key_->Mapping == mapping && key_->Levels == levels &&
        key_->HotIsotherm == hotIsotherm && key_->Style == style && key_->TPoints == tpoints &&
        std::equal(chains.begin(), chains.end(), key_->Chains.begin(), key_->Chains.end());
    if (!same) {
        picture_ = PlanIsotherms(canvas, mapping, chains, levels, hotIsotherm, style, tpointAreas);
        key_ = TKey{mapping,           {chains.begin(), chains.end()}, levels, hotIsotherm, style,
                    std::move(tpoints)};
    }
    DrawIsothermPicture(canvas, picture_);
}

}  // namespace pd3c
