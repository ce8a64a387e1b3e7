#pragma once
// Two-lane SSE2 steps shared by the envelope summary's block and column
// passes. Without SSE2 the callers fall back to their scalar forms.
#if defined(__SSE2__)
#include <emmintrin.h>

#include <bit>
#include <cstdint>

namespace mrv::envelope_lanes {

inline constexpr double kFull = 11.0; // SpanEnvelope::kFullScaleVolts

// The minimum and maximum lanes of the eight samples from p; with kMaskNaN
// a NaN counts as 0 V.
template <bool kMaskNaN> inline void EightLanes(const double* p, __m128d& low, __m128d& high) {
    __m128d v[4] = {_mm_loadu_pd(p), _mm_loadu_pd(p + 2), _mm_loadu_pd(p + 4), _mm_loadu_pd(p + 6)};
    if constexpr (kMaskNaN) {
        for (__m128d& x : v) {
            x = _mm_and_pd(x, _mm_cmpord_pd(x, x));
        }
    }
    low = _mm_min_pd(_mm_min_pd(v[0], v[1]), _mm_min_pd(v[2], v[3]));
    high = _mm_max_pd(_mm_max_pd(v[0], v[1]), _mm_max_pd(v[2], v[3]));
}

// The same into running minimum and maximum lanes.
template <bool kMaskNaN> inline void TakeEight(const double* p, __m128d& low, __m128d& high) {
    __m128d l;
    __m128d h;
    EightLanes<kMaskNaN>(p, l, h);
    low = _mm_min_pd(low, l);
    high = _mm_max_pd(high, h);
}

// Whether any of the eight samples from p is NaN.
inline bool AnyNaN(const double* p) {
    int any = 0;
    for (int q = 0; q < 4; ++q) {
        const __m128d v = _mm_loadu_pd(p + 2 * q);
        any |= _mm_movemask_pd(_mm_cmpunord_pd(v, v));
    }
    return any != 0;
}

// The clip flag of the last clipped sample among the eight from p, or 0.
inline uint8_t LastClipFlag(const double* p) {
    const __m128d below = _mm_set1_pd(-kFull);
    const __m128d above = _mm_set1_pd(kFull);
    uint32_t low = 0;
    uint32_t high = 0;
    for (int q = 0; q < 4; ++q) {
        const __m128d v = _mm_loadu_pd(p + 2 * q);
        low |= static_cast<uint32_t>(_mm_movemask_pd(_mm_cmplt_pd(v, below))) << (2 * q);
        high |= static_cast<uint32_t>(_mm_movemask_pd(_mm_cmpgt_pd(v, above))) << (2 * q);
    }
    const uint32_t any = low | high;
    if (any == 0) {
        return 0;
    }
    const int last = std::bit_width(any) - 1;
    return static_cast<uint8_t>(((low >> last) & 1u) != 0 ? 1 : 2);
}

} // namespace mrv::envelope_lanes

#endif
