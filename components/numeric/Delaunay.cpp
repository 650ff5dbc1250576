/*
 * Builds a piecewise-linear interpolant over scattered points that carry values. The constructor
 * drops non-finite points, merges near-coincident ones, and triangulates what is left in three
 * steps: the shortest non-crossing segments are taken greedily, faces are found as triples of
 * those segments that enclose no point, and edges are flipped until the triangulation is Delaunay.
 * Each triangle then stores the coefficients of its barycentric weights. Value blends the corner
 * values of the first triangle that holds the query point. Outside every triangle it interpolates
 * along the nearest outline edge. All tolerances scale with the set's extent.
 */
#include "numeric/Delaunay.h"

#include <algorithm>
#include <cmath>

namespace numeric {

namespace {

// Tolerances relative to the set's extent: coincident points, a point on a segment, a flat
// triangle and a point on a circumcircle are all decided within them, so that rounding in the
// data (compositions stored as floats) cannot tip a decision either way.
constexpr double MergeTolerance = 1e-9;
constexpr double LineTolerance = 1e-9;
// TBuilder multiplies these by extent squared and by extent to the fourth, which matches the units
// of Orient (a length squared) and InCircle (a length to the fourth).
constexpr long double AreaTolerance = 1e-12L;
constexpr long double CircleTolerance = 1e-10L;
// Barycentric slack for a query on a triangle's edge.
constexpr double InsideTolerance = 1e-9;

// Gives twice the signed area of abc, positive when abc turns counter-clockwise; for a = (0,0), b
// = (1,0), c = (0,1) it is 1·1 − 0·0 = 1. Differences are taken in long double to reduce
// cancellation.
long double Orient(const TDelaunayPoint& a, const TDelaunayPoint& b, const TDelaunayPoint& c) {
    return (static_cast<long double>(b.X) - a.X) * (static_cast<long double>(c.Y) - a.Y) -
           (static_cast<long double>(b.Y) - a.Y) * (static_cast<long double>(c.X) - a.X);
}

// Positive when d lies inside the circumcircle of the counter-clockwise triangle abc.
long double InCircle(const TDelaunayPoint& a, const TDelaunayPoint& b, const TDelaunayPoint& c,
                     const TDelaunayPoint& d) {
    // Each point is shifted so that d sits at the origin, which turns the usual 4×4 in-circle
    // determinant into this 3×3 one.
    const long double adx = static_cast<long double>(a.X) - d.X;
    const long double ady = static_cast<long double>(a.Y) - d.Y;
    const long double bdx = static_cast<long double>(b.X) - d.X;
    const long double bdy = static_cast<long double>(b.Y) - d.Y;
    const long double cdx = static_cast<long double>(c.X) - d.X;
    const long double cdy = static_cast<long double>(c.Y) - d.Y;
    return (adx * adx + ady * ady) * (bdx * cdy - bdy * cdx) +
           (bdx * bdx + bdy * bdy) * (cdx * ady - cdy * adx) +
           (cdx * cdx + cdy * cdy) * (adx * bdy - ady * bdx);
}

// Returns the finite points with near-duplicates merged, and sets `extent` to the larger of the x
// and y spans. For example, (0,0) with value 10 and (0,0) with value 20 become one point with
// value 15.
std::vector<TDelaunayPoint> MergedPoints(std::span<const TDelaunayPoint> points, double& extent) {
    std::vector<TDelaunayPoint> finite;
    for (const TDelaunayPoint& p : points) {
        if (std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Value)) {
            finite.push_back(p);
        }
    }
    extent = 0;
    if (!finite.empty()) {
        const auto [minX, maxX] = std::minmax_element(
            finite.begin(), finite.end(), [](const auto& p, const auto& q) { return p.X < q.X; });
        const auto [minY, maxY] = std::minmax_element(
            finite.begin(), finite.end(), [](const auto& p, const auto& q) { return p.Y < q.Y; });
        extent = std::max(maxX->X - minX->X, maxY->Y - minY->Y);
    }
    // Zero extent (one finite point, or all coincident) and no finite point at all both become 1,
    // so the tolerances never collapse to zero.
    if (!(extent > 0)) {
        extent = 1;
    }
    const double near = MergeTolerance * extent;
    std::vector<TDelaunayPoint> merged;
    std::vector<int> counts;
    for (const TDelaunayPoint& p : finite) {
        // Each point is compared with the representatives kept so far, and the first point of a
        // cluster keeps its coordinates. This makes the merge quadratic in the point count.
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& q) {
            return std::abs(p.X - q.X) <= near && std::abs(p.Y - q.Y) <= near;
        });
        if (same == merged.end()) {
            merged.push_back(p);
            counts.push_back(1);
        } else {
            const auto i = static_cast<std::size_t>(same - merged.begin());
            // Values are summed here and divided by the counts below, so a merged point carries
            // the mean of its values.
            merged[i].Value += p.Value;
            ++counts[i];
        }
    }
    for (std::size_t i = 0; i < merged.size(); ++i) {
        merged[i].Value /= counts[i];
    }
    return merged;
}

