#pragma once

// Helpers for tests that draw: building pictures, counting and masking colours, and describing
// how two pictures differ.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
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

// "" when equal; else the number of differing pixels, the largest and the total difference (the
// sum of absolute differences of the red, green and blue channels) and the first differing pixel.
inline std::string Difference(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return "sizes differ: " + std::to_string(a.Width()) + " x " + std::to_string(a.Height()) +
               " vs " + std::to_string(b.Width()) + " x " + std::to_string(b.Height());
    }
    long long count = 0;
    long long total = 0;
    int largest = 0;
    std::ostringstream first;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const std::uint32_t pa = a.ScanLine(y)[x];
            const std::uint32_t pb = b.ScanLine(y)[x];
            if (pa == pb) {
                continue;
            }
            for (const int shift : {0, 8, 16}) {
                const int d = std::abs(static_cast<int>((pa >> shift) & 0xFF) -
                                       static_cast<int>((pb >> shift) & 0xFF));
                total += d;
                largest = std::max(largest, d);
            }
            if (count++ == 0) {
                first << "first at (" << x << ", " << y << "): " << std::hex << std::setfill('0')
                      << "0x" << std::setw(6) << pa << " vs 0x" << std::setw(6) << pb;
            }
        }
    }
    if (count == 0) {
        return "";
    }
    return std::to_string(count) + " pixels differ; largest channel difference " +
           std::to_string(largest) + ", total " + std::to_string(total) + "; " + first.str();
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
