#pragma once
#include "core/TimeValue.h"

#include <cstdint>

namespace mrv {

struct SineParams {
    TimeValue editStart = 0; // where the span goes; not read by the generator
    TimeValue period = 0;    // length of the span
    TimeValue t1 = 0;        // cycle
    TimeValue t0 = 0;        // delay of the sine's zero crossing after the span start
    double v1 = 0.0;         // amplitude, V
    double v0 = 0.0;         // offset, V
    uint32_t repeatCount = 0;
};

// Writes period/dt samples into span: at most repeatCount cycles of the sine,
// then zeros. Returns false (span untouched) when period < dt, t1 < dt or
// totalTime < period.
bool GenerateSine(double* span, TimeValue totalTime, uint32_t dt, const SineParams& params);

} // namespace mrv
