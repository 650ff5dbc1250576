#pragma once

// Points and rectangles in whole pixels. Pixel (x, y) covers the unit square whose top-left
// corner is (x, y); y grows downwards. A TRect includes its Left and Top edges and excludes its
// Right and Bottom edges, so its width is Right - Left and an empty rectangle has Right <= Left
// or Bottom <= Top.

namespace platform {

struct TPoint {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace platform
