#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Raster.h"
#include "platform/Recording.h"

// Span fill with an explicit stack. While it runs, a filled pixel carries a non-zero top byte,
// which no pixel of a bitmap has; that tells filled pixels from unfilled ones of the brush
// colour without a separate visited map, and the last pass writes the true colour over the
// recorded spans. Each span remembers the span it grew from, so the row it came from is only
// scanned where the new span reaches past the old one. Scans test sixteen pixels at a
// time with vector compares.

namespace platform::raster {

namespace {

constexpr std::uint32_t kVisited = 0x01000000u;

struct Fillable {
    std::uint32_t border;
    bool operator()(std::uint32_t p) const { return (p != border) & (p < kVisited); }
};

// Four pixels and four lane masks, in the compiler's portable vector types.
using Lanes = std::uint32_t __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));

// Whether any of the 16 pixels from line is fillable (Want) or not (!Want), without a branch
// per pixel.
template <bool Want>
bool AnyOf16(const std::uint32_t* line, Fillable open) {
    const Lanes border = Lanes{} + open.border;
    const Lanes visited = Lanes{} + kVisited;
    LaneMask any{};
    for (int k = 0; k < 16; k += 4) {
        Lanes p;
        std::memcpy(&p, line + k, sizeof p);
        if constexpr (Want) {
            any |= (p != border) & (p < visited);
        } else {
            any |= (p == border) | (p >= visited);
        }
    }
    std::uint64_t halves[2];
    std::memcpy(halves, &any, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// First index in [from, to) whose pixel is fillable (Want) or not (!Want); to when none.
template <bool Want>
int FindForward(const std::uint32_t* line, int from, int to, Fillable open) {
    int i = from;
    while (i + 16 <= to && !AnyOf16<Want>(line + i, open)) {
        i += 16;
    }
    while (i < to && open(line[i]) != Want) {
        ++i;
    }
    return i;
}

// The leftmost index of the fillable run that ends at start (start itself fillable).
int RunStart(const std::uint32_t* line, int start, Fillable open) {
    int i = start;
    while (i >= 16 && !AnyOf16<false>(line + i - 16, open)) {
        i -= 16;
    }
    while (i > 0 && open(line[i - 1])) {
        --i;
    }
    return i;
}

// A run of fillable pixels x <= i < runEnd on row y, as a scan found it.
struct Seed {
    int x;
    int runEnd;
    int y;
    // The row the seed was found from (y - direction) and the span there; direction 0 for the
    // first seed, which has no such row.
    int direction;
    int parentLeft;
    int parentRight;
};

}  // namespace

TRect FloodFill(std::uint32_t* pixels, int width, int height, TPoint seed, std::uint32_t border,
                std::uint32_t fill, std::vector<TPixelRun>* runs) {
    if (seed.X < 0 || seed.Y < 0 || seed.X >= width || seed.Y >= height) {
        return {};
    }
    const Fillable open{border & 0xFFFFFFu};
    const std::size_t stride = static_cast<std::size_t>(width);
    auto row = [&](int y) { return pixels + static_cast<std::size_t>(y) * stride; };
    if (!open(row(seed.Y)[seed.X])) {
        return {};
    }
    const std::uint32_t marker = kVisited | (fill & 0xFFFFFFu);

    std::vector<Span> filled;
    std::vector<Seed> seeds{{seed.X, seed.X, seed.Y, 0, 0, 0}};
    TRect changed{width, height, 0, 0};
    auto seedRuns = [&](int y, int from, int to, int direction, int left, int right) {
        const std::uint32_t* line = row(y);
        int i = FindForward<true>(line, from, to, open);
        while (i < to) {
            const int end = FindForward<false>(line, i, to, open);
            seeds.push_back({i, end, y, direction, left, right});
            i = FindForward<true>(line, end, to, open);
        }
    };
    while (!seeds.empty()) {
        const Seed s = seeds.back();
        seeds.pop_back();
        std::uint32_t* line = row(s.y);
        if (!open(line[s.x])) {
            continue;
        }
        const int left = RunStart(line, s.x, open);
        // Were any pixel of the run filled since, the whole run would be: it is contiguous.
        const int right = FindForward<false>(line, s.runEnd, width, open);
        std::fill(line + left, line + right, marker);
        filled.push_back({s.y, left, right});
        changed.Left = std::min(changed.Left, left);
        changed.Right = std::max(changed.Right, right);
        changed.Top = std::min(changed.Top, s.y);
        changed.Bottom = std::max(changed.Bottom, s.y + 1);
        for (const int direction : {-1, 1}) {
            const int y = s.y + direction;
            if (y < 0 || y >= height) {
                continue;
            }
            if (s.direction != 0 && direction == -s.direction) {
                // The parent span is filled already; look only past its ends.
                seedRuns(y, left, std::min(right, s.parentLeft), direction, left, right);
                seedRuns(y, std::max(left, s.parentRight), right, direction, left, right);
            } else {
                seedRuns(y, left, right, direction, left, right);
            }
        }
    }
    const std::uint32_t color = fill & 0xFFFFFFu;
    for (const Span& span : filled) {
        std::uint32_t* line = row(span.y);
        std::fill(line + span.x0, line + span.x1, color);
        if (runs != nullptr) {
            runs->push_back({span.y, span.x0, span.x1});
        }
    }
    return changed;
}

}  // namespace platform::raster
