#pragma once
#include <cstdint>

#include "draw/Canvas.h"
#include "view/PlotLayout.h"
#include "view/ViewWindow.h"

namespace mrv {

// The overview strip shows the whole waveform's envelope under the plot's
// columns, with the visible window marked.

// Where the whole waveform is drawn inside the strip: the plot's columns,
// a few rows in from the strip's top and bottom. Empty without a strip.
Rect OverviewTraceArea(const PlotLayout& layout);
// The columns of area that show samples first .. first + count - 1 of n:
// at least one column, within the area.
struct OverviewColumns {
    int32_t left = 0;
    int32_t right = -1;
};
OverviewColumns OverviewWindowColumns(const Rect& area, uint32_t n, const ViewWindow& window);
// The sample shown at column x of area (x clamped to it); 0 without samples.
uint32_t OverviewIndexAt(const Rect& area, uint32_t n, int32_t x);

} // namespace mrv
