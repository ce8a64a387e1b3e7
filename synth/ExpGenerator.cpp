#include "synth/ExpGenerator.h"

#include "synth/ClearSamples.h"
#include "synth/SpanCount.h"

#include <cmath>

namespace mrv {

bool GenerateExp(double* span, TimeValue totalTime, uint32_t dt, const ExpParams& params) {
    if (!SpanFits(totalTime, dt, params.period)) {
        return false;
    }
    const uint32_t count = SpanCount(params.period, dt);
    ClearSamples(span, count);

    const double stepSeconds = static_cast<double>(dt) / 1000000000.0;
    const double tauSeconds = static_cast<double>(params.tau) / 1000000000.0;
    const double swing = params.v0 - params.v1;
    // The curve starts at v0 exactly; v1 + (v0 - v1) would round it for many
    // pairs of levels.
    span[0] = params.v0;
    for (uint32_t i = 1; i < count; ++i) {
        span[i] =
            params.v1 + swing * std::exp(-((static_cast<double>(i) * stepSeconds) / tauSeconds));
    }
    return true;
}

} // namespace mrv
