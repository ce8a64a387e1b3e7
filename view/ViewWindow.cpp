/*
 * Converts between sample indices and plot columns for a given window, and tells which columns
 * count as in view. Both conversions scale linearly and round to nearest, so with several samples
 * per column a round trip may return a neighbouring sample.
 */
#include "view/ViewWindow.h"

namespace mrv {

int32_t IndexToX(const Rect& plotArea, const ViewWindow& window, uint64_t index) {
    const uint64_t first = window.first;
    const uint64_t end = first + window.count;
    const int32_t offPlot = plotArea.right + 2;
    // An index left of the window would otherwise scale a wrapped-around
    // difference past the range of a column number.
    if (index > end || index < first) {
        return offPlot;
    }
    if (window.count == 0) {
        return plotArea.left;
    }
    // 400 samples from 100 on 1000 columns give 2.5 columns per sample, so index 300 lies 500
    // columns from the left.
    const double columnsPerSample = static_cast<double>(plotArea.Width()) / window.count;
    return plotArea.left + static_cast<int32_t>(columnsPerSample * (index - first) + 0.5);
}

uint32_t XToIndex(const Rect& plotArea, const ViewWindow& window, int32_t x) {
    if (x > plotArea.right) {
        return window.first + window.count;
    }
    if (x < plotArea.left) {
        return window.first;
    }
    const double samplesPerColumn = static_cast<double>(window.count) / plotArea.Width();
    // The inverse of the example above: column 500 at 0.4 samples per column gives offset 200,
    // hence index 300.
    const auto offset = static_cast<int64_t>(samplesPerColumn * (x - plotArea.left) + 0.5);
    return window.first + static_cast<uint32_t>(offset);
}

bool IsVisibleX(const Rect& plotArea, const ViewWindow& window, uint32_t sampleCount, int32_t x) {
    const bool atStart = window.first == 0;
    // Added in 64 bits so that a large window cannot wrap and miss the end.
    const bool atEnd = uint64_t{window.first} + window.count == sampleCount;
    const bool leftOk = atStart ? x >= plotArea.left : x > plotArea.left;
    const bool rightOk = atEnd ? x <= plotArea.right + 1 : x <= plotArea.right;
    return leftOk && rightOk;
}

} // namespace mrv
