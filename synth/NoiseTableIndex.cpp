#include "synth/NoiseTableIndex.h"

#include "synth/NoiseTable.h"

#include <algorithm>

namespace mrv {

namespace {

// Buckets span [0, 0.5); a power of two keeps bucket boundaries and the
// scaling of a probability to its bucket exact.
constexpr double kBucketsPerUnit = 2.0 * kNoiseIndexBuckets;
constexpr uint32_t kLast = kNoiseTableSize - 1;

} // namespace

void BuildNoiseTableIndex(const double* table, uint32_t* index) {
    // index[b] = first k in [1, kLast) with table[k] >= b / kBucketsPerUnit,
    // or kLast: where the whole-table bisection would put `hi`.
    uint32_t k = 1;
    for (uint32_t b = 0; b <= kNoiseIndexBuckets; ++b) {
        const double boundary = static_cast<double>(b) / kBucketsPerUnit;
        while (k < kLast && table[k] < boundary) {
            ++k;
        }
        index[b] = k;
    }
}

uint32_t NoiseIndexBucket(double a) {
    // Probabilities outside [0, 0.5) do not occur; clamping keeps the bucket
    // inside the index whatever is passed, NaN included.
    const double scaled = a * kBucketsPerUnit;
    uint32_t bucket = 0;
    if (scaled >= static_cast<double>(kNoiseIndexBuckets)) {
        bucket = kNoiseIndexBuckets - 1;
    } else if (scaled > 0) {
        bucket = static_cast<uint32_t>(scaled);
    }
    return bucket;
}

double LookupNoiseTableIndexed(const double* table, const uint32_t* index, double step, double a) {
    const uint32_t bucket = NoiseIndexBucket(a);
    return LookupNoiseTableBetween(table, step, index[bucket], index[bucket + 1], a);
}

double LookupNoiseTableBetween(const double* table, double step, uint32_t from, uint32_t to,
                               double a) {
    // std::lower_bound over the bucket's entries, without a data-dependent
    // branch: the probabilities are random, so a branch would be mispredicted
    // on half the steps and the misses would stop overlapping.
    const double* first = table + from;
    uint32_t length = to - from;
    while (length > 1) {
        const uint32_t half = length / 2;
        // The step as arithmetic: written as a choice, it compiles to a branch.
        first += static_cast<uint32_t>(first[half - 1] < a) * half;
        length -= half;
    }
    first += static_cast<uint32_t>(length == 1 && first[0] < a);
    const uint32_t hi = static_cast<uint32_t>(first - table);
    return InterpolateNoiseTable(table, step, hi - 1, hi, a);
}

} // namespace mrv
