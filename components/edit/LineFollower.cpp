#include "edit/LineFollower.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <utility>

namespace pdedit {

namespace {

using TPoint = TPicturePoint;

TPoint operator+(TPoint a, TPoint b) {
    return {a.X + b.X, a.Y + b.Y};
}
TPoint operator-(TPoint a, TPoint b) {
    return {a.X - b.X, a.Y - b.Y};
}
TPoint operator*(double k, TPoint a) {
    return {k * a.X, k * a.Y};
}
double Dot(TPoint a, TPoint b) {
    return a.X * b.X + a.Y * b.Y;
}
double Cross(TPoint a, TPoint b) {
    return a.X * b.Y - a.Y * b.X;
}
double Length(TPoint a) {
    return std::hypot(a.X, a.Y);
}
TPoint Unit(TPoint a) {
    const double length = Length(a);
    return length > 0 ? (1 / length) * a : TPoint{1, 0};
}
TPoint Normal(TPoint direction) {
    return {-direction.Y, direction.X};
}

struct TRgb {
    double R = 0;
    double G = 0;
    double B = 0;
};

// Less than this between the line and what lies beside it is paper noise, not a line.
constexpr double MinContrast = 32;
// What lies outside the picture counts as paper as far from the line's colour as can be.
constexpr double FarDistance = 255;
// Where a stretch of the line is all ink across (a crossing line along the profile), the
// background beside it is taken no lighter than this part of the one at the click.
constexpr double BackgroundFloor = 0.5;
constexpr double ProfileStep = 0.5;

class TPixels {
  public:
    explicit TPixels(const TImageView& image) : image_(image) {}

    bool Inside(int x, int y) const {
        return x >= 0 && y >= 0 && x < image_.Width && y < image_.Height;
    }
    bool Inside(TPoint p) const {
        return p.X >= 0 && p.Y >= 0 && p.X <= image_.Width - 1 && p.Y <= image_.Height - 1;
    }
    int Width() const { return image_.Width; }
    int Height() const { return image_.Height; }

    TRgb At(int x, int y) const {
        const std::uint8_t* row = image_.Pixels + static_cast<std::ptrdiff_t>(y) * image_.Stride;
        if (image_.Format == pfGrey8) {
            const double v = row[x];
            return {v, v, v};
        }
        std::uint32_t word = 0;
        std::memcpy(&word, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof word);
        const double low = word & 0xFF;
        const double middle = (word >> 8) & 0xFF;
        const double high = (word >> 16) & 0xFF;
        return image_.Format == pfXrgb32 ? TRgb{high, middle, low} : TRgb{low, middle, high};
    }

  private:
    TImageView image_;
};

double Luminance(TRgb c) {
    return 0.299 * c.R + 0.587 * c.G + 0.114 * c.B;
}

// How far a pixel's colour lies from the line's, 0..255.
class TInk {
  public:
    TInk(const TPixels& pixels, TRgb line) : pixels_(pixels), line_(line) {}

    double Distance(int x, int y) const {
        if (!pixels_.Inside(x, y)) {
            return FarDistance;
        }
        const TRgb c = pixels_.At(x, y);
        const double r = c.R - line_.R;
        const double g = c.G - line_.G;
        const double b = c.B - line_.B;
        return std::sqrt((r * r + g * g + b * b) / 3);
    }

    // Bilinear between the four pixels around p.
    double Distance(TPoint p) const {
        const double fx = std::floor(p.X);
        const double fy = std::floor(p.Y);
        if (!(fx > -2 && fy > -2 && fx < pixels_.Width() + 1 && fy < pixels_.Height() + 1)) {
            return FarDistance;
        }
        const int x = static_cast<int>(fx);
        const int y = static_cast<int>(fy);
        const double ax = p.X - fx;
        const double ay = p.Y - fy;
        const double top = (1 - ax) * Distance(x, y) + ax * Distance(x + 1, y);
        const double bottom = (1 - ax) * Distance(x, y + 1) + ax * Distance(x + 1, y + 1);
        return (1 - ay) * top + ay * bottom;
    }

  private:
    const TPixels& pixels_;
    TRgb line_;
};

// The stroke across a line through a point: the run of ink nearest the point.
struct TCrossing {
    double Offset = 0;  // of the run's centre from the point, along the normal
    double Width = 0;   // the run's extent
    double Low = 0;     // the run's extent along the normal
    double High = 0;
    bool Open = false;     // the run reaches an end of the profile
    double Threshold = 0;  // what counted as ink there

    double Gap() const { return Low > 0 ? Low : (High < 0 ? -High : 0); }
};

class TWalker {
  public:
    TWalker(const TPixels& pixels, const TInk& ink, const TFollowOptions& options,
            double background)
        : pixels_(pixels), ink_(ink), options_(options), background_(background) {}

