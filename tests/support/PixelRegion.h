#pragma once

#include <array>
#include <cstdlib>

// Whether every pixel of the rectangle is within the tolerance of the colour
// (RGB), each pixel read through pixelAt(x, y) as red, green, blue first.
template <typename PixelAt>
bool pixelRegionIs(const PixelAt& pixelAt, int x, int y, int w, int h, std::array<int, 3> rgb, int tolerance) {
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) {
            const auto p = pixelAt(column, row);
            for (int c = 0; c < 3; ++c)
                if (std::abs(p[c] - rgb[c]) > tolerance) return false;
        }
    return true;
}
