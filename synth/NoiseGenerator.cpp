#include "synth/NoiseGenerator.h"

#include "synth/ClearSamples.h"
#include "synth/InPieces.h"
#include "synth/NoiseRandom.h"
#include "synth/NoiseTable.h"
#include "synth/NoiseTableIndex.h"
#include "synth/SpanCount.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace mrv {

namespace {

// Samples from .. to - 1 of the noise, drawing from random.
void DrawNoise(double* span, uint32_t from, uint32_t to, NoiseRandom& random, const double* table,
               const uint32_t* index, double step) {
    // Every lookup lands somewhere random in 9.6 MB, so memory latency is
    // what a sample costs. Samples go in batches of three stages, each
    // fetching ahead what the next stage reads: the probability and its index
    // entries, the bucket's table entries, then the lookup itself.
    constexpr uint32_t kBatch = 32;
    double a[kBatch];
    uint32_t bucket[kBatch];
    uint32_t lo[kBatch];
    uint32_t hi[kBatch];
    for (uint32_t first = from; first < to; first += kBatch) {
        const uint32_t n = std::min(kBatch, to - first);
        for (uint32_t j = 0; j < n; ++j) {
            const uint32_t r1 = random.Next();
            const uint32_t r2 = random.Next();
            const double u =
                ((static_cast<double>(r1) * 32768.0 + static_cast<double>(r2)) / 1073741823.0 -
                 0.5) *
                0.99999999;
            // The sign rides on the stored probability's sign; |u| is looked up.
            a[j] = u;
            bucket[j] = NoiseIndexBucket(std::fabs(u));
            __builtin_prefetch(index + bucket[j]);
        }
        for (uint32_t j = 0; j < n; ++j) {
            lo[j] = index[bucket[j]];
            hi[j] = index[bucket[j] + 1];
            __builtin_prefetch(table + lo[j]);
            __builtin_prefetch(table + hi[j]);
        }
        for (uint32_t j = 0; j < n; ++j) {
            const double u = a[j];
            const double y = LookupNoiseTableBetween(table, step, lo[j], hi[j], std::fabs(u));
            span[first + j] = u < 0 ? -y : y;
        }
    }
}

} // namespace

bool GenerateNoise(double* span, TimeValue totalTime, uint32_t dt, const NoiseParams& params) {
    return GenerateNoise(span, totalTime, dt, params, SecondsSource(CalendarSeconds));
}

bool GenerateNoise(double* span, TimeValue totalTime, uint32_t dt, const NoiseParams& params,
                   const SecondsSource& clock) {
    static std::mutex mutex;
    static NoiseTableCache cache;
    const std::lock_guard<std::mutex> lock(mutex);
    return GenerateNoise(span, totalTime, dt, params, clock, cache);
}

bool GenerateNoise(double* span, TimeValue totalTime, uint32_t dt, const NoiseParams& params,
                   const SecondsSource& clock, NoiseTableCache& cache) {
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
    // The table (9.6 MB, far too large for the stack) is ready before the
    // span is touched, so that a failed allocation leaves it as it was.
    if (!cache.Prepare(sigma)) {
        return false;
    }
    ClearSamples(span, count);
    const double* table = cache.Table();
    const uint32_t* index = cache.Index();
    const double step = NoiseTableStep(sigma);

    // Samples are drawn in pieces on several threads, each piece's random
    // numbers taken from where the one sequence stands at its first sample
    // (two draws a sample): the span is the one a single pass would give.
    const uint32_t seed = static_cast<uint32_t>(clock ? clock() : CalendarSeconds());
    InPieces(0, count, [&](uint32_t from, uint32_t to) {
        NoiseRandom random(seed);
        random.Skip(2 * uint64_t{from});
        DrawNoise(span, from, to, random, table, index, step);
    });
    return true;
}

} // namespace mrv
