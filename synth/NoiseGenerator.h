#pragma once
#include "core/TimeValue.h"
#include "synth/NoiseClock.h"
#include "synth/NoiseTableCache.h"

#include <cstdint>

namespace mrv {

struct NoiseParams {
    TimeValue editStart = 0; // where the span goes; not read by the generator
    TimeValue period = 0;    // length of the span
    double sigma = 0.0;      // standard deviation, V
};

// Fills period/dt samples with Gaussian noise of standard deviation sigma,
// seeded from the calendar second. Returns false (span untouched) when
// period < dt, totalTime < period, sigma is negative, not a number or too
// large to tabulate, or the working table cannot be allocated.
bool GenerateNoise(double* span, TimeValue totalTime, uint32_t dt, const NoiseParams& params);

// As above, with the second taken from `clock`. Both forms keep one
// process-wide table between calls (the user-interface thread is the only
// caller; a lock keeps other callers safe all the same).
bool GenerateNoise(double* span, TimeValue totalTime, uint32_t dt, const NoiseParams& params,
                   const SecondsSource& clock);

// As above, with the caller's table cache.
bool GenerateNoise(double* span, TimeValue totalTime, uint32_t dt, const NoiseParams& params,
                   const SecondsSource& clock, NoiseTableCache& cache);

} // namespace mrv
