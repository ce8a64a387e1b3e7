#include "analysis/RealTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mrv {
namespace {

// FFTW has fast code for these factors; a length with any other factor is
// faster through the chirp-z convolution.
constexpr size_t kSmallFactors[] = {2, 3, 5, 7, 11, 13};

bool IsSmooth(size_t n, std::span<const size_t> factors) {
    for (const size_t f : factors) {
        while (n % f == 0) {
            n /= f;
        }
    }
    return n == 1;
}

} // namespace

bool RealTransform::UsesChirp(size_t n) {
    return n > 1 && !IsSmooth(n, kSmallFactors);
}

// Outputs 0 .. N/2 need the chirp's indices −(N−1) .. N/2 without wrapping,
// so N + N/2 points; the smallest 2^a·3^b·5^c at or above keeps FFTW fast.
size_t RealTransform::ChirpLength(size_t n) {
    const size_t need = n + n / 2;
    size_t best = 1;
    while (best < need) {
        best *= 2;
    }
    for (size_t p3 = 1; p3 < best; p3 *= 3) {
        for (size_t p35 = p3; p35 < best; p35 *= 5) {
            size_t m = p35;
            while (m < need) {
                m *= 2;
            }
            best = std::min(best, m);
        }
    }
    return best;
}

void RealTransform::PrepareChirp(size_t n) {
    if (chirpN_ == n) {
        return;
    }
    const size_t m = ChirpLength(n);
    chirp_.Reserve(n);
    chirpSpectrum_.Reserve(m);
    work_.Reserve(m);
    // n² is taken modulo 2N in integers: the phase of e^(−πi·n²/N) repeats
    // there, and a double n² would lose the low digits that carry it.
    const uint64_t period = 2 * static_cast<uint64_t>(n);
    for (size_t i = 0; i < n; ++i) {
        const uint64_t sq = (static_cast<uint64_t>(i) * i) % period;
        const double phase = -std::numbers::pi * static_cast<double>(sq) / static_cast<double>(n);
        chirp_[i] = {std::cos(phase), std::sin(phase)};
    }
    std::complex<double>* b = chirpSpectrum_.data();
    std::fill(b, b + m, std::complex<double>{});
    const double scale = 1.0 / static_cast<double>(m);
    for (size_t i = 0; i <= n / 2; ++i) {
        b[i] = std::conj(chirp_[i]) * scale;
    }
    for (size_t i = 1; i < n; ++i) {
        b[m - i] = std::conj(chirp_[i]) * scale;
    }
    ExecuteComplex(m, -1, b, b);
    chirpN_ = n;
    chirpM_ = m;
}

void RealTransform::Forward(std::span<const double> x, std::span<std::complex<double>> out) {
    const size_t n = x.size();
    if (n == 0) {
        return;
    }
    if (n == 1) {
        out[0] = x[0];
        return;
    }
    if (!UsesChirp(n)) {
        // FFTW may overwrite the input of a real transform, and needs its own alignment.
        real_.Reserve(n);
        half_.Reserve(n / 2 + 1);
        std::copy(x.begin(), x.end(), real_.data());
        ExecuteRealForward(n, real_.data(), half_.data());
        std::copy(half_.data(), half_.data() + n / 2 + 1, out.begin());
        return;
    }
    PrepareChirp(n);
    const size_t m = chirpM_;
    std::complex<double>* a = work_.data();
    for (size_t i = 0; i < n; ++i) {
        a[i] = x[i] * chirp_[i];
    }
    std::fill(a + n, a + m, std::complex<double>{});
    ExecuteComplex(m, -1, a, a);
    const std::complex<double>* b = chirpSpectrum_.data();
    for (size_t i = 0; i < m; ++i) {
        a[i] *= b[i];
    }
    ExecuteComplex(m, +1, a, a);
    for (size_t k = 0; k <= n / 2; ++k) {
        out[k] = a[k] * chirp_[k];
    }
}

} // namespace mrv
