#pragma once
#include <cstdint>

#include "draw/Canvas.h"

namespace mrv {

// Drawing on the modification dialog's preview: the mouse sets samples of
// the copied span along straight segments. `inner` is the preview's inner
// rectangle, over which the span's n samples are spread.
struct StrokeArea {
    Rect inner{};
    uint32_t n = 0;

    // The mouse counts 16 pixels beyond the rectangle (17 on the right), so
    // that a stroke can reach the ends of the span and beyond +-11 V.
    bool Contains(int32_t x, int32_t y) const;
    // Columns repainted on either side of a stroke: an empty column shows its
    // left neighbour's last point, so a change spreads up to two samples'
    // width to the right.
    int32_t Margin() const;
    // False when the rectangle has no width or height or there are no
    // samples: nothing can be drawn (and nothing is divided by zero).
    bool CanDraw() const;
};

// Writes the samples a stroke from (x1, y1) to (x2, y2), x1 <= x2, sets into
// work[0 .. n-1]: a straight line in volts from the first point's row,
// stepping towards (not reaching) the second's; one point sets one sample.
// Values beyond +-11 V are stored as they are; indexes outside the span
// are skipped. Does nothing when the area cannot be drawn on.
void DrawStroke(const StrokeArea& area, double* work, int32_t x1, int32_t y1, int32_t x2,
                int32_t y2);

} // namespace mrv
