/*
 * Keeps a picture's drawing operations, folding an open stroke into the previous one when it
 * carries on from it, and turns pixel runs into outline rings for fills. TraceRuns marks the runs
 * in a padded mask, stores at each grid corner which boundary steps leave it, and then walks those
 * steps into closed rings, using up each step once. SimplifyRing reduces one such ring by cutting
 * it into two chains and keeping only corners that lie beyond a tolerance. DistanceToSegment is
 * the measure that simplification uses.
 */
#include "platform/Recording.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

// The outline is walked along pixel edges, clockwise on the screen (the pixels on the right of
// the walk). Every edge between a pixel of the region and one outside is one step; a corner
// where two steps leave (two pixels of the region touch only there) takes the right turn, which
// keeps such pixels in rings of their own.

namespace platform {

namespace {

// Each value is a bit position in a corner's mask and an index into StepX and StepY; the order is
// clockwise on the screen, so adding 1 modulo 4 turns right and adding 3 turns left.
enum Direction : std::uint8_t { Right, Down, Left, Up };
constexpr std::array<int, 4> StepX = {1, 0, -1, 0};
constexpr std::array<int, 4> StepY = {0, 1, 0, -1};

// Projects p onto the line through a and b and clamps the parameter to [0, 1] so the nearest point
// stays on the segment; a zero-length segment measures to a. Example: p (1, 1), a (0, 0), b (2, 0)
// gives t 0.5 and distance 1.
double DistanceToSegment(const TPointF& p, const TPointF& a, const TPointF& b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    double t = 0;
    if (length2 > 0) {
        t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2, 0.0, 1.0);
    }
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

}  // namespace

void TRecording::Add(TRecordedOp op) {
    auto* stroke = std::get_if<TStrokeOp>(&op);
    // get_if gives null when the last operation is not a stroke, and that alone prevents a merge.
    auto* last = ops_.empty() ? nullptr : std::get_if<TStrokeOp>(&ops_.back());
    if (stroke != nullptr && last != nullptr && !stroke->Closed && !last->Closed &&
        stroke->Color == last->Color && stroke->Width == last->Width && !stroke->Points.empty() &&
        !last->Points.empty() && stroke->Points.front() == last->Points.back()) {
        // The new stroke's first point is skipped because it equals the last stroke's end:
        // (0,0)-(5,0) followed by (5,0)-(5,5) becomes (0,0),(5,0),(5,5). The points are compared
        // by exact equality, and closed strokes are never extended.
        last->Points.insert(last->Points.end(), stroke->Points.begin() + 1, stroke->Points.end());
        return;
    }
    ops_.push_back(std::move(op));
}

std::vector<TRing> TraceRuns(std::span<const TPixelRun> runs) {
    // The bounding box counts only runs with X0 < X1, so empty or reversed runs add no pixels.
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();
    for (const TPixelRun& run : runs) {
        if (run.X0 < run.X1) {
            left = std::min(left, run.X0);
            right = std::max(right, run.X1);
            top = std::min(top, run.Y);
            bottom = std::max(bottom, run.Y + 1);
        }
    }
    // This holds only when no run had a pixel, because left is then still the int maximum.
    if (left >= right) {
        return {};
    }
    const auto width = static_cast<std::size_t>(right - left);
    const auto height = static_cast<std::size_t>(bottom - top);
    // The pixels with a ring of outside pixels around them, so that no neighbour needs a check.
    const std::size_t maskStride = width + 2;
    // at() shifts by one, so x from -1 to width and y from -1 to height stay inside the padded
    // mask.
    std::vector<std::uint8_t> inside(maskStride * (height + 2), 0);
    auto at = [&](long long x, long long y) -> std::uint8_t& {
        return inside[static_cast<std::size_t>(y + 1) * maskStride +
                      static_cast<std::size_t>(x + 1)];
    };
    for (const TPixelRun& run : runs) {
        for (int x = run.X0; x < run.X1; ++x) {
            at(x - left, run.Y - top) = 1;
        }
    }
    // For each corner of the grid, the directions of the steps that leave it.
    const std::size_t stride = width + 1;
    // One entry per grid corner, (width + 1) by (height + 1); a corner takes two bits only where
    // two pixels touch diagonally.
    std::vector<std::uint8_t> leaving(stride * (height + 1), 0);
    auto corner = [&](long long x, long long y) -> std::uint8_t& {
        return leaving[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)];
    };
    // Every side of an inside pixel that faces outside becomes one step, oriented so the pixel
    // lies on its right. Example: a lone pixel gives Right at its top-left corner, Down at its
    // top-right, Left at its bottom-right and Up at its bottom-left, which is a clockwise square.
    for (long long y = 0; y < static_cast<long long>(height); ++y) {
        for (long long x = 0; x < static_cast<long long>(width); ++x) {
            if (at(x, y) == 0) {
                continue;
            }
            if (at(x, y - 1) == 0) {
                corner(x, y) |= 1u << Right;
            }
            if (at(x + 1, y) == 0) {
                corner(x + 1, y) |= 1u << Down;
            }
            if (at(x, y + 1) == 0) {
                corner(x + 1, y + 1) |= 1u << Left;
            }
            if (at(x - 1, y) == 0) {
                corner(x, y + 1) |= 1u << Up;
            }
        }
    }

