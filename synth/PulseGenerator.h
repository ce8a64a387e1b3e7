#pragma once
#include "core/TimeValue.h"

#include <cstdint>

namespace mrv {

struct PulseParams {
    TimeValue editStart = 0; // where the span goes; not read by the generator
    TimeValue period = 0;    // length of the span
    TimeValue t0 = 0;        // position in the cycle at which the span starts
    TimeValue t1 = 0;        // edge from v2 to v1
    TimeValue t2 = 0;        // time at v1
    TimeValue t3 = 0;        // edge from v1 to v2
    TimeValue t4 = 0;        // time at v2
    double v0 = 0.0;         // kept for the pulse dialog; not read by the generator
    double v1 = 0.0;
    double v2 = 0.0;
    uint32_t repeatCount = 0;
};

// Writes period/dt samples into span: at most repeatCount cycles of the
// trapezoid pulse, then zeros. Returns false (span untouched) when
// period < dt, totalTime < period, Tc = t1+t2+t3+t4 < dt or t0 is not
// strictly inside (-Tc, Tc).
bool GeneratePulse(double* span, TimeValue totalTime, uint32_t dt, const PulseParams& params);

} // namespace mrv
