#include "analysis/EmittedLevels.h"

#include "output/CodeConversion.h"

namespace mrv {

void EmittedLevels(std::span<const double> samples, std::span<double> levels) {
    for (size_t i = 0; i < samples.size(); ++i) {
        levels[i] =
            CodeToVolts(VoltsToCode(samples[i], kNominalCalibrationLine), kNominalCalibrationLine);
    }
}

} // namespace mrv
