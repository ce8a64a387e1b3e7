#include "analysis/Measurements.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mrv {
namespace {

constexpr size_t kPairwiseBlock = 256;

// Σ v and Σ v² together, pairwise above one block (about log2(n) roundings
// deep instead of n); inside a block, four running sums of each so that the
// loop vectorises. One pass over the values for both.
struct Sums {
    double sum = 0.0;
    double squares = 0.0;
};

Sums PairwiseSums(const double* v, size_t n) {
    if (n <= kPairwiseBlock) {
        double s[4] = {0.0, 0.0, 0.0, 0.0};
        double q[4] = {0.0, 0.0, 0.0, 0.0};
        size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            for (size_t j = 0; j < 4; ++j) {
                s[j] += v[i + j];
                q[j] += v[i + j] * v[i + j];
            }
        }
        for (; i < n; ++i) {
            s[0] += v[i];
            q[0] += v[i] * v[i];
        }
        return {(s[0] + s[1]) + (s[2] + s[3]), (q[0] + q[1]) + (q[2] + q[3])};
    }
    const size_t half = n / 2;
    const Sums a = PairwiseSums(v, half);
    const Sums b = PairwiseSums(v + half, n - half);
    return {a.sum + b.sum, a.squares + b.squares};
}

// Σ (v − mean)², pairwise like the sums.
double PairwiseDeviations(const double* v, size_t n, double mean) {
    if (n <= kPairwiseBlock) {
        double s[4] = {0.0, 0.0, 0.0, 0.0};
        size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            for (size_t j = 0; j < 4; ++j) {
                s[j] += (v[i + j] - mean) * (v[i + j] - mean);
            }
        }
        for (; i < n; ++i) {
            s[0] += (v[i] - mean) * (v[i] - mean);
        }
        return (s[0] + s[1]) + (s[2] + s[3]);
    }
    const size_t half = n / 2;
    return PairwiseDeviations(v, half, mean) + PairwiseDeviations(v + half, n - half, mean);
}

} // namespace

Measurements Measure(std::span<const double> values) {
    Measurements m;
    // The extremes and the count of values that are no finite number, in one pass.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const double v : values) {
        m.nonFinite += std::isfinite(v) ? 0 : 1;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (values.empty() || m.nonFinite > 0) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        m.minimum = m.maximum = m.vpp = m.mean = m.rms = m.acRms = m.crestFactor = nan;
        return m;
    }
    const double* v = values.data();
    const size_t n = values.size();
    const double count = static_cast<double>(n);
    m.minimum = lo;
    m.maximum = hi;
    m.vpp = m.maximum - m.minimum;
    const Sums sums = PairwiseSums(v, n);
    m.mean = sums.sum / count;
    m.rms = std::sqrt(sums.squares / count);
    // Deviations from the mean, not rms² − mean², which cancels when the DC dominates.
    m.acRms = std::sqrt(PairwiseDeviations(v, n, m.mean) / count);
    const double peak = std::max(std::fabs(m.minimum), std::fabs(m.maximum));
    m.crestFactor = m.rms > 0.0 ? peak / m.rms : std::numeric_limits<double>::quiet_NaN();
    return m;
}

} // namespace mrv
