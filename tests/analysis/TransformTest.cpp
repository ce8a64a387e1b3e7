// The real transform against a direct sum, for lengths FFTW takes as they are and lengths that go
// through the chirp-z convolution; and Parseval over the spectrum's lines.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "analysis/RealTransform.h"
#include "analysis/SignalAnalysis.h"

namespace mrv {
namespace {

// The generator is seeded, so the same n and seed give the same samples again. The default offset
// of 0.3 gives the data a mean, so bin 0 holds a real sum to compare instead of a value close to
// zero.
std::vector<double> Noise(size_t n, uint32_t seed, double offset = 0.3) {
    std::mt19937 random(seed);
    std::normal_distribution<double> normal(offset, 1.0);
    std::vector<double> x(n);
    for (double& v : x) {
        v = normal(random);
    }
    return x;
}

// Σ x[n]·e^(−2πi·kn/N) in long double, with kn reduced modulo N.
std::complex<long double> DirectBin(const std::vector<double>& x, size_t k) {
    const size_t n = x.size();
    std::complex<long double> sum = 0;
    for (size_t i = 0; i < n; ++i) {
        // The product is reduced while it is still an exact integer, which keeps the phase within
        // one turn. For n = 1021, k = 510 and i = 1020 the product 520200 becomes 511; a large
        // phase would lose digits before cosl and sinl see it.
        const long double phase =
            -2.0L * std::numbers::pi_v<long double> * static_cast<long double>((k * i) % n) / n;
        sum += static_cast<long double>(x[i]) * std::complex<long double>(cosl(phase), sinl(phase));
    }
    return sum;
}

TEST(RealTransformTest, MatchesTheDirectSumForEveryKindOfLength) {
    // 1, 2 and smooth lengths go to FFTW; primes, twice a prime and a factor 17 are chirp-z.
    for (const size_t n : {1u, 2u, 3u, 8u, 13u, 17u, 97u, 194u, 1000u, 1021u, 2 * 17 * 19u}) {
        const auto x = Noise(n, static_cast<uint32_t>(n));
        // Real input has a conjugate-symmetric spectrum, so n / 2 + 1 bins hold all of it: 1 bin
        // for n = 1, 511 for n = 1021.
        std::vector<std::complex<double>> out(n / 2 + 1);
        RealTransform transform;
        transform.Forward(x, out);
        // The sum of |x| bounds the magnitude of each bin, so the tolerance grows with the data
        // and still holds for a bin that is itself near zero.
        double scale = 0.0;
        for (const double v : x) {
            scale += std::fabs(v);
        }
        for (size_t k = 0; k <= n / 2; ++k) {
            const auto expected = DirectBin(x, k);
            EXPECT_NEAR(out[k].real(), static_cast<double>(expected.real()), 1e-13 * scale)
                << "n " << n << " bin " << k;
            EXPECT_NEAR(out[k].imag(), static_cast<double>(expected.imag()), 1e-13 * scale)
                << "n " << n << " bin " << k;
        }
    }
}

TEST(RealTransformTest, ChirpLengthIsSmoothAndLongEnough) {
    for (const size_t n : {17u, 1021u, 131071u, 262139u}) {
        ASSERT_TRUE(RealTransform::UsesChirp(n));
        size_t m = RealTransform::ChirpLength(n);
        // With n samples and outputs 0 to n / 2, the lags run from -(n - 1) to n / 2, which is n +
        // n / 2 distinct values. A shorter cyclic convolution would wrap some onto others. For n =
        // 17 the least length is 25.
        EXPECT_GE(m, n + n / 2);
        for (const size_t f : {2u, 3u, 5u}) {
            // Dividing out 2, 3 and 5 leaves 1 only for a smooth length: 60 goes to 15, 5 and 1,
            // while 70 would stop at 7. This uses up m, so the length check has to come first.
            while (m % f == 0) {
                m /= f;
            }
        }
        EXPECT_EQ(m, 1u) << n;
    }
    EXPECT_FALSE(RealTransform::UsesChirp(262144));
    EXPECT_FALSE(RealTransform::UsesChirp(1));
}

TEST(RealTransformTest, ReusedInstanceGivesTheSameLinesAfterAnotherLength) {
    RealTransform transform;
    const auto a = Noise(1021, 1);
    const auto b = Noise(4099, 2);
    // The sizes follow n / 2 + 1: 511 bins for a, and 2050 for the 4099 samples of b.
    std::vector<std::complex<double>> first(a.size() / 2 + 1), again(first.size()), other(2050);
    transform.Forward(a, first);
    transform.Forward(b, other);
    transform.Forward(a, again);
    // The comparison is exact, without a tolerance, so state left over from the other length would
    // show even in the last bit.
    EXPECT_EQ(first, again);
}

// Without a window the lines' powers add up to the mean square of the samples.
TEST(SpectrumTest, LinePowersAddUpToTheMeanSquare) {
    SpectrumAnalyser analyser;
    for (const size_t n : {1u, 2u, 3u, 1000u, 262139u, 262144u}) {
        const auto x = Noise(n, 7);
        Spectrum s;
        analyser.Compute(x, 1e-6, SpectrumWindow::None, s);
        ASSERT_EQ(s.voltsRms.size(), n / 2 + 1);
        double lines = 0.0;
        double squares = 0.0;
        // The spectrum is one-sided, so a line between the ends must also carry the power of its
        // conjugate for the sum to match.
        for (const double v : s.voltsRms) {
            lines += v * v;
        }
        for (const double v : x) {
            squares += v * v;
        }
        EXPECT_NEAR(lines, squares / static_cast<double>(n), 1e-12 * squares / n) << n;
        EXPECT_DOUBLE_EQ(s.binHz, 1.0 / (static_cast<double>(n) * 1e-6));
    }
}

TEST(SpectrumTest, DcReadsTheMeanAndAnOnBinSineItsRms) {
    const size_t n = 4096;
    std::vector<double> x(n);
    for (size_t i = 0; i < n; ++i) {
        x[i] = -0.25 + 3.0 * std::sin(2.0 * std::numbers::pi * 37.0 * i / n + 0.4);
    }
    SpectrumAnalyser analyser;
    Spectrum s;
    analyser.Compute(x, 1e-7, SpectrumWindow::None, s);
    // The lines are magnitudes, so a mean of -0.25 reads as 0.25.
    EXPECT_NEAR(s.voltsRms[0], 0.25, 1e-13);
    EXPECT_NEAR(s.voltsRms[37], 3.0 / std::numbers::sqrt2, 1e-13);
    EXPECT_NEAR(s.voltsRms[36], 0.0, 1e-13);
    EXPECT_DOUBLE_EQ(s.FrequencyHz(37), 37.0 / (n * 1e-7));
}

} // namespace
} // namespace mrv
