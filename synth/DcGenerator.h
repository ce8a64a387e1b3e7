#pragma once
#include "core/TimeValue.h"

#include <cstdint>

namespace mrv {

struct DcParams {
    TimeValue editStart = 0; // where the span goes; not read by the generator
    TimeValue period = 0;    // length of the span
    double v0 = 0.0;         // level, V
};

// Fills period/dt samples with v0. Returns false (span untouched) when
// period < dt or totalTime < period.
bool GenerateDc(double* span, TimeValue totalTime, uint32_t dt, const DcParams& params);

} // namespace mrv