    double Threshold(double level) const { return std::min(options_.ColorTolerance, 0.5 * level); }

    std::optional<TCrossing> Across(TPoint centre, TPoint normal, double half) const {
        const int count = static_cast<int>(std::ceil(half / ProfileStep));
        std::vector<double> d(static_cast<std::size_t>(2 * count + 1));
        double left = 0;
        double right = 0;
        for (int i = -count; i <= count; ++i) {
            const double v = ink_.Distance(centre + (i * ProfileStep) * normal);
            d[static_cast<std::size_t>(i + count)] = v;
            (i < 0 ? left : right) = std::max(i < 0 ? left : right, v);
        }
        const double level = std::max(std::min(left, right), BackgroundFloor * background_);
        const double threshold = Threshold(level);
        std::optional<TCrossing> best;
        for (int i = 0; i < static_cast<int>(d.size());) {
            if (d[static_cast<std::size_t>(i)] >= threshold) {
                ++i;
                continue;
            }
            int end = i;
            double mass = 0;
            double moment = 0;
            for (; end < static_cast<int>(d.size()) && d[static_cast<std::size_t>(end)] < threshold;
                 ++end) {
                const double w = 1 - d[static_cast<std::size_t>(end)] / level;
                mass += w;
                moment += w * (end - count) * ProfileStep;
            }
            const TCrossing run{moment / mass,
                                (end - i) * ProfileStep,
                                (i - count) * ProfileStep,
                                (end - 1 - count) * ProfileStep,
                                i == 0 || end == static_cast<int>(d.size()),
                                threshold};
            if (!best || run.Gap() < best->Gap()) {
                best = run;
            }
            i = end;
        }
        return best;
    }

    // How many separate strokes of ink cross the circle around c; a circle all of ink has none
    // to tell apart and counts as many.
    int Arms(TPoint c, double radius, double threshold) const {
        const int n = std::max(16, static_cast<int>(std::ceil(2 * std::numbers::pi * radius * 2)));
        std::vector<bool> ink(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n;
            ink[static_cast<std::size_t>(i)] =
                ink_.Distance(c + radius * TPoint{std::cos(a), std::sin(a)}) < threshold;
        }
        const auto first = std::find(ink.begin(), ink.end(), false);
        if (first == ink.end()) {
            return n;
        }
        // Runs of ink of at least a pixel, walking once round from a gap.
        int arms = 0;
        int run = 0;
        const auto start = static_cast<int>(first - ink.begin());
        for (int i = 1; i <= n; ++i) {
            if (ink[static_cast<std::size_t>((start + i) % n)]) {
                ++run;
                continue;
            }
            arms += run >= 2 ? 1 : 0;
            run = 0;
        }
        return arms;
    }

    bool InRegion(TPoint p) const {
        const auto& region = options_.StopRegion;
        if (region.size() < 3) {
            return true;
        }
        // Convex, corners in either order: inside when on the same side of every edge.
        int sign = 0;
        for (std::size_t i = 0; i < region.size(); ++i) {
            const TPoint a = region[i];
            const TPoint b = region[(i + 1) % region.size()];
            const double side = Cross(b - a, p - a);
            const int s = side > 0 ? 1 : (side < 0 ? -1 : 0);
            if (s != 0) {
                if (sign != 0 && s != sign) {
                    return false;
                }
                sign = s;
            }
        }
        return true;
    }

    // Where the ray from p along direction first leaves the stop region, within `reach`.
    std::optional<TPoint> RegionExit(TPoint p, TPoint direction, double reach) const {
        const auto& region = options_.StopRegion;
        if (region.size() < 3) {
            return std::nullopt;
        }
        std::optional<double> nearest;
        for (std::size_t i = 0; i < region.size(); ++i) {
            const TPoint a = region[i];
            const TPoint edge = region[(i + 1) % region.size()] - a;
            const double denominator = Cross(direction, edge);
            if (std::abs(denominator) < 1e-12) {
                continue;
            }
            const double t = Cross(a - p, edge) / denominator;
            const double u = Cross(a - p, direction) / denominator;
            if (t >= -1e-9 && t <= reach && u >= 0 && u <= 1 && (!nearest || t < *nearest)) {
                nearest = t;
            }
        }
        if (!nearest) {
            return std::nullopt;
        }
        return p + std::max(0.0, *nearest) * direction;
    }

