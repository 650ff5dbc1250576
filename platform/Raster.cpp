/*
 * Builds per-row pixel spans for lines, polygons and ellipses, clipped to the bitmap size each
 * SpanList carries, and writes them into a 32-bit pixel buffer. Shapes add spans through AddRow
 * and AddRect, which do all the clipping. Normalize sorts and merges a list, Subtract removes one
 * normalized list from another, and Apply or ApplyRect then copies or inverts the covered pixels.
 * Lines widen each thin pixel to a pen square sized by ReachOf; diagonal lines collect one extent
 * per row in RowExtents before emitting spans.
 */
#include "platform/Raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::raster {

namespace {

// 2 * first * nMinor can exceed long long when the endpoints are far apart.
__extension__ using Int128 = __int128;

// How far a pen square reaches before and after the pixel it widens.
struct PenReach {
    long long before;
    long long after;
};

PenReach ReachOf(int penWidth) {
    // Width is clamped to 1..kMaxPenWidth, with the extra pixel placed before: width 4 reaches 2
    // before and 1 after, width 3 reaches 1 and 1, and width 1 covers only the pixel.
    const long long w = std::clamp(penWidth, 1, kMaxPenWidth);
    return {w / 2, w - 1 - w / 2};
}

// Per-row x extent of what one line segment covers, for the rows [first, first + size).
class RowExtents {
  public:
    // Each row starts as the empty extent (max, min), which the first Cover replaces. When last <
    // first, no rows are tracked.
    RowExtents(long long first, long long last) : first_(first) {
        if (last >= first) {
            rows_.assign(
                static_cast<std::size_t>(last - first + 1),
                {std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()});
        }
    }

    // Pixels x0 <= x < x1 on the rows top..bottom (inclusive), clipped to the tracked rows.
    void Cover(long long top, long long bottom, long long x0, long long x1) {
        const long long last = first_ + static_cast<long long>(rows_.size()) - 1;
        // Rows outside the tracked range are dropped. Each row keeps only its leftmost start and
        // rightmost end, so all coverage on a row becomes one span.
        for (long long y = std::max(top, first_); y <= std::min(bottom, last); ++y) {
            auto& row = rows_[static_cast<std::size_t>(y - first_)];
            row.first = std::min(row.first, x0);
            row.second = std::max(row.second, x1);
        }
    }

    void EmitTo(SpanList& out) const {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].first < rows_[i].second) {
                out.AddRow(first_ + static_cast<long long>(i), rows_[i].first, rows_[i].second);
            }
        }
    }

  private:
    long long first_;
    std::vector<std::pair<long long, long long>> rows_;
};

}  // namespace

void SpanList::AddRow(long long y, long long x0, long long x1) {
    // y is limited to 0..height-1 and x to 0..width, so every stored span fits the bitmap and the
    // int casts cannot overflow.
    if (y < 0 || y >= height_) {
        return;
    }
    x0 = std::max(x0, 0LL);
    x1 = std::min(x1, static_cast<long long>(width_));
    if (x0 < x1) {
        spans_.push_back({static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1)});
    }
}

void SpanList::AddRect(long long left, long long top, long long right, long long bottom) {
    // Only the rows are cut here; AddRow clips each row's x.
    top = std::max(top, 0LL);
    bottom = std::min(bottom, static_cast<long long>(height_));
    for (long long y = top; y < bottom; ++y) {
        AddRow(y, left, right);
    }
}

void SpanList::Normalize() {
    if (spans_.size() < 2) {
        return;
    }
    const auto inOrder = [](const Span& a, const Span& b) {
        return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
    };
    // Lines and shapes emit their spans row by row, already in order.
    if (!std::is_sorted(spans_.begin(), spans_.end(), inOrder)) {
        std::sort(spans_.begin(), spans_.end(), inOrder);
    }
    // Merges in place: kept indexes the last output span. That span absorbs any later span on the
    // same row that starts at or before its end, so [2,5) and [5,8) become [2,8).
    std::size_t kept = 0;
    for (std::size_t i = 1; i < spans_.size(); ++i) {
        Span& last = spans_[kept];
        const Span& s = spans_[i];
        if (s.y == last.y && s.x0 <= last.x1) {
            last.x1 = std::max(last.x1, s.x1);
        } else {
            spans_[++kept] = s;
        }
    }
    spans_.resize(kept + 1);
}

