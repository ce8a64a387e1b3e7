/*
 * Writes a sine whose phase comes from the sample index, not from a running sum, so rounding does
 * not build up over a long span.
 */
#include "synth/SineGenerator.h"

#include "synth/ClearSamples.h"
#include "synth/SpanCount.h"

#include <cmath>

namespace mrv {

bool GenerateSine(double* span, TimeValue totalTime, uint32_t dt, const SineParams& params) {
    if (!SpanFits(totalTime, dt, params.period) || params.t1 < static_cast<int64_t>(dt)) {
        return false;
    }
    const uint32_t count = SpanCount(params.period, dt);
    const uint32_t cycles = RepeatedSampleCount(count, params.repeatCount, params.t1, dt);
    ClearSamples(span, count);

    const double omega = 6.283185307179586 / static_cast<double>(params.t1);
    const double step = static_cast<double>(dt);
    const double delay = static_cast<double>(params.t0);
    for (uint32_t i = 0; i < cycles; ++i) {
        // With t1 = 1000 and t0 = 250, sample 0 has phase -π/2 and reads v0 - v1.
        span[i] = params.v0 + params.v1 * std::sin(omega * (static_cast<double>(i) * step - delay));
    }
    return true;
}

} // namespace mrv