    // Walks from `start` along `direction` and returns the centre points passed (not the start)
    // and why the walk stopped.
    std::pair<std::vector<TPoint>, TFollowStop> Walk(TPoint start, TPoint direction,
                                                     double width) const {
        const double step = std::max(2.0, width);
        const double half = std::max(4.0, 2 * width + 3);
        const double wide = std::max(2.5 * width, width + 3);
        const double ring = std::max(5.0, 2 * width + 3);
        const double lost = std::cos(50 * std::numbers::pi / 180);
        const long limit = 4L * (pixels_.Width() + pixels_.Height()) + 16;
        std::vector<TPoint> points;
        TPoint p = start;
        TPoint d = direction;
        double travelled = 0;
        double lastThreshold = Threshold(background_);
        const auto isWide = [&](const TCrossing& c) { return c.Open || c.Width > wide; };
        // The last point along d from p that is still ink, at most `reach` away.
        const auto inkAhead = [&](double reach) {
            TPoint last = p;
            const double threshold = Threshold(background_);
            for (double k = 1; k <= reach; k += 1) {
                const TPoint q = p + k * d;
                if (!pixels_.Inside(q) || ink_.Distance(q) >= threshold) {
                    break;
                }
                last = q;
            }
            return last;
        };
        const auto finish = [&](TPoint end, TFollowStop why) {
            if (Length(end - p) > 0.25) {
                points.push_back(end);
            }
            return std::pair{points, why};
        };
        const auto junction = [&](TPoint end) {
            if (const auto exit = RegionExit(p, d, Length(end - p) + width + 3)) {
                return finish(*exit, fsFrame);
            }
            return finish(end, fsJunction);
        };
        // A line that ends on another meets it in a T: the other one's two arms and its own.
        // The other may be paler there than this one was at the click.
        const auto ended = [&](TPoint end) {
            const double lenient = std::min(options_.ColorTolerance, 1.25 * lastThreshold);
            return Arms(end, ring, lenient) >= 3 ? junction(end) : finish(end, fsLineEnded);
        };
        for (long n = 0; n < limit; ++n) {
            const TPoint normal = Normal(d);
            double reach = step;
            std::optional<TCrossing> crossing;
            for (; reach <= step + options_.MaxGap; reach += 0.5) {
                const TPoint q = p + reach * d;
                if (!pixels_.Inside(q)) {
                    const TPoint end = inkAhead(reach);
                    const bool atEdge = end.X < 1.5 || end.Y < 1.5 ||
                                        end.X > pixels_.Width() - 2.5 ||
                                        end.Y > pixels_.Height() - 2.5;
                    return finish(end, atEdge ? fsPictureEdge : fsLineEnded);
                }
                crossing = Across(q, normal, half);
                if (crossing && crossing->Gap() <= width + 1) {
                    break;
                }
                crossing.reset();
            }
            if (!crossing) {
                const TPoint end = inkAhead(step + options_.MaxGap);
                if (const auto exit = RegionExit(p, d, Length(end - p) + width + 3)) {
                    return finish(*exit, fsFrame);
                }
                return ended(end);
            }
            // A line across this one may be narrower than the step: look between, half a pixel
            // at a time, for where it begins.
            for (double k = 0.5; k <= reach; k += 0.5) {
                const auto c = k < reach ? Across(p + k * d, normal, half) : crossing;
                if (c && c->Gap() <= width + 1 && isWide(*c)) {
                    return junction(p + (k + 0.5 * width) * d);
                }
            }
            const TPoint centre = p + reach * d + crossing->Offset * normal;
            const TPoint heading = Unit(centre - p);
            if (Dot(heading, d) < lost) {
                return ended(inkAhead(step));
            }
            if (!InRegion(centre)) {
                return finish(RegionExit(p, heading, Length(centre - p)).value_or(p), fsFrame);
            }
            travelled += Length(centre - p);
            if (travelled > 4 * step && Length(centre - start) < step) {
                return finish(start, fsClosed);
            }
            points.push_back(centre);
            lastThreshold = crossing->Threshold;
            p = centre;
            d = Unit(d + heading);
            // A line leaving this one at an angle hardly widens it: three or more lines on a
            // ring around the point tell of a branch ahead. A small ring, moved on a half pixel
            // at a time, finds where it leaves.
            if (Arms(p, ring, crossing->Threshold) >= 3) {
                const double near = width + 1.5;
                for (double k = 0; k <= ring + width; k += 0.5) {
                    const TPoint q = p + k * d;
                    if (Arms(q, near, crossing->Threshold) >= 3) {
                        return junction(q + 0.5 * near * d);
                    }
                }
            }
        }
        return std::pair{points, fsStepLimit};
    }