// Holds a reference to the merged points, which must outlive the builder. `edge_` is a symmetric
// n×n adjacency matrix of the taken segments, and `segments_` lists those segments in the order
// they were taken.
class TBuilder {
  public:
    TBuilder(const std::vector<TDelaunayPoint>& points, double extent)
        : p_(points),
          n_(static_cast<int>(points.size())),
          lineTolerance_(LineTolerance * extent),
          areaTolerance_(AreaTolerance * extent * extent),
          circleTolerance_(CircleTolerance * extent * extent * extent * extent),
          edge_(static_cast<std::size_t>(n_ * n_), false) {}

    // Any triangulation of the hull first: the shortest segments taken greedily while they
    // cross no segment taken before and pass through no point. What is left when no segment
    // can be added is a triangulation, whatever the points' order or degeneracy.
    void Greedy() {
        // Gathers all n(n−1)/2 pairs. The stable sort on squared length keeps index order among
        // equal lengths, so the result does not depend on how ties fall. Each candidate is tested
        // against every point and every taken segment.
        std::vector<std::array<int, 2>> candidates;
        for (int i = 0; i < n_; ++i) {
            for (int j = i + 1; j < n_; ++j) {
                candidates.push_back({i, j});
            }
        }
        const auto length = [this](const std::array<int, 2>& s) {
            const double dx = p_[At(s[1])].X - p_[At(s[0])].X;
            const double dy = p_[At(s[1])].Y - p_[At(s[0])].Y;
            return dx * dx + dy * dy;
        };
        std::stable_sort(candidates.begin(), candidates.end(),
                         [&](const auto& s, const auto& t) { return length(s) < length(t); });
        for (const auto& s : candidates) {
            if (PassesThroughPoint(s[0], s[1]) ||
                std::any_of(segments_.begin(), segments_.end(),
                            [&](const auto& t) { return Cross(s, t); })) {
                continue;
            }
            segments_.push_back(s);
            SetEdge(s[0], s[1]);
        }
    }

    // The faces: triples of taken segments that enclose no point.
    std::vector<std::array<int, 3>> Faces() const {
        std::vector<std::array<int, 3>> faces;
        for (int i = 0; i < n_; ++i) {
            for (int j = i + 1; j < n_; ++j) {
                if (!Edge(i, j)) {
                    continue;
                }
                for (int k = j + 1; k < n_; ++k) {
                    if (!Edge(i, k) || !Edge(j, k)) {
                        continue;
                    }
                    const long double area = Orient(p_[At(i)], p_[At(j)], p_[At(k)]);
                    if (std::abs(area) <= areaTolerance_) {
                        continue;
                    }
                    // Faces are stored counter-clockwise. TryFlip matches shared edges by that
                    // orientation, and the plane coefficients assume a positive area.
                    const std::array<int, 3> face =
                        area > 0 ? std::array{i, j, k} : std::array{i, k, j};
                    // The three mutual edges can also surround another point, for example a large
                    // triangle whose corners all join a point inside it; such a triple is no face.
                    if (!Encloses(face)) {
                        faces.push_back(face);
                    }
                }
            }
        }
        return faces;
    }

    // Flips every edge whose far point lies inside the near triangle's circumcircle until none
    // does. Each flip strictly raises the triangulation's smallest angles, so it ends; the cap
    // only guards against a tolerance that cannot settle.
    void MakeDelaunay(std::vector<std::array<int, 3>>& faces) const {
        // The cap grows with n²; for n = 4 it allows 136 flips.
        const int maxFlips = 8 * n_ * n_ + 8;
        for (int flips = 0; flips < maxFlips;) {
            bool flipped = false;
            // At most one pair flips per round, and each round scans again from the first pair.
            for (std::size_t t = 0; t < faces.size() && !flipped; ++t) {
                for (std::size_t u = t + 1; u < faces.size() && !flipped; ++u) {
                    flipped = TryFlip(faces[t], faces[u]);
                }
            }
            if (!flipped) {
                return;
            }
            ++flips;
        }
    }

    const std::vector<std::array<int, 2>>& Segments() const { return segments_; }

  private:
    static std::size_t At(int i) { return static_cast<std::size_t>(i); }
    // Row-major index i·n + j. SetEdge writes both (i,j) and (j,i), so Edge answers in either
    // order.
    bool Edge(int i, int j) const { return edge_[At(i * n_ + j)]; }
    void SetEdge(int i, int j) { edge_[At(i * n_ + j)] = edge_[At(j * n_ + i)] = true; }

