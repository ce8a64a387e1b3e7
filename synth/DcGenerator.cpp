/*
 * Fills a span with one constant level; the period is checked against the total time and dt first,
 * so a refused call writes nothing.
 */
#include "synth/DcGenerator.h"

#include "synth/ClearSamples.h"
#include "synth/SpanCount.h"

namespace mrv {

bool GenerateDc(double* span, TimeValue totalTime, uint32_t dt, const DcParams& params) {
    if (!SpanFits(totalTime, dt, params.period)) {
        return false;
    }
    const uint32_t count = SpanCount(params.period, dt);
    ClearSamples(span, count);
    for (uint32_t i = 0; i < count; ++i) {
        span[i] = params.v0;
    }
    return true;
}

} // namespace mrv
