#pragma once
#include <cstdint>

#include "draw/Canvas.h"

namespace mrv {

// The visible span of the waveform: samples first .. first + count - 1, with
// first + count <= the number of samples.
struct ViewWindow {
    uint32_t first = 0;
    uint32_t count = 0;
    friend constexpr bool operator==(const ViewWindow&, const ViewWindow&) = default;
};

// Column of sample index i on the plot area. Index first maps to the left
// column and first + count to one column right of the plot. Indices outside
// the window map to plotArea.right + 2, off the plot.
int32_t IndexToX(const Rect& plotArea, const ViewWindow& window, uint64_t index);

// Sample index under column x; columns left of the plot give first, columns
// right of it first + count.
uint32_t XToIndex(const Rect& plotArea, const ViewWindow& window, int32_t x);

// Whether column x shows a position of the window: the left column only at
// the start of the waveform, the column right of the plot only at its end.
bool IsVisibleX(const Rect& plotArea, const ViewWindow& window, uint32_t sampleCount, int32_t x);

} // namespace mrv
