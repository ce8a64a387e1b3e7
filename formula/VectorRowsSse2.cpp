// The row forms on two lanes, which every x86-64 processor has; the library
// picks the best two-lane code for the processor at run time.
#if defined(__x86_64__)
#include <emmintrin.h>
#include <sleef.h>

#include "formula/VectorRows.h"

namespace mrv {

namespace {

template <auto F> void Rows(const double* in, double* out, uint32_t n) {
    uint32_t j = 0;
    for (; j + 2 <= n; j += 2) {
        _mm_storeu_pd(out + j, F(_mm_loadu_pd(in + j)));
    }
    if (j < n) {
        // The last value through the same lanes, as in a full row.
        double lanes[2] = {in[j], 0.0};
        _mm_storeu_pd(lanes, F(_mm_loadu_pd(lanes)));
        out[j] = lanes[0];
    }
}

__m128d Sqrt(__m128d v) {
    return _mm_sqrt_pd(v);
}

void Pow(const double* a, const double* b, double* out, uint32_t n) {
    uint32_t j = 0;
    for (; j + 2 <= n; j += 2) {
        _mm_storeu_pd(out + j, Sleef_powd2_u10(_mm_loadu_pd(a + j), _mm_loadu_pd(b + j)));
    }
    if (j < n) {
        double x[2] = {a[j], 0.0};
        double y[2] = {b[j], 0.0};
        _mm_storeu_pd(x, Sleef_powd2_u10(_mm_loadu_pd(x), _mm_loadu_pd(y)));
        out[j] = x[0];
    }
}

} // namespace

const VectorRows kSse2Rows = {
    Rows<Sleef_sind2_u10>,
    Rows<Sleef_cosd2_u10>,
    Rows<Sleef_tand2_u10>,
    Rows<Sleef_asind2_u10>,
    Rows<Sleef_acosd2_u10>,
    Rows<Sleef_atand2_u10>,
    Rows<Sleef_tanhd2_u10>,
    Rows<Sleef_expd2_u10>,
    Rows<Sleef_logd2_u10>,
    Rows<Sleef_log10d2_u10>,
    Rows<Sqrt>,
    Pow,
};

} // namespace mrv
#endif