    // An Orient result within the area tolerance counts as 0, that is, collinear.
    int Sign(long double v) const { return v > areaTolerance_ ? 1 : v < -areaTolerance_ ? -1 : 0; }

    bool PassesThroughPoint(int i, int j) const {
        const TDelaunayPoint& a = p_[At(i)];
        const TDelaunayPoint& b = p_[At(j)];
        const double dx = b.X - a.X;
        const double dy = b.Y - a.Y;
        const double length2 = dx * dx + dy * dy;
        const double length = std::sqrt(length2);
        for (int k = 0; k < n_; ++k) {
            if (k == i || k == j) {
                continue;
            }
            const TDelaunayPoint& c = p_[At(k)];
            // `along` is the projection parameter, 0 at a and 1 at b. `off` is the perpendicular
            // distance |Orient|/length. Only points strictly between the ends block the segment.
            const double along = ((c.X - a.X) * dx + (c.Y - a.Y) * dy) / length2;
            const double off = static_cast<double>(std::abs(Orient(a, b, c))) / length;
            if (off <= lineTolerance_ && along > 0 && along < 1) {
                return true;
            }
        }
        return false;
    }

    // Whether two segments cross at a point inside both; sharing an end is no crossing.
    bool Cross(const std::array<int, 2>& s, const std::array<int, 2>& t) const {
        if (s[0] == t[0] || s[0] == t[1] || s[1] == t[0] || s[1] == t[1]) {
            return false;
        }
        const TDelaunayPoint& a = p_[At(s[0])];
        const TDelaunayPoint& b = p_[At(s[1])];
        const TDelaunayPoint& c = p_[At(t[0])];
        const TDelaunayPoint& d = p_[At(t[1])];
        // Both segments must see the other's ends on strictly opposite sides. An end within
        // tolerance of the other segment's line gives a sign of 0, so a mere touch is not a
        // crossing.
        return Sign(Orient(a, b, c)) * Sign(Orient(a, b, d)) < 0 &&
               Sign(Orient(c, d, a)) * Sign(Orient(c, d, b)) < 0;
    }

    // A point counts as enclosed only when it lies strictly inside all three edges beyond the
    // tolerance; a point on an edge does not count.
    bool Encloses(const std::array<int, 3>& face) const {
        for (int m = 0; m < n_; ++m) {
            if (m == face[0] || m == face[1] || m == face[2]) {
                continue;
            }
            const TDelaunayPoint& q = p_[At(m)];
            if (Sign(Orient(p_[At(face[0])], p_[At(face[1])], q)) > 0 &&
                Sign(Orient(p_[At(face[1])], p_[At(face[2])], q)) > 0 &&
                Sign(Orient(p_[At(face[2])], p_[At(face[0])], q)) > 0) {
                return true;
            }
        }
        return false;
    }

    // Looks for the edge ab that t = (a,b,p) shares with u = (b,a,q). When q lies in the
    // circumcircle of abp beyond tolerance and the quadrilateral is convex, ab is replaced by pq.
    bool TryFlip(std::array<int, 3>& t, std::array<int, 3>& u) const {
        for (int e = 0; e < 3; ++e) {
            const int a = t[At(e)];
            const int b = t[At((e + 1) % 3)];
            const int p = t[At((e + 2) % 3)];
            for (int f = 0; f < 3; ++f) {
                // Counter-clockwise both, so the shared edge runs the other way in u.
                if (u[At(f)] != b || u[At((f + 1) % 3)] != a) {
                    continue;
                }
                const int q = u[At((f + 2) % 3)];
                // Two distinct triangles share at most one edge, so returning here ends the search
                // for this pair.
                if (InCircle(p_[At(a)], p_[At(b)], p_[At(p)], p_[At(q)]) <= circleTolerance_) {
                    return false;
                }
                // Only a convex quadrilateral can be flipped.
                if (Sign(Orient(p_[At(a)], p_[At(q)], p_[At(p)])) <= 0 ||
                    Sign(Orient(p_[At(b)], p_[At(p)], p_[At(q)])) <= 0) {
                    return false;
                }
                // The new diagonal pq replaces ab, and the corner order keeps both new triangles
                // counter-clockwise.
                t = {a, q, p};
                u = {b, p, q};
                return true;
            }
        }
        return false;
    }

    const std::vector<TDelaunayPoint>& p_;
    int n_;
    double lineTolerance_;
    long double areaTolerance_;
    long double circleTolerance_;
    std::vector<bool> edge_;
    std::vector<std::array<int, 2>> segments_;
};

}  // namespace