    std::vector<TRing> rings;
    for (std::size_t start = 0; start < leaving.size(); ++start) {
        // The loop repeats at the same corner because a diagonal touch leaves a second step there
        // for another ring.
        while (leaving[start] != 0) {
            TRing ring;
            auto x = static_cast<long long>(start % stride);
            auto y = static_cast<long long>(start / stride);
            int direction = std::countr_zero(static_cast<unsigned>(leaving[start]));
            const int first = direction;
            int previous = -1;
            do {
                // Clearing the bit consumes the step, so no edge is walked twice and the walk ends
                // when it reaches the start again.
                corner(x, y) &= static_cast<std::uint8_t>(~(1u << direction));
                // A point is pushed only where the direction changes, so a run of collinear steps
                // leaves just its corners.
                if (direction != previous) {
                    ring.push_back({static_cast<double>(x) + left, static_cast<double>(y) + top});
                }
                previous = direction;
                x += StepX[static_cast<std::size_t>(direction)];
                y += StepY[static_cast<std::size_t>(direction)];
                const std::uint8_t out = corner(x, y);
                // The walk tries a right turn, then straight on, then a left turn; preferring the
                // right turn at a two-step corner is what keeps diagonally touching pixels in
                // rings of their own.
                for (const int turn : {1, 0, 3}) {
                    const int next = (previous + turn) % 4;
                    if ((out & (1u << next)) != 0) {
                        direction = next;
                        break;
                    }
                }
            } while (static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) != start);
            // If the last step runs in the first step's direction, the start lies partway along an
            // edge and is not a corner, so its point is removed. Example: a lone pixel at (3, 2)
            // ends on Up after starting Right and keeps (3,2),(4,2),(4,3),(3,3).
            if (previous == first && ring.size() > 1) {
                ring.erase(ring.begin());
            }
            rings.push_back(std::move(ring));
        }
    }
    return rings;
}

TRing SimplifyRing(const TRing& ring, double tolerance) {
    const std::size_t n = ring.size();
    if (n <= 3) {
        return ring;
    }
    // The ring is split at its first corner and the corner farthest from it; each half is
    // simplified as a chain. Index n stands for corner 0 again.
    std::size_t far = 0;
    double farthest = -1;
    // Strict > keeps the earliest corner when distances tie.
    for (std::size_t i = 1; i < n; ++i) {
        const double d = std::hypot(ring[i].X - ring[0].X, ring[i].Y - ring[0].Y);
        if (d > farthest) {
            farthest = d;
            far = i;
        }
    }
    // Entry n closes the second chain back at corner 0, and the final loop stops before it so
    // corner 0 is output only once.
    std::vector<bool> keep(n + 1, false);
    keep[0] = keep[far] = keep[n] = true;
    std::vector<std::pair<std::size_t, std::size_t>> chains = {{0, far}, {far, n}};
    while (!chains.empty()) {
        const auto [from, to] = chains.back();
        chains.pop_back();
        // to % n maps index n back to corner 0; interior indices are always below n.
        const TPointF& a = ring[from % n];
        const TPointF& b = ring[to % n];
        // Starting at the tolerance means that only a corner strictly farther than it splits a
        // chain. Split stays 0 when none does, because every candidate index is above from.
        double worst = tolerance;
        std::size_t split = 0;
        for (std::size_t i = from + 1; i < to; ++i) {
            const double d = DistanceToSegment(ring[i], a, b);
            if (d > worst) {
                worst = d;
                split = i;
            }
        }
        // Example: ring (0,0),(2,0),(4,0),(4,4),(0,4) with tolerance 0.5 has far corner 3. (4,0)
        // lies 2.83 from the diagonal and is kept, (2,0) lies 0 from (0,0)-(4,0) and is dropped,
        // and (0,4) is kept, giving a four-corner square.
        if (split != 0) {
            keep[split] = true;
            chains.emplace_back(from, split);
            chains.emplace_back(split, to);
        }
    }
    TRing kept;
    for (std::size_t i = 0; i < n; ++i) {
        if (keep[i]) {
            kept.push_back(ring[i]);
        }
    }
    return kept;
}

}  // namespace platform
