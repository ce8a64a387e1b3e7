#pragma once
#include "core/TimeValue.h"

#include <cstdint>

namespace mrv {

struct ExpParams {
    TimeValue editStart = 0; // where the span goes; not read by the generator
    TimeValue period = 0;    // length of the span
    TimeValue tau = 0;       // time constant
    double v0 = 0.0;         // initial value, V
    double v1 = 0.0;         // final value, V
};

// Fills period/dt samples with v1 + (v0 - v1) * exp(-t / tau). Returns false
// (span untouched) when period < dt or totalTime < period.
bool GenerateExp(double* span, TimeValue totalTime, uint32_t dt, const ExpParams& params);

} // namespace mrv
