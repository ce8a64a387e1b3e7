/*
 * Passes samples through the 12-bit conversion and maps the resulting codes back to volts.
 */
#include "analysis/EmittedLevels.h"

#include <cstdint>
#include <vector>

#include "device/Calibration.h"

namespace mrv {

void EmittedLevels(std::span<const double> samples, std::span<double> levels) {
    const CalibrationLine line{4095.0 / 20.0, 2047.5};
    std::vector<uint16_t> codes(samples.size());
    ConvertSamples(samples, line, codes);
    for (size_t i = 0; i < samples.size(); ++i) {
        // The line inverted: code 2048 gives 0.5 / 204.75, about 0.00244 V; no whole code gives
        // exactly 0 V.
        levels[i] = (static_cast<double>(codes[i]) - line.intercept) / line.slope;
    }
}

} // namespace mrv
