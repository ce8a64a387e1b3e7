/*
 * Draws a straight line, computing each sample from its index so that rounding errors do not add
 * up.
 */
#include "synth/RampGenerator.h"

#include "synth/ClearSamples.h"
#include "synth/SpanCount.h"

namespace mrv {

bool GenerateRamp(double* span, TimeValue totalTime, uint32_t dt, const RampParams& params) {
    if (!SpanFits(totalTime, dt, params.period)) {
        return false;
    }
    const uint32_t count = SpanCount(params.period, dt);
    ClearSamples(span, count);
    // With four samples from 0 V to 1 V this writes 0, 0.25, 0.5, 0.75.
    const double slope = (params.v1 - params.v0) / static_cast<double>(count);
    for (uint32_t i = 0; i < count; ++i) {
        span[i] = params.v0 + slope * static_cast<double>(i);
    }
    return true;
}

} // namespace mrv