  private:
    const TPixels& pixels_;
    const TInk& ink_;
    const TFollowOptions& options_;
    double background_;
};

// The line's colour near the click: the mean of the darkest few pixels within three pixels,
// and where the darkest one lies.
std::pair<TRgb, TPoint> SampleLine(const TPixels& pixels, int cx, int cy) {
    std::vector<std::pair<double, std::pair<int, int>>> around;
    for (int y = cy - 3; y <= cy + 3; ++y) {
        for (int x = cx - 3; x <= cx + 3; ++x) {
            if (pixels.Inside(x, y)) {
                around.push_back({Luminance(pixels.At(x, y)), {x, y}});
            }
        }
    }
    const std::size_t darkest = std::min<std::size_t>(3, around.size());
    std::partial_sort(around.begin(), around.begin() + static_cast<std::ptrdiff_t>(darkest),
                      around.end());
    TRgb sum;
    for (std::size_t i = 0; i < darkest; ++i) {
        const TRgb c = pixels.At(around[i].second.first, around[i].second.second);
        sum = {sum.R + c.R, sum.G + c.G, sum.B + c.B};
    }
    const double n = static_cast<double>(darkest);
    return {{sum.R / n, sum.G / n, sum.B / n},
            {static_cast<double>(around[0].second.first),
             static_cast<double>(around[0].second.second)}};
}

}  // namespace

std::vector<TPicturePoint> SimplifyPolyline(const std::vector<TPicturePoint>& line,
                                            double tolerance) {
    if (line.size() < 3) {
        return line;
    }
    std::vector<bool> keep(line.size(), false);
    keep.front() = keep.back() = true;
    std::vector<std::pair<std::size_t, std::size_t>> pending{{0, line.size() - 1}};
    while (!pending.empty()) {
        const auto [first, last] = pending.back();
        pending.pop_back();
        const TPoint a = line[first];
        const TPoint chord = line[last] - a;
        const double length = Length(chord);
        double farthest = -1;
        std::size_t at = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const TPoint v = line[i] - a;
            const double distance = length > 0 ? std::abs(Cross(chord, v)) / length : Length(v);
            if (distance > farthest) {
                farthest = distance;
                at = i;
            }
        }
        if (farthest > tolerance) {
            keep[at] = true;
            pending.push_back({first, at});
            pending.push_back({at, last});
        }
    }
    std::vector<TPicturePoint> kept;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (keep[i]) {
            kept.push_back(line[i]);
        }
    }
    return kept;
}

TFollowResult FollowLine(const TImageView& image, TPicturePoint click,
                         const TFollowOptions& options) {
    TFollowResult result;
    const TPixels pixels(image);
    const int cx = static_cast<int>(std::lround(click.X));
    const int cy = static_cast<int>(std::lround(click.Y));
    if (image.Pixels == nullptr || !std::isfinite(click.X) || !std::isfinite(click.Y) ||
        !pixels.Inside(cx, cy)) {
        result.Failure = ffOutsidePicture;
        return result;
    }
    const auto [color, darkest] = SampleLine(pixels, cx, cy);
    const TInk ink(pixels, color);

    // The paper around the click, as far from the line's colour as anything within six pixels.
    double background = 0;
    for (int y = cy - 6; y <= cy + 6; ++y) {
        for (int x = cx - 6; x <= cx + 6; ++x) {
            if (pixels.Inside(x, y)) {
                background = std::max(background, ink.Distance(x, y));
            }
        }
    }
    if (background < MinContrast) {
        result.Failure = ffNoLine;
        return result;
    }
    const TWalker walker(pixels, ink, options, background);

    // The line's direction at the click: the one along which most ink lies.
    const double threshold = walker.Threshold(background);
    TPoint direction{1, 0};
    double most = -1;
    for (int a = 0; a < 72; ++a) {
        const double angle = a * std::numbers::pi / 72;
        const TPoint u{std::cos(angle), std::sin(angle)};
        double sum = 0;
        for (int k = -6; k <= 6; ++k) {
            const double d = ink.Distance(darkest + static_cast<double>(k) * u);
            sum += d < threshold ? 1 - d / background : 0;
        }
        if (sum > most) {
            most = sum;
            direction = u;
        }
    }
    const auto crossing = walker.Across(darkest, Normal(direction), 8);
    if (!crossing || crossing->Open) {
        result.Failure = ffNoLine;
        return result;
    }
    const TPoint start = darkest + crossing->Offset * Normal(direction);
    const double width = std::max(1.0, crossing->Width);
    result.StrokeWidth = width;

    auto [forward, forwardStop] = walker.Walk(start, direction, width);
    std::vector<TPoint> backward;
    TFollowStop backwardStop = fsClosed;
    if (forwardStop != fsClosed) {
        std::tie(backward, backwardStop) = walker.Walk(start, -1 * direction, width);
    }
    result.Centre.assign(backward.rbegin(), backward.rend());
    result.Centre.push_back(start);
    result.Centre.insert(result.Centre.end(), forward.begin(), forward.end());
    result.StartStop = backwardStop;
    result.EndStop = forwardStop;
    result.Polyline = SimplifyPolyline(result.Centre, options.SimplifyTolerance);
    return result;
}

}  // namespace pdedit
