#pragma once

// Small helpers for the platform tests: building pictures and describing how two differ.

#include <cstdint>
#include <sstream>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace platform::testing {

inline TBitmap Filled(int width, int height, TColor color) {
    TBitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.ScanLine(y)[x] = color;
        }
    }
    return b;
}

inline int CountPixels(const TBitmap& b, TColor color) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            n += b.ScanLine(y)[x] == color ? 1 : 0;
        }
    }
    return n;
}

// "" when equal, else the number of differing pixels and the first of them.
inline std::string Difference(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return "sizes differ";
    }
    int count = 0;
    std::ostringstream first;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.ScanLine(y)[x] != b.ScanLine(y)[x]) {
                if (count++ == 0) {
                    first << " first at (" << x << ", " << y << "): " << std::hex
                          << a.ScanLine(y)[x] << " vs " << b.ScanLine(y)[x];
                }
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ;" + first.str();
}

// The picture as rows of characters: '#' for the given colour, '.' for anything else.
inline std::string Mask(const TBitmap& b, TColor color) {
    std::string s;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            s.push_back(b.ScanLine(y)[x] == color ? '#' : '.');
        }
        s.push_back('\n');
    }
    return s;
}

}  // namespace platform::testing
