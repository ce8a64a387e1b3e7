#include "draw/SpanEnvelope.h"

#include "draw/VoltageScale.h"

#include <algorithm>
#include <cmath>

namespace mrv {

void SpanEnvelope::Clear() {
    columns_ = 0;
    area_ = Rect{};
}

void SpanEnvelope::Compute(const double* samples, uint32_t n, const Rect& area) {
    area_ = area;
    if (samples == nullptr || n == 0 || area.IsEmpty()) {
        columns_ = 0;
        return;
    }
    const int32_t w = area.Width();
    const std::size_t count = static_cast<std::size_t>(w);
    // resize() keeps the capacity, so a redraw at the same width allocates nothing.
    last_.resize(count);
    smallest_.resize(count);
    largest_.resize(count);
    flag_.resize(count);
    columns_ = w;

    const VoltageScale scale = VoltageScale::Of(area);
    const int32_t emptySmallest = area.bottom + 1000;
    const int32_t emptyLargest = area.top - 1000;
    const int32_t zeroRow = scale.Row(0.0);
    std::fill(last_.begin(), last_.end(), zeroRow);
    std::fill(smallest_.begin(), smallest_.end(), emptySmallest);
    std::fill(largest_.begin(), largest_.end(), emptyLargest);
    std::fill(flag_.begin(), flag_.end(), kNotClipped);

    const double sx = static_cast<double>(w) / static_cast<double>(n);
    int32_t* last = last_.data();
    int32_t* smallest = smallest_.data();
    int32_t* largest = largest_.data();
    uint8_t* flag = flag_.data();
    for (uint32_t i = 0; i < n; ++i) {
        // Non-negative and below 2^32 * w / n + 1, so the conversion is defined.
        const int64_t c = static_cast<int64_t>(static_cast<double>(i) * sx + 0.5);
        if (c >= w) {
            continue;
        }
        double v = samples[i];
        uint8_t clipped = kNotClipped;
        if (std::isnan(v)) {
            // A file may hold NaN; it must not reach the integer conversion.
            v = 0.0;
        } else if (v < -kFullScaleVolts) {
            v = -kFullScaleVolts;
            clipped = kClippedBelow;
        } else if (v > kFullScaleVolts) {
            v = kFullScaleVolts;
            clipped = kClippedAbove;
        }
        if (clipped != kNotClipped) {
            flag[c] = clipped;
        }
        const int32_t y = static_cast<int32_t>(scale.yMid + v * scale.kY);
        last[c] = y;
        smallest[c] = std::min(smallest[c], y);
        largest[c] = std::max(largest[c], y);
    }

    // Join the columns: an empty column repeats its left neighbour, and every
    // column reaches back to where the previous one ended.
    for (int32_t c = 1; c < w; ++c) {
        if (smallest[c] == emptySmallest) {
            last[c] = smallest[c] = largest[c] = last[c - 1];
            flag[c] = flag[c - 1];
        }
        smallest[c] = std::min(smallest[c], last[c - 1]);
        largest[c] = std::max(largest[c], last[c - 1]);
    }
}

void SpanEnvelope::DrawColumns(Canvas& canvas, Color trace, const Color* marker, int32_t fromX,
                               int32_t toX) const {
    if (columns_ == 0) {
        return;
    }
    fromX = std::max(fromX, area_.left);
    toX = std::min(toX, area_.right);
    for (int32_t x = fromX; x <= toX; ++x) {
        const int32_t c = x - area_.left;
        canvas.Line(x, smallest_[c], x, largest_[c] + 1, trace);
        if (marker == nullptr) {
            continue;
        }
        if (flag_[c] == kClippedBelow) {
            canvas.SetPixel(x, area_.bottom, *marker);
        } else if (flag_[c] == kClippedAbove) {
            canvas.SetPixel(x, area_.top, *marker);
        }
    }
}

void SpanEnvelope::Draw(Canvas& canvas, Color trace, Color marker) const {
    DrawColumns(canvas, trace, &marker, area_.left, area_.right);
}

void SpanEnvelope::Draw(Canvas& canvas, Color trace, Color marker, int32_t fromX,
                        int32_t toX) const {
    DrawColumns(canvas, trace, &marker, fromX, toX);
}

void SpanEnvelope::DrawTrace(Canvas& canvas, Color trace) const {
    DrawColumns(canvas, trace, nullptr, area_.left, area_.right);
}

} // namespace mrv
