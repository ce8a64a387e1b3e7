#include "output/SeamFix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mrv {

uint32_t ProposedSeamLength(uint32_t sampleCount) {
    return std::min(std::max<uint32_t>(sampleCount / 100, 1), MaxSeamLength(sampleCount));
}

uint32_t MaxSeamLength(uint32_t sampleCount) {
    return sampleCount / 2;
}

bool MatchEnds(std::span<double> samples, uint32_t m) {
    const size_t n = samples.size();
    if (m == 0 || m > MaxSeamLength(static_cast<uint32_t>(n))) {
        return false;
    }
    const double target = samples[0];
    for (uint32_t k = 0; k + 1 < m; ++k) {
        double& x = samples[n - m + k];
        const double w = static_cast<double>(k + 1) / m;
        x = (1.0 - w) * x + w * target;
    }
    // Set, not blended: 0 × an infinite sample would make a NaN.
    samples[n - 1] = target;
    return true;
}

bool TaperEndsToZero(std::span<double> samples, uint32_t m) {
    const size_t n = samples.size();
    if (m == 0 || m > MaxSeamLength(static_cast<uint32_t>(n))) {
        return false;
    }
    // The end samples themselves become 0 V (set: 0 × infinity is NaN); the
    // loop then passes the seam on a flat bottom, whose bend is half the
    // ramp's next one.
    samples[0] = 0.0;
    samples[n - 1] = 0.0;
    for (uint32_t k = 1; k < m; ++k) {
        const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * k / m);
        samples[k] *= gain;
        samples[n - 1 - k] *= gain;
    }
    return true;
}

} // namespace mrv