TLinearInterpolant::TLinearInterpolant(std::span<const TDelaunayPoint> points) {
    double extent = 1;
    points_ = MergedPoints(points, extent);
    // With no point, Value returns nullopt. With a single point there are no triangles or outline
    // edges, and OnHull falls back to that point's value.
    if (points_.size() < 2) {
        return;
    }
    TBuilder builder(points_, extent);
    builder.Greedy();
    triangles_ = builder.Faces();
    builder.MakeDelaunay(triangles_);

    // No face means every point lies on a line within tolerance. The greedy segments then form a
    // chain along it, and OnHull interpolates along that chain.
    if (triangles_.empty()) {
        hull_ = builder.Segments();
    } else {
        // An edge of one triangle only lies on the outline.
        std::vector<std::array<int, 2>> edges;
        for (const auto& t : triangles_) {
            for (std::size_t e = 0; e < 3; ++e) {
                edges.push_back({std::min(t[e], t[(e + 1) % 3]), std::max(t[e], t[(e + 1) % 3])});
            }
        }
        // Each edge is written as (min, max) and sorted, so that copies of an edge sit together
        // and the length of each run counts how many triangles use it.
        std::sort(edges.begin(), edges.end());
        for (std::size_t i = 0; i < edges.size();) {
            std::size_t j = i;
            while (j < edges.size() && edges[j] == edges[i]) {
                ++j;
            }
            if (j - i == 1) {
                hull_.push_back(edges[i]);
            }
            i = j;
        }
    }

    for (const auto& t : triangles_) {
        TPlane plane;
        // This is twice the signed area, positive because faces are counter-clockwise, and it
        // divides every coefficient.
        const double area = static_cast<double>(Orient(points_[static_cast<std::size_t>(t[0])],
                                                       points_[static_cast<std::size_t>(t[1])],
                                                       points_[static_cast<std::size_t>(t[2])]));
        for (std::size_t i = 0; i < 3; ++i) {
            const TDelaunayPoint& a = points_[static_cast<std::size_t>(t[(i + 1) % 3])];
            const TDelaunayPoint& b = points_[static_cast<std::size_t>(t[(i + 2) % 3])];
            // The signed area of (a, b, q) over the triangle's: 1 at corner i, 0 along ab.
            plane.Ex[i] = -(b.Y - a.Y) / area;
            plane.Ey[i] = (b.X - a.X) / area;
            plane.E0[i] = ((b.Y - a.Y) * a.X - (b.X - a.X) * a.Y) / area;
            plane.Corner[i] = points_[static_cast<std::size_t>(t[i])].Value;
        }
        planes_.push_back(plane);
    }
}

// Returns the blend from the first triangle whose three weights all reach −InsideTolerance; the
// weights sum to 1. A point on a shared edge takes the first such triangle in list order.
std::optional<double> TLinearInterpolant::InTriangles(double x, double y) const {
    for (const TPlane& plane : planes_) {
        std::array<double, 3> weight{};
        bool inside = true;
        // Stops at the first weight below the slack; the weights left unset in that case are never
        // read.
        for (std::size_t i = 0; i < 3 && inside; ++i) {
            weight[i] = plane.E0[i] + plane.Ex[i] * x + plane.Ey[i] * y;
            inside = weight[i] >= -InsideTolerance;
        }
        if (inside) {
            return weight[0] * plane.Corner[0] + weight[1] * plane.Corner[1] +
                   weight[2] * plane.Corner[2];
        }
    }
    return std::nullopt;
}

// Projects the query onto each outline edge, clamps the projection to the edge, and keeps the
// nearest one, with the first edge winning a tie. The value runs linearly along that edge: for the
// edge (0,0)=10 to (2,0)=30 and the query (1,5), `along` is 0.5 and the value is 20.
double TLinearInterpolant::OnHull(double x, double y) const {
    double best = 0;
    double bestDistance = 0;
    bool found = false;
    for (const auto& edge : hull_) {
        const TDelaunayPoint& a = points_[static_cast<std::size_t>(edge[0])];
        const TDelaunayPoint& b = points_[static_cast<std::size_t>(edge[1])];
        const double dx = b.X - a.X;
        const double dy = b.Y - a.Y;
        const double along =
            std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        const double fx = a.X + along * dx - x;
        const double fy = a.Y + along * dy - y;
        const double distance = fx * fx + fy * fy;
        if (!found || distance < bestDistance) {
            found = true;
            bestDistance = distance;
            best = a.Value + along * (b.Value - a.Value);
        }
    }
    return found ? best : points_.front().Value;
}

std::optional<double> TLinearInterpolant::Value(double x, double y) const {
    // An empty set or a non-finite query gives nullopt.
    if (points_.empty() || !std::isfinite(x) || !std::isfinite(y)) {
        return std::nullopt;
    }
    if (const std::optional<double> inside = InTriangles(x, y)) {
        return inside;
    }
    return OnHull(x, y);
}

}  // namespace numeric
