#pragma once
#include "draw/Canvas.h"

#include <cstdint>
#include <cstdlib>

namespace mrv {

// The pixels of a horizontal or vertical line from (x1, y1) up to but not
// including (x2, y2), as one rectangle: straight lines (envelope columns,
// grid) are filled as runs instead of stepped through. Empty for a line of
// no length.
constexpr Rect StraightLineRun(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 == x2 && y1 == y2) {
        return {};
    }
    if (x1 == x2) {
        return y1 < y2 ? Rect{x1, y1, x1, y2 - 1} : Rect{x1, y2 + 1, x1, y1};
    }
    return x1 < x2 ? Rect{x1, y1, x2 - 1, y1} : Rect{x2 + 1, y1, x1, y1};
}

// Calls plot(x, y) for every pixel of the 1-pixel line from (x1, y1) up to
// but not including (x2, y2). Every canvas rasterises with this so that
// slanted lines come out the same on all of them.
template <typename Plot>
void ForEachLinePixel(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Plot&& plot) {
    // 64-bit steps: the error terms would overflow for far-off end points.
    const int64_t dx = std::llabs(int64_t(x2) - x1);
    const int64_t dy = -std::llabs(int64_t(y2) - y1);
    const int32_t sx = x1 < x2 ? 1 : -1;
    const int32_t sy = y1 < y2 ? 1 : -1;
    int64_t err = dx + dy;
    int64_t x = x1;
    int64_t y = y1;
    while (x != x2 || y != y2) {
        plot(static_cast<int32_t>(x), static_cast<int32_t>(y));
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace mrv
