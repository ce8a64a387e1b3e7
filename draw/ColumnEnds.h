#pragma once
#include <cstdint>

namespace mrv {

// The plot column of sample i when n samples are spread over w columns: the
// per-sample envelope pass rounds i * w / n in doubles, and every faster path
// must split the samples exactly where it does. Samples whose column is w
// or more are not drawn.
inline int64_t SampleColumn(double columnsPerSample, uint32_t i) {
    return static_cast<int64_t>(static_cast<double>(i) * columnsPerSample + 0.5);
}

// ends[c] = the first sample whose SampleColumn is past c (at most n), for
// c < w: column c holds the samples from ends[c - 1] (0 for c = 0) up to it.
// n > 0, w > 0. True when some column holds no sample.
bool FindColumnEnds(uint32_t n, int32_t w, uint32_t* ends);

} // namespace mrv