void SpanList::Subtract(const SpanList& other) {
    std::vector<Span> result;
    result.reserve(spans_.size());
    // Both lists are sorted and disjoint per row, so cut only moves forward. It skips spans of
    // other on earlier rows, or ending at or before s.x0, which cannot touch s or any later span.
    auto cut = other.spans_.begin();
    for (const Span& s : spans_) {
        while (cut != other.spans_.end() && (cut->y < s.y || (cut->y == s.y && cut->x1 <= s.x0))) {
            ++cut;
        }
        int x = s.x0;
        // c walks on from cut without moving it, because a span that overlaps the right end of s
        // may overlap the next span too. Example: s = [0,10) minus [2,4) and [6,8) leaves [0,2),
        // [4,6) and [8,10).
        for (auto c = cut; c != other.spans_.end() && c->y == s.y && c->x0 < s.x1; ++c) {
            if (c->x0 > x) {
                result.push_back({s.y, x, c->x0});
            }
            x = std::max(x, c->x1);
        }
        if (x < s.x1) {
            result.push_back({s.y, x, s.x1});
        }
    }
    spans_ = std::move(result);
}

TRect SpanList::Bounds() const {
    if (spans_.empty()) {
        return {};
    }
    // Starts inverted at the bitmap size, which holds every clipped span, so the first span sets
    // each edge.
    TRect r{width_, height_, 0, 0};
    for (const Span& s : spans_) {
        r.Left = std::min(r.Left, s.x0);
        r.Right = std::max(r.Right, s.x1);
        r.Top = std::min(r.Top, s.y);
        r.Bottom = std::max(r.Bottom, s.y + 1);
    }
    return r;
}

namespace {

// The rectangle (right and bottom exclusive) a horizontal or vertical line covers: its thin
// pixels run from a to the one before b, each widened to the pen's square.
struct StraightExtent {
    long long left;
    long long top;
    long long right;
    long long bottom;
};

StraightExtent StraightExtentOf(TPoint a, TPoint b, PenReach reach) {
    const long long dx = static_cast<long long>(b.X) - a.X;
    const long long dy = static_cast<long long>(b.Y) - a.Y;
    // b is left out: a rightward line covers a.X through b.X - 1 and a leftward one b.X + 1
    // through a.X, and y works the same way. Example: a = (2,5), b = (6,5) and pen 3 give left 1,
    // right 7, top 4, bottom 7.
    const long long x0 = dx < 0 ? static_cast<long long>(b.X) + 1 : a.X;
    const long long x1 = dx > 0 ? static_cast<long long>(b.X) - 1 : a.X;
    const long long y0 = dy < 0 ? static_cast<long long>(b.Y) + 1 : a.Y;
    const long long y1 = dy > 0 ? static_cast<long long>(b.Y) - 1 : a.Y;
    return {x0 - reach.before, y0 - reach.before, x1 + reach.after + 1, y1 + reach.after + 1};
}

}  // namespace

std::optional<TRect> StraightLineRect(TPoint a, TPoint b, int penWidth, int width, int height) {
    if (a.X != b.X && a.Y != b.Y) {
        return std::nullopt;
    }
    // A zero-length line is reported as an empty rectangle, not as nullopt.
    if (a == b) {
        return TRect{};
    }
    const StraightExtent e = StraightExtentOf(a, b, ReachOf(penWidth));
    const auto clip = [](long long v, int size) {
        return static_cast<int>(std::clamp<long long>(v, 0, size));
    };
    return TRect{clip(e.left, width), clip(e.top, height), clip(e.right, width),
                 clip(e.bottom, height)};
}

