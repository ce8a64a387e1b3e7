#include "synth/PulseGenerator.h"

#include "synth/ClearSamples.h"
#include "synth/SpanCount.h"

namespace mrv {

namespace {

// Cumulative ends of the four segments of one cycle.
struct PulseEdges {
    int64_t riseEnd = 0; // t1
    int64_t highEnd = 0; // t1 + t2
    int64_t fallEnd = 0; // t1 + t2 + t3
    int64_t cycle = 0;   // Tc
};

// The dialogs keep the times small, but the kernel must not overflow on
// whatever it is handed.
bool SumEdges(const PulseParams& p, PulseEdges& edges) {
    edges.riseEnd = p.t1;
    return !__builtin_add_overflow(edges.riseEnd, p.t2, &edges.highEnd) &&
           !__builtin_add_overflow(edges.highEnd, p.t3, &edges.fallEnd) &&
           !__builtin_add_overflow(edges.fallEnd, p.t4, &edges.cycle);
}

} // namespace

bool GeneratePulse(double* span, TimeValue totalTime, uint32_t dt, const PulseParams& params) {
    PulseEdges edges;
    const int64_t wideDt = static_cast<int64_t>(dt);
    if (!SpanFits(totalTime, dt, params.period) || !SumEdges(params, edges) ||
        edges.cycle < wideDt || !(-edges.cycle < params.t0 && params.t0 < edges.cycle)) {
        return false;
    }
    const uint32_t count = SpanCount(params.period, dt);
    const uint32_t cycles = RepeatedSampleCount(count, params.repeatCount, edges.cycle, dt);
    ClearSamples(span, count);

    // A zero-length edge is never entered, so its slope is never used.
    const double riseSlope =
        params.t1 != 0 ? (params.v1 - params.v2) / static_cast<double>(params.t1) : 0.0;
    const double fallSlope =
        params.t3 != 0 ? (params.v2 - params.v1) / static_cast<double>(params.t3) : 0.0;
    // The position in the cycle, (i * dt + t0) mod Tc in [0, Tc), advanced by
    // dt per sample; dt <= Tc, so one wrap per step suffices. Unsigned keeps
    // the step from overflowing when Tc is near the 64-bit limit.
    const uint64_t cycle = static_cast<uint64_t>(edges.cycle);
    uint64_t position = static_cast<uint64_t>(params.t0 < 0 ? params.t0 + edges.cycle : params.t0);
    for (uint32_t i = 0; i < cycles; ++i) {
        const int64_t tau = static_cast<int64_t>(position);
        double value;
        if (tau < edges.riseEnd) {
            value = params.v2 + riseSlope * static_cast<double>(tau);
        } else if (tau < edges.highEnd) {
            value = params.v1;
        } else if (tau < edges.fallEnd) {
            value = params.v1 + fallSlope * static_cast<double>(tau - edges.highEnd);
        } else {
            value = params.v2;
        }
        span[i] = value;
        position += dt;
        if (position >= cycle) {
            position -= cycle;
        }
    }
    return true;
}

} // namespace mrv
