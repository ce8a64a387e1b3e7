// The row forms on four lanes. This file alone is compiled for AVX2 and FMA,
// and nothing in it is called unless the processor has them; it uses no
// inline function of a header that another file could share.
#if defined(__x86_64__)
#include <immintrin.h>
#include <sleef.h>

#include "formula/VectorRows.h"

namespace mrv {

namespace {

template <auto F> void Rows(const double* in, double* out, uint32_t n) {
    uint32_t j = 0;
    for (; j + 4 <= n; j += 4) {
        _mm256_storeu_pd(out + j, F(_mm256_loadu_pd(in + j)));
    }
    if (j < n) {
        // The tail through the same lanes, so its values are those of a full row.
        double lanes[4] = {0.0, 0.0, 0.0, 0.0};
        for (uint32_t k = 0; j + k < n; ++k) {
            lanes[k] = in[j + k];
        }
        _mm256_storeu_pd(lanes, F(_mm256_loadu_pd(lanes)));
        for (uint32_t k = 0; j + k < n; ++k) {
            out[j + k] = lanes[k];
        }
    }
}

__m256d Sqrt(__m256d v) {
    return _mm256_sqrt_pd(v);
}

void Pow(const double* a, const double* b, double* out, uint32_t n) {
    uint32_t j = 0;
    for (; j + 4 <= n; j += 4) {
        _mm256_storeu_pd(out + j, Sleef_powd4_u10(_mm256_loadu_pd(a + j), _mm256_loadu_pd(b + j)));
    }
    if (j < n) {
        double x[4] = {0.0, 0.0, 0.0, 0.0};
        double y[4] = {0.0, 0.0, 0.0, 0.0};
        for (uint32_t k = 0; j + k < n; ++k) {
            x[k] = a[j + k];
            y[k] = b[j + k];
        }
        _mm256_storeu_pd(x, Sleef_powd4_u10(_mm256_loadu_pd(x), _mm256_loadu_pd(y)));
        for (uint32_t k = 0; j + k < n; ++k) {
            out[j + k] = x[k];
        }
    }
}

} // namespace

const VectorRows kAvx2Rows = {
    Rows<Sleef_sind4_u10>,
    Rows<Sleef_cosd4_u10>,
    Rows<Sleef_tand4_u10>,
    Rows<Sleef_asind4_u10>,
    Rows<Sleef_acosd4_u10>,
    Rows<Sleef_atand4_u10>,
    Rows<Sleef_tanhd4_u10>,
    Rows<Sleef_expd4_u10>,
    Rows<Sleef_logd4_u10>,
    Rows<Sleef_log10d4_u10>,
    Rows<Sqrt>,
    Pow,
};

} // namespace mrv
#endif
