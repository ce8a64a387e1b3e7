#include "output/CodeConversion.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mrv {

uint16_t ZeroCode(const CalibrationLine& line) {
    const double z = std::trunc(line.intercept + 0.5);
    if (std::isnan(z)) {
        return 0;
    }
    // Truncated to a whole number first, then its low 16 bits: the device
    // gets what it always got, without an out-of-range conversion.
    const double bounded = std::fmin(std::fmax(z, -2147483648.0), 2147483647.0);
    return static_cast<uint16_t>(static_cast<int64_t>(bounded));
}

OutOfRangeSamples FindOutOfRangeSamples(std::span<const double> samples,
                                        const CalibrationLine& line) {
    OutOfRangeSamples found;
    if (line.slope == 0.0) {
        return found;
    }
    found.lowVolts = (0.0 - line.intercept) / line.slope;
    found.highVolts = (kMaxOutputCode - line.intercept) / line.slope;
    if (found.lowVolts > found.highVolts) {
        std::swap(found.lowVolts, found.highVolts);
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        // Within half a code of the ends the sample rounds to an end code
        // rather than being clamped to it.
        const double code = samples[i] * line.slope + line.intercept;
        if (!(code >= -0.5 && code < kMaxOutputCode + 0.5)) {
            if (found.count == 0) {
                found.firstIndex = static_cast<uint32_t>(i);
            }
            ++found.count;
        }
    }
    return found;
}

void ConvertSamples(std::span<const double> samples, const CalibrationLine& line,
                    std::span<uint16_t> codes) {
    const size_t n = std::min(samples.size(), codes.size());
    for (size_t i = 0; i < n; ++i) {
        codes[i] = VoltsToCode(samples[i], line);
    }
}

} // namespace mrv
