/*
 * Chooses the grid spacing for the visible span and lists the samples that get a line; a step of 0
 * samples leaves at most the line at index 0.
 */
#include "view/TimeGrid.h"

namespace mrv {

TimeGridStep ComputeTimeGridStep(TimeValue samplingTime, uint32_t visibleCount) {
    TimeGridStep result;
    if (visibleCount == 0 || samplingTime <= 0) {
        return result;
    }
    const TimeValue span = samplingTime * static_cast<TimeValue>(visibleCount);
    const TimeValue divisions = visibleCount < 5 ? visibleCount : 5;
    TimeValue rough = span / divisions;
    // Reduces rough to its leading digit: 1000 samples of 100 ns give 20000, so digit 2 and 4
    // decades, a step of 200 samples.
    int decades = 0;
    while (rough >= 10) {
        rough /= 10;
        ++decades;
    }
    static constexpr TimeValue kLeadingDigitToStep[10] = {0, 1, 2, 2, 5, 5, 5, 5, 10, 10};
    TimeValue step = kLeadingDigitToStep[rough];
    for (int i = 0; i < decades; ++i) {
        step *= 10;
    }
    result.stepTime = step;
    result.stepSamples = static_cast<uint32_t>(step / samplingTime);
    return result;
}

std::vector<uint32_t> TimeGridIndices(const ViewWindow& window, uint32_t stepSamples) {
    std::vector<uint32_t> indices;
    if (window.first == 0) {
        indices.push_back(0);
    }
    if (stepSamples == 0) {
        return indices;
    }
    // 64 bits keep the sum from wrapping. The + 1 below skips a multiple at the window's start, so
    // 0 is not listed twice.
    const uint64_t end = uint64_t{window.first} + window.count;
    for (uint64_t m = (uint64_t{window.first} / stepSamples + 1) * stepSamples; m < end;
         m += stepSamples) {
        indices.push_back(static_cast<uint32_t>(m));
    }
    return indices;
}

} // namespace mrv
