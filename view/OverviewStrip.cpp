/*
 * Converts between sample indices and pixel columns for the strip that shows the whole waveform.
 * Products are formed in 64 bits, since a 32-bit index times a width can exceed 32 bits.
 */
#include "view/OverviewStrip.h"

#include <algorithm>

namespace mrv {

namespace {

constexpr int32_t kTraceInset = 4;

} // namespace

Rect OverviewTraceArea(const PlotLayout& layout) {
    const Rect& strip = layout.overviewStrip;
    if (strip.IsEmpty()) {
        return {};
    }
    return {layout.plotArea.left, strip.top + kTraceInset, layout.plotArea.right,
            strip.bottom - kTraceInset};
}

OverviewColumns OverviewWindowColumns(const Rect& area, uint32_t n, const ViewWindow& window) {
    if (area.IsEmpty() || n == 0) {
        return {};
    }
    const uint64_t w = static_cast<uint64_t>(area.Width());
    const uint64_t first = std::min<uint64_t>(window.first, n);
    const uint64_t end = std::min<uint64_t>(first + window.count, n);
    const auto left = static_cast<int32_t>(first * w / n);
    // The end is rounded up, then made inclusive: with w 100, n 1000, first 250 and count 255,
    // left is 25 and right is 51 - 1 = 50.
    const auto right = static_cast<int32_t>((end * w + n - 1) / n) - 1;
    return {area.left + left, area.left + std::max(right, left)};
}

uint32_t OverviewIndexAt(const Rect& area, uint32_t n, int32_t x) {
    if (area.IsEmpty() || n == 0) {
        return 0;
    }
    const auto c = static_cast<uint64_t>(std::clamp(x, area.left, area.right) - area.left);
    const uint64_t index = c * n / static_cast<uint64_t>(area.Width());
    return static_cast<uint32_t>(std::min<uint64_t>(index, n - 1));
}

} // namespace mrv
