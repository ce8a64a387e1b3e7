#pragma once
#include "core/TimeValue.h"

#include <cstdint>

namespace mrv {

struct RampParams {
    TimeValue editStart = 0; // where the span goes; not read by the generator
    TimeValue period = 0;    // length of the span
    double v0 = 0.0;         // initial value, V
    double v1 = 0.0;         // final value, V (reached one sample after the span)
};

// Fills period/dt samples with a straight line from v0 towards v1. Returns
// false (span untouched) when period < dt or totalTime < period.
bool GenerateRamp(double* span, TimeValue totalTime, uint32_t dt, const RampParams& params);

} // namespace mrv