void AddLine(SpanList& out, TPoint a, TPoint b, int penWidth) {
    const long long dx = static_cast<long long>(b.X) - a.X;
    const long long dy = static_cast<long long>(b.Y) - a.Y;
    if (dx == 0 && dy == 0) {
        return;
    }
    const PenReach reach = ReachOf(penWidth);
    if (dx == 0 || dy == 0) {
        const StraightExtent e = StraightExtentOf(a, b, reach);
        out.AddRect(e.left, e.top, e.right, e.bottom);
        return;
    }
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    // Step i (0 <= i < n) moves i along the major axis and round(i * nMinor / n) along the
    // minor one, halves away from the start.
    const long long majorStart = xMajor ? a.X : a.Y;
    const long long minorStart = xMajor ? a.Y : a.X;
    const long long majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const long long minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long n = std::llabs(xMajor ? dx : dy);
    const long long nMinor = std::llabs(xMajor ? dy : dx);

    // Only steps whose widened pixel can reach the bitmap along the major axis matter.
    const long long majorLimit = xMajor ? out.Width() : out.Height();
    // A step at major coordinate m covers m - before through m + after, so it reaches the bitmap
    // only for m in [-after, limit - 1 + before]. Solving m = majorStart + majorStep * i gives
    // first..last, which is cut to 0..n - 1 because b is left out.
    const long long lowest = -reach.after;
    const long long highest = majorLimit - 1 + reach.before;
    long long first = majorStep > 0 ? lowest - majorStart : majorStart - highest;
    long long last = majorStep > 0 ? highest - majorStart : majorStart - lowest;
    first = std::max(first, 0LL);
    last = std::min(last, n - 1);
    if (first > last) {
        return;
    }

    const long long ys[] = {a.Y, b.Y};
    RowExtents rows(std::max(std::min(ys[0], ys[1]) - reach.before, 0LL),
                    std::min(std::max(ys[0], ys[1]) + reach.after, out.Height() - 1LL));

    // Starts at step first without walking there. minorOffset = floor((2 * first * nMinor + n) /
    // 2n) is first * nMinor / n rounded with halves up, and remainder holds the fraction in units
    // of 1 / 2n.
    const Int128 twiceN = static_cast<Int128>(2) * n;
    const Int128 numerator = static_cast<Int128>(2) * first * nMinor + n;
    long long minorOffset = static_cast<long long>(numerator / twiceN);
    long long remainder = static_cast<long long>(numerator % twiceN);
    const long long twiceMinor = 2 * nMinor;
    const long long twiceMajor = 2 * n;
    for (long long i = first; i <= last; ++i) {
        const long long major = majorStart + majorStep * i;
        const long long minor = minorStart + minorStep * minorOffset;
        const long long x = xMajor ? major : minor;
        const long long y = xMajor ? minor : major;
        rows.Cover(y - reach.before, y + reach.after, x - reach.before, x + reach.after + 1);
        // Each step adds nMinor / n to the fraction, and since nMinor <= n one carry suffices.
        // Example: n = 5 and nMinor = 2 give remainders 5, 9, 3, 7, 1 and offsets 0, 0, 1, 1, 2,
        // which are 0, 0.4, 0.8, 1.2 and 1.6 rounded.
        remainder += twiceMinor;
        if (remainder >= twiceMajor) {
            remainder -= twiceMajor;
            ++minorOffset;
        }
    }
    rows.EmitTo(out);
}

void AddPolygonInterior(SpanList& out, std::span<const TPoint> points) {
    if (points.size() < 3) {
        return;
    }
    long long minY = std::numeric_limits<long long>::max();
    long long maxY = std::numeric_limits<long long>::min();
    for (const TPoint& p : points) {
        minY = std::min<long long>(minY, p.Y);
        maxY = std::max<long long>(maxY, p.Y);
    }
    // Only rows whose centre y + 0.5 lies between the lowest and highest vertex can cross an edge.
    const long long top = std::max(minY, 0LL);
    const long long bottom = std::min(maxY, static_cast<long long>(out.Height()));
    std::vector<double> crossings;
    for (long long y = top; y < bottom; ++y) {
        const double centre = static_cast<double>(y) + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TPoint& p = points[i];
            const TPoint& q = points[(i + 1) % points.size()];
            const double py = p.Y;
            const double qy = q.Y;
            // Vertices have integer y and the centre never does, so no vertex counts twice and
            // horizontal edges never count. This keeps the number of crossings even.
            if ((py < centre) != (qy < centre)) {
                const double px = p.X;
                const double qx = q.X;
                crossings.push_back(px + (centre - py) * (qx - px) / (qy - py));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixels whose centres x + 0.5 fall in [left, right).
            const double from = std::ceil(crossings[i] - 0.5);
            // Example: crossings 1.2 and 4.7 give from = ceil(0.7) = 1 and to = ceil(4.2) = 5,
            // which is pixels 1 to 4.
            const double to = std::ceil(crossings[i + 1] - 0.5);
            // Clamping to -1..width + 1 keeps far-off crossings in range of the long long cast;
            // AddRow then cuts to the bitmap.
            out.AddRow(y, static_cast<long long>(std::max(from, -1.0)),
                       static_cast<long long>(std::min(to, out.Width() + 1.0)));
        }
    }
}

