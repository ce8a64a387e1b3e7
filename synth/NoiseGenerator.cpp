#include "synth/NoiseGenerator.h"

#include "synth/ClearSamples.h"
#include "synth/NoiseRandom.h"
#include "synth/NoiseTable.h"
#include "synth/NoiseTableIndex.h"
#include "synth/SpanCount.h"

#include <cmath>
#include <memory>
#include <new>

namespace mrv {

bool GenerateNoise(double* span, TimeValue totalTime, uint32_t dt, const NoiseParams& params) {
    return GenerateNoise(span, totalTime, dt, params, SecondsSource(CalendarSeconds));
}

bool GenerateNoise(double* span, TimeValue totalTime, uint32_t dt, const NoiseParams& params,
                   const SecondsSource& clock) {
    const double sigma = params.sigma;
    // A sigma so large that 6 sigma is infinite would fill the span with NaN.
    if (!SpanFits(totalTime, dt, params.period) || !(sigma >= 0) || !std::isfinite(sigma * 6)) {
        return false;
    }
    const uint32_t count = SpanCount(params.period, dt);
    if (sigma == 0) {
        // The table of a zero sigma is 0/0 throughout; the noise is plain zeros.
        ClearSamples(span, count);
        return true;
    }
    // 9.6 MB: far too large for the stack. Allocated before the span is
    // touched so that a failure leaves it as it was.
    std::unique_ptr<double[]> table(new (std::nothrow) double[kNoiseTableSize]);
    std::unique_ptr<uint32_t[]> index(new (std::nothrow) uint32_t[kNoiseIndexBuckets + 1]);
    if (!table || !index) {
        return false;
    }
    ClearSamples(span, count);
    BuildNoiseTable(table.get(), sigma);
    BuildNoiseTableIndex(table.get(), index.get());
    const double step = NoiseTableStep(sigma);

    NoiseRandom random(static_cast<uint32_t>(clock ? clock() : CalendarSeconds()));
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t r1 = random.Next();
        const uint32_t r2 = random.Next();
        const double u =
            ((static_cast<double>(r1) * 32768.0 + static_cast<double>(r2)) / 1073741823.0 - 0.5) *
            0.99999999;
        const double y = LookupNoiseTableIndexed(table.get(), index.get(), step, std::fabs(u));
        span[i] = u < 0 ? -y : y;
    }
    return true;
}

} // namespace mrv
