#pragma once
// Volts to the unit's codes and back. The download, the output check, the
// plot and the Python module all convert through these functions, so they
// can never disagree on a code.
#include "output/CalibrationLine.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

namespace mrv {

// The code for 0 V as written to REG_ZERO_CODE: intercept + 0.5, truncated,
// taken to 16 bits. Out-of-range intercepts are clamped rather than
// converted with undefined results.
uint16_t ZeroCode(const CalibrationLine& line);

// Nearest code, halves upward, clamped to 0 to 4095. NaN becomes the zero
// code, since it must never reach a float-to-integer conversion. Inline:
// the download and the output check run it once per sample.
inline uint16_t VoltsToCode(double volts, const CalibrationLine& line) {
    if (std::isnan(volts)) {
        return ZeroCode(line);
    }
    double c = volts * line.slope + line.intercept + 0.5;
    if (!(c >= 0.0)) { // also a NaN from an infinite sample on a flat line
        c = 0.0;
    } else if (c > kMaxOutputCode) {
        c = kMaxOutputCode;
    }
    return static_cast<uint16_t>(c);
}

// The level the unit emits for a code: the inverse of the line. A flat line
// (slope 0) maps every level to one code, so no level can be named: NaN.
inline double CodeToVolts(uint16_t code, const CalibrationLine& line) {
    if (line.slope == 0.0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return (static_cast<double>(code) - line.intercept) / line.slope;
}

// Samples the unit cannot output as they are: their code before clamping
// lies outside 0 to 4095 (NaN and infinities included, which have no code).
struct OutOfRangeSamples {
    uint32_t count = 0;
    uint32_t firstIndex = 0;
    // The volts of codes 0 and 4095 on the line, lower first.
    double lowVolts = 0.0;
    double highVolts = 0.0;
};

// A flat line (slope 0) gives one code for every sample and no range to
// name; it finds nothing.
OutOfRangeSamples FindOutOfRangeSamples(std::span<const double> samples,
                                        const CalibrationLine& line);

// One pass over the samples into the caller's buffer, no allocation.
// Fills min(samples.size(), codes.size()) entries.
void ConvertSamples(std::span<const double> samples, const CalibrationLine& line,
                    std::span<uint16_t> codes);

} // namespace mrv