namespace {

// Pixels of row y whose centres lie inside the ellipse, as [first, second); empty when none.
std::pair<long long, long long> EllipseRow(const TRect& r, long long y) {
    const double cx = (static_cast<double>(r.Left) + r.Right) / 2.0;
    const double cy = (static_cast<double>(r.Top) + r.Bottom) / 2.0;
    const double rx = (static_cast<double>(r.Right) - r.Left) / 2.0;
    const double ry = (static_cast<double>(r.Bottom) - r.Top) / 2.0;
    const double dy = (static_cast<double>(y) + 0.5 - cy) / ry;
    if (dy <= -1.0 || dy >= 1.0) {
        return {0, 0};
    }
    const double half = rx * std::sqrt(1.0 - dy * dy);
    // Example: rectangle 0,0,4,4 has cx = 2 and radius 2. Row 0 has dy = -0.75 and half about
    // 1.32, giving pixels 1 and 2; row 1 gives pixels 0 to 3.
    const long long from = static_cast<long long>(std::ceil(cx - half - 0.5));
    const long long to = static_cast<long long>(std::floor(cx + half - 0.5)) + 1;
    return {from, std::max(from, to)};
}

}  // namespace

void AddEllipse(SpanList& interior, SpanList& outline, const TRect& r, int penWidth) {
    if (r.IsEmpty()) {
        return;
    }
    const PenReach reach = ReachOf(penWidth);
    // Rows farther outside than the pen reaches cannot touch the bitmap, and a row is kept to
    // spare at each end.
    const long long first = std::max<long long>(r.Top, -reach.after - 1);
    const long long last = std::min<long long>(r.Bottom - 1LL, interior.Height() + reach.before);
    for (long long y = first; y <= last; ++y) {
        const auto row = EllipseRow(r, y);
        if (row.first >= row.second) {
            continue;
        }
        // A neighbour row outside the ellipse comes back empty, which makes every pixel of this
        // row an edge.
        const auto above = EllipseRow(r, y - 1);
        const auto below = EllipseRow(r, y + 1);
        // Pixels with all four neighbours inside: not on the edge of the row, and inside both
        // neighbouring rows.
        const long long innerFrom = std::max({row.first + 1, above.first, below.first});
        const long long innerTo = std::min({row.second - 1, above.second, below.second});
        // Widens edge pixels x0..x1 - 1 of row y to the pen square; AddRect clips the result.
        auto edge = [&](long long x0, long long x1) {
            if (x0 < x1) {
                outline.AddRect(x0 - reach.before, y - reach.before, x1 + reach.after,
                                y + reach.after + 1);
            }
        };
        const bool neighboursInside = above.first < above.second && below.first < below.second;
        // The interior gets only the inner pixels, and both ends of the row go to the outline.
        // With no inner pixels, the whole row is outline.
        if (neighboursInside && innerFrom < innerTo) {
            interior.AddRow(y, innerFrom, innerTo);
            edge(row.first, innerFrom);
            edge(innerTo, row.second);
        } else {
            edge(row.first, row.second);
        }
    }
}

void ApplyRect(const TRect& rect, std::uint32_t* pixels, int width, std::uint32_t color, Mix mix) {
    // For NotXor, pixel ^ ~color on 24 bits equals ~(pixel ^ color): colour 0x0000FF over pixel
    // 0x0000FF gives 0xFFFFFF. Both modes leave the top byte of each written pixel zero.
    color &= 0xFFFFFFu;
    const std::uint32_t toggle = ~color & 0xFFFFFFu;
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        // Nothing here clips rect; the caller keeps it inside the bitmap.
        std::uint32_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        if (mix == Mix::Copy) {
            std::fill(row + rect.Left, row + rect.Right, color);
        } else {
            for (int x = rect.Left; x < rect.Right; ++x) {
                row[x] = (row[x] ^ toggle) & 0xFFFFFFu;
            }
        }
    }
}

void Apply(const SpanList& spans, std::uint32_t* pixels, std::uint32_t color, Mix mix) {
    // Spans from AddRow are already clipped to the list's size, so they index the buffer directly.
    const std::size_t stride = static_cast<std::size_t>(spans.Width());
    color &= 0xFFFFFFu;
    const std::uint32_t toggle = ~color & 0xFFFFFFu;
    for (const Span& s : spans.Spans()) {
        std::uint32_t* row = pixels + static_cast<std::size_t>(s.y) * stride;
        if (mix == Mix::Copy) {
            std::fill(row + s.x0, row + s.x1, color);
        } else {
            for (int x = s.x0; x < s.x1; ++x) {
                row[x] = (row[x] ^ toggle) & 0xFFFFFFu;
            }
        }
    }
}

}  // namespace platform::raster
