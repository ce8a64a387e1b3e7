#pragma once
#include <cstdint>
#include <vector>

#include "core/TimeValue.h"
#include "view/ViewWindow.h"

namespace mrv {

// Spacing of the time grid: about five divisions of the visible span, rounded
// to 1, 2 or 5 times a power of ten nanoseconds.
struct TimeGridStep {
    TimeValue stepTime = 0;   // nanoseconds
    uint32_t stepSamples = 0; // k; 0 when a step is shorter than one sample
};

TimeGridStep ComputeTimeGridStep(TimeValue samplingTime, uint32_t visibleCount);

// Sample indices that get a grid line: 0 when the window starts there, then
// every multiple of the step strictly inside the window.
std::vector<uint32_t> TimeGridIndices(const ViewWindow& window, uint32_t stepSamples);

} // namespace mrv
