/*
 * Computes the levels of a run of values in several passes: a check for values that are not
 * finite, the extremes, then one pairwise sum each for mean, RMS and AC RMS. The order matters, as
 * the AC RMS needs the finished mean and the crest factor needs the extremes and the RMS.
 */
#include "analysis/Measurements.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mrv {
namespace {

constexpr size_t kPairwiseBlock = 256;

// Sum of term(v) over the values, pairwise above one block; inside a block,
// four running sums so that the loop vectorises.
template <typename Term> double PairwiseSum(const double* v, size_t n, const Term& term) {
    // Longer runs are halved until they fit: 1000 values become four blocks of 250. Rounding error
    // then grows with the depth of halving rather than with the number of values.
    if (n <= kPairwiseBlock) {
        double s[4] = {0.0, 0.0, 0.0, 0.0};
        size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            for (size_t j = 0; j < 4; ++j) {
                s[j] += term(v[i + j]);
            }
        }
        // Up to three values left over from the groups of four.
        for (; i < n; ++i) {
            s[0] += term(v[i]);
        }
        return (s[0] + s[1]) + (s[2] + s[3]);
    }
    const size_t half = n / 2;
    return PairwiseSum(v, half, term) + PairwiseSum(v + half, n - half, term);
}

} // namespace

Measurements Measure(std::span<const double> values) {
    Measurements m;
    for (const double v : values) {
        m.nonFinite += std::isfinite(v) ? 0 : 1;
    }
    // Leaving here also keeps the code below from reading the extremes of an empty run, dividing
    // by zero, or comparing NaN, which has no order.
    if (values.empty() || m.nonFinite > 0) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        m.minimum = m.maximum = m.vpp = m.mean = m.rms = m.acRms = m.crestFactor = nan;
        return m;
    }
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const double* v = values.data();
    const size_t n = values.size();
    const double count = static_cast<double>(n);
    m.minimum = *lo;
    m.maximum = *hi;
    m.vpp = m.maximum - m.minimum;
    // For 1 V and 3 V the mean is 2, the RMS √5 ≈ 2.236, the AC RMS 1 and the crest factor 3 /
    // 2.236 ≈ 1.342.
    m.mean = PairwiseSum(v, n, [](double x) { return x; }) / count;
    m.rms = std::sqrt(PairwiseSum(v, n, [](double x) { return x * x; }) / count);
    // Deviations from the mean, not rms² − mean², which cancels when the DC dominates.
    const double mean = m.mean;
    m.acRms =
        std::sqrt(PairwiseSum(v, n, [mean](double x) { return (x - mean) * (x - mean); }) / count);
    // The larger size of either sign: a range of -5 V to 3 V has a peak of 5.
    const double peak = std::max(std::fabs(m.minimum), std::fabs(m.maximum));
    m.crestFactor = m.rms > 0.0 ? peak / m.rms : std::numeric_limits<double>::quiet_NaN();
    return m;
}

} // namespace mrv
