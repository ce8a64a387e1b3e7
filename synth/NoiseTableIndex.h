#pragma once
#include <cstdint>

namespace mrv {

// Bisecting the 9.6 MB table for every sample misses the cache on most
// steps. The index splits the probabilities [0, 0.5) into equal buckets and
// records for each bucket boundary the first table entry at or above it, so
// a lookup bisects only the few entries of its bucket. It finds the same
// bracketing entries as bisecting the whole table, because the table never
// decreases.
inline constexpr uint32_t kNoiseIndexBuckets = 262144;

// index must hold kNoiseIndexBuckets + 1 entries.
void BuildNoiseTableIndex(const double* table, uint32_t* index);

// Same result as LookupNoiseTable, bit for bit.
double LookupNoiseTableIndexed(const double* table, const uint32_t* index, double step, double a);

// The two halves of that lookup, for callers that fetch ahead: the bucket of
// a, then the lookup among the entries index[bucket] .. index[bucket + 1].
uint32_t NoiseIndexBucket(double a);
double LookupNoiseTableBetween(const double* table, double step, uint32_t from, uint32_t to,
                               double a);

} // namespace mrv
