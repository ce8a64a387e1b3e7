/*
 * Turns a mouse segment in pixels into sample values in volts. Columns map to sample indexes by
 * the span's samples per pixel, and rows map linearly to +11 V at the top and -11 V at the bottom.
 * The work buffer is written in place, clipped to the span.
 */
#include "dialogs/ModifyStroke.h"

#include <algorithm>

namespace mrv {

namespace {
constexpr int32_t kReach = 16;
constexpr double kVoltsAcross = 22.0; // -11 V .. +11 V over the rectangle's height
} // namespace

bool StrokeArea::Contains(int32_t x, int32_t y) const {
    return x >= inner.left - kReach && x <= inner.right + kReach + 1 && y >= inner.top - kReach &&
           y <= inner.bottom + kReach;
}

bool StrokeArea::CanDraw() const {
    return n > 0 && inner.Width() > 0 && inner.bottom > inner.top;
}

int32_t StrokeArea::Margin() const {
    if (!CanDraw()) {
        return 0;
    }
    // At most 2 * 262144 + 2, so the conversion is defined.
    return static_cast<int32_t>(2.0 * inner.Width() / static_cast<double>(n) + 2.0) + 1;
}

void DrawStroke(const StrokeArea& area, double* work, int32_t x1, int32_t y1, int32_t x2,
                int32_t y2) {
    if (!area.CanDraw() || work == nullptr) {
        return;
    }
    const Rect& r = area.inner;
    const double samplesPerPixel = static_cast<double>(area.n) / r.Width();
    // The points lie within 17 pixels of the rectangle, so both indexes stay
    // far inside the 64-bit range.
    const int64_t i1 = static_cast<int64_t>(samplesPerPixel * (x1 - r.left) + 0.5);
    const int64_t i2 = static_cast<int64_t>(samplesPerPixel * (x2 - r.left) + 0.5);
    // Both ends count: at 2 samples per pixel, columns 10 to 13 give indexes 20 to 26, so k = 7.
    const int64_t k = i2 - i1 + 1;
    if (k <= 0) {
        return;
    }
    const double rowsPerVolt = (r.bottom - r.top) / kVoltsAcross;
    const double level1 = 11.0 - (y1 - r.top) / rowsPerVolt;
    const double level2 = 11.0 - (y2 - r.top) / rowsPerVolt;
    const double step = (level2 - level1) / static_cast<double>(k);
    // Clipping moves only the bounds of j, which still counts from i1, so the visible part keeps
    // the line's slope. With i1 = -4 the first write is j = 4, at work[0].
    const int64_t first = std::max<int64_t>(0, -i1);
    const int64_t end = std::min<int64_t>(k, static_cast<int64_t>(area.n) - i1);
    for (int64_t j = first; j < end; ++j) {
        work[i1 + j] = level1 + step * static_cast<double>(j);
    }
}

} // namespace mrv
